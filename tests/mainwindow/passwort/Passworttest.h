#pragma once

#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "support/Testumgebung.h"

#include <QString>

#include <memory>

// A fresh club database made by the start-up, the settings window loaded as
// at start, and a member list with the main list's first four columns (ID,
// Nachname, Vorname, Mitgliedsnr).
class Passworttest : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the member to the database and the list; `passwort` is the plain
    // entry (password and rights digits), empty for none. Gives the ID.
    QString mitgliedanlegen(const QString& nachname, const QString& vorname, const QString& passwort = QString());
    // The member's decoded `Passwort`.
    QString personenpasswort(const QString& id);
    // Stores plain global entry k (password and digits) and its user name.
    static void globaleintragsetzen(int k, const QString& eintrag, const QString& name = QString());

    Datenbank db;
    roListBox liste;
};
