/*
 * Converts age groups between rows of five text cells and the lines of their side file, and checks
 * and builds a row from the editor's input. Reading goes through ausZeile and writing through
 * zeile, so the two must keep the same cell order. altersgruppebilden reports no fault and puts a
 * default in place of bad input, so altersgruppepruefen has to run first and come back empty. The
 * functions work on the caller's list and keep no state between calls.
 */
#include "lists/Altersgruppen.h"

#include "core/Betragseingabe.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

#include <algorithm>

QString Altersgruppe::zeile() const
{
    return zellenzeile({name, geschlecht, jahrVon, jahrBis, beitrag});
}

Altersgruppe Altersgruppe::ausZeile(const QString& zeile)
{
    // QStringList::value gives an empty text past the end: a line of two cells fills name and
    // geschlecht and leaves the years and the fee empty. Cells after the fifth are dropped.
    const QStringList z = zeile.split(QLatin1Char('\t'));
    return {z.value(0), z.value(1), z.value(2), z.value(3), z.value(4)};
}

QString altersgruppendateipfad()
{
    return datenordner + QStringLiteral("Mitgliederstatistik_ZEB7.ZEB");
}

QVector<Altersgruppe> altersgruppenlesen(const QString& pfad)
{
    QStringList zeilen;
    Textdatei::lesen(pfad, zeilen);
    QVector<Altersgruppe> gruppen;
    for (const QString& z : zeilen)
        gruppen.append(Altersgruppe::ausZeile(z));
    return gruppen;
}

bool altersgruppenschreiben(const QString& pfad, const QVector<Altersgruppe>& gruppen, QString* fehler)
{
    QStringList zeilen;
    for (const Altersgruppe& g : gruppen)
        zeilen << g.zeile();
    return zeilendateischreiben(pfad, zeilen, fehler, Textdatei::Kodierung::utf8);
}

QStringList altersgruppepruefen(const QString& name, int geschlecht, const QString& von, const QString& bis,
                                const QString& beitrag)
{
    // The checks don't stop at the first fault, so the user gets all messages at once; an empty
    // list means the input can be taken.
    QStringList fehler;
    if (name.trimmed().isEmpty())
        fehler << QStringLiteral("...keine Altersgruppe/Klasse angegeben wurde.");
    if (geschlecht < 0 || geschlecht > 2)
        fehler << QStringLiteral("...die Geschlechtsangabe fehlt.");
    const float v = zahllesen(von);
    const float b = zahllesen(bis);
    if (v < 1901 || v > 2099 || b < 1901 || b > 2099)
        fehler << QStringLiteral("...der Altersbereich Jahr von... bis... zwischen 1901 und 2099 liegen muß.");
    if (von > bis)
        fehler << QStringLiteral("...der Altersbereich von kleiner sein muß als der Altersbereich bis.");
    if (!Betragseingabe::betraggueltig(beitrag))
        fehler << QStringLiteral("...der Beitrag keine gültige Zahl ist.");
    return fehler;
}

Altersgruppe altersgruppebilden(const QString& name, int geschlecht, const QString& von, const QString& bis,
                                const QString& beitrag)
{
    static const char* const buchstaben[] = {"M", "W", "E"};
    // The clamp keeps the index inside buchstaben: -1, no choice, would give "M" and 5 would give
    // "E". A fee that gives no amount becomes a zero amount.
    return {name.trimmed(), QString::fromLatin1(buchstaben[std::clamp(geschlecht, 0, 2)]), von, bis,
            Betragseingabe::betragvon(beitrag).value_or(Betrag()).text(2)};
}

int geschlechtseintrag(const QString& buchstabe)
{
    if (buchstabe == QLatin1String("M"))
        return 0;
    if (buchstabe == QLatin1String("W"))
        return 1;
    return 2;
}

void jahreverschieben(QVector<Altersgruppe>& gruppen, int schritt)
{
    const auto verschieben = [schritt](const QString& jahr) {
        const int neu = int(zahllesen(jahr)) + schritt;
        // Only the bound in the direction of the step is tested. As the two years stop separately,
        // a group can shrink: 1950 to 2099 one up is 1951 to 2099, and one down again 1950 to
        // 2098.
        return QString::number(schritt > 0 ? std::min(neu, 2099) : std::max(neu, 1800));
    };
    for (Altersgruppe& g : gruppen) {
        g.jahrVon = verschieben(g.jahrVon);
        g.jahrBis = verschieben(g.jahrBis);
    }
}
