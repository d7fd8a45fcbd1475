/*
 * Turns values into lines of text and lines back into values, one value a line. The reader draws
 * lines through naechste(), and its typed methods change their target only when the line can be
 * read, clearing m_ganz otherwise. The writer checks a number or amount against its limits first
 * and either appends one line or records the refusal. Both sides take the limits of an amount from
 * spaltenbetrag(), so what the reader brings into range is within the range the writer accepts.
 */
#include "core/Zeilendatei.h"

#include "core/Textdatei.h"

#include <algorithm>
#include <optional>

namespace {

// Blanks, an optional sign, digits; the rest of the line is ignored.
// Nothing when the line holds no number; a number of more digits than
// fit comes back as the nearest end of the 64-bit range.
std::optional<qint64> zahlzeilelesen(const QString& zeile)
{
    qsizetype i = 0;
    while (i < zeile.size() && zeile[i] == QLatin1Char(' '))
        ++i;
    bool negativ = false;
    if (i < zeile.size() && (zeile[i] == QLatin1Char('-') || zeile[i] == QLatin1Char('+')))
        negativ = zeile[i++] == QLatin1Char('-');
    constexpr qint64 grenze = 1'000'000'000'000'000LL;
    qint64 wert = 0;
    bool ziffern = false;
    for (; i < zeile.size() && zeile[i] >= QLatin1Char('0') && zeile[i] <= QLatin1Char('9'); ++i) {
        ziffern = true;
        // The cap after each digit keeps the next step at 10^16 + 9 at most, far inside qint64, so
        // a line of any length can't overflow. Twenty nines simply stay at 10^15.
        wert = std::min(wert * 10 + (zeile[i].unicode() - '0'), grenze);
    }
    // An empty line or a lone sign ends here, so it counts as unreadable and not as 0.
    if (!ziffern)
        return std::nullopt;
    return negativ ? -wert : wert;
}

Betrag hoechstbetrag(int breite)
{
    // Digits before the point: breite - 3 ("." and two decimals).
    qint64 cent = 1;
    // Width 8 leaves five digits: cent grows to 100000, and 100000 * 100 - 1 cents is 99999.99. A
    // width of 3 or less gives 0.99. The product is 10^(breite - 1), so widths above 19 don't fit
    // in qint64.
    for (int i = 0; i < std::max(breite - 3, 0); ++i)
        cent *= 10;
    return Betrag::ausCent(cent * 100 - 1);
}

Betrag kleinstbetrag(int breite)
{
    return -hoechstbetrag(breite - 1); // the "-" takes a digit's place
}

QString zahltext(qint64 wert)
{
    return (wert < 0 ? QString::number(wert) : QLatin1Char(' ') + QString::number(wert)) + QLatin1Char(' ');
}

QString betragtext(Betrag wert, int breite)
{
    // rightJustified() pads but doesn't cut, so a text that is too long keeps its length, and
    // Zeilenschreiber::betrag() can detect it by size.
    return wert.text(2, QLatin1Char('.')).rightJustified(breite, QLatin1Char(' '));
}

} // namespace

QString einzeilig(const QString& wert)
{
    return ohneTrenner(wert, QChar());
}

QStringList textzeilen(const QString& text)
{
    QStringList zeilen;
    QString zeile;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!istZeilentrenner(text[i])) {
            zeile += text[i];
            continue;
        }
        // Skips the LF of a CR LF pair; otherwise the pair would end two lines and add an empty
        // one.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        zeilen << zeile;
        zeile.clear();
    }
    zeilen << zeile;
    return zeilen;
}

QString tabellenzelle(const QString& wert, QChar trenner)
{
    return ohneTrenner(wert, trenner);
}

QString zellenzeile(const QStringList& zellen, QChar trenner)
{
    QString zeile;
    for (qsizetype i = 0; i < zellen.size(); ++i) {
        // The separator goes before each cell but the first, so empty cells keep their place: "a",
        // "", "b" gives two separators in a row.
        if (i > 0)
            zeile += trenner;
        zeile += tabellenzelle(zellen[i], trenner);
    }
    return zeile;
}

QStringList einzeiligeZeilen(const QStringList& zeilen)
{
    QStringList einzeilige;
    einzeilige.reserve(zeilen.size());
    for (const QString& zeile : zeilen)
        einzeilige << einzeilig(zeile);
    return einzeilige;
}

bool zeilendateischreiben(const QString& pfad, const QStringList& zeilen, QString* fehler, Textdatei::Kodierung kodierung)
{
    return Textdatei::schreiben(pfad, einzeiligeZeilen(zeilen), fehler, kodierung);
}

Betrag spaltenbetrag(Betrag betrag, int breite)
{
    return std::clamp(betrag, kleinstbetrag(breite), hoechstbetrag(breite));
}

// --- reading -----------------------------------------------------------------

bool Zeilenleser::naechste(QString& zeile)
{
    if (amEnde()) {
        // Running out of lines clears m_ganz unless the rest was declared optional. The "and" also
        // keeps an earlier failure: once false, it stays false.
        m_ganz = m_ganz && m_freiwillig;
        return false;
    }
    zeile = m_zeilen[m_pos++];
    return true;
}

bool Zeilenleser::text(QString& wert)
{
    return naechste(wert);
}

bool Zeilenleser::leerzeile()
{
    QString zeile;
    return naechste(zeile);
}

bool Zeilenleser::zahl(int& wert, int kleinste, int groesste)
{
    QString zeile;
    if (!naechste(zeile))
        return false;
    const auto gelesen = zahlzeilelesen(zeile);
    if (!gelesen) {
        m_ganz = false;
        return false;
    }
    // Clamped as a 64-bit number before the cast; a line with 3000000000 would otherwise not fit
    // in int. kleinste must not exceed groesste.
    wert = int(std::clamp<qint64>(*gelesen, kleinste, groesste));
    return true;
}

bool Zeilenleser::auswahl(int& index, int anzahl)
{
    QString zeile;
    if (!naechste(zeile))
        return false;
    const auto gelesen = zahlzeilelesen(zeile);
    // An index out of range is refused instead of clamped as in zahl(), since the nearest end
    // would be a different choice.
    if (!gelesen || *gelesen < 0 || *gelesen >= anzahl) {
        m_ganz = false;
        return false;
    }
    index = int(*gelesen);
    return true;
}

bool Zeilenleser::schalter(bool& an)
{
    // Starts from the present value, so a failed read leaves the switch as it was.
    int index = an ? 1 : 0;
    const bool gelesen = auswahl(index, 2);
    an = index == 1;
    return gelesen;
}

bool Zeilenleser::betrag(Betrag& wert, int breite)
{
    QString zeile;
    if (!naechste(zeile))
        return false;
    const auto gelesen = Betrag::lesen(zeile.trimmed());
    if (!gelesen) {
        m_ganz = false;
        return false;
    }
    wert = spaltenbetrag(*gelesen, breite);
    return true;
}

bool Zeilenleser::kommazahl(float& wert, int breite)
{
    // Only a carrier for betrag(): when reading fails, wert itself is not assigned and so isn't
    // rounded by the trip through Betrag.
    Betrag betragswert = Betrag::ausDouble(double(wert));
    if (!betrag(betragswert, breite))
        return false;
    wert = float(betragswert.alsDouble());
    return true;
}

// --- writing -----------------------------------------------------------------

void Zeilenschreiber::ablehnen(const QString& wert)
{
    // Keeps the first refusal only. A refused value adds no line, so size() + 1 is its own line
    // number, but later values move up one line; check fehler() before using zeilen().
    if (m_fehler.isEmpty())
        m_fehler = QStringLiteral("der Wert %1 in Zeile %2").arg(wert).arg(m_zeilen.size() + 1);
}

bool Zeilenschreiber::text(const QString& wert)
{
    m_zeilen << einzeilig(wert);
    return true;
}

bool Zeilenschreiber::leerzeile()
{
    return text(QString());
}

bool Zeilenschreiber::zahl(int wert, int kleinste, int groesste)
{
    if (wert < kleinste || wert > groesste) {
        ablehnen(QString::number(wert));
        return false;
    }
    m_zeilen << zahltext(wert);
    return true;
}

bool Zeilenschreiber::auswahl(int index, int anzahl)
{
    // With anzahl 0 the range is 0 to -1, so every index is refused.
    return zahl(index, 0, anzahl - 1);
}

bool Zeilenschreiber::schalter(bool an)
{
    return zahl(an ? 1 : 0, 0, 1);
}

bool Zeilenschreiber::betrag(Betrag wert, int breite)
{
    // The first test refuses amounts outside the column's range, the second any whose text would
    // still be wider than the column.
    if (spaltenbetrag(wert, breite) != wert || betragtext(wert, breite).size() > breite) {
        ablehnen(wert.text(2, QLatin1Char(',')));
        return false;
    }
    m_zeilen << betragtext(wert, breite);
    return true;
}

bool Zeilenschreiber::kommazahl(float wert, int breite)
{
    return betrag(Betrag::ausDouble(double(wert)), breite);
}
