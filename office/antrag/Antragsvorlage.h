#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// A form template ("*.TAN"): twenty fields with their text and place on the
// preview (twips of the window, one preview twip standing for three on
// paper) and the three print settings: shift left and up in millimetres and
// the stretch factor.
struct Antragsfeld
{
    QString text;
    int top = 0;
    int left = 0;
};

struct Antragsvorlage
{
    static constexpr int feldanzahl = 20;
    static constexpr int festeFelder = 10;
    static constexpr int blattgrenze = 5700; // the sheet area's right and lower border, twips
    std::array<Antragsfeld, feldanzahl> felder;
    std::array<QString, 3> tz{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1,0")};

    // The fields as the window opens: the fixed fields labelled, all beside
    // the sheet area.
    static Antragsvorlage anfang();
};

namespace Antragsdatei {

QStringList zeilen(const Antragsvorlage& vorlage);
// Written as UTF-8 behind the byte-order mark: only this program reads the
// templates, so a field's text keeps every letter; an older file without
// the mark reads as Windows-1252. False when the file could not be
// written; `fehler` names it and the reason.
bool schreiben(const QString& pfad, const Antragsvorlage& vorlage, QString* fehler = nullptr);
// False with `fehler` naming the file when it cannot be read, ends before
// its 63rd line or holds no whole number where a Top or Left belongs;
// `vorlage` then stays as it was.
bool lesen(const QString& pfad, Antragsvorlage& vorlage, QString& fehler);

} // namespace Antragsdatei

namespace Antragsdruck {

// A field is printed only when it starts left of the sheet area's border.
bool wirdGedruckt(const Antragsfeld& feld);

struct Stelle
{
    double x = 0;
    double y = 0;
};
// The printer place in twips: (place × 3 − shift × 56.7) × stretch.
Stelle stelle(const Antragsfeld& feld, int linksMm, int obenMm, double faktor);

// A text a print puts on the form, at its printer place.
struct Druckstueck
{
    Stelle stelle;
    QString text;
};
// What a print of `vorlage` puts on the form, field by field: every field
// printed whose text is not empty, a fixed field with the member's value
// `festwert(i)`, a free field with its own text. Empty when there is
// nothing to print (`nichtsZuDrucken`).
std::vector<Druckstueck> druckstuecke(const Antragsvorlage& vorlage, const std::function<QString(int feld)>& festwert,
                                      int linksMm, int obenMm, double faktor);
inline const QString nichtsZuDrucken = QStringLiteral(
    "Es gibt nichts zu drucken: Auf dem Blatt liegt kein Feld mit einem Text. Bitte ziehen Sie die Felder, die "
    "gedruckt werden sollen, mit \"Felder verschieben\" auf das Blatt.");

// The rule when a print setting is left: 0 gives "5" for the shifts and
// "1.0" for the stretch factor; a stretch factor outside 0,5 to 2 then
// becomes "1,0".
void einstellungVerlassen(std::array<QString, 3>& tz, int i);

// The position read-out of a drag: millimetres on paper, "0.00" with a
// decimal comma.
QString positionstext(int twips);

} // namespace Antragsdruck
