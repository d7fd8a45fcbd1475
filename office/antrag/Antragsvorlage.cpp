/*
 * Holds the form template's starting layout, its text file and the sums that turn a preview place
 * into a printer place. A template travels as a flat list of lines: text, top and left per field,
 * then the three settings. `zeilen` and `lesen` must keep the same order.
 */
#include "office/antrag/Antragsvorlage.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

#include <QFileInfo>

namespace {

// 20 fields of 3 lines each make 60, and the 3 print settings make 63; lines after that are
// ignored.
constexpr int vorlagenzeilen = 63;

const std::array<const char*, Antragsvorlage::festeFelder> festeTexte{
    "Nachname", "Vorname", "Mitgliedsnummer", "Straße", "Postleitzahl",
    "Wohnort", "Geburtsdatum", "Eintrittsdatum", "Wettkampfpassnr", "Sportpassnr"};

QString zahlzeile(int zahl)
{
    // A number that is not negative gets a leading blank in place of the sign; `lesen` trims it
    // off.
    return zahl < 0 ? QString::number(zahl) : QLatin1Char(' ') + QString::number(zahl);
}

} // namespace

Antragsvorlage Antragsvorlage::anfang()
{
    Antragsvorlage v;
    for (int i = 0; i < feldanzahl; ++i) {
        const bool fest = i < festeFelder;
        Antragsfeld& f = v.felder[std::size_t(i)];
        f.text = fest ? QString::fromUtf8(festeTexte[std::size_t(i)]) : QString();
        // Both columns lie right of `blattgrenze` (5700), so no field prints until it is dragged
        // onto the sheet.
        f.left = fest ? 5880 : 7200;
        f.top = 300 + 240 * (fest ? i : i - festeFelder);
    }
    return v;
}

namespace Antragsdatei {

QStringList zeilen(const Antragsvorlage& vorlage)
{
    QStringList ergebnis;
    for (const Antragsfeld& f : vorlage.felder)
        ergebnis << f.text << zahlzeile(f.top) << zahlzeile(f.left);
    for (const QString& wert : vorlage.tz)
        ergebnis << wert;
    return ergebnis;
}

bool schreiben(const QString& pfad, const Antragsvorlage& vorlage, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen(vorlage), fehler, Textdatei::Kodierung::utf8);
}

bool lesen(const QString& pfad, Antragsvorlage& vorlage, QString& fehler)
{
    const QString name = QFileInfo(pfad).fileName();
    QStringList z;
    if (!Textdatei::lesen(pfad, z) || z.size() < vorlagenzeilen) {
        fehler = QStringLiteral("Die Datei ") + name
                 + QStringLiteral(" ist keine vollständige Antragsvorlage und wurde nicht geladen.");
        return false;
    }
    // Filled apart from `vorlage`, so that a fault halfway leaves the caller's template whole.
    Antragsvorlage gelesen;
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i) {
        bool topOk = false;
        bool leftOk = false;
        Antragsfeld& f = gelesen.felder[std::size_t(i)];
        f.text = z[3 * i];
        f.top = z[3 * i + 1].trimmed().toInt(&topOk);
        f.left = z[3 * i + 2].trimmed().toInt(&leftOk);
        if (!topOk || !leftOk) {
            fehler = QStringLiteral("Die Datei ") + name + QStringLiteral(" enthält in Zeile %1 keine Position und wurde "
                                                                          "nicht geladen.")
                                                                .arg(3 * i + (topOk ? 3 : 2));
            return false;
        }
    }
    for (int i = 0; i < 3; ++i)
        gelesen.tz[std::size_t(i)] = z[60 + i];
    vorlage = gelesen;
    return true;
}

} // namespace Antragsdatei

namespace Antragsdruck {

// Only `left` decides: 5699 prints, 5700 does not.
bool wirdGedruckt(const Antragsfeld& feld)
{
    return feld.left < Antragsvorlage::blattgrenze;
}

Stelle stelle(const Antragsfeld& feld, int linksMm, int obenMm, double faktor)
{
    // A millimetre is about 56.7 twips. Left 1000 with a shift of 5 mm and factor 1 gives 3000 -
    // 283.5 = 2716.5.
    return {(feld.left * 3.0 - linksMm * 56.7) * faktor, (feld.top * 3.0 - obenMm * 56.7) * faktor};
}

std::vector<Druckstueck> druckstuecke(const Antragsvorlage& vorlage, const std::function<QString(int feld)>& festwert,
                                      int linksMm, int obenMm, double faktor)
{
    std::vector<Druckstueck> stuecke;
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i) {
        const Antragsfeld& feld = vorlage.felder[std::size_t(i)];
        if (!wirdGedruckt(feld))
            continue;
        const QString text = i < Antragsvorlage::festeFelder ? festwert(i) : feld.text;
        if (!text.isEmpty())
            stuecke.push_back({stelle(feld, linksMm, obenMm, faktor), text});
    }
    return stuecke;
}

void einstellungVerlassen(std::array<QString, 3>& tz, int i)
{
    if (zahllesen(tz[std::size_t(i)]) == 0)
        tz[std::size_t(i)] = i < 2 ? QStringLiteral("5") : QStringLiteral("1.0");
    // Checked whichever setting was left; exactly 0.5 and 2 are kept.
    const float faktor = zahllesen(tz[2]);
    if (faktor > 2 || faktor < 0.5f)
        tz[2] = QStringLiteral("1,0");
}

QString positionstext(int twips)
{
    // 1890 preview twips are 5670 on paper, so 100 mm. Shift and stretch are not counted in.
    return zahlformatieren(QVariant(twips * 3 / 56.7), 2);
}

} // namespace Antragsdruck
