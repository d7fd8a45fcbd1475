#pragma once

#include "platform/Laufwerke.h"
#include "platform/Prozessstart.h"
#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include <QString>
#include <QStringList>

#include <memory>

// Two small clubs for the exchange: club A in the data folder (the test's
// `db`), with members whose texts hold apostrophes, umlauts, a TAB and a
// line break, a Null member number and remark, results with decimals and a
// career without end; an empty club B beside it (`vereinB`). A memory
// stick is a folder of the home folder; the transfer tool only noted.
class Austauschumgebung : public Ergebnislistenumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString stick() const { return heimordner() + QStringLiteral("/stick/"); }
    // Club A's fixture; the IDs of its three members.
    void vereinAfuellen();
    int weiss = 0, mueller = 0, schmidt = 0;

    // Executes on a connection and fails the test when it fails.
    static void sql(Datenbank& datenbank, const QString& text, const QVariantList& werte = {});
    // Every row of the query as its regional texts joined by TAB.
    static QStringList zeilen(Datenbank& datenbank, const QString& abfrage);
    // A file's lines (Windows-1252, CR LF; a last line end starts no line).
    static QStringList dateizeilen(const QString& pfad);
    // Every member's open amounts equal the sums of its journal.
    static void offenStimmtMitJournal(Datenbank& datenbank);
    // A trigger that makes every insert into / update of `tabelle` fail.
    static void schreibsperre(Datenbank& datenbank, const QString& tabelle);

    QString vereinB;
    FesteLaufwerke laufwerke;
    // Notes every start of an outside program; a test may end it to start real ones.
    std::unique_ptr<AufzeichnenderProzessstart> prozesse;
};
