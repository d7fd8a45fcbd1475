#pragma once

#include "core/Finanzkonto.h"
#include "members/Mitgliedsreiter.h"

#include <array>

class Datenbank;
class Mitgliederlistenzugriff;
class QLabel;
class QRadioButton;
class roCommand;
class roListBox;
class sevText;

// The tab "Finanz-      buchungen": the member's account of one kind
// (fees, duty hours or costs) with the open amount after each booking, the
// member's preset yearly rates, one row of inputs and the buttons that
// book, change, delete, or book for every selected member of the main
// list; and the move of all unpaid range fees into the cost accounts.
// What is read and written lives in `Finanzkonto` and
// `Standgeldumbuchung`; the tab shows and asks.
class Finanzbuchungen : public Mitgliedsreiter
{
    Q_OBJECT

public:
    // `liste` supplies the selected members; both must outlive the tab.
    Finanzbuchungen(Datenbank& db, Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void mitgliedZeigen(int id) override;
    void aenderungenSperren() override;
    void nurLesenSetzen() override;

    // The list and the rate labels for the member shown and the kind
    // chosen, then the inputs reset; empty without a member.
    void finanzlistefuellen();
    // The date keeps a valid date (else the reference date), the amounts
    // become "0.00", the remark empty.
    void finanzeingabevorbelegen();
    // The kind chosen, 0 to 2 (`Finanzkonto::Art`).
    int buchungsart() const;

    // Handlers: "&Einfügen" (0), "&Ändern" (1), "&Löschen" (2),
    // "Buchung bei allen selektierten Mitgliedern vornehmen" (3); the
    // range-fee transfer; a row of `li1` chosen.
    void buchen1Klick(int index);
    void standgeldumbuchenKlick();
    void li1Klick(int zeile);

    std::array<QRadioButton*, Finanzkonto::artenanzahl> optibuchart1{};
    std::array<QLabel*, 3> bezbeit1{};
    roListBox* li1 = nullptr;
    sevText* td0 = nullptr;            // td(0): date
    std::array<sevText*, 2> tz{};      // tz(0) claim, tz(1) discharge
    sevText* te0 = nullptr;            // te(0): remark with the remarks booked so far
    std::array<roCommand*, 4> buchen1{};
    roCommand* standgeldumbuchen = nullptr;
    roCommand* comlisten_finanzen = nullptr;

signals:
    // The member's open amounts changed; the main list shows them anew.
    void gebucht(int mitglied);
    // Results of any member were marked paid.
    void standgelderUmgebucht();
    // The list button: the fee lists over the main list are wanted.
    void buchungslistenGewuenscht();

private:
    void aufbauen();
    QWidget* artenrahmenAufbauen();
    QWidget* eingabezeileAufbauen();
    QWidget* knopfzeileAufbauen();
    void ereignisseVerbinden();

    Finanzkonto::Eingabe eingabe() const;
    bool eingabegeprueft() const;
    void aendernloeschenfreigeben();
    void einzelbuchung(int index);
    void alleselektiertenbuchen();
    QVector<int> selektiertemitglieder() const;
    void bemerkungmerken(const QString& bemerkung);
    void gebuchtzeigen();

    Datenbank& m_db;
    Mitgliederlistenzugriff& m_liste;
    bool m_nurLesen = false;
};
