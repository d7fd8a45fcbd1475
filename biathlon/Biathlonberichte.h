#pragma once

#include "platform/controls/roListBoxModell.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class Berichtsdatei;

// The two biathlon reports: the participant list "FBIATHL.TXT" with the
// chosen columns of the participant rows, and the result list
// "FBIATHW.TXT" that ranks each chosen class by total time.
namespace biathlonberichte {

inline const QString teilnehmerdatei = QStringLiteral("FBIATHL.TXT");
inline const QString wertungsdatei = QStringLiteral("FBIATHW.TXT");
inline const QString listenfehlerueberschrift = QStringLiteral("Die Liste kann nicht erstellt werden, weil...");
inline const QString spaltenfehler = QStringLiteral("...mindestens eine Listenauswahl getroffen werden muß.");
inline const QString klassenfehler = QStringLiteral("...mindestens eine Klasse ausgewählt werden muß.");

// The 32 columns of a participant row: titles, widths and alignments.
const QVector<Listenspalte>& teilnehmerspalten();

// How many columns the report viewer lays out.
inline constexpr int viewerspalten = 30;
QString zuvielespaltentext(int spalten);

// Writes the participant table (after the report head) with the ticked
// columns, `zeilen` in their order, each a list of 32 cells.
void teilnehmerlisteSchreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen,
                              const std::array<bool, 32>& spalten);

// The result list's choices: kon(0) to kon(15) the columns, kon(16) the gap
// to the winner in place of the total time.
using Wertungswahl = std::array<bool, 17>;
QStringList wertungsfehler(const Wertungswahl& wahl, bool klasseGewaehlt);

// The order of the rows by total time: by its value in hundredths,
// ascending and stable; rows without a total time at the end.
QVector<int> nachGesamtzeit(const QVector<QStringList>& zeilen);

// The text of a class in the result list's class choice.
QString klasseneintrag(const QString& klassenzeile);

// Writes the ranked tables (after the report head) for the chosen class
// rows, in their order; `zeilen` must stand in the order of nachGesamtzeit.
void wertungslisteSchreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen,
                            const QStringList& gewaehlteKlassen, const Wertungswahl& wahl);

} // namespace biathlonberichte
