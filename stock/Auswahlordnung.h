#pragma once

#include <QStringList>

// The order of the stock windows' pick lists: the lists' German order,
// equal texts in the order given. Each text's key is built once, not once
// for every comparison, so ten thousand names sort in a fraction of the time.
namespace Auswahlordnung {

QStringList geordnet(const QStringList& texte);

// Every distinct text once, in that order. Texts the order takes as equal
// but that differ ("Abc", "abc") are both kept.
QStringList einmalGeordnet(const QStringList& texte);

} // namespace Auswahlordnung
