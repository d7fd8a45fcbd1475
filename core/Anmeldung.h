#pragma once

#include <QString>

#include <array>

// Rights of the logged-in user.

extern int passwortstufe;        // 0 MASTER or no login, 1-4 users, 5-9 read only, 10 personal
// Whether a login of this level may only look: it writes nothing to the
// database, whichever window or list action it reaches.
constexpr bool nurLesendeStufe(int stufe) { return stufe >= 5 && stufe <= 9; }
extern QString benutzerrechte;   // two digits: "1" forbids personal data / hides finance
extern int passwortabfrage;      // 1 when the login is switched on
extern std::array<QString, 10> passwoerter;
extern std::array<QString, 10> benutzernamen;
