/*
 * Turns one database value into the UTF-8 text of a member-list cell. `schreiben` first tries the
 * direct path, where the column's kind and the stored value's kind pick the decimal, date, number
 * or text routine. A routine that meets a shape it does not handle returns false before it has
 * appended anything; only then is the value fetched as a QVariant and formatted the slower way.
 * That rule must hold for each routine here, or a cell would contain a fragment followed by the
 * full text.
 */
#include "mainwindow/Listenzellen.h"

#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QDate>

#include <charconv>
#include <limits>
#include <cmath>
#include <optional>
#include <string_view>

namespace Listenzellen {

namespace {

using Art = Vorwaertsabfrage::Art;

bool istDezimal(const Feldinfo* feld)
{
    return feld && (feld->typ == Feldtyp::Single || feld->typ == Feldtyp::Currency);
}

bool istGanzzahl(const Feldinfo* feld)
{
    return feld && (feld->typ == Feldtyp::Short || feld->typ == Feldtyp::Long || feld->typ == Feldtyp::Counter);
}

void zahlSchreiben(qint64 zahl, std::string& ziel)
{
    // The longest value, the smallest qint64, takes 20 characters, so the conversion cannot run
    // out of room. `to_chars` writes no terminator, hence the end pointer below.
    char puffer[24];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, zahl);
    ziel.append(puffer, ergebnis.ptr);
}

// Hundredths as "12.50"; no sign for zero.
void hundertstelSchreiben(qint64 hundertstel, std::string& ziel)
{
    if (hundertstel < 0) {
        ziel += '-';
        hundertstel = -hundertstel;
    }
    zahlSchreiben(hundertstel / 100, ziel);
    ziel += '.';
    // The two digits are written separately so that a leading zero stays: -5 becomes "-0.05" and
    // 1250 becomes "12.50".
    ziel += char('0' + hundertstel % 100 / 10);
    ziel += char('0' + hundertstel % 10);
}

// An amount's 1/10000 rounded to hundredths, half away from zero.
qint64 hundertstelAusEinheiten(qint64 einheiten)
{
    // Integer division truncates towards zero, so the half is added to the magnitude: 12350
    // becomes 124 and -12350 becomes -124, while 12349 stays at 123.
    return einheiten >= 0 ? (einheiten + 50) / 100 : -((-einheiten + 50) / 100);
}

// A single as its shortest decimal text, rounded to hundredths by its
// digits (a third decimal of 5 or more rounds up): nothing when the text
// would not fit.
std::optional<qint64> hundertstelAusSingle(float wert)
{
    if (!std::isfinite(wert))
        return std::nullopt;
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (fehler != std::errc())
        return std::nullopt;
    std::string_view text(puffer, size_t(ende - puffer));
    const bool negativ = !text.empty() && text.front() == '-';
    if (negativ)
        text.remove_prefix(1);
    const size_t punkt = text.find('.');
    const std::string_view ganz = text.substr(0, punkt);
    const std::string_view bruch = punkt == std::string_view::npos ? std::string_view() : text.substr(punkt + 1);
    // At most 15 digits leave room in a qint64 for the multiplication by 100 below.
    if (ganz.empty() || ganz.size() > 15)
        return std::nullopt;
    qint64 hundertstel = 0;
    std::from_chars(ganz.data(), ganz.data() + ganz.size(), hundertstel);
    // Missing decimals count as 0, so "7.5" gives 750. The text "2.675" gives 267 plus 1, thus
    // 268, although the single itself lies slightly below 2.675 and would round to 267.
    const auto ziffer = [&](size_t i) { return i < bruch.size() ? bruch[i] - '0' : 0; };
    hundertstel = hundertstel * 100 + ziffer(0) * 10 + ziffer(1) + (ziffer(2) >= 5 ? 1 : 0);
    return negativ ? -hundertstel : hundertstel;
}

bool dezimalSchreiben(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, std::string& ziel)
{
    const Art art = abfrage.art(spalte);
    if (art == Art::Null) {
        ziel += "0.00";
        return true;
    }
    if (art != Art::Ganz && art != Art::Gleitend)
        return false;
    if (feld.typ == Feldtyp::Currency) {
        // A whole number too large for the amount's units takes the slow
        // way instead of overflowing.
        constexpr qint64 groesstes = std::numeric_limits<qint64>::max() / Betrag::einheitenJeWaehrung;
        if (art == Art::Ganz && (abfrage.ganz(spalte) > groesstes || abfrage.ganz(spalte) < -groesstes))
            return false;
        const Betrag betrag = art == Art::Ganz
            ? Betrag::ausEinheiten(abfrage.ganz(spalte) * Betrag::einheitenJeWaehrung)
            : Betrag::ausDouble(abfrage.gleitend(spalte));
        hundertstelSchreiben(hundertstelAusEinheiten(betrag.einheiten()), ziel);
        return true;
    }
    const auto hundertstel = hundertstelAusSingle(float(abfrage.gleitend(spalte)));
    if (hundertstel)
        hundertstelSchreiben(*hundertstel, ziel);
    return hundertstel.has_value();
}

// An empty text also counts as digits; the caller checks the length first.
bool ziffern(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "2020-12-31" as "31.12.2020"; other shapes (a time, a year before 1000,
// no valid date) take the slow way.
bool datumSchreiben(std::string_view iso, std::string& ziel)
{
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-' || iso[0] == '0' || !ziffern(iso.substr(0, 4))
        || !ziffern(iso.substr(5, 2)) || !ziffern(iso.substr(8, 2)))
        return false;
    const auto zahl = [&](size_t anfang, size_t laenge) {
        int wert = 0;
        std::from_chars(iso.data() + anfang, iso.data() + anfang + laenge, wert);
        return wert;
    };
    // Digits alone do not make a date: "2023-02-30" passes the shape test and is turned away here.
    if (!QDate(zahl(0, 4), zahl(5, 2), zahl(8, 2)).isValid())
        return false;
    ziel.append(iso.substr(8, 2)).append(1, '.').append(iso.substr(5, 2)).append(1, '.').append(iso.substr(0, 4));
    return true;
}

void textSchreiben(std::string_view text, std::string& ziel)
{
    ziel.append(text);
}

bool schnellSchreiben(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo* feld, std::string& ziel)
{
    if (istDezimal(feld))
        return dezimalSchreiben(abfrage, spalte, *feld, ziel);
    switch (abfrage.art(spalte)) {
    // An empty value gives an empty cell; decimal columns have already branched off above and show
    // "0.00" instead.
    case Art::Null:
        return true;
    case Art::Ganz:
        // A number in a date column, or in a column of unknown kind, is left to the slower
        // conversion.
        if (!feld || feld->typ == Feldtyp::Datum)
            return false;
        zahlSchreiben(abfrage.ganz(spalte), ziel);
        return true;
    case Art::Text:
        if (feld && feld->typ == Feldtyp::Datum)
            return datumSchreiben(abfrage.text(spalte), ziel);
        // Text stored in a whole-number column is not copied as it stands but converted the slower
        // way.
        if (istGanzzahl(feld))
            return false;
        textSchreiben(abfrage.text(spalte), ziel);
        return true;
    default:
        return false;
    }
}

} // namespace

void schreiben(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo* feld, std::string& ziel)
{
    if (schnellSchreiben(abfrage, spalte, feld, ziel))
        return;
    // Reached with `ziel` unchanged, so the text appended here is the whole cell.
    const QVariant wert = abfrage.programmwert(spalte, feld);
    const QString text = istDezimal(feld) ? dezimaltextbilden(wert, 2, 1) : feldtextlesen(wert);
    ziel += text.toUtf8().toStdString();
}

} // namespace Listenzellen
