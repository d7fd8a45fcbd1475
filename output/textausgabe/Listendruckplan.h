#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// How a report whose lines are wider than the paper is printed whole. The
// print run gets the laid-out text, not the mark-up, so the tables are found
// again in the text: a run of lines that end with the column separator
// (separator rows of "-" among them) is a table, and its columns end where
// every one of its rows has the separator.
//
// A table wider than a line is cut into parts of whole columns, printed on
// pages side by side: the first part from the first column on, each later
// part with the table's key columns in front of it, so every row can be
// told on every page. The key columns are the leading ones up to the second
// that holds letters: the row number, the start number and the like, then
// the name and the first name (at most two fifths of a line). Every sheet of
// the text is printed in as many parts as its widest table needs; lines
// outside tables are printed on each part, a narrower table only on the
// first. Whatever is still wider than a line, a single huge column or a long
// line of free text, goes on over further lines, never past the edge.
namespace listendruck {

// The width of a text as printed, in twips, at the size being planned.
using Textmass = std::function<double(QStringView)>;

struct Seitenrahmen
{
    double zeilenbreite = 0;  // the room behind the left margin, in twips
    int zeilenErsteSeite = 1; // lines on the first sheet
    int zeilenFolgeseite = 1; // lines on a later sheet, below the repeated header
};

struct Druckseite
{
    int blatt = 0; // the sheet of the text the page shows, from 0
    int teil = 0;  // which of that sheet's parts side by side, from 0
    QStringList zeilen;
};

class Listendruckplan
{
public:
    // A line that is "#" (blanks around it do not count) starts a new sheet.
    Listendruckplan(const QStringList& zeilen, const QString& trenner);

    // Measures every table cell and every other line once; later widths
    // are these, in another type size scaled by its share of this one.
    void vermessen(const Textmass& mass);
    // The widest line as measured.
    double breitesteZeile() const { return m_breitesteZeile; }

    // How many parts side by side the widest table needs in lines of
    // `zeilenbreite`, with text `faktor` times as wide as measured (the
    // same list in another type size).
    int teilezahl(double zeilenbreite, double faktor = 1) const;

    // The pages in print order: each sheet, then its further parts, with
    // text `faktor` times as wide as measured. Only what is wider than a
    // line even so is measured again, with `mass`, to break it.
    std::vector<Druckseite> seiten(const Seitenrahmen& rahmen, const Textmass& mass, double faktor = 1) const;

    int tabellenzahl() const { return int(m_tabellen.size()); }
    int spaltenzahl(int tabelle) const;
    // The key columns of a table in lines of `zeilenbreite`.
    int schluesselspalten(int tabelle, double zeilenbreite) const;

private:
    struct Tabelle
    {
        int von = 0; // its lines [von, bis)
        int bis = 0;
        std::vector<qsizetype> enden; // where each column ends in its lines
        int namensspalten = 0;        // key columns before the width limit
        std::vector<double> breiten;  // measured, one per column
    };
    struct Teil
    {
        int von = 0; // columns [von, bis)
        int bis = 0;
    };
    // One line of the text as it goes on each part: every part's lines,
    // all as many; `ueberall` for a line printed whole on every part.
    struct Platz
    {
        bool ueberall = false;
        bool seitenumbruch = false;
        std::vector<QString> teile;
    };

    void tabellenfinden();
    void spaltenfinden(Tabelle& tabelle) const;
    void namensspaltenfinden(Tabelle& tabelle) const;
    int schluessel(const Tabelle& tabelle, double zeilenbreite, double faktor) const;
    std::vector<Teil> teilen(const Tabelle& tabelle, double zeilenbreite, double faktor) const;
    QString zellen(const QString& zeile, const Tabelle& tabelle, int von, int bis) const;
    double teilbreite(const Tabelle& tabelle, int zeile, int schluesselzahl, const Teil& teil, qsizetype laenge) const;
    void plaetzeanfuegen(const Tabelle& tabelle, double zeilenbreite, const Textmass& mass, double faktor,
                         std::vector<Platz>& ziel) const;
    std::vector<Platz> plaetze(double zeilenbreite, const Textmass& mass, double faktor) const;

    QStringList m_zeilen;
    QString m_trenner;
    std::vector<Tabelle> m_tabellen;
    std::vector<double> m_zeilenbreiten; // measured, one per line
    double m_breitesteZeile = 0;
};

// The pieces of `text`, each at most `zeilenbreite` wide, in order; broken
// after a blank where one lies in the second half of a piece. `breite` is
// the text's width when known, so a text that fits is not measured again.
QStringList umbrechen(const QString& text, double zeilenbreite, const Textmass& mass, double breite = -1);

} // namespace listendruck
