#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One row of a list: its cells as UTF-8 in a single buffer, the cell
// boundaries in front. The rows a builder makes one after another share
// large blocks, so a list of a hundred thousand members costs a few dozen
// allocations instead of one per row (or, worse, one per cell), and a cell
// read from the database goes in without becoming a QString first.
class Listenzeile
{
public:
    Listenzeile() = default;
    explicit Listenzeile(const QStringList& zellen);

    int zellenanzahl() const;
    QString zelle(int spalte) const;           // "" outside the row
    std::string_view zelleUtf8(int spalte) const; // empty outside the row
    QStringList zellen() const;
    // The row with one cell replaced (cells added up to it when needed) or
    // removed.
    Listenzeile mitZelle(int spalte, QStringView text) const;
    Listenzeile ohneZelle(int spalte) const;

private:
    friend class Listenzeilenbau;
    uint32_t grenze(int i) const;
    // (cells + 1) offsets into the text as uint32, then the text; null for
    // a row without cells. It lies in `m_block`, which the row keeps alive.
    const char* m_daten = nullptr;
    std::shared_ptr<const char[]> m_block;
};

// Builds rows cell by cell; reused from row to row.
class Listenzeilenbau
{
public:
    // The buffer of the cell being written; `zelleBeenden` closes it.
    std::string& zelltext() { return m_text; }
    void zelleBeenden() { m_grenzen.push_back(uint32_t(m_text.size())); }
    void zelleAnhaengen(std::string_view utf8);
    void zelleAnhaengen(QStringView text);
    Listenzeile fertig(); // the row so far; the builder starts a new one
    // A copy of a whole row in the builder's blocks: rows copied one after
    // another lie side by side, as rows built one after another do.
    Listenzeile kopieren(const Listenzeile& zeile);

private:
    char* platzFuer(size_t bytes);

    std::vector<uint32_t> m_grenzen{0};
    std::string m_text;
    // The block the next rows go into: its first block fits one row (a
    // builder made for a single row allocates no more than that row), each
    // further one is twice as large, up to a megabyte.
    std::shared_ptr<char[]> m_block;
    size_t m_blockgroesse = 0;
    size_t m_belegt = 0;
};
