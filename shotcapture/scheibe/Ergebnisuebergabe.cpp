/*
 * Turns evaluated shots into the program-wide hand-back variables and reads them again for the
 * opener. The OK and cancel functions write, and uebernahme() decides from uebergabetext first and
 * ergebniszehntel second. Each writer must therefore leave uebergabetext in the state that fits
 * its result.
 */
#include "shotcapture/scheibe/Ergebnisuebergabe.h"

#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

namespace Ergebnisuebergabe {

const QString abgebrochen = QStringLiteral("0000000");

namespace {

void schuesseuebergeben(const QStringList& empfangen, const Schussauswertung::Ergebnis& ergebnis)
{
    // Cleared first, since fewer shots than places would leave rings of an earlier result behind.
    schussringe.fill(0);
    for (int i = 0; i < ergebnis.ringwerte.size(); ++i)
        schussringe[std::size_t(i)] = ergebnis.ringwerte[i];
    schussdaten.clear();
    for (const QString& satz : empfangen)
        if (Schussdatensatz::gueltig(satz))
            schussdaten += satz;
    auswertunggeladen = 1;
}

} // namespace

QString ergebnistext(int ringe, int ausschuss)
{
    return QString::number(ringe).rightJustified(4, QLatin1Char('0'))
           + QString::number(ausschuss).rightJustified(3, QLatin1Char('0'));
}

QString zehnteltext(float zehntel)
{
    // An otherwise empty result is used just to reach kommatext(), so the total is formatted in
    // one place.
    Schussauswertung::Ergebnis summe;
    summe.zehntel = zehntel;
    return summe.kommatext().rightJustified(6, QLatin1Char('0'));
}

void vorbereiten()
{
    schussringe.fill(0);
}

void vorbereiten(const QString& nachname, const QString& vorname)
{
    schuetzenname = nachname.trimmed() + QLatin1Char(' ') + vorname.trimmed();
    vorbereiten();
}

void maschineohnezehntel(const QStringList& empfangen, const Schussauswertung::Ausschussregel& regel)
{
    const auto ergebnis = Schussauswertung::auswerten(empfangen, regel);
    schuesseuebergeben(empfangen, ergebnis);
    uebergabetext = ergebnistext(ergebnis.ringe, ergebnis.ausschuss);
    ergebniszehntel.clear();
}

void maschinemitzehntel(const QStringList& empfangen, const Schussauswertung::Ausschussregel& regel)
{
    const auto ergebnis = Schussauswertung::auswerten(empfangen, regel);
    schuesseuebergeben(empfangen, ergebnis);
    // uebernahme() looks at this text first; an old one left here would hide the total with
    // tenths.
    uebergabetext.clear();
    ergebniszehntel = zehnteltext(ergebnis.zehntel);
}

void maschineabbrechen()
{
    uebergabetext = abgebrochen;
    ergebniszehntel.clear();
    auswertunggeladen = 1;
}

void einzelschussuebergeben(int ringe, int ausschuss, const std::array<int, 60>& ringwerte)
{
    uebergabetext = ergebnistext(ringe, ausschuss);
    // Copies position by position, so empty boxes arrive as 0 and later shots do not move up.
    for (std::size_t i = 0; i < ringwerte.size(); ++i)
        schussringe[i] = ringwerte[i];
    einzelschussgeladen = 1;
}

void einzelschussabbrechen()
{
    uebergabetext = abgebrochen;
    einzelschussgeladen = 1;
}

Uebernahme uebernahme()
{
    // Tested before the general case, as the cancel text is not empty either. Zero rings with a
    // tie-break value of 0 give the same text and so also count as no result.
    if (uebergabetext == abgebrochen)
        return {};
    // "0387012" is split into "0387" and "012".
    if (!uebergabetext.isEmpty())
        return {Uebernahme::Art::ganzeringe, uebergabetext.left(4), uebergabetext.right(3)};
    if (!ergebniszehntel.isEmpty())
        return {Uebernahme::Art::zehntel, ergebniszehntel, QString()};
    return {};
}

} // namespace Ergebnisuebergabe
