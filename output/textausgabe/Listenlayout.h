#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The report mark-up every list module writes and the report viewer lays
// out. Outside a table block every line is copied as it is. A line "#t#"
// opens a block and "#e#" closes it; inside, "#s#" is a separator row and
// every other line is a row whose cells each end with "|" (text after the
// last "|" is dropped, a line without "|" adds no row). The first row of a
// block is its header: the first character of each header cell is the
// column's alignment mark (">" right-aligned, anything else left-aligned)
// and is never shown.

namespace listenmarken {
inline const QString tabellenanfang = QStringLiteral("#t#");
inline const QString tabellenende = QStringLiteral("#e#");
inline const QString trennzeile = QStringLiteral("#s#");
inline constexpr QChar zellenende = u'|';
inline constexpr QChar rechtsbuendigmarke = u'>';
inline constexpr int hoechstspalten = 30;  // later cells of a row are dropped
inline constexpr int kopftextlaenge = 99;  // header text kept after the mark
// The widest a column is padded to (the longest text field of the club
// database). A longer cell is written whole and pushes the rest of its own
// line to the right, so one huge cell never pads every line of a long
// report to its width.
inline constexpr int hoechstbreite = 255;
} // namespace listenmarken

// One table block as it was read: its rows in order, the header first.
// A row keeps exactly the cells it had; a shorter row reads as empty in the
// columns it lacks, so no cell ever slides into another row's line.
class Listentabelle
{
public:
    // The cells of a row line, at most 30; empty when the line holds no "|".
    static QStringList zellenteilen(const QString& zeile);

    // Adds a row line (ignored when it holds no cell) or a separator row.
    void zeilehinzufuegen(const QString& zeile);
    void trennzeilehinzufuegen();

    bool leer() const { return m_zeilen.empty(); }
    int zeilenzahl() const { return int(m_zeilen.size()); }
    // The highest column that received a cell; 0 when none did.
    int spaltenzahl() const { return m_spaltenzahl; }
    // The text of row `zeile` in column `spalte` (both 0-based) as read:
    // "-" in a separator row, empty where the row has no such cell.
    QString zelle(int zeile, int spalte) const;
    // Whether row `zeile` reached column `spalte` (a separator row reaches none).
    bool hatZelle(int zeile, int spalte) const;
    // The header text of a column: its header cell without the mark, at
    // most 99 characters.
    QString kopftext(int spalte) const;
    bool rechtsbuendig(int spalte) const;
    bool trennzeile(int zeile) const { return m_zeilen[size_t(zeile)].trenner; }

    // Lays the block out, one line per row, each column padded to its width
    // and followed by `trenner`; appends the lines to `ausgabe`.
    void auslegen(const QString& trenner, QStringList& ausgabe) const;

private:
    // Rows keep their line (shared, not copied) and where its cells lie, so
    // a long report costs no allocation per cell.
    struct Zellgrenze
    {
        qsizetype anfang = 0;
        qsizetype laenge = 0;
    };
    struct Zeile
    {
        bool trenner = false;
        QString text;
        size_t erstezelle = 0; // index into m_grenzen
        int zellenzahl = 0;
    };
    struct Spalte
    {
        bool rechtsbuendig = false;
        qsizetype breite = 0;
    };
    using Zellen = std::vector<QStringView>;

    static int grenzenlesen(const QString& zeile, std::vector<Zellgrenze>& grenzen);
    QStringView zellensicht(size_t zeile, int spalte) const;
    QStringView kopfsicht(int spalte) const;
    void zeilenzellen(size_t zeile, Zellen& zellen) const;
    Zellen kopfzellen() const;
    std::vector<Spalte> spaltenvermessen(const Zellen& kopf) const;
    static QString zeileauslegen(const Zellen& zellen, const std::vector<Spalte>& spalten, const QString& trenner);
    static qsizetype zeilenlaenge(const std::vector<Spalte>& spalten, const QString& trenner);
    static QString trennzeileauslegen(const std::vector<Spalte>& spalten, const QString& trenner);

    std::vector<Zeile> m_zeilen;
    std::vector<Zellgrenze> m_grenzen;
    int m_spaltenzahl = 0;
};

// The whole report: lines in, laid-out lines out. A block still open at the
// end of the text is laid out as if it had been closed there, so no text is
// lost. Runs in time proportional to the size of the text.
class Listenlayout
{
public:
    static QStringList auslegen(const QStringList& zeilen, const QString& trenner);

    // Walks a report in order: `zeile` gets every line outside a table,
    // `tabelle` every table block once it is read. Separator rows are
    // kept, or left out when `ohneTrennzeilen`.
    static void durchlaufen(const QStringList& zeilen, bool ohneTrennzeilen,
                            const std::function<void(const QString&)>& zeile,
                            const std::function<void(const Listentabelle&)>& tabelle);
};
