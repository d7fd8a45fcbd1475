#pragma once

#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <QString>

// A fresh data folder with its club database after the start-up, the
// reference date 01.03.2024, the due dates not yet computed in this run,
// and a connection of the test's own.
class Bueroumgebung : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A member with the given dates ("dd.mm.yyyy" or empty); its ID.
    int mitgliedanlegen(const QString& nachname, const QString& vorname, const QString& geburt,
                        const QString& eintritt = {}, const QString& hochzeit = {}, const QString& tod = {},
                        const QString& aktiv = QStringLiteral("A"));
    static QString datendatei(const QString& name); // in the data folder
    static QString dateitext(const QString& pfad);  // the file as text, empty when missing

    Datenbank db;
};
