#pragma once

#include <QString>
#include <QStringList>

#include <array>

class Berichtsdatei;

// The takings list "F_BONL.TXT" of a voucher event: the stored fields and
// totals of the serving persons' lines, with subtotals per person and the
// grand total, in the currency format.
namespace Bonliste {

struct Wahl
{
    std::array<bool, 6> spalten{}; // name, street, town, date, times, takings
    bool nurDatum = false;         // "Buchungen vom"
    QString datum;
    bool zwischensummen = false;   // "Summe je Bedienung berechnen"
};

QStringList fehler(const Wahl& w);
// The table after the page head.
void schreiben(Berichtsdatei& d, const QStringList& zeilen, const Wahl& w);

} // namespace Bonliste
