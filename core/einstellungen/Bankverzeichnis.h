#pragma once

#include <QString>
#include <QStringList>

// The bank directory of the settings window: one line per bank, the name
// filled with blanks to 31 characters, then the 8-digit bank code
// (columns 32 to 39). The member editor offers the names and takes the code.

constexpr int banknamenlaenge = 30;
constexpr int blzlaenge = 8;

QString bankzeilebilden(const QString& name, const QString& blz);
QString bankzeilenname(const QString& zeile); // first 30 characters, trimmed
QString bankzeilenblz(const QString& zeile);  // columns 32 to 39

// A line as this program writes it: a name and an 8-digit code in place.
bool istBankzeile(const QString& zeile);

// The refusal of a typed bank (the message text), or the empty text.
QString bankeingabepruefen(const QString& name, const QString& blz);

// Where a line goes in the sorted directory (German order, blind to case).
int bankeinfuegestelle(const QStringList& zeilen, const QString& zeile);
