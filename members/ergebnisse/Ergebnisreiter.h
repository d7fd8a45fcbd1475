#pragma once

#include "members/Mitgliedsreiter.h"
#include "members/ergebnisse/Ergebnisdaten.h"

#include <QHash>

#include <array>

class Datenbank;
class QLabel;
class roCommand;
class roListBox;
class sevText;

// The tab "Training und Wettkampf": the member's training and competition
// results with their range fee and paid mark, one row of inputs under the
// list, and the buttons that book, change and delete a result. A range fee
// other than the member's own is offered for storing with the member. The
// shot windows (manual entry, scoring machine) hand their shots over
// through `schussringe` and `schussdaten`, which the next booking puts into
// the result's memo. What is read and written lives in `Ergebnisdaten`;
// the tab shows and asks.
class Ergebnisreiter : public Mitgliedsreiter
{
    Q_OBJECT

public:
    explicit Ergebnisreiter(Datenbank& db, QWidget* parent = nullptr);

    void mitgliedZeigen(int id) override;
    void nurLesenSetzen() override;

    // The list and its counts for the member shown, then the inputs reset;
    // empty without a member, and nothing is read then.
    void ergebnislistefuellen();
    // The range fee becomes the member's own, the paid mark the settings'
    // default, result and tie-break value empty, the shots handed over
    // dropped; date, discipline and kind stay.
    void ergebniseingabevorbelegen();

    // "&Einfügen" (0), "&Löschen" (1), "&Ändern" (2); a row of `li6` chosen.
    void buchenergebnisKlick(int index);
    void li6Klick(int zeile);
    // "Einzelschußeingabe": the shots typed in the manual entry, their total
    // and tie-break value into the inputs.
    void einzelschussKlick();
    // "Auswertemaschine": a result from the scoring machine into the inputs.
    void rikaKlick();

    roListBox* li6 = nullptr;
    sevText* td5 = nullptr;   // td(5): date
    sevText* komb1 = nullptr; // komb(1): discipline slot
    sevText* t18 = nullptr;   // t(18): result
    sevText* t19 = nullptr;   // t(19): tie-break value
    sevText* komb2 = nullptr; // komb(2): kind
    sevText* t35 = nullptr;   // t(35): range fee
    sevText* komb5 = nullptr; // komb(5): paid mark
    QLabel* anztserien = nullptr;
    QLabel* anzwserien = nullptr;
    std::array<roCommand*, 3> buchenergebnis{};
    roCommand* einzelschuss = nullptr;
    roCommand* rika = nullptr;
    roCommand* comlisten_training = nullptr;

signals:
    // The member's own range fee was stored; as an amount text.
    void standgeldGespeichert(const QString& standgeld);
    // The list button: the result list window is wanted.
    void ergebnislistenGewuenscht();

private:
    void aufbauen();
    QWidget* eingabezeileAufbauen();
    QWidget* knopfzeileAufbauen();
    void ereignisseVerbinden();
    void auswahllistenfuellen();

    Ergebnisdaten::Eingabe eingabe() const;
    void aendernloeschenfreigeben();
    void einfuegen();
    void aendern();
    void loeschen();
    int gewaehltesergebnis() const;
    void gebucht(const QString& standgebuehr);
    void artmerken(const QString& art);
    void standgeldfragen(const QString& standgebuehr);

    Datenbank& m_db;
    QHash<int, int> m_disziplinen; // stored slot of each listed result, by ID
    bool m_auswahllistengefuellt = false;
    bool m_nurLesen = false;
};
