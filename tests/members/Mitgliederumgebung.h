#pragma once

#include "platform/Datenbank.h"
#include "support/Mitgliederlistenattrappe.h"
#include "support/Tastatur.h"
#include "support/Testumgebung.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>
#include <vector>

class QWidget;

// A fresh club database with the settings loaded hidden, the reference date
// 20.09.2024, the editor's list buttons wired as the main window wires them
// and a connection of the test's own beside the editor's.
class Mitgliederumgebung : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    using Spalten = std::vector<std::pair<QString, QVariant>>;
    // Adds a member with the given columns; its ID.
    int mitgliedanlegen(const Spalten& spalten);
    // Every column of the member, by name.
    QVariantMap spalten(int id);
    QVariantMap spaltenAlle(); // the only member's row (empty when there are none or several)
    int mitgliederanzahl();

    // The main list with one row per member in surname and first-name
    // order; `aktuell` (1-based) becomes current.
    void listefuellen(int aktuell = 1);

    // Settings the editor reads: salutations with their sex, banks, fee
    // rates, the class proposal switch.
    static void anredesetzen(int i, const QString& anrede, const QString& geschlecht);
    static void bankhinzufuegen(const QString& name, const QString& blz);
    static void beitragsatzsetzen(int nummer, const QString& zeile);
    static void klassenautomatik(bool an);

    Datenbank db;
    Mitgliederlistenattrappe liste;
};
