#pragma once

#include "stock/Warenbuch.h"

#include <QString>
#include <QStringList>

#include <array>

class Berichtsdatei;

// The goods list "FWARENL.TXT" and the bookings list "FWARENB.TXT" of the
// goods stock window: chosen columns, one filter, the rows in the order the
// lists show. Group and product empty: no entry chosen.
namespace Warenlisten {

struct Warenwahl
{
    std::array<bool, 6> spalten{};
    int filter = 0; // 0 all, 1 below minimum, 2 one group, 3 one product
    QString gruppe, artikel;
};

struct Buchungswahl
{
    std::array<bool, 4> spalten{};
    int filter = 0; // 0 all, 1 date range, 2 one group, 3 one product
    QString von, bis, gruppe, artikel;
};

QStringList warenfehler(const Warenwahl& w, int warenanzahl);
QStringList buchungsfehler(const Buchungswahl& w, int buchungsanzahl);

// The table and, for the bookings, the two sums, after the page head.
void warenschreiben(Berichtsdatei& d, const QVector<QStringList>& waren, const Warenwahl& w);
void buchungenschreiben(Berichtsdatei& d, const QVector<Warenbuch::Buchung>& buchungen, const Buchungswahl& w);

} // namespace Warenlisten
