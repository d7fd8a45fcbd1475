#pragma once

#include "competitions/Teilnehmerregeln.h"
#include "competitions/Wettkampfart.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class roCommand;
class roListBox;
class sevText;

// The participant list with its entry line: the tournament's tab
// "Startmodul / Ergebniseingabe", the championship's page. It enters,
// changes and deletes rows, fills the entry line from a clicked row,
// formats the result fields, checks for duplicates, keeps the pick lists
// of groups and disciplines and takes results from the single-shot entry
// and the scoring machine. The boxes kon(1) to kon(5) that steer the entry
// stand in a frame the window places below its tabs.
//
// It tells the window through `geaendert` that the rows changed (the
// document is then unsaved) and through `zustandGeaendert` when the
// buttons and the start number proposal are to follow the list.
class Eingabereiter : public QWidget
{
    Q_OBJECT

public:
    explicit Eingabereiter(const Wettkampfart& art, QWidget* parent = nullptr);

    // "Einstellungen für Dateneingabe" (tournament) or "Sonstige
    // Einstellungen" (championship), for the window to place.
    QWidget* einstellungsrahmen() const { return m_einstellungen; }

    // The handlers, as the buttons and events call them.
    void eingebenKlick(int k);
    void teilnehmerloeschen();
    void zeileKlick(int zeile);
    void feldVerlassen(int index);
    void kontrollkaestchenKlick(int index);
    void einzelschussKlick();
    void rikaKlick();

    // "Löschen" and "Ändern" only with a current row.
    void knoepfeSetzen();
    // t(2) gets the next free start number while kon(1) is ticked.
    void startnummerVorschlagen();

    // The pick lists' entries; setting them keeps what the fields show.
    QStringList gruppen() const;
    QStringList disziplinen() const;
    void auswahllistenSetzen(const QStringList& gruppen, const QStringList& disziplinen);
    // Both pick lists rebuilt from what the rows use.
    void auswahllistenAnpassen();

    // The rows, as text or as cells, and a new list: no rows, the pick
    // lists of a new document.
    QStringList zeilentexte() const;
    QVector<QStringList> zeilenzellen() const;
    void zeilenSetzen(const QStringList& zeilen);
    void neueListe();

    // kon(i) is remembered in the art's slot erstesEinstellslot + i.
    void einstellungenLaden();
    void einstellungenSpeichern() const;

    // Controls, indexed as their object names ("t_0", "kon_3").
    roListBox* roli = nullptr;
    std::array<sevText*, 6> t{}; // the championship has no t(5)
    std::array<sevText*, 2> kom{};
    std::array<QCheckBox*, 6> kon{}; // kon(1) .. kon(5); kon(0) is the ranking's
    std::array<QLabel*, 2> Label1{};
    std::array<roCommand*, 3> eingeben{};
    roCommand *loeschen = nullptr, *einzelschuss = nullptr, *rika = nullptr;

signals:
    void geaendert();
    void zustandGeaendert();

private:
    QWidget* listenbereich();
    QWidget* eingabezeile();
    QHBoxLayout* eingabeknoepfe();
    QWidget* einstellungenBauen();
    void verbinden();
    Teilnehmereingabe eingabe() const;
    int doppelpruefung() const;

    const Wettkampfart& m_art;
    QWidget* m_einstellungen = nullptr;
};
