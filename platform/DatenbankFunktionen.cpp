#include "platform/DatenbankFunktionen.h"

#include "platform/Betrag.h"
#include "platform/JetSql.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <optional>

namespace {

// An amount handed over as text ("2,5", "1.234,56", as a window's field
// holds it) counts as the amount it says. A text that is not wholly an
// amount is no amount: SQLite's own conversion would keep its leading
// digits only and lose the rest without a word.
std::optional<std::int64_t> einheitenAusText(sqlite3_value* wert)
{
    const auto* zeichen = reinterpret_cast<const char*>(sqlite3_value_text(wert));
    const QString text = QString::fromUtf8(zeichen, sqlite3_value_bytes(wert)).trimmed();
    static const QRegularExpression betragsform(QStringLiteral("^[+-]?[0-9.]*(,[0-9]*)?$"));
    if (!betragsform.match(text).hasMatch())
        return std::nullopt;
    const std::optional<Betrag> b = Betrag::lesen(text);
    if (!b)
        return std::nullopt;
    return b->einheiten();
}

// A stored amount in whole 1/10000. A currency column holds the double
// nearest to an amount of 1/10000, so rounding gives that amount back.
std::optional<std::int64_t> einheiten(sqlite3_value* wert)
{
    switch (sqlite3_value_numeric_type(wert)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(wert) * Betrag::einheitenJeWaehrung;
    case SQLITE_FLOAT:
        return Betrag::ausDouble(sqlite3_value_double(wert)).einheiten();
    default:
        return einheitenAusText(wert);
    }
}

bool istLeer(sqlite3_value* wert)
{
    if (sqlite3_value_type(wert) == SQLITE_NULL)
        return true;
    if (sqlite3_value_type(wert) != SQLITE_TEXT)
        return false;
    const auto* zeichen = reinterpret_cast<const char*>(sqlite3_value_text(wert));
    return QString::fromUtf8(zeichen, sqlite3_value_bytes(wert)).trimmed().isEmpty();
}

void keinBetrag(sqlite3_context* kontext, sqlite3_value* wert)
{
    const auto* zeichen = reinterpret_cast<const char*>(sqlite3_value_text(wert));
    const QByteArray meldung = "Kein gültiger Betrag: \"" + QByteArray(zeichen, sqlite3_value_bytes(wert)) + '"';
    sqlite3_result_error(kontext, meldung.constData(), int(meldung.size()));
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
    if (istLeer(argumente[0])) {
        sqlite3_result_null(kontext);
        return;
    }
    const std::optional<std::int64_t> e = einheiten(argumente[0]);
    if (e)
        betragErgeben(kontext, *e);
    else
        keinBetrag(kontext, argumente[0]);
}

// zeb_zahl: what is written into a number column. Numbers stay as they
// are; a number text typed the German way ("95,5", "1.234,5") becomes its
// number, which SQLite would otherwise keep as a text that reads 0.
void zahl(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    sqlite3_value* wert = argumente[0];
    if (istLeer(wert)) {
        sqlite3_result_null(kontext);
        return;
    }
    const int art = sqlite3_value_numeric_type(wert);
    if (art == SQLITE_INTEGER || art == SQLITE_FLOAT || art == SQLITE_BLOB) {
        sqlite3_result_value(kontext, wert);
        return;
    }
    const auto* zeichen = reinterpret_cast<const char*>(sqlite3_value_text(wert));
    QString text = QString::fromUtf8(zeichen, sqlite3_value_bytes(wert)).trimmed();
    static const QRegularExpression zahlform(QStringLiteral("^[+-]?[0-9.]*(,[0-9]*)?$"));
    bool ok = zahlform.match(text).hasMatch();
    double d = 0;
    if (ok) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        d = text.toDouble(&ok);
    }
    if (!ok) {
        const QByteArray meldung = "Keine gültige Zahl: \"" + QByteArray(zeichen, sqlite3_value_bytes(wert)) + '"';
        sqlite3_result_error(kontext, meldung.constData(), int(meldung.size()));
        return;
    }
    const double ganz = std::nearbyint(d);
    if (ganz == d && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(kontext, std::int64_t(ganz));
    else
        sqlite3_result_double(kontext, d);
}

struct Summe
{
    std::int64_t einheiten;
    std::int64_t anzahl;
};

void summeSchritt(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    auto* s = static_cast<Summe*>(sqlite3_aggregate_context(kontext, sizeof(Summe)));
    if (!s || istLeer(argumente[0]))
        return;
    const std::optional<std::int64_t> e = einheiten(argumente[0]);
    if (!e) {
        keinBetrag(kontext, argumente[0]);
        return;
    }
    s->einheiten += *e;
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
        && sqlite3_create_function_v2(db, JetSql::zahlfunktion, 1, art, nullptr, zahl, nullptr, nullptr,
                                      nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, JetSql::summenfunktion, 1, art, nullptr, nullptr, summeSchritt,
                                      summeEnde, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, JetSql::mittelfunktion, 1, art, nullptr, nullptr, summeSchritt,
                                      mittelEnde, nullptr) == SQLITE_OK;
}
