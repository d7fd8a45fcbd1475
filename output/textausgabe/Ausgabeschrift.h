#pragma once

#include <QString>
#include <QStringList>

// The viewer's font choices: which font the list starts with, the font size
// and the left print margin (their settings slots are in core/Einstellslots.h).
namespace ausgabeschrift {

inline constexpr int anfangsgroesse = 10;
inline constexpr int kleinstegroesse = 4;
inline constexpr int groesstegroesse = 30;
inline constexpr int groessterrand = 20;

inline const QString wunschschrift = QStringLiteral("Courier New");

// "Courier New" when offered (blanks around a name do not count); else the
// system's fixed-pitch font, so tables still line up; else the first
// entry; the empty text for an empty list.
QString schriftartwaehlen(const QStringList& eintraege, const QString& festbreitenschrift);

// The stored size, or 10 when none is stored.
int aktuelleschriftgroesse();
// Keeps a size within 4 to 30.
int schriftgroessebegrenzen(int groesse);
// A typed margin: read as a number, rounded to the nearest whole number
// (a half to the even one), kept within 0 to 20; a text that is no number
// gives 0.
int linkerrandlesen(const QString& text);

} // namespace ausgabeschrift
