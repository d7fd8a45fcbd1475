/*
 * Turns marked-up report lines into plain text with aligned columns. durchlaufen passes lines
 * outside a table on as they are and gathers each marked block into a Listentabelle, which it
 * hands over once the block ends. The table keeps the cell boundaries of all rows in one shared
 * list, m_grenzen, and each row knows where its own begin. Laying out takes two passes, since the
 * column widths must be known from all rows before the first one can be padded.
 */
#include "output/textausgabe/Listenlayout.h"

#include <algorithm>

using namespace listenmarken;

namespace {

// zellensicht hands out views of this text, so it has to outlive the tables; a local string would
// leave them dangling.
const QString trennzelle = QStringLiteral("-");

void blanksanhaengen(QString& zeile, qsizetype anzahl)
{
    zeile.resize(zeile.size() + anzahl, u' ');
}

void zelleanhaengen(QString& zeile, QStringView text, qsizetype breite, bool rechtsbuendig)
{
    // A cell longer than its column gets no padding and is not cut, so it pushes the rest of its
    // row to the right. At width 5, "Anna" gets one blank, in front if right-aligned, otherwise
    // behind.
    const qsizetype luecke = std::max<qsizetype>(0, breite - text.size());
    if (rechtsbuendig) {
        blanksanhaengen(zeile, luecke);
        zeile.append(text);
    } else {
        zeile.append(text);
        blanksanhaengen(zeile, luecke);
    }
}

} // namespace

int Listentabelle::grenzenlesen(const QString& zeile, std::vector<Zellgrenze>& grenzen)
{
    int anzahl = 0;
    qsizetype anfang = 0;
    while (anzahl < hoechstspalten) {
        // A cell counts only with its end mark, so text behind the last mark is left out, while
        // two marks in a row give an empty cell. The boundaries are appended to what grenzen
        // already holds.
        const qsizetype ende = zeile.indexOf(zellenende, anfang);
        if (ende < 0)
            break;
        grenzen.push_back({anfang, ende - anfang});
        ++anzahl;
        anfang = ende + 1;
    }
    return anzahl;
}

QStringList Listentabelle::zellenteilen(const QString& zeile)
{
    std::vector<Zellgrenze> grenzen;
    grenzenlesen(zeile, grenzen);
    QStringList zellen;
    for (const Zellgrenze& g : grenzen)
        zellen << zeile.mid(g.anfang, g.laenge);
    return zellen;
}

void Listentabelle::zeilehinzufuegen(const QString& zeile)
{
    // Taken before grenzenlesen appends, as this is the index where the new row's boundaries will
    // start. A line without a cell adds none and is dropped.
    const size_t erste = m_grenzen.size();
    const int anzahl = grenzenlesen(zeile, m_grenzen);
    if (anzahl == 0)
        return;
    m_spaltenzahl = std::max(m_spaltenzahl, anzahl);
    m_zeilen.push_back({false, zeile, erste, anzahl});
}

void Listentabelle::trennzeilehinzufuegen()
{
    m_zeilen.push_back({true, QString(), 0, 0});
}

QStringView Listentabelle::zellensicht(size_t zeile, int spalte) const
{
    const Zeile& z = m_zeilen[zeile];
    if (z.trenner)
        return trennzelle;
    // Rows may have fewer cells than the table has columns; the missing ones read as empty.
    if (spalte >= z.zellenzahl)
        return {};
    const Zellgrenze& g = m_grenzen[z.erstezelle + size_t(spalte)];
    return QStringView(z.text).mid(g.anfang, g.laenge);
}

QString Listentabelle::zelle(int zeile, int spalte) const
{
    return zellensicht(size_t(zeile), spalte).toString();
}

// The header loses its first character in every column, whatever it is.
QStringView Listentabelle::kopfsicht(int spalte) const
{
    const QStringView roh = zellensicht(0, spalte);
    return roh.isEmpty() ? roh : roh.mid(1, kopftextlaenge);
}

bool Listentabelle::hatZelle(int zeile, int spalte) const
{
    // Tells a missing cell from an empty one, which zelle cannot; a separator row has no cells,
    // although zelle gives "-" for it.
    const Zeile& z = m_zeilen[size_t(zeile)];
    return !z.trenner && spalte < z.zellenzahl;
}

QString Listentabelle::kopftext(int spalte) const
{
    return kopfsicht(spalte).toString();
}

bool Listentabelle::rechtsbuendig(int spalte) const
{
    // Has to look at the raw header cell, because kopfsicht has already cut the mark off.
    return zellensicht(0, spalte).startsWith(rechtsbuendigmarke);
}

void Listentabelle::zeilenzellen(size_t zeile, Zellen& zellen) const
{
    const Zeile& z = m_zeilen[zeile];
    zellen.clear();
    for (int spalte = 0; spalte < z.zellenzahl; ++spalte)
        zellen.push_back(zellensicht(zeile, spalte));
}

// The header loses its first character in every column, whatever it is; a
// separator row in the header's place thus becomes a row of empty cells.
Listentabelle::Zellen Listentabelle::kopfzellen() const
{
    Zellen kopf;
    // Runs to the widest row's cell count rather than the header's own, so spaltenvermessen gets a
    // column for each cell it will index.
    for (int spalte = 0; spalte < m_spaltenzahl; ++spalte) {
        kopf.push_back(kopfsicht(spalte));
    }
    return kopf;
}

std::vector<Listentabelle::Spalte> Listentabelle::spaltenvermessen(const Zellen& kopf) const
{
    std::vector<Spalte> spalten(kopf.size());
    for (size_t spalte = 0; spalte < kopf.size(); ++spalte) {
        spalten[spalte].rechtsbuendig = rechtsbuendig(int(spalte));
        spalten[spalte].breite = kopf[spalte].size();
    }
    // Starts behind the header, whose width was taken from its shortened text; the raw cell would
    // count the dropped first character too.
    for (size_t zeile = 1; zeile < m_zeilen.size(); ++zeile) {
        const Zeile& z = m_zeilen[zeile];
        if (z.trenner) {
            for (Spalte& s : spalten)
                s.breite = std::max(s.breite, trennzelle.size());
            continue;
        }
        for (int spalte = 0; spalte < z.zellenzahl; ++spalte) {
            Spalte& s = spalten[size_t(spalte)];
            s.breite = std::max(s.breite, m_grenzen[z.erstezelle + size_t(spalte)].laenge);
        }
    }
    // The limit holds for the padding only; longer cells are still printed whole.
    for (Spalte& s : spalten)
        s.breite = std::min<qsizetype>(s.breite, hoechstbreite);
    return spalten;
}

qsizetype Listentabelle::zeilenlaenge(const std::vector<Spalte>& spalten, const QString& trenner)
{
    qsizetype laenge = 0;
    // Each column brings its separator, the last one too. Widths 3 and 10 with a separator of 2
    // characters give 17, so a hyphen line is as long as a row whose cells all fit.
    for (const Spalte& s : spalten)
        laenge += s.breite + trenner.size();
    return laenge;
}

QString Listentabelle::trennzeileauslegen(const std::vector<Spalte>& spalten, const QString& trenner)
{
    return QString(zeilenlaenge(spalten, trenner), u'-');
}

// A row whose first cell is exactly "-" is drawn as a separator, whether it
// came from "#s#" or from a data cell that happens to read "-".
QString Listentabelle::zeileauslegen(const Zellen& zellen, const std::vector<Spalte>& spalten,
                                     const QString& trenner)
{
    if (!zellen.empty() && zellen.front() == trennzelle)
        return trennzeileauslegen(spalten, trenner);
    QString zeile;
    zeile.reserve(zeilenlaenge(spalten, trenner));
    for (size_t spalte = 0; spalte < spalten.size(); ++spalte) {
        // Short rows are filled up with empty cells, so each row ends with the separator.
        // Listendruckplan finds the tables and their columns again by just that.
        const QStringView text = spalte < zellen.size() ? zellen[spalte] : QStringView();
        zelleanhaengen(zeile, text, spalten[spalte].breite, spalten[spalte].rechtsbuendig);
        zeile.append(trenner);
    }
    return zeile;
}

void Listentabelle::auslegen(const QString& trenner, QStringList& ausgabe) const
{
    if (m_zeilen.empty())
        return;
    const Zellen kopf = kopfzellen();
    const std::vector<Spalte> spalten = spaltenvermessen(kopf);
    const QString trennzeiletext = trennzeileauslegen(spalten, trenner);
    ausgabe << zeileauslegen(kopf, spalten, trenner);
    Zellen zellen;
    for (size_t zeile = 1; zeile < m_zeilen.size(); ++zeile) {
        if (m_zeilen[zeile].trenner) {
            ausgabe << trennzeiletext;
            continue;
        }
        zeilenzellen(zeile, zellen);
        ausgabe << zeileauslegen(zellen, spalten, trenner);
    }
}

void Listenlayout::durchlaufen(const QStringList& zeilen, bool ohneTrennzeilen,
                               const std::function<void(const QString&)>& zeile,
                               const std::function<void(const Listentabelle&)>& tabelle)
{
    qsizetype i = 0;
    while (i < zeilen.size()) {
        if (zeilen[i] != tabellenanfang) {
            zeile(zeilen[i++]);
            continue;
        }
        Listentabelle block;
        // Inside a block only the end mark and the separator row have a meaning; other lines are
        // read as rows. A block that is never closed runs to the end of the list and is still
        // handed over.
        for (++i; i < zeilen.size() && zeilen[i] != tabellenende; ++i) {
            if (zeilen[i] != trennzeile)
                block.zeilehinzufuegen(zeilen[i]);
            else if (!ohneTrennzeilen)
                block.trennzeilehinzufuegen();
        }
        ++i; // past "#e#", or past the end of an unclosed block
        // The block lives only until the end of this pass, so the callback must not keep the
        // reference or views into it.
        tabelle(block);
    }
}

QStringList Listenlayout::auslegen(const QStringList& zeilen, const QString& trenner)
{
    QStringList ausgabe;
    ausgabe.reserve(zeilen.size());
    durchlaufen(
        zeilen, false, [&ausgabe](const QString& zeile) { ausgabe << zeile; },
        [&ausgabe, &trenner](const Listentabelle& tabelle) { tabelle.auslegen(trenner, ausgabe); });
    return ausgabe;
}
