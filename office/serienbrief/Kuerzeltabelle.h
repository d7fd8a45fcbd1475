#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// The 42 placeholders of a serial letter, in the order of the picker and of
// the merge. A token begins with "&&" and ends with "&"; only these tokens,
// exactly as written (case counts), are replaced.
namespace Kuerzeltabelle {

inline constexpr int anzahl = 42;

enum class Form { Text, Betrag, Datum, Pfandsumme, Zahl };

struct Eintrag
{
    const char* beschreibung;
    const char* kuerzel;
    const char* feld; // the column of Mitglieder (empty for the pledge sum)
    Form form;
};

const std::array<Eintrag, anzahl>& eintraege();

// "Mitgliedsnummer -> &&mtgnr&" and so on, as the picker shows them.
QString pickereintrag(int i);
// The token of a picker entry: from its "&&" on, at most 20 characters, trimmed.
QString kuerzelAusPickereintrag(const QString& eintrag);

// The columns of Mitglieder the placeholders read, each once.
const QStringList& spalten();

// The member's values in table order, each trimmed; `wert` gives the
// member's value of spalten()[i].
std::array<QString, anzahl> werte(const std::function<QVariant(int)>& wert);

// Empties the bank and fee values, for a login that may not see finance data.
void finanzwerteleeren(std::array<QString, anzahl>& werte);

// Replaces every token of the table in the line, token by token in table
// order, each in one pass over the line as it stands before that token:
// an inserted value is never searched again, so a value that holds a token
// stays as it is.
QString kuerzelersetzen(const QString& zeile, const std::array<QString, anzahl>& werte);

} // namespace Kuerzeltabelle
