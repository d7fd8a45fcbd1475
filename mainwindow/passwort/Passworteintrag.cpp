/*
 * Joins a password and its two rights digits into one coded text and takes them apart again.
 * Reading finds the digits only by position, as the last two characters, so whatever is written
 * must end in exactly two of them.
 */
#include "mainwindow/passwort/Passworteintrag.h"

#include "core/Passwortkodierung.h"
#include "platform/Dialoge.h"
#include "platform/Zeichensatz.h"

Passworteintrag passworteintraglesen(const QString& kodiert)
{
    const QString klar = passwortkodieren(kodiert, 0);
    // Two characters are the rights alone: "10" gives an empty password with the rights "10",
    // while "1" gives an entry that is not vorhanden().
    if (klar.size() < 2)
        return {};
    return {klar.chopped(2), klar.right(2)};
}

QString passworteintragbilden(const QString& passwort, const QString& rechte)
{
    return passwortkodieren(passwort + rechte, 1);
}

QString rechteziffern(bool keineaenderung, bool finanzengesperrt)
{
    return QString(keineaenderung ? QLatin1Char('1') : QLatin1Char('0'))
           + (finanzengesperrt ? QLatin1Char('1') : QLatin1Char('0'));
}

QString zeichenfehler(const QString& bezeichnung, const QString& text)
{
    const QStringList unkodierbar
        = zeichenAuswaehlen(text, [](const QString& zeichen) { return !unkodierbarezeichen(zeichen).isEmpty(); });
    return unkodierbar.isEmpty() ? QString() : zeichenfehlerzeile(bezeichnung, unkodierbar);
}

