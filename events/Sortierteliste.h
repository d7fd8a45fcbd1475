#pragma once

#include <QString>
#include <QStringList>

// A list that keeps its rows in ascending text order blind to case, as the
// sorted list boxes of the archery window do: blanks before digits, digits
// before letters. A new row goes behind the rows equal to it.
namespace Sortierteliste {

int stelle(const QStringList& zeilen, const QString& zeile);
void einfuegen(QStringList& zeilen, const QString& zeile);

} // namespace Sortierteliste
