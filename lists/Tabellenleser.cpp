/*
 * Turns query rows into values or printable text for the lists. Both table readers first look up
 * the field descriptions, which lie in the same order as the selected columns, then step through
 * the query once and ask it at the end whether it stopped because of an error. One keeps a
 * QVariant per cell; the other packs the cell texts into one buffer beside a list of their end
 * positions, from which rows are later addressed and preloaded. Reading and appending a cell
 * follow one rule: stored texts and valid ISO dates take a short way, and other values that are
 * not Null go through the program's value.
 */
#include "lists/Tabellenleser.h"

#include "core/Textprozeduren.h"
#include "lists/Zeichenfolge.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QDate>

#include <algorithm>

namespace {

bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// Expects digits only and does not test for them, so the caller checks the characters first. In
// "2024-03-07", position 5 and length 2 give 0, then 0 * 10 + 3 = 3.
int zahl(std::string_view t, std::size_t von, std::size_t laenge)
{
    int n = 0;
    for (std::size_t i = von; i < von + laenge; ++i)
        n = n * 10 + (t[i] - '0');
    return n;
}

// "yyyy-mm-dd" of a valid date.
bool isodatumgueltig(std::string_view t)
{
    // The length is tested first because the fixed positions read afterwards exist only in a text
    // of ten characters.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!ziffer(t[i]))
            return false;
    // The form alone is not enough: "2023-02-29" passes the tests above and is turned down here.
    return QDate::isValid(zahl(t, 0, 4), zahl(t, 5, 2), zahl(t, 8, 2));
}

// "yyyy-mm-dd" of a valid date as "dd.mm.yyyy"; the null text for any
// other form, which then takes the general way.
QString isodatumtext(std::string_view t)
{
    if (!isodatumgueltig(t))
        return {};
    // Only moves characters, without converting to numbers: "2024-03-07" becomes "07.03.2024".
    const QChar text[10]{QLatin1Char(t[8]), QLatin1Char(t[9]), QLatin1Char('.'), QLatin1Char(t[5]), QLatin1Char(t[6]),
                         QLatin1Char('.'), QLatin1Char(t[0]), QLatin1Char(t[1]), QLatin1Char(t[2]), QLatin1Char(t[3])};
    return QString(text, 10);
}

// `rest` follows the table name directly, so it has to bring its own leading blank, as in " where
// ...".
QString auswahltext(const QString& tabelle, const QStringList& spalten, const QString& rest)
{
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle + rest;
}

} // namespace

// A Null counts as 0 here and shares the key with a real 0, whereas `zeilenJe` leaves such rows
// out.
QHash<qint64, int> Tabellenauszug::ersteZeileJe(int spalte) const
{
    QHash<qint64, int> index;
    index.reserve(zeilen.size());
    // A later insert replaces an earlier one: walk backwards so the first row wins.
    for (int i = int(zeilen.size()) - 1; i >= 0; --i)
        index.insert(zeilen[i].value(spalte).toLongLong(), i);
    return index;
}

QHash<qint64, QVector<int>> Tabellenauszug::zeilenJe(int spalte) const
{
    QHash<qint64, QVector<int>> gruppen;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QVariant& wert = zeilen[i].value(spalte);
        // A row without a value belongs to no group; converted, it would land in the group of 0.
        if (!wert.isNull())
            gruppen[wert.toLongLong()].append(i);
    }
    return gruppen;
}

bool tabellelesen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest,
                  const QVariantList& parameter, Tabellenauszug& ergebnis, QString& fehler)
{
    // Emptied before anything can fail, so rows of an earlier call never remain; the column names
    // are there even after a failure.
    ergebnis = Tabellenauszug{spalten, {}};
    QVector<Feldinfo> felder;
    if (!felderfinden(db, tabelle, spalten, felder, fehler))
        return false;
    Vorwaertsabfrage abfrage(db, auswahltext(tabelle, spalten, rest), parameter);
    while (abfrage.naechste()) {
        QVector<QVariant> zeile(spalten.size());
        for (int i = 0; i < spalten.size(); ++i)
            zeile[i] = abfrage.programmwert(i, &felder[i]);
        ergebnis.zeilen.append(std::move(zeile));
    }
    // The loop ends the same way at the last row and at an error; only this tells them apart. The
    // rows read up to an error are dropped, so no partial table is handed out.
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        ergebnis.zeilen.clear();
        return false;
    }
    return true;
}

bool textzeilenlesen(Datenbank& db, const QString& tabelle, const QStringList& textspalten,
                     const QString& schluessel, const QString& rest, const QVariantList& parameter,
                     Textzeilen& zeilen, const Textzeilenwahl& behalten, QString& fehler, int pflichtspalte)
{
    // The key goes last, so the text columns keep their numbers from 0 and the key is column `s`.
    // If it is also one of the text columns, it is simply selected twice.
    const QStringList spalten = QStringList(textspalten) << schluessel;
    QVector<Feldinfo> felder;
    if (!felderfinden(db, tabelle, spalten, felder, fehler))
        return false;
    Vorwaertsabfrage abfrage(db, auswahltext(tabelle, spalten, rest), parameter);
    const int s = int(textspalten.size());
    zeilen = Textzeilen();
    zeilen.m_spalten = s;
    while (abfrage.naechste()) {
        if (pflichtspalte >= 0 && zellentextleer(abfrage, pflichtspalte, felder[pflichtspalte]))
            continue;
        // The buffer's length before this row, to which a refused row is cut back.
        const std::size_t textende = zeilen.m_text.laenge();
        for (int i = 0; i < s; ++i) {
            // An end is noted for an empty cell too, where it repeats the one before: "Ost", ""
            // and "12" at the start of the buffer give the ends 3, 3 and 5. Each row thus has
            // exactly `s` ends, which `zelle` needs to find a cell by multiplication.
            zellentextanhaengen(abfrage, i, felder[i], zeilen.m_text);
            zeilen.m_enden.push_back(zeilen.m_text.laenge());
        }
        std::optional<qint64> wert;
        // A key stored as a whole number is taken directly; another form is converted through its
        // QVariant. For Null `wert` stays without a value, which `behalten` can tell from a key of
        // 0.
        if (abfrage.art(s) == Vorwaertsabfrage::Art::Ganz)
            wert = abfrage.ganz(s);
        else if (const QVariant v = abfrage.programmwert(s, &felder[s]); !v.isNull())
            wert = v.toLongLong();
        // The number told is the one the row gets if it is kept. After a refusal the next row is
        // offered the same number, so kept rows are numbered without gaps.
        if (behalten(wert, zeilen.m_zeilen)) {
            ++zeilen.m_zeilen;
        } else {
            // Text and ends have to go back together: leftover ends would shift the cells of the
            // rows that follow, and leftover text would be read as part of the next kept row's
            // first cell.
            zeilen.m_text.kuerzen(textende);
            zeilen.m_enden.resize(zeilen.m_enden.size() - std::size_t(s));
        }
    }
    // Unlike in `tabellelesen`, the rows read before the error stay in `zeilen`, so the caller has
    // to go by the result.
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        return false;
    }
    return true;
}

void Textzeilen::vorladen(const std::vector<int>& folge, std::size_t stelle) const
{
    // The ends are asked for 16 places ahead and the text only 8, because the text's address is
    // worked out from the ends, which should have arrived by then.
    constexpr std::size_t endenVoraus = 16, textVoraus = 8, speicherzeile = 64;
    if (m_spalten == 0)
        return;
    if (stelle + endenVoraus < folge.size()) {
        // The row's first cell begins at the end of the cell before it. With 6 columns, row 2
        // gives i = 12: entry 11 holds its start and entry 17 its end. Row 0 has no entry before
        // it and starts at 0.
        const std::size_t i = std::size_t(folge[stelle + endenVoraus]) * std::size_t(m_spalten);
        __builtin_prefetch(&m_enden[i == 0 ? 0 : i - 1]);
        __builtin_prefetch(&m_enden[i + std::size_t(m_spalten) - 1]);
    }
    if (stelle + textVoraus < folge.size()) {
        const std::size_t i = std::size_t(folge[stelle + textVoraus]) * std::size_t(m_spalten);
        // Views of length 0 serve only to get the addresses where the row's text begins and ends.
        const QStringView text = m_text.ansicht(i == 0 ? 0 : m_enden[i - 1], 0);
        const char* anfang = reinterpret_cast<const char*>(text.utf16());
        const char* ende = reinterpret_cast<const char*>(m_text.ansicht(m_enden[i + std::size_t(m_spalten) - 1], 0).utf16());
        // One request for every 64 bytes; the `<=` makes one even for a row whose text is empty.
        for (const char* p = anfang; p <= ende; p += speicherzeile)
            __builtin_prefetch(p);
    }
}

bool felderfinden(Datenbank& db, const QString& tabelle, const QStringList& spalten, QVector<Feldinfo>& felder,
                  QString& fehler)
{
    felder.clear();
    // The field list is fetched once and searched for each name. The result follows `spalten`,
    // which lets callers use a column's number as the index of its field.
    const QVector<Feldinfo> alle = db.felder(tabelle);
    for (const QString& name : spalten) {
        auto it = std::find_if(alle.cbegin(), alle.cend(),
                               [&](const Feldinfo& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == alle.cend()) {
            fehler = QStringLiteral("Die Tabelle ") + tabelle + QStringLiteral(" hat kein Feld ") + name
                     + QLatin1Char('.');
            // The fields found so far are dropped, so a failure never leaves a list shorter than
            // `spalten`.
            felder.clear();
            return false;
        }
        felder.append(*it);
    }
    return true;
}

QString zellentextlesen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld)
{
    using Art = Vorwaertsabfrage::Art;
    switch (abfrage.art(spalte)) {
    case Art::Null: return {};
    case Art::Text:
        if (feld.typ == Feldtyp::Text || feld.typ == Feldtyp::Memo) {
            const std::string_view t = abfrage.text(spalte);
            // Names and places are mostly ASCII, which the Latin-1 way widens alike, faster.
            const bool ascii = std::all_of(t.begin(), t.end(), [](char c) { return (c & 0x80) == 0; });
            return ascii ? QString::fromLatin1(t.data(), qsizetype(t.size()))
                         : QString::fromUtf8(t.data(), qsizetype(t.size()));
        }
        if (feld.typ == Feldtyp::Datum) {
            // The null text means the stored date lacks the plain form or is no valid date; it
            // then goes through the program's value below.
            QString text = isodatumtext(abfrage.text(spalte));
            if (!text.isNull())
                return text;
        }
        break;
    default: break;
    }
    return feldtextlesen(abfrage.programmwert(spalte, &feld));
}

namespace {

// Names and places: ASCII and the two-byte UTF-8 of the Latin letters
// widened straight into `ziel`. False,
// with `ziel` as it was, for anything longer, which Qt then decodes.
bool utf8anhaengen(std::string_view t, Zeichenfolge& ziel)
{
    // Room for one unit per byte is enough: an ASCII byte makes one unit, and two bytes of a
    // longer character make one together.
    char16_t* const anfang = ziel.platzFuer(t.size());
    char16_t* z = anfang;
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const auto* ende = p + t.size();
    while (p != ende) {
        const unsigned c = *p++;
        // Lead bytes 0xC2 to 0xDF begin two-byte characters, and the next byte must be of the form
        // 10xxxxxx. "ü", stored as C3 BC, gives (0x03 << 6) | 0x3C = 0xFC. Lead bytes outside that
        // range, or a character cut off at the end, go to the caller's other way.
        if (c < 0x80) {
            *z++ = char16_t(c);
        } else if (c >= 0xC2 && c <= 0xDF && p != ende && (*p & 0xC0) == 0x80) {
            *z++ = char16_t(((c & 0x1F) << 6) | (*p++ & 0x3F));
        } else {
            return false;
        }
    }
    // The length of `ziel` grows only here. Units written before a `return false` lie beyond its
    // end and do not count.
    ziel.gewachsen(std::size_t(z - anfang));
    return true;
}

} // namespace

void zellentextanhaengen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld,
                         Zeichenfolge& ziel)
{
    using Art = Vorwaertsabfrage::Art;
    switch (abfrage.art(spalte)) {
    case Art::Null: return;
    case Art::Text:
        if (feld.typ == Feldtyp::Text || feld.typ == Feldtyp::Memo) {
            // On false nothing has been appended, so the whole text can be added anew without
            // doubling its beginning.
            if (!utf8anhaengen(abfrage.textwert(spalte), ziel))
                ziel.dazu(zellentextlesen(abfrage, spalte, feld));
            return;
        }
        if (feld.typ == Feldtyp::Datum) {
            const std::string_view t = abfrage.textwert(spalte);
            // Same rearrangement as in `isodatumtext`, but from a small array on the stack, so no
            // QString is made for the cell.
            if (isodatumgueltig(t)) {
                const char16_t text[10]{char16_t(t[8]), char16_t(t[9]), u'.', char16_t(t[5]), char16_t(t[6]),
                                        u'.', char16_t(t[0]), char16_t(t[1]), char16_t(t[2]), char16_t(t[3])};
                ziel.dazu(QStringView(text, 10));
                return;
            }
        }
        break;
    default: break;
    }
    ziel.dazu(feldtextlesen(abfrage.programmwert(spalte, &feld)));
}

bool zellentextleer(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld)
{
    using Art = Vorwaertsabfrage::Art;
    const Art art = abfrage.art(spalte);
    if (art == Art::Null)
        return true;
    // A stored text is empty exactly when it has no bytes; blanks count as content. For other
    // forms, such as dates, the text is made and tested.
    if (art == Art::Text && (feld.typ == Feldtyp::Text || feld.typ == Feldtyp::Memo))
        return abfrage.textwert(spalte).empty();
    return zellentextlesen(abfrage, spalte, feld).isEmpty();
}

bool zellentextgleich(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, QLatin1String erwartet)
{
    using Art = Vorwaertsabfrage::Art;
    const Art art = abfrage.art(spalte);
    // Null has the empty text, so it equals only an empty `erwartet`.
    if (art == Art::Null)
        return erwartet.isEmpty();
    // Compares bytes, which is right because ASCII is the same in UTF-8. Upper and lower case
    // differ, and surrounding blanks count.
    if (art == Art::Text && (feld.typ == Feldtyp::Text || feld.typ == Feldtyp::Memo))
        return abfrage.text(spalte) == std::string_view(erwartet.data(), std::size_t(erwartet.size()));
    return feldtextlesen(abfrage.programmwert(spalte, &feld)) == erwartet;
}

QString lesefehlertext(const QString& fehler)
{
    return QStringLiteral("Die Daten konnten nicht aus der Datenbank gelesen werden: ") + fehler;
}
