#pragma once

#include "shotcapture/scheibe/Schussauswertung.h"

#include <QString>
#include <QStringList>

#include <array>

// How a shot window hands its result back to the window that opened it,
// through the program-wide `uebergabetext`, `ergebniszehntel`,
// `schussringe` and `schussdaten`, and how the opener prepares and reads
// them. The hand-back is computed from the shots themselves, never from
// what a window last showed: an empty list gives zero totals, and a
// tie-break range typed after the last drawing counts.
namespace Ergebnisuebergabe {

// `uebergabetext` after a cancel; it carries no result.
extern const QString abgebrochen;

// "EEEEAAA": the ring total in four digits, the tie-break value in three.
QString ergebnistext(int ringe, int ausschuss);
// The total with tenths, one decimal with a point, "0" in front to six
// characters ("0523.7").
QString zehnteltext(float zehntel);

// The opener before a shot window: `schussringe` all 0.
void vorbereiten();
// The opener before the machine import: also the shooter's name, surname
// first, both trimmed, one blank between.
void vorbereiten(const QString& nachname, const QString& vorname);

// The machine import's buttons. Both OKs put the ring of each counted shot
// into `schussringe` and every readable received record into
// `schussdaten`; "ohne 10tel" hands back "EEEEAAA" and no tenths, "mit
// 10tel" the total with tenths and an empty `uebergabetext`. The cancel
// hands back "0000000", empties `ergebniszehntel` and leaves the shots.
void maschineohnezehntel(const QStringList& empfangen, const Schussauswertung::Ausschussregel& regel);
void maschinemitzehntel(const QStringList& empfangen, const Schussauswertung::Ausschussregel& regel);
void maschineabbrechen();

// The manual entry's OK: "EEEEAAA" and the 60 typed rings; its cancel
// "0000000" with the rings left as they were.
void einzelschussuebergeben(int ringe, int ausschuss, const std::array<int, 60>& ringwerte);
void einzelschussabbrechen();

// What the opener takes over after the window hid.
struct Uebernahme
{
    enum class Art { keine, ganzeringe, zehntel } art = Art::keine;
    QString ergebnis;  // "0387" or "0523.7"
    QString ausschuss; // "012"; empty with tenths
};
Uebernahme uebernahme();

} // namespace Ergebnisuebergabe
