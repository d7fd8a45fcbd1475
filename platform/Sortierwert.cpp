/*
 * Copies one column of a query's current row into a value of its own and orders two such values.
 * The class is compared first, the content only when both classes agree.
 */
#include "platform/Sortierwert.h"

#include "platform/DatenbankKollation.h"
#include "platform/Vorwaertsabfrage.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename T>
int dreiwertig(T a, T b)
{
    // Uses only "<", so it serves numbers, sizes and the class enum alike, with no subtraction
    // that could wrap.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

Sortierwert Sortierwert::lesen(const Vorwaertsabfrage& abfrage, int spalte)
{
    Sortierwert wert;
    switch (abfrage.art(spalte)) {
    case Vorwaertsabfrage::Art::Null: break;
    case Vorwaertsabfrage::Art::Ganz:
        wert.m_klasse = Klasse::Zahl;
        wert.m_ganz = true;
        wert.m_ganzwert = abfrage.ganz(spalte);
        break;
    case Vorwaertsabfrage::Art::Gleitend:
        wert.m_klasse = Klasse::Zahl;
        wert.m_gleitwert = abfrage.gleitend(spalte);
        break;
    case Vorwaertsabfrage::Art::Text:
    case Vorwaertsabfrage::Art::Bytes: {
        wert.m_klasse = abfrage.art(spalte) == Vorwaertsabfrage::Art::Text ? Klasse::Text : Klasse::Bytes;
        // The view ends with the query's next step, so the bytes are copied, by length because
        // they may hold zeros.
        const std::string_view bytes = abfrage.text(spalte);
        wert.m_bytes.assign(bytes.data(), bytes.size());
        break;
    }
    }
    return wert;
}

int vergleichen(const Sortierwert& a, const Sortierwert& b)
{
    using Klasse = Sortierwert::Klasse;
    // The order of the enumerators decides here: any number comes before any text.
    if (a.m_klasse != b.m_klasse)
        return dreiwertig(a.m_klasse, b.m_klasse);
    switch (a.m_klasse) {
    case Klasse::Null: return 0;
    case Klasse::Zahl:
        if (a.m_ganz && b.m_ganz)
            return dreiwertig(a.m_ganzwert, b.m_ganzwert);
        // A whole number beside a decimal one compares exactly: the wide
        // type holds every 64-bit whole number and every double.
        return dreiwertig(a.m_ganz ? static_cast<long double>(a.m_ganzwert) : a.m_gleitwert,
                          b.m_ganz ? static_cast<long double>(b.m_ganzwert) : b.m_gleitwert);
    case Klasse::Text:
        return deutschVergleichenUtf8(a.m_bytes.data(), int(a.m_bytes.size()), b.m_bytes.data(),
                                      int(b.m_bytes.size()));
    case Klasse::Bytes: {
        // If the shared length is equal, the shorter value comes first: 2 bytes that begin a value
        // of 3 give dreiwertig(2, 3), so -1.
        const int r = std::memcmp(a.m_bytes.data(), b.m_bytes.data(), std::min(a.m_bytes.size(), b.m_bytes.size()));
        return r != 0 ? dreiwertig(r, 0) : dreiwertig(a.m_bytes.size(), b.m_bytes.size());
    }
    }
    return 0;
}
