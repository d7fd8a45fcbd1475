/*
 * Answers the editor's questions about tabs and rights from the values passed in, without keeping
 * any state. The rights text is read by position, and the availability of the finance tab builds
 * on its second digit.
 */
#include "members/Eingabemaskenregeln.h"

#include "core/Anmeldung.h"

namespace Eingabemaskenregeln {

namespace {

bool rechtgesetzt(const QString& rechte, int stelle)
{
    // mid() beyond the end gives an empty text, so a missing digit counts as a right that is not
    // restricted.
    return rechte.mid(stelle, 1) == QLatin1String("1");
}

} // namespace

int reiterfuermodus(int modus)
{
    switch (modus) {
    case 501: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 3001: return 6;
    case 8: return 7;
    case 9: return 8;
    default: return 0;
    }
}

bool aenderungengesperrt(const QString& rechte)
{
    return rechtgesetzt(rechte, 0);
}

bool finanzengesperrt(const QString& rechte)
{
    return rechtgesetzt(rechte, 1);
}

bool nurLesen(int passwortstufe)
{
    return nurLesendeStufe(passwortstufe);
}

bool reiterverfuegbar(int reiter, bool vorhanden, int modus, const QString& rechte)
{
    if (reiter == 0)
        return true;
    // With the rights "01" the finance tab is unavailable, while tab 2 still depends only on
    // `vorhanden` and the mode.
    return vorhanden && modus != neuesMitglied && !(reiter == finanzreiter && finanzengesperrt(rechte));
}

} // namespace Eingabemaskenregeln
