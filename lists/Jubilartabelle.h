#pragma once

#include "lists/Zeichenfolge.h"

#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <limits>
#include <vector>

class Datenbank;
class QDate;

// A date cell of the table read once, so that twenty list kinds over
// thousands of members compare and count with numbers instead of reading
// the text again for each kind.
struct Jubilartag
{
    static constexpr qint64 keiner = std::numeric_limits<qint64>::min();

    qint64 nummer = keiner; // the day number; before every date when the cell holds none
    int jahr = 0;
    bool vorhanden = false; // the cell holds more than blanks, a date or not

    bool gueltig() const { return nummer != keiner; }
};

// The jubilee window's table of every member: thirteen text columns per
// member, filled once when the window opens and sorted in place by the
// list kinds. Every sort is stable, so rows with equal keys keep the order
// the previous sort left them in; the table remembers which order it holds
// and does not sort again for the same one.
//
// The texts of all cells stand one after the other in one buffer, each
// cell a place and a length in it: a club of thousands of members is read
// and dropped with a handful of allocations instead of one per cell.
class Jubilartabelle
{
public:
    // The columns, numbered from 1 as the window counts them.
    enum Spalte {
        Nachname = 1,
        Vorname,
        Mitgliedsnummer,
        Geburtsdatum,
        Eintrittsdatum,
        Austrittsdatum,
        Hochzeitsdatum,
        Status,
        Sortiervariante, // empty at load; the month key of the monthly birthday list
        Strasse,
        PLZ,
        Ort,
        Wiedereintritt,
    };
    static constexpr int spaltenanzahl = 13;

    enum class Reihenfolge { Keine, Name, Geburtsdatum, Eintrittsdatum, Austrittsdatum, Hochzeitsdatum };

    using Zeile = std::array<QString, spaltenanzahl>;

    // Reads every member, in the table's own order. False when the table
    // could not be read; `fehler` then says why and the table stays empty.
    bool lesen(Datenbank& db, QString& fehler);
    void setzeZeilen(const QVector<Zeile>& zeilen); // as read, order none

    int zeilenanzahl() const { return int(m_folge.size()); }
    // The units of all cells' texts, a measure of the lists to be made.
    std::size_t textlaenge() const { return m_text.laenge(); }
    // Rows from 1; outside the table the empty text.
    QString zelle(int zeile, int spalte) const { return ansicht(zeile, spalte).toString(); }
    // The same without a copy: valid until a cell is set or the table read again.
    QStringView ansicht(int zeile, int spalte) const
    {
        if (zeile < 1 || zeile > zeilenanzahl() || spalte < 1 || spalte > spaltenanzahl)
            return {};
        return zellansicht(ablage(zeile), spalte);
    }
    // The date in a date column (birth, entry, exit, wedding, re-entry) of
    // the row at `zeile`.
    const Jubilartag& tag(int zeile, int spalte) const { return ablagetag(ablage(zeile), spalte); }
    // Where the row at `zeile` was read, from 0: it stays the same however
    // the table is sorted, so a run may keep what it made of a member by it.
    int ablage(int zeile) const { return m_folge[std::size_t(zeile - 1)]; }
    // A cell and a date by where the row was read: a pass over every
    // member in this order reads the table front to back, whatever order
    // it is sorted in.
    QStringView ablageansicht(int ablage, int spalte) const { return zellansicht(ablage, spalte); }
    const Jubilartag& ablagetag(int ablage, int spalte) const
    {
        return m_tage[std::size_t(spalte - 1)][std::size_t(ablage)];
    }
    void setZelle(int zeile, int spalte, QStringView text);
    void setAblagezelle(int ablage, int spalte, QStringView text);

    // Brings the rows into the order unless they are in it already. By name:
    // by surname, within a surname by first name. Dates compare as calendar
    // dates with empty cells first, texts in the German order.
    void sortieren(Reihenfolge reihenfolge);
    // Sorts by one column as text, stable, and forgets the order, so that
    // the next `sortieren` sorts again.
    void nachTextSortieren(int spalte);
    Reihenfolge reihenfolge() const { return m_reihenfolge; }

private:
    // The sort key of every row (by where it was read): its rank among the
    // keys of the column, from 0, equal keys equal ranks. Built at the
    // first sort that needs it, kept until the column changes, so the list
    // kinds that sort back and forth pay it once; a sort is then one pass
    // that keeps rows of equal rank in the order they stood.
    struct Raenge
    {
        std::vector<int> rang;
        int anzahl = 0; // of different keys
    };
    // Where a cell's text stands in `m_text`.
    struct Zellort
    {
        qsizetype anfang = 0;
        qsizetype laenge = 0;
    };

    QStringView zellansicht(int ablage, int spalte) const
    {
        const Zellort& ort = m_orte[std::size_t(ablage) * spaltenanzahl + std::size_t(spalte - 1)];
        return m_text.ansicht(std::size_t(ort.anfang), std::size_t(ort.laenge));
    }
    void zeilenAnnehmen();
    void nachRaengenOrdnen(const Raenge& raenge);
    const Raenge& textraenge(int spalte);   // in the German order
    const Raenge& tagesraenge(int spalte);  // by the day, an empty or unreadable cell first
    const Raenge& namensraenge();           // by surname, then first name
    Raenge raengeBilden(int spalte) const;
    bool ziffernwerte(int spalte, std::vector<qint64>& werte) const;
    static Raenge verdichten(const std::vector<qint64>& werte);
    void schluesselVergessen(int spalte);
    void leeren();
    void platzNehmen(qint64 mitglieder);
    void tageAnhaengen();
    static bool istDatumsspalte(int spalte);

    // The rows stay where they were read; a sort only reorders `m_folge`,
    // the position of the row that stands at each place.
    Zeichenfolge m_text;
    std::vector<Zellort> m_orte; // thirteen per row, by where it was read
    std::vector<int> m_folge;
    Reihenfolge m_reihenfolge = Reihenfolge::Keine;
    std::array<Raenge, spaltenanzahl> m_textraenge, m_tagesraenge;
    Raenge m_namensraenge;
    std::array<std::vector<Jubilartag>, spaltenanzahl> m_tage; // the date columns only
};

// The day number QDate gives a valid date from the year 1 on.
qint64 julianischerTag(int jahr, int monat, int tag);

// The date of a cell as `jubilardatum` reads it.
Jubilartag jubilartag(QStringView zelle);

// The date of a member's cell: "dd.mm.yyyy", also with a two-digit year or
// another form the regional date recognition takes; invalid for an empty
// or unreadable cell.
QDate jubilardatum(QStringView zelle);
