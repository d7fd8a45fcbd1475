#pragma once

#include "platform/controls/roListBoxZeile.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <string_view>
#include <vector>

class QWidget;

// How a column compares its cells when the list sorts by it. The numbers are
// the codes the windows give when they add a column.
enum class Sortierart { Text = 0, Datum = 1, Betrag = 3, Zahl = 4 };

namespace steuerelemente {

// Any other code (also 0 and 2) sorts as text.
Sortierart sortierartAusCode(int code);

// German order, blind to case: umlauts and accented letters sort like their
// base letters, "ß" like "ss". Gives <0, 0 or >0. Empty texts come first.
int textVergleich(QStringView a, QStringView b);

// What a cell sorts by in a column of that kind: readable cells after
// unreadable (and empty) ones, then by number or by folded text. Built
// once per cell, a sort of thousands of rows compares keys only.
struct Sortierschluessel
{
    bool lesbar = false;
    qint64 zahl = 0;
    QString text;
};
Sortierschluessel sortierschluessel(QStringView zelle, Sortierart art);
// <0, 0 or >0.
int schluesselVergleich(const Sortierschluessel& a, const Sortierschluessel& b);

// Compares two cells as the sort kind reads them: dates "dd.mm.yyyy" by
// date, numbers and amounts (decimal comma or point) by value, everything
// else by `textVergleich`. An empty cell, or one the kind cannot read, comes
// before every readable one.
int zellenVergleich(const QString& a, const QString& b, Sortierart art);

// Twips are 1/1440 inch; the screen's logical resolution turns them into
// pixels, so sizes follow the user's font scaling.
int twipsInPixel(int twips, const QWidget* bezug);
int pixelInTwips(int pixel, const QWidget* bezug);

} // namespace steuerelemente

struct Listenspalte
{
    QString titel;
    int breiteTwips = 2000;
    Sortierart art = Sortierart::Text;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
};

// The rows of a `roListBox`, each a `Listenzeile` (its cell texts in one
// buffer); texts go in and come out as QStrings. Rows and columns
// are 0-based here, as Qt counts them; the list converts to the 1-based
// numbers its windows use. Out-of-range reads give the empty text, so a
// window may walk past the last row or column without a check.
class roListBoxModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit roListBoxModell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Makes `spalte` the sort column with the given order and sorts at once.
    void sort(int spalte, Qt::SortOrder folge = Qt::AscendingOrder) override;

    int spalteHinzufuegen(const Listenspalte& spalte);
    void spalteEntfernen(int spalte);
    void spaltenEntfernen();
    const Listenspalte& spalte(int spalte) const; // a blank column when out of range
    void setSpalte(int spalte, const Listenspalte& neu);

    // Adds a row; with automatic sorting it goes after the last row that
    // sorts equal to it, else at the end. Gives its 0-based position.
    int zeileHinzufuegen(const QStringList& zellen);
    int zeileHinzufuegen(const Listenzeile& zellen);
    void setzeZeilen(const QVector<QStringList>& zeilen);
    void zeileEntfernen(int zeile);
    void zeilenEntfernen();
    QStringList zeile(int zeile) const;
    void setZeile(int zeile, const QStringList& zellen);
    QString zelle(int zeile, int spalte) const;
    // The whole number the cell holds as `zelle(...).trimmed().toInt()`
    // reads it (0 for none), read from the stored text without making a
    // QString: a pass over a long list reads its key column this way.
    int zellenzahl(int zeile, int spalte) const;
    // The first row from `ab` whose cell in `spalte` is exactly `text`, -1
    // for none; how many rows hold exactly `text` there. Both compare the
    // stored text, without building a QString per row.
    int zeileSuchen(int spalte, QStringView text, int ab = 0) const;
    // For each (column, text): how many rows hold exactly that text in that
    // column, all counted in one pass over the rows.
    QVector<int> zellenZaehlen(const QVector<QPair<int, QString>>& gesucht) const;
    // The row whose key cell (`setSchlussspalte`) holds the same text as
    // that of `zellen`, -1 for none (or without a key column). While the
    // rows stand in their order and the stored row sorts where `zellen`
    // does, the order finds it in a few steps; else every row is looked at.
    int zeileMitSchluessel(const Listenzeile& zellen) const;
    // Gives `zeile` the cells `zellen`. With automatic sorting a row that no
    // longer stands in its place moves there (after the rows that sort equal
    // to it), taking its highlight and the view's current row along; a row
    // that keeps its place is only drawn anew. Gives its position.
    int zeileErsetzen(int zeile, const Listenzeile& zellen);
    void setZelle(int zeile, int spalte, const QString& text);
    // The highlight of a row travels with the row; the view shows it as its
    // selection.
    bool markiert(int zeile) const;
    void setMarkiert(int zeile, bool an);

    int sortierspalte() const { return m_sortierspalte; }
    Qt::SortOrder sortierfolge() const { return m_sortierfolge; }
    // The column that orders rows whose sort cells are equal (-1: none, they
    // keep their order).
    int nebenspalte() const { return m_nebenspalte; }
    // Sort column, order and tie column without sorting (unless sorting is
    // automatic). Rows already in that order are not sorted again.
    void setSortierung(int spalte, Qt::SortOrder folge, int nebenspalte = -1);
    // Rows the caller read in ascending order of `spalte`, ties by
    // `nebenspalte` (a query that sorts the same way): taken as they are
    // when that is the list's order, else sorted.
    void setzeGeordneteZeilen(QVector<Listenzeile> zeilen, int spalte, int nebenspalte);
    // The key column that places an added row among equal rows (-1: after them).
    void setSchlussspalte(int spalte) { m_schlussspalte = spalte; }
    bool automatischSortieren() const { return m_automatisch; }
    void setAutomatischSortieren(bool an);

private:
    std::vector<int> sortierteReihenfolge() const;
    int zeileSuchenUtf8(int spalte, std::string_view text, int ab) const;
    int sortierzellenVergleich(const Listenzeile& a, const Listenzeile& b) const;
    int zeilenVergleich(const Listenzeile& a, const Listenzeile& b) const;
    int einfuegestelle(const Listenzeile& zellen) const;
    int neuerPlatz(int zeile, const Listenzeile& zellen) const;
    void zeileVerschieben(int von, int nach);
    bool istSortierzelle(int spalte) const;
    void reihenfolgeAnwenden(const std::vector<int>& reihenfolge);
    void sortierungMerken(int spalte, Qt::SortOrder folge, int nebenspalte);
    void ordnen();

    QVector<Listenspalte> m_spalten;
    QVector<Listenzeile> m_zeilen;
    QVector<bool> m_markiert; // one per row
    int m_sortierspalte = 0;
    int m_nebenspalte = -1;
    int m_schlussspalte = -1;
    Qt::SortOrder m_sortierfolge = Qt::AscendingOrder;
    bool m_geordnet = true; // the rows stand in the order of the sort settings
    bool m_automatisch = false;
};
