#include "platform/DatenbankFunktionen.h"

#include "platform/Betrag.h"
#include "platform/JetSql.h"

#include <sqlite3.h>

#include <cmath>

namespace {

// A stored amount in whole 1/10000. A currency column holds the double
// nearest to an amount of 1/10000, so rounding gives that amount back.
std::int64_t einheiten(sqlite3_value* wert)
{
    if (sqlite3_value_numeric_type(wert) == SQLITE_INTEGER)
        return sqlite3_value_int64(wert) * Betrag::einheitenJeWaehrung;
    return Betrag::ausDouble(sqlite3_value_double(wert)).einheiten();
}

// The double nearest to the exact amount.
void betragErgeben(sqlite3_context* kontext, std::int64_t einheiten)
{
    if (einheiten % Betrag::einheitenJeWaehrung == 0)
        sqlite3_result_int64(kontext, einheiten / Betrag::einheitenJeWaehrung);
    else
        sqlite3_result_double(kontext, Betrag::ausEinheiten(einheiten).alsDouble());
}

void betrag(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    if (sqlite3_value_type(argumente[0]) == SQLITE_NULL)
        sqlite3_result_null(kontext);
    else
        betragErgeben(kontext, einheiten(argumente[0]));
}

struct Summe
{
    std::int64_t einheiten;
    std::int64_t anzahl;
};

void summeSchritt(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    auto* s = static_cast<Summe*>(sqlite3_aggregate_context(kontext, sizeof(Summe)));
    if (!s || sqlite3_value_type(argumente[0]) == SQLITE_NULL)
        return;
    s->einheiten += einheiten(argumente[0]);
    ++s->anzahl;
}

void summeEnde(sqlite3_context* kontext)
{
    const auto* s = static_cast<Summe*>(sqlite3_aggregate_context(kontext, 0));
    if (!s || s->anzahl == 0)
        sqlite3_result_null(kontext);
    else
        betragErgeben(kontext, s->einheiten);
}

void mittelEnde(sqlite3_context* kontext)
{
    const auto* s = static_cast<Summe*>(sqlite3_aggregate_context(kontext, 0));
    if (!s || s->anzahl == 0) {
        sqlite3_result_null(kontext);
        return;
    }
    // Half a unit away from zero, as every amount is rounded.
    const std::int64_t betragHalb = std::llabs(s->einheiten) * 2 + s->anzahl;
    const std::int64_t gerundet = betragHalb / (2 * s->anzahl);
    betragErgeben(kontext, s->einheiten < 0 ? -gerundet : gerundet);
}

} // namespace

bool betragsfunktionenRegistrieren(sqlite3* db)
{
    constexpr int art = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db, JetSql::betragsfunktion, 1, art, nullptr, betrag, nullptr, nullptr,
                                      nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, JetSql::summenfunktion, 1, art, nullptr, nullptr, summeSchritt,
                                      summeEnde, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, JetSql::mittelfunktion, 1, art, nullptr, nullptr, summeSchritt,
                                      mittelEnde, nullptr) == SQLITE_OK;
}
