#pragma once

#include "members/Mitgliederumgebung.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

class QWidget;

// A small club for the result reports: two disciplines ("Luftgewehr" in
// slot 0, "Luftpistole" in slot 5), two classes ("Schüler" slot 0,
// "Herren" slot 1), members and results written by each test, and the
// working folder in the data folder where the bare report names land.
class Ergebnislistenumgebung : public Mitgliederumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A member with status and class (an invalid QVariant stores Null);
    // `selektiert` marks it in the database and in the main list.
    int mitglied(const QString& nachname, const QString& vorname, const QString& aktiv, const QVariant& klasse,
                 bool selektiert = false);
    // A stored result; the date as "dd.mm.yyyy" or Null.
    void ergebnis(int kennung, int disziplin, const QVariant& datum, const QVariant& ergebnis,
                  const QVariant& ausschuss, const QVariant& art, const QString& memo = QString());

    // The main list with the members in surname order and their marks.
    void hauptlistefuellen();

    // The report's lines, as written (Windows-1252, CR LF).
    static QStringList berichtszeilen(const QString& name);
    // The whole report text, and what a report of these lines would hold
    // behind the head of the settings.
    static QString berichtstext(const QString& name);
    static QString erwartet(const QStringList& zeilen);
    // How often the report viewer was shown, and the last file it showed.
    int viewerGeoeffnet() const;
    QStringList meldungen() const { return dialoge.meldungstexte(); }

    // A memo with shot records: the ring block, then one record per shot
    // from ring tenths and Teiler tenths.
    static QString memo(std::initializer_list<std::pair<int, int>> schuesse);

private:
    QString m_arbeitsordner;
    QSet<int> m_selektiert;
};
