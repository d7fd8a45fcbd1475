/*
 * Holds the certificate rules that need no window: which files belong to a source, how a layout
 * becomes lines of text and back, how a data row turns into line texts, and where a line is
 * printed. Writing and reading a layout depend on the same fixed line positions, so both must
 * change together. Positions and sizes stay as typed and are turned into numbers only when they
 * are used.
 */
#include "office/urkunde/Urkundenlayout.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

#include <QFileInfo>

#include <cmath>

namespace Urkundendruck {

namespace {

// Seven certificate lines of eight entries each make 56, and the two boxes bring it to 58.
constexpr int layoutzeilenanzahl = 58;

QString zahlzeile(int zahl)
{
    return QLatin1Char(' ') + QString::number(zahl) + QLatin1Char(' ');
}

// `toInt` gives 0 for text that is no number, so a damaged entry reads as an unticked box or the
// first font.
int zahlAusZeile(const QString& zeile)
{
    return zeile.trimmed().toInt();
}

} // namespace

QString layoutpfad(Urkundenquelle quelle)
{
    return datenordner + QStringLiteral("Urkundendruck%1.std").arg(int(quelle));
}

QString datendatei(Urkundenquelle quelle)
{
    switch (quelle) {
    case Urkundenquelle::Wettschiessen:
        return QStringLiteral("Wettschiessen.urk");
    case Urkundenquelle::Vereinsmeister:
        return QStringLiteral("Vereinsmeister.urk");
    case Urkundenquelle::Freitext:
        break;
    }
    return {};
}

QStringList layoutzeilen(const Urkundenlayout& layout)
{
    QStringList zeilen;
    for (const Urkundenzeile& z : layout.zeilen)
        zeilen << z.hoehe << z.breite << z.groesse << z.text << zahlzeile(z.fett) << zahlzeile(z.kursiv)
               << zahlzeile(z.schrift) << zahlzeile(z.drucken);
    zeilen << zahlzeile(layout.ohneAusschuss) << zahlzeile(layout.nachnameVorVorname);
    return zeilen;
}

bool layoutschreiben(const QString& pfad, const Urkundenlayout& layout, QString* fehler)
{
    return zeilendateischreiben(pfad, layoutzeilen(layout), fehler, Textdatei::Kodierung::utf8);
}

bool layoutlesen(const QString& pfad, Urkundenlayout& layout, QString& fehler)
{
    QStringList zeilen;
    // Checking the count first makes every fixed index below valid; further lines are ignored.
    if (!Textdatei::lesen(pfad, zeilen) || zeilen.size() < layoutzeilenanzahl) {
        fehler = QStringLiteral("Die Standardeinstellung ") + QFileInfo(pfad).fileName()
                 + QStringLiteral(" ist unvollständig und wurde nicht eingelesen.");
        return false;
    }
    Urkundenlayout gelesen;
    for (int i = 0; i < Urkundenlayout::zeilenanzahl; ++i) {
        Urkundenzeile& z = gelesen.zeilen[std::size_t(i)];
        const int a = 8 * i;
        z.hoehe = zeilen[a];
        z.breite = zeilen[a + 1];
        z.groesse = zeilen[a + 2];
        z.text = zeilen[a + 3];
        z.fett = zahlAusZeile(zeilen[a + 4]) != 0;
        z.kursiv = zahlAusZeile(zeilen[a + 5]) != 0;
        z.schrift = zahlAusZeile(zeilen[a + 6]);
        z.drucken = zahlAusZeile(zeilen[a + 7]) != 0;
    }
    gelesen.ohneAusschuss = zahlAusZeile(zeilen[56]) != 0;
    gelesen.nachnameVorVorname = zahlAusZeile(zeilen[57]) != 0;
    layout = gelesen;
    return true;
}

void zusammensetzen(const QStringList& zellen, Urkundenquelle quelle, bool ohneAusschuss,
                    bool nachnameVorVorname, std::array<QString, Urkundenlayout::zeilenanzahl>& texte)
{
    // Counts cells from 1, and `value` gives an empty text for a cell that a short row lacks.
    const auto c = [&zellen](int n) { return zellen.value(n - 1); };
    texte[0] = c(1) + QStringLiteral(". Platz");
    texte[1] = nachnameVorVorname ? c(3) + QLatin1Char(' ') + c(2) : c(2) + QLatin1Char(' ') + c(3);
    // Free text has no branch, so its result line keeps the text passed in. A championship row
    // with 380 and 12 gives "380 Ringen" or, with the tie-break, "380/12 Ringen".
    if (quelle == Urkundenquelle::Wettschiessen)
        texte[2] = c(4);
    else if (quelle == Urkundenquelle::Vereinsmeister)
        texte[2] = (ohneAusschuss ? c(4) : c(4) + QLatin1Char('/') + c(5)) + QStringLiteral(" Ringen");
    texte[3] = c(6);
    texte[4] = c(7);
    texte[5] = c(8);
}

QString schriftgroessepruefen(const QString& groesse)
{
    if (groesse.isEmpty())
        return QStringLiteral("10");
    const float wert = zahllesen(groesse);
    if (wert > 99)
        return QStringLiteral("99");
    if (wert < 6)
        return QStringLiteral("6");
    // A size from 6 to 99 goes back exactly as typed, both limits included.
    return groesse;
}

double millimeterInTwips(const QString& millimeter)
{
    // An inch has 1440 twips and 25.4 mm, so about 56.7 twips make a millimetre: 10 mm give 567.
    return std::nearbyint(double(zahllesen(millimeter)) * 56.7);
}

Druckstelle druckstelle(const Urkundenzeile& zeile, double seitenbreite, double textbreite)
{
    Druckstelle stelle{millimeterInTwips(zeile.breite), millimeterInTwips(zeile.hoehe)};
    // Page and text width must be in twips like the result: a 2000 wide text on a 12000 wide page
    // starts at 6000 - 1000 = 5000.
    if (zahllesen(zeile.breite) == 0)
        stelle.x = seitenbreite / 2 - textbreite / 2;
    return stelle;
}

} // namespace Urkundendruck
