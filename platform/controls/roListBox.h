#pragma once

#include "platform/controls/roListBoxModell.h"

#include <QList>
#include <QPoint>
#include <QTableView>

#include <functional>

// The multi-column list of every window. Rows and columns are numbered from
// 1; row 0 means "no row". A row is given as one text whose cells are
// separated by TAB. Widths are in twips. The highlight of a row is what the
// user marks with the mouse (the view's selection); the model keeps a flag
// per row beside it, because a selection of thousands of single rows makes
// every read and write of Qt's selection model slow.
class roListBox : public QTableView
{
    Q_OBJECT

public:
    explicit roListBox(QWidget* parent = nullptr);

    roListBoxModell* modell() const { return m_modell; }

    // Columns. `spalteHinzufuegen` gives the new column's number.
    int spalteHinzufuegen(const QString& titel, int breiteTwips = 2000,
                          Sortierart art = Sortierart::Text,
                          Qt::Alignment ausrichtung = Qt::AlignLeft);
    void spalteEntfernen(int spalte);
    void spaltenEntfernen();
    int spaltenanzahl() const;
    QString spaltentitel(int spalte) const;
    void setSpaltentitel(int spalte, const QString& titel);
    int spaltenbreite(int spalte) const; // twips; a hidden column has 0
    void setSpaltenbreite(int spalte, int breiteTwips); // 0 hides the column
    Sortierart spaltensortierart(int spalte) const;
    void setSpaltensortierart(int spalte, Sortierart art);
    Qt::Alignment spaltenausrichtung(int spalte) const;
    void setSpaltenausrichtung(int spalte, Qt::Alignment ausrichtung);
    // The number of the column with this caption; the last one when several
    // have it, 0 when none.
    int spalteSuchen(const QString& titel) const;

    // Rows. `zeileHinzufuegen` gives the row's number (with automatic sorting
    // the row takes its place in the order). Adding a row never changes the
    // current row.
    int zeileHinzufuegen(const QString& zeilentext);
    int zeileHinzufuegen(const QStringList& zellen);
    int zeileHinzufuegen(const Listenzeile& zellen);
    void setzeZeilen(const QVector<QStringList>& zeilen); // replaces all rows
    void setzeZeilen(QVector<Listenzeile> zeilen);
    // Replaces all rows with rows read in ascending order of column `spalte`,
    // ties by `nebenspalte`: when that is the list's order they are not
    // sorted again.
    void setzeGeordneteZeilen(QVector<Listenzeile> zeilen, int spalte, int nebenspalte);
    void zeileEntfernen(int zeile); // removing the current row leaves none current
    void leeren();
    int zeilenanzahl() const;
    QString zeilentext(int zeile) const; // cells joined by TAB
    void setZeilentext(int zeile, const QString& zeilentext);
    QString zelltext(int zeile, int spalte) const; // "" outside the list
    int zellenzahl(int zeile, int spalte) const;   // the cell's whole number; 0 for none and outside the list
    void setZelltext(int zeile, int spalte, const QString& text);
    // The first row whose cell in `spalte` is exactly `text` (0: none); for
    // each (column, text) how many rows hold exactly that text there. Fast
    // on long lists.
    int zeileSuchen(int spalte, QStringView text) const;
    QVector<int> zellenZaehlen(const QVector<QPair<int, QString>>& gesucht) const;
    // The row holding the key (`setSchlussspalte`) of `zellen`, 0 for none;
    // quick while the row's sort cells are unchanged.
    int zeileMitSchluessel(const Listenzeile& zellen) const;
    // New cells for `zeile`; with automatic sorting the row moves to its
    // place with its highlight, staying current when it was. Gives the
    // row's number (0 outside the list).
    int zeileErsetzen(int zeile, const Listenzeile& zellen);

    int aktuelleZeile() const;
    void setAktuelleZeile(int zeile); // 0 or a row outside the list: none
    bool markiert(int zeile) const;
    void setMarkiert(int zeile, bool an);
    QList<int> markierteZeilen() const; // in ascending order

    // Sort column (from 1) and order (0 ascending, 1 descending). With
    // automatic sorting a change sorts at once; `sortieren` always does.
    // Sorting is stable: rows whose cells sort equal keep their order.
    int sortierspalte() const;
    void setSortierspalte(int spalte);
    // Sort column with a tie column: rows whose sort cells are equal follow
    // the tie column. Rows already in that order are not sorted again.
    void setSortierspalten(int spalte, int nebenspalte);
    // A column of whole numbers (a key) that places an added row among rows
    // whose sort and tie cells are equal, as a query ordered by it would.
    void setSchlussspalte(int spalte);
    int sortierfolge() const;
    void setSortierfolge(int folge);
    void sortieren();
    // Automatic sorting: added rows take their place, a click on a column
    // heading sorts by that column (again: the other way round), and the
    // headings show the sort symbol.
    bool sortiert() const;
    void setSortiert(bool an);
    void setMehrfachauswahl(bool an);

    void aktualisierungAnhalten();
    void aktualisierungFortsetzen();

signals:
    void zeileGeklickt(int zeile); // by mouse or by moving with the keyboard
    void doppelklick(int zeile);
    void zeichenGetippt(int zeichencode);
    // Button 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt;
    // position in the list's pixels.
    void mausGeklickt(int knopf, int umschalt, QPoint position);
    void aktuelleZeileGeaendert(int zeile);

protected:
    bool event(QEvent* ereignis) override;
    bool viewportEvent(QEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyboardSearch(const QString&) override {}

private:
    void signaleVerbinden();
    void kopfEinrichten();
    void spalteAendern(int spalte, const std::function<void(Listenspalte&)>& aenderung);
    void spaltenbreiteAnwenden(int spalte);
    void vonHandVerbreitert(int spalte, int pixel);
    void kopfGeklickt(int spalte);
    void sortiersymbolZeigen();
    void markierungenAbgleichenLassen();
    void auswahlAbgleichen();
    void auswahlUebernehmen(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt);

    bool m_breiteWirdGesetzt = false;
    bool m_auswahlVeraltet = false;
    bool m_gleichtAuswahlAb = false;
    roListBoxModell* m_modell = nullptr;
};
