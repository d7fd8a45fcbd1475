#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <vector>

class Datenbank;
class QDate;

// The jubilee window's table of every member: thirteen text columns per
// member, filled once when the window opens and sorted in place by the
// list kinds. Every sort is stable, so rows with equal keys keep the order
// the previous sort left them in; the table remembers which order it holds
// and does not sort again for the same one.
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
    void setzeZeilen(QVector<Zeile> zeilen); // as read, order none

    int zeilenanzahl() const { return int(m_zeilen.size()); }
    // Rows from 1; outside the table the empty text.
    const QString& zelle(int zeile, int spalte) const;
    void setZelle(int zeile, int spalte, const QString& text);

    // Brings the rows into the order unless they are in it already. By name:
    // by surname, within a surname by first name. Dates compare as calendar
    // dates with empty cells first, texts in the German order.
    void sortieren(Reihenfolge reihenfolge);
    // Sorts by one column as text, stable, and forgets the order, so that
    // the next `sortieren` sorts again.
    void nachTextSortieren(int spalte);
    Reihenfolge reihenfolge() const { return m_reihenfolge; }

private:
    void nachSpalteSortieren(int spalte, bool alsDatum);
    // The sort key of every row (by its place where it was read) in one
    // column: a date as its day number, a text as its rank in the German
    // order. Built at the first sort that needs it, kept until the column
    // changes, so the list kinds that sort back and forth pay it once.
    const std::vector<qint64>& schluessel(int spalte, bool alsDatum);
    void schluesselVergessen(int spalte);
    const Zeile& zeileAn(int zeile) const { return m_zeilen[m_folge[std::size_t(zeile - 1)]]; }

    // The rows stay where they were read; a sort only reorders `m_folge`,
    // the position of the row that stands at each place.
    QVector<Zeile> m_zeilen;
    std::vector<int> m_folge;
    Reihenfolge m_reihenfolge = Reihenfolge::Keine;
    std::array<std::vector<qint64>, spaltenanzahl> m_tage, m_raenge;
};

// The date of a member's cell: "dd.mm.yyyy", also with a two-digit year or
// another form the regional date recognition takes; invalid for an empty
// or unreadable cell.
QDate jubilardatum(const QString& zelle);
