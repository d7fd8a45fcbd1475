/*
 * Holds the rows and columns of a list for its Qt view and keeps the rows in order by a sort
 * column and a tie column. Cells become sort keys first, and the key comparison serves both the
 * full sort and the binary searches that place or find a single row. Rows, columns and results
 * count from 0 here, with -1 for none. The row list and the mark list run in parallel, so each
 * insertion, removal, move and sort touches both. The flag `m_geordnet` says whether the rows are
 * known to be in the set order; edits clear it and `ordnen` relies on it to skip work.
 */
#include "platform/controls/roListBoxModell.h"

#include "platform/Betrag.h"
#include "platform/Deutschfolge.h"

#include <QDate>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace {

constexpr int twipsJeZoll = 1440;

// The text as the German order compares it (the database's order too).
QString textschluessel(QStringView text)
{
    return Deutschfolge::schluessel(text);
}

// Expects digits only and few enough for an int, as nothing is checked here; `datumLesen` tests
// the pieces with `nurZiffern` first. "2024" grows as 2, 20, 202, 2024.
int ziffernwert(QStringView text)
{
    int wert = 0;
    for (const QChar c : text)
        wert = wert * 10 + (c.unicode() - u'0');
    return wert;
}

// True for an empty text as well. Only the ASCII digits pass, because `ziffernwert` subtracts the
// code of '0'.
bool nurZiffern(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Gives the day as a Julian day number, so that dates compare as plain integers; nothing when the
// text is no date.
std::optional<qint64> datumLesen(QStringView text)
{
    int tag = 0, monat = 0, jahr = 0;
    // "dd.mm.yyyy", as the program writes dates, read without splitting.
    if (text.size() == 10 && text[2] == u'.' && text[5] == u'.' && nurZiffern(text.first(2))
        && nurZiffern(text.mid(3, 2)) && nurZiffern(text.last(4))) {
        tag = ziffernwert(text.first(2));
        monat = ziffernwert(text.mid(3, 2));
        jahr = ziffernwert(text.last(4));
    } else {
        // The slower way takes shorter forms such as "1.2.2024" and blanks around the text. The
        // year is taken as written: "1.2.24" means the year 24.
        const QList<QStringView> teile = text.trimmed().split(QLatin1Char('.'));
        if (teile.size() != 3)
            return std::nullopt;
        bool okTag = false, okMonat = false, okJahr = false;
        tag = teile[0].toInt(&okTag);
        monat = teile[1].toInt(&okMonat);
        jahr = teile[2].toInt(&okJahr);
        if (!okTag || !okMonat || !okJahr)
            return std::nullopt;
    }
    // The pieces may be numbers and still name no day, as in "31.02.2024"; QDate finds that out.
    const QDate datum(jahr, monat, tag);
    if (!datum.isValid())
        return std::nullopt;
    return datum.toJulianDay();
}

// Up to nine digits between blanks, the form of a key column; nothing for
// any other text, which then takes Qt's way.
std::optional<int> ziffernLesen(std::string_view text)
{
    const auto leer = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    // Nine digits give at most 999999999, which fits an int, so the loop below needs no overflow
    // check. Ten digits might not fit.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int zahl = 0;
    for (const char c : text) {
        // A sign or a separator ends the quick way too, so "-5" is left to the caller's slower
        // conversion.
        if (c < '0' || c > '9')
            return std::nullopt;
        zahl = zahl * 10 + (c - '0');
    }
    return zahl;
}

// Whether the stored UTF-8 cell is `text`, without encoding it when the
// lengths already differ (ASCII texts, the usual case).
bool gleicherText(std::string_view zelle, QStringView text)
{
    // Each UTF-16 unit takes at least one byte in UTF-8, so a cell with fewer bytes than the text
    // has units cannot be equal.
    if (zelle.size() < size_t(text.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // From the first character outside ASCII on, byte and character positions no longer run
        // together, so the whole text is encoded and compared.
        if (c >= 0x80)
            return zelle == text.toUtf8().toStdString();
        if (zelle[size_t(i)] != char(c))
            return false;
    }
    // All characters matched, but the cell may go on: "Meier2" is not "Meier".
    return zelle.size() == size_t(text.size());
}

} // namespace

namespace steuerelemente {

Sortierart sortierartAusCode(int code)
{
    // Every code not listed, 2 included, sorts as text.
    switch (code) {
    case 1: return Sortierart::Datum;
    case 3: return Sortierart::Betrag;
    case 4: return Sortierart::Zahl;
    default: return Sortierart::Text;
    }
}

int textVergleich(QStringView a, QStringView b)
{
    return textschluessel(a).compare(textschluessel(b));
}

// Turns a cell into a key that is cheap to compare: dates and amounts fill only the number, texts
// only the text. A cell that cannot be read as its kind gives an empty key instead of an error, so
// any content can be sorted.
Sortierschluessel sortierschluessel(QStringView zelle, Sortierart art)
{
    switch (art) {
    case Sortierart::Datum:
        if (const auto tag = datumLesen(zelle))
            return {true, *tag, {}};
        return {};
    case Sortierart::Betrag:
    case Sortierart::Zahl:
        if (const auto wert = Betrag::lesen(zelle))
            return {true, wert->einheiten(), {}};
        return {};
    case Sortierart::Text:
        break;
    }
    return {!zelle.isEmpty(), 0, textschluessel(zelle)};
}

// Keys that are not readable come before all others, which puts empty cells at the top in
// ascending order and at the bottom in descending order. The number decides for dates and amounts;
// text keys all have 0 there and fall through to the text.
int schluesselVergleich(const Sortierschluessel& a, const Sortierschluessel& b)
{
    if (a.lesbar != b.lesbar)
        return a.lesbar ? 1 : -1;
    if (a.zahl != b.zahl)
        return a.zahl < b.zahl ? -1 : 1;
    return a.text.compare(b.text);
}

int zellenVergleich(const QString& a, const QString& b, Sortierart art)
{
    return schluesselVergleich(sortierschluessel(a, art), sortierschluessel(b, art));
}

// Adding half the divisor rounds to the nearest pixel: 2000 twips at 96 dpi give (192000 + 720) /
// 1440 = 133. The product is formed in 64 bits and the result capped at the largest int. Without a
// widget 96 dpi apply.
int twipsInPixel(int twips, const QWidget* bezug)
{
    const qint64 dpi = bezug ? bezug->logicalDpiX() : 96;
    return int(qMin<qint64>((qint64(twips) * dpi + twipsJeZoll / 2) / twipsJeZoll, std::numeric_limits<int>::max()));
}

// Not an exact inverse of `twipsInPixel`: 2000 twips become 133 pixels, and these become 1995
// twips. A width that must survive unchanged has to be kept in twips.
int pixelInTwips(int pixel, const QWidget* bezug)
{
    const qint64 dpi = bezug ? bezug->logicalDpiX() : 96;
    // A resolution of 0 gives 0 rather than a division by zero.
    return dpi > 0 ? int(qMin<qint64>((qint64(pixel) * twipsJeZoll + dpi / 2) / dpi, std::numeric_limits<int>::max()))
                   : 0;
}

} // namespace steuerelemente

roListBoxModell::roListBoxModell(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int roListBoxModell::rowCount(const QModelIndex& parent) const
{
    // Cells have no children in a table, so any valid parent gets 0.
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int roListBoxModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant roListBoxModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The tooltip carries the same text as the cell, so a cell cut off by a narrow column can
    // still be read.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return zelle(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(spalte(index.column()).ausrichtung | Qt::AlignVCenter);
    return {};
}

QVariant roListBoxModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings are left to Qt, which numbers them from 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return spalte(section).titel;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(spalte(section).ausrichtung | Qt::AlignVCenter);
    return {};
}

// Sorts even when automatic sorting is off. The tie column stays only while the sort column is the
// same, otherwise it is dropped.
void roListBoxModell::sort(int spalte, Qt::SortOrder folge)
{
    sortierungMerken(spalte, folge, spalte == m_sortierspalte ? m_nebenspalte : -1);
    ordnen();
}

int roListBoxModell::spalteHinzufuegen(const Listenspalte& neu)
{
    const int position = int(m_spalten.size());
    beginInsertColumns({}, position, position);
    m_spalten.append(neu);
    endInsertColumns();
    return position;
}

void roListBoxModell::spalteEntfernen(int spalte)
{
    if (spalte < 0 || spalte >= m_spalten.size())
        return;
    beginRemoveColumns({}, spalte, spalte);
    m_spalten.removeAt(spalte);
    // The remembered sort columns keep their numbers, which may now mean other cells: with column
    // 1 gone, number 2 stands for the former column 3. The order therefore counts as known only
    // for fewer than two rows.
    m_geordnet = m_zeilen.size() < 2;
    // Rows may have fewer cells than the list has columns; those have nothing to take out.
    for (Listenzeile& zellen : m_zeilen)
        if (spalte < zellen.zellenanzahl())
            zellen = zellen.ohneZelle(spalte);
    endRemoveColumns();
}

void roListBoxModell::spaltenEntfernen()
{
    // Without columns the range below would end at -1, which Qt does not accept.
    if (m_spalten.isEmpty())
        return;
    beginRemoveColumns({}, 0, int(m_spalten.size()) - 1);
    m_spalten.clear();
    m_geordnet = m_zeilen.size() < 2;
    // The rows stay, with their number and marks, but lose their cells.
    for (Listenzeile& zellen : m_zeilen)
        zellen = Listenzeile();
    endRemoveColumns();
}

const Listenspalte& roListBoxModell::spalte(int spalte) const
{
    // Static because a reference is returned: a number outside the list gets this default column,
    // which must outlive the call.
    static const Listenspalte leer;
    return spalte >= 0 && spalte < m_spalten.size() ? m_spalten[spalte] : leer;
}

void roListBoxModell::setSpalte(int spalte, const Listenspalte& neu)
{
    if (spalte < 0 || spalte >= m_spalten.size())
        return;
    // Only the kind of sorting affects the order; a new caption, width or alignment leaves it
    // valid. The rows are not sorted again here.
    if (istSortierzelle(spalte) && neu.art != m_spalten[spalte].art)
        m_geordnet = false;
    m_spalten[spalte] = neu;
    emit headerDataChanged(Qt::Horizontal, spalte, spalte);
    if (!m_zeilen.isEmpty())
        emit dataChanged(index(0, spalte), index(int(m_zeilen.size()) - 1, spalte));
}

int roListBoxModell::zeileHinzufuegen(const QStringList& zellen)
{
    return zeileHinzufuegen(Listenzeile(zellen));
}

int roListBoxModell::zeileHinzufuegen(const Listenzeile& zellen)
{
    // The binary search for the place presumes rows already in order. Without automatic sorting
    // the row goes to the end, where it may break the order, unless it is the first.
    const int position = m_automatisch ? einfuegestelle(zellen) : int(m_zeilen.size());
    if (!m_automatisch && !m_zeilen.isEmpty())
        m_geordnet = false;
    beginInsertRows({}, position, position);
    m_zeilen.insert(position, zellen);
    // Marks are found by row number, so the new row needs its own entry, or all marks below it
    // would slip by one.
    m_markiert.insert(position, false);
    endInsertRows();
    return position;
}

void roListBoxModell::setzeZeilen(const QVector<QStringList>& zeilen)
{
    QVector<Listenzeile> neu;
    neu.reserve(zeilen.size());
    // One builder for all rows: they share its blocks.
    Listenzeilenbau bau;
    for (const QStringList& zellen : zeilen) {
        for (const QString& zelle : zellen)
            bau.zelleAnhaengen(zelle);
        neu.append(bau.fertig());
    }
    // With -1 for both columns the rows are passed on without naming a real column they are
    // ordered by.
    setzeGeordneteZeilen(std::move(neu), -1, -1);
}

void roListBoxModell::setzeGeordneteZeilen(QVector<Listenzeile> zeilen, int spalte, int nebenspalte)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_markiert.fill(false, m_zeilen.size());
    // The caller's word about the order is taken unchecked. Rows read by column 2 with ties by 0
    // fit a list sorted ascending by 2 with tie column 0 or none; with tie column 3, or
    // descending, they do not.
    m_geordnet = m_zeilen.size() < 2
        || (spalte == m_sortierspalte && m_sortierfolge == Qt::AscendingOrder
            && (m_nebenspalte == -1 || m_nebenspalte == nebenspalte));
    if (m_automatisch && !m_geordnet) {
        // Sorting inside the reset needs no layout signals and no index updates, since the view
        // starts afresh after it anyway.
        reihenfolgeAnwenden(sortierteReihenfolge());
        m_geordnet = true;
    }
    endResetModel();
}

void roListBoxModell::zeileEntfernen(int zeile)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    // Taking a row out cannot disturb the order of the others, so `m_geordnet` stays as it is.
    beginRemoveRows({}, zeile, zeile);
    m_zeilen.removeAt(zeile);
    m_markiert.removeAt(zeile);
    endRemoveRows();
}

void roListBoxModell::zeilenEntfernen()
{
    beginResetModel();
    m_zeilen.clear();
    m_markiert.clear();
    m_geordnet = true;
    endResetModel();
}

QStringList roListBoxModell::zeile(int zeile) const
{
    return zeile >= 0 && zeile < m_zeilen.size() ? m_zeilen[zeile].zellen() : QStringList();
}

// The row stays where it is even with automatic sorting; `zeileErsetzen` is the one that moves it.
void roListBoxModell::setZeile(int zeile, const QStringList& zellen)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    m_zeilen[zeile] = Listenzeile(zellen);
    m_geordnet = m_zeilen.size() < 2;
    if (!m_spalten.isEmpty())
        emit dataChanged(index(zeile, 0), index(zeile, int(m_spalten.size()) - 1));
}

QString roListBoxModell::zelle(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= m_zeilen.size() || spalte < 0)
        return {};
    return m_zeilen[zeile].zelle(spalte);
}

int roListBoxModell::zellenzahl(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= m_zeilen.size() || spalte < 0)
        return 0;
    // Reads the stored bytes directly, without building a QString. " 0042 " gives 42 this way.
    if (const std::optional<int> zahl = ziffernLesen(m_zeilen[zeile].zelleUtf8(spalte)))
        return *zahl;
    // Takes signed and longer numbers; text that is no number, or one too large for an int, gives
    // 0.
    return zelle(zeile, spalte).trimmed().toInt();
}

int roListBoxModell::zeileSuchen(int spalte, QStringView text, int ab) const
{
    // Encoded once, then compared byte by byte with each cell, so case counts. The view passed on
    // is valid only while this array lives.
    const QByteArray gesucht = text.toUtf8();
    return zeileSuchenUtf8(spalte, std::string_view(gesucht.constData(), size_t(gesucht.size())), ab);
}

int roListBoxModell::zeileSuchenUtf8(int spalte, std::string_view text, int ab) const
{
    // A negative start means the first row.
    for (int zeile = qMax(ab, 0); zeile < m_zeilen.size(); ++zeile)
        if (m_zeilen[zeile].zelleUtf8(spalte) == text)
            return zeile;
    return -1;
}

int roListBoxModell::zeileMitSchluessel(const Listenzeile& zellen) const
{
    if (m_schlussspalte < 0)
        return -1;
    const std::string_view schluessel = zellen.zelleUtf8(m_schlussspalte);
    // The binary search works only on rows in order. It compares sort and tie cells but not the
    // key, because a loaded or sorted list need not have equal rows in key order.
    if (m_geordnet) {
        // The rows whose sort cells equal those of `zellen`: namesakes, in
        // a list sorted by name a handful at most.
        const auto [von, bis] = std::equal_range(m_zeilen.cbegin(), m_zeilen.cend(), zellen,
            [this](const Listenzeile& a, const Listenzeile& b) { return sortierzellenVergleich(a, b) < 0; });
        for (auto zeile = von; zeile != bis; ++zeile)
            if (zeile->zelleUtf8(m_schlussspalte) == schluessel)
                return int(zeile - m_zeilen.cbegin());
    }
    // Reached when the order is unknown or the row's sort cells have changed since; it then costs
    // a pass over the rows. Keys are compared as text, so "07" does not find "7".
    return zeileSuchenUtf8(m_schlussspalte, schluessel, 0);
}

int roListBoxModell::zeileErsetzen(int zeile, const Listenzeile& zellen)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return -1;
    // The place is worked out while the row still holds its old cells. The row moves first and is
    // filled afterwards, so the change is reported at its final position.
    const int platz = neuerPlatz(zeile, zellen);
    if (platz != zeile)
        zeileVerschieben(zeile, platz);
    m_zeilen[platz] = zellen;
    if (!m_automatisch)
        m_geordnet = m_zeilen.size() < 2;
    if (!m_spalten.isEmpty())
        emit dataChanged(index(platz, 0), index(platz, int(m_spalten.size()) - 1));
    return platz;
}

// Where row `zeile` stands once it holds `zellen`: its own place while it
// sorts between its neighbours, else after the last row of its order that
// sorts before or equal to it, counted without the row itself.
int roListBoxModell::neuerPlatz(int zeile, const Listenzeile& zellen) const
{
    if (!m_automatisch)
        return zeile;
    const auto kleiner = [this](const Listenzeile& neu, const Listenzeile& z) { return zeilenVergleich(neu, z) < 0; };
    const auto anfang = m_zeilen.cbegin();
    // Too small for its place, so only the rows above matter. In 10, 20, 30, 40 the last row
    // becoming 15 goes to position 1.
    if (zeile > 0 && kleiner(zellen, m_zeilen[zeile - 1]))
        return int(std::upper_bound(anfang, anfang + zeile, zellen, kleiner) - anfang);
    // Too large, or equal to the next row, so the search runs below. The 1 is taken off because
    // the row leaves a gap above: in 10, 20, 30, 40 the first row becoming 25 finds 2 and goes to
    // position 1.
    if (zeile + 1 < m_zeilen.size() && !kleiner(zellen, m_zeilen[zeile + 1]))
        return int(std::upper_bound(anfang + zeile + 1, m_zeilen.cend(), zellen, kleiner) - anfang) - 1;
    return zeile;
}

// One move in place of a removal and an insertion: the view keeps its
// row positions and the current row and selection go along with the row.
void roListBoxModell::zeileVerschieben(int von, int nach)
{
    // Qt wants the target counted before the row is taken out, hence one more when moving down:
    // from 0 to 1 is announced as 2. The two positions must differ, as the caller ensures.
    beginMoveRows({}, von, von, {}, nach > von ? nach + 1 : nach);
    // Rotating shifts just the rows between the two places. From 0 to 2, A B C D becomes B C A D;
    // from 3 to 1 it becomes A D B C.
    const auto drehen = [von, nach](auto& liste) {
        const auto a = liste.begin();
        if (nach > von)
            std::rotate(a + von, a + von + 1, a + nach + 1);
        else
            std::rotate(a + nach, a + von, a + von + 1);
    };
    drehen(m_zeilen);
    drehen(m_markiert);
    endMoveRows();
}

QVector<int> roListBoxModell::zellenZaehlen(const QVector<QPair<int, QString>>& gesucht) const
{
    // The texts are encoded once, and one pass over the rows serves all of them. The counts come
    // in the order of the request.
    std::vector<std::pair<int, std::string>> suche;
    for (const auto& [spalte, text] : gesucht)
        suche.emplace_back(spalte, text.toStdString());
    QVector<int> anzahl(gesucht.size(), 0);
    for (const Listenzeile& zeile : m_zeilen)
        for (size_t i = 0; i < suche.size(); ++i) {
            const std::string_view zelle = zeile.zelleUtf8(suche[i].first);
            const std::string& text = suche[i].second;
            // Length and first byte rule out most cells cheaply. The test for empty comes before
            // `front`, which an empty text does not have.
            if (zelle.size() == text.size() && (zelle.empty() || zelle.front() == text.front()) && zelle == text)
                ++anzahl[qsizetype(i)];
        }
    return anzahl;
}

void roListBoxModell::setZelle(int zeile, int spalte, const QString& text)
{
    if (zeile < 0 || zeile >= m_zeilen.size() || spalte < 0)
        return;
    // A cell that already holds the text stays as it is: setting a whole
    // column (a selection) then costs only the rows that change.
    if (spalte < m_zeilen[zeile].zellenanzahl() && gleicherText(m_zeilen[zeile].zelleUtf8(spalte), text))
        return;
    m_zeilen[zeile] = m_zeilen[zeile].mitZelle(spalte, text);
    // The row is not moved here, even with automatic sorting; the cleared flag lets the next call
    // of `ordnen` sort.
    if (istSortierzelle(spalte) && m_zeilen.size() > 1)
        m_geordnet = false;
    // A cell beyond the last column is stored, but there is no index to report it with.
    if (spalte < m_spalten.size())
        emit dataChanged(index(zeile, spalte), index(zeile, spalte));
}

bool roListBoxModell::markiert(int zeile) const
{
    return zeile >= 0 && zeile < m_markiert.size() && m_markiert[zeile];
}

void roListBoxModell::setMarkiert(int zeile, bool an)
{
    // Sends no signal, so a caller that wants the change shown must see to it.
    if (zeile >= 0 && zeile < m_markiert.size())
        m_markiert[zeile] = an;
}

void roListBoxModell::setSortierung(int spalte, Qt::SortOrder folge, int nebenspalte)
{
    // Without automatic sorting the new order is only remembered, until `sort` is called or
    // automatic sorting is switched on.
    sortierungMerken(spalte, folge, nebenspalte);
    if (m_automatisch)
        ordnen();
}

void roListBoxModell::sortierungMerken(int spalte, Qt::SortOrder folge, int nebenspalte)
{
    if (spalte == m_sortierspalte && folge == m_sortierfolge && nebenspalte == m_nebenspalte)
        return;
    // Rows in the old order are still in the new one when only the tie
    // column is given up.
    const bool nurGrober = spalte == m_sortierspalte && folge == m_sortierfolge && nebenspalte == -1;
    // Rows ordered by column 2 and then 3 are also ordered by 2 alone. Any other change, a
    // reversed direction included, makes the order unknown; the flag is never raised here.
    m_geordnet = m_geordnet && nurGrober;
    m_sortierspalte = spalte;
    m_sortierfolge = folge;
    m_nebenspalte = nebenspalte;
}

void roListBoxModell::setAutomatischSortieren(bool an)
{
    m_automatisch = an;
    // Switching off leaves the rows as they stand.
    if (an)
        ordnen();
}

// The rows' new order: entry i is the old position of the row that goes to
// position i. Rows that sort equal keep their order (the rankings rely on it).
std::vector<int> roListBoxModell::sortierteReihenfolge() const
{
    using steuerelemente::Sortierschluessel;
    using steuerelemente::schluesselVergleich;
    using steuerelemente::sortierschluessel;
    // Builds the keys once per row, since the sort compares each row many times and reading dates
    // or amounts each time would be slow. Without a column the result is empty, which is how the
    // comparison sees that there is no tie column.
    const auto schluesselDer = [this](int spaltennummer) {
        std::vector<Sortierschluessel> schluessel;
        if (spaltennummer < 0)
            return schluessel;
        const Sortierart art = spalte(spaltennummer).art;
        schluessel.reserve(m_zeilen.size());
        for (const Listenzeile& zellen : m_zeilen)
            schluessel.push_back(sortierschluessel(zellen.zelle(spaltennummer), art));
        return schluessel;
    };
    const std::vector<Sortierschluessel> haupt = schluesselDer(m_sortierspalte);
    const std::vector<Sortierschluessel> neben = schluesselDer(m_nebenspalte);

    std::vector<int> reihenfolge(m_zeilen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    const bool absteigend = m_sortierfolge == Qt::DescendingOrder;
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        int c = schluesselVergleich(haupt[a], haupt[b]);
        if (c == 0 && !neben.empty())
            c = schluesselVergleich(neben[a], neben[b]);
        // Descending turns the comparison round, not the finished result, so equal rows keep their
        // order both ways. Keys 5, 7, 5 give 0, 2, 1 ascending and 1, 0, 2 descending.
        return absteigend ? c > 0 : c < 0;
    });
    return reihenfolge;
}

bool roListBoxModell::istSortierzelle(int spaltennummer) const
{
    return spaltennummer == m_sortierspalte || spaltennummer == m_nebenspalte;
}

// Sort cell, then tie cell, in the list's direction.
int roListBoxModell::sortierzellenVergleich(const Listenzeile& a, const Listenzeile& b) const
{
    int c = steuerelemente::zellenVergleich(a.zelle(m_sortierspalte), b.zelle(m_sortierspalte),
                                            spalte(m_sortierspalte).art);
    if (c == 0 && m_nebenspalte >= 0)
        c = steuerelemente::zellenVergleich(a.zelle(m_nebenspalte), b.zelle(m_nebenspalte),
                                            spalte(m_nebenspalte).art);
    // The sign is turned here so that the binary searches can ask for "less than 0" in either
    // direction.
    return m_sortierfolge == Qt::DescendingOrder ? -c : c;
}

// Refines the order for placing single rows only; the full sort leaves the key column out. With
// equal cells and no key column the result is 0.
int roListBoxModell::zeilenVergleich(const Listenzeile& a, const Listenzeile& b) const
{
    const int c = sortierzellenVergleich(a, b);
    if (c != 0 || m_schlussspalte < 0)
        return c;
    // A key that is no number counts as 0. The values are compared rather than subtracted, as a
    // difference could overflow.
    const qlonglong x = a.zelle(m_schlussspalte).trimmed().toLongLong();
    const qlonglong y = b.zelle(m_schlussspalte).trimmed().toLongLong();
    const int k = x < y ? -1 : (x > y ? 1 : 0);
    return m_sortierfolge == Qt::DescendingOrder ? -k : k;
}

int roListBoxModell::einfuegestelle(const Listenzeile& zellen) const
{
    // Finds the first row that sorts after the new one, so the new row lands behind its equals: 20
    // put into 10, 20, 20, 30 goes to position 3.
    const auto stelle = std::upper_bound(m_zeilen.cbegin(), m_zeilen.cend(), zellen,
        [this](const Listenzeile& neu, const Listenzeile& zeile) { return zeilenVergleich(neu, zeile) < 0; });
    return int(stelle - m_zeilen.cbegin());
}

// Needs each old position exactly once, because the rows are moved out of the old list. It sends
// no signals; the callers enclose it in a reset or a layout change.
void roListBoxModell::reihenfolgeAnwenden(const std::vector<int>& reihenfolge)
{
    QVector<Listenzeile> neu;
    QVector<bool> neuMarkiert;
    neu.reserve(m_zeilen.size());
    neuMarkiert.reserve(m_zeilen.size());
    for (const int alt : reihenfolge) {
        neu.append(std::move(m_zeilen[alt]));
        neuMarkiert.append(m_markiert[alt]);
    }
    m_zeilen = std::move(neu);
    m_markiert = std::move(neuMarkiert);
}

// Sorts the rows and carries the view's current row and highlighted rows
// along with them.
void roListBoxModell::ordnen()
{
    if (m_geordnet)
        return;
    // Set before the early return below, since rows that turn out to be in place are in order as
    // well.
    m_geordnet = true;
    const std::vector<int> reihenfolge = sortierteReihenfolge();
    // Ascending positions mean that no row moves, so the view is spared a layout change.
    if (std::is_sorted(reihenfolge.begin(), reihenfolge.end()))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The inverse of the order, from old to new position: the order 2, 0, 1 gives 1, 2, 0, so old
    // row 2 is now at 0.
    std::vector<int> neuePosition(reihenfolge.size());
    for (size_t i = 0; i < reihenfolge.size(); ++i)
        neuePosition[reihenfolge[i]] = int(i);
    reihenfolgeAnwenden(reihenfolge);

    // Fetched only after the announcement, because views may create persistent indexes in answer
    // to it. They still carry the old row numbers, which `neuePosition` translates.
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neu;
    neu.reserve(alt.size());
    for (const QModelIndex& index : alt)
        neu.append(this->index(neuePosition[index.row()], index.column()));
    changePersistentIndexList(alt, neu);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
