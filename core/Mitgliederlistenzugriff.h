#pragma once

#include <QString>
#include <QVector>
#include <Qt>

// A column of the member list as a module may copy it.
struct Mitgliederlistenspalte
{
    QString titel;
    int breiteTwips = 0; // 0: the column is hidden
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    // The user's rights keep the column's values from this user (finance
    // data): a module must neither show nor search it.
    bool gesperrt = false;
};

// What a module may see and do of the main window's member list: its rows
// in display order, the current row, the marked rows and the "Selektiert"
// mark, and re-reading. The main window fills it; no module is handed the
// list widget itself. Rows are numbered from 1; row 0 means "no row".
class Mitgliederlistenzugriff
{
public:
    virtual ~Mitgliederlistenzugriff() = default;

    virtual int zeilenanzahl() const = 0;
    virtual int aktuelleZeile() const = 0;
    // 0 or a row outside the list: none is current. The list scrolls to
    // and highlights the new current row.
    virtual void aktuelleZeileSetzen(int zeile) = 0;

    // The member ID, surname and first name a row shows; 0 and "" outside
    // the list.
    virtual int mitgliedsnummer(int zeile) const = 0;
    virtual QString name(int zeile) const = 0;
    virtual QString vorname(int zeile) const = 0;
    // The row that shows the member, 0 when none does.
    virtual int zeileVon(int mitgliedsnummer) const = 0;

    // The rows the user highlighted, ascending.
    virtual QVector<int> markierteZeilen() const = 0;
    // Whether the row's member is marked in the "Selektiert" column.
    virtual bool selektiert(int zeile) const = 0;
    // Whether the list has a column captioned "Selektiert"; without one no
    // selection can be shown or changed.
    virtual bool selektionsspalteVorhanden() const = 0;
    // Shows the mark in the row's "Selektiert" cell ("X" or the empty text)
    // and changes nothing else. Whoever changes the selection stores
    // `Mitglieder.Selektiert` first (selektionSpeichern) and shows the mark
    // only for the members stored, so a re-read shows the same selection.
    virtual void selektionZeigen(int zeile, bool selektiert) = 0;

    // Columns and cells, numbered from 1; outside the list a blank column
    // and the empty text.
    virtual int spaltenanzahl() const = 0;
    virtual Mitgliederlistenspalte spalte(int spalte) const = 0;
    virtual QString zelltext(int zeile, int spalte) const = 0;

    // Re-reads one member's row after it was stored (adds it when the view
    // shows it and it is new, removes it when the view no longer shows it),
    // keeps the order and makes it the current row when shown.
    virtual void mitgliedNeuLesen(int mitgliedsnummer) = 0;
    // Re-reads the whole list in its view, with its counters.
    virtual void alleNeuLesen() = 0;

    int aktuellesMitglied() const { return mitgliedsnummer(aktuelleZeile()); }
};
