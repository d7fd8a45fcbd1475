#pragma once

#include "mainwindow/Testverein.h"

#include <QList>
#include <QString>

// A login of the test club, typed into the real login window.
struct Anmeldung
{
    const char* name;
    const char* passwort;
    int zeile; // row of the login's pick list: 0 global, else the member
    int stufe;
};

// The club's logins: global entries 0 (MASTER), 1 to 3 (users), 5 and 6
// (read only); personal passwords of Berg (row 2) and Czech (row 3). The
// rights digits follow the name: "01" hides finance data, "10" forbids
// changes to personal data.
inline const Anmeldung master{"MASTER", "Chef", 0, 0};
inline const Anmeldung benutzer00{"Benutzer 00", "Nutzer", 0, 1};
inline const Anmeldung benutzer01{"Benutzer 01", "Kasse", 0, 2};
inline const Anmeldung benutzer10{"Benutzer 10", "Gast", 0, 3};
inline const Anmeldung lesen00{"Nur lesen 00", "Lesen", 0, 5};
inline const Anmeldung lesen01{"Nur lesen 01", "Blick", 0, 6};
inline const Anmeldung person00{"Persönlich 00", "Bernd", 2, 10};
inline const Anmeldung person01{"Persönlich 01", "Carla", 3, 10};

inline const Anmeldung* const alleAnmeldungen[] = {&master,  &benutzer00, &benutzer01, &benutzer10,
                                                   &lesen00, &lesen01,    &person00,   &person01};

// Four active members, Adler, Berg, Czech and Dorn (their IDs in `ids`),
// the password prompt on with the logins above, and the view "Aktiven
// Mitglieder".
class Anmeldetest : public Hauptfenstertest
{
protected:
    void SetUp() override;

    // Starts the main window and logs in through the login window; the
    // first row of the list becomes current.
    void anmelden(const Anmeldung& a);
    // A new run in the same data folder, for the next login.
    void neuerLauf();
    // Whether the menu, menu item or button of that name is enabled.
    bool an(const char* name) const;

    QString text(const QString& sql) { return db.wert(sql).toString(); }

    QList<int> ids;

private:
    void personenpasswort(int id, const QString& eintrag);
};
