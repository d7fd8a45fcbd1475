#pragma once

#include <QString>

// What the member editor decides from the opening mode and the user's
// rights, apart from the window: which tab is in front and which tabs
// can be worked on.
namespace Eingabemaskenregeln {

constexpr int neuesMitglied = 2;
constexpr int mitgliedAendern = 3;
constexpr int finanzreiter = 1;

// The tab in front for an opening mode; unknown modes show the personal data.
int reiterfuermodus(int modus);

// The first rights digit "1": nothing may be stored; the second: the
// finances stay out of sight.
bool aenderungengesperrt(const QString& rechte);
bool finanzengesperrt(const QString& rechte);
// The read-only logins (levels 5 to 9) may look at members but store
// nothing, whatever their rights digits say.
bool nurLesen(int passwortstufe);

// Whether a tab can be worked on: the personal data always; another page
// where it has a tab (`vorhanden`), not for a new member, and the finance
// tab not while the finances are out of sight.
bool reiterverfuegbar(int reiter, bool vorhanden, int modus, const QString& rechte);

} // namespace Eingabemaskenregeln
