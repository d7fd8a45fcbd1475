#pragma once

#include "members/Mitgliedsreiter.h"
#include "members/details/Detaildaten.h"

#include <map>
#include <vector>

class Datenbank;
class Mitgliederlistenzugriff;
class QLabel;
class roCommand;
class roListBox;
class sevText;

// A tab of the member editor for the member's detail rows: honours,
// careers, weapons, achievement pins or teams, as its `Detailart` says. The
// list shows the member's rows with their count; a click on a row puts its
// cells into the inputs beneath; the buttons insert, change and delete a
// row (and on two tabs copy it to every selected member of the main list).
// The rules behind the buttons are `Detaildaten`.
class Detailreiter : public Mitgliedsreiter
{
    Q_OBJECT

public:
    Detailreiter(const Detailarten::Detailart& art, Datenbank& db, Mitgliederlistenzugriff& liste,
                 QWidget* parent = nullptr);

    const Detailarten::Detailart& art() const { return m_art; }

    void mitgliedZeigen(int id) override;
    void nurLesenSetzen() override;

    // The list filler (`ehrungenlistefuellen` …): the member's rows, the
    // count, the input reset, the change and delete buttons.
    void listefuellen();
    // The input reset (`ehrungeingabevorbelegen` …); the pins have none.
    void eingabevorbelegen();
    // A click on the list's current row.
    void zeileGeklickt();
    // `buchenehr(index)` and its sisters: 0 insert, 1 change, 2 delete,
    // 3 copy to every selected member.
    void buchenKlick(int index);
    // `compapierkorb(index)`: removes the chosen proposal of `te(index)`.
    void papierkorbKlick(int index);

    // The input of the control array `name` (such as "td", 1); nullptr when
    // the tab has none.
    sevText* eingabe(const char* name, int index) const;

    roListBox* li = nullptr;
    QLabel* anzahl = nullptr;
    std::vector<sevText*> eingaben; // in the order of the tab's inputs
    std::vector<roCommand*> buchen;
    std::map<int, roCommand*> compapierkorb; // by the index of its te field
    roCommand* comlisten = nullptr;

private:
    void aufbauen();
    QWidget* eingabezeileAufbauen();
    QWidget* knopfzeileAufbauen();
    sevText* eingabeBauen(const Detailarten::Eingabe& eingabe);
    QWidget* mitPapierkorb(const Detailarten::Eingabe& eingabe, sevText* feld);
    void ereignisseVerbinden();
    void auswahllistenfuellen();
    void zelleUebernehmen(const Detailarten::Eingabe& eingabe, sevText& feld, const QString& zelle);

    Detaildaten::Eingabewerte werte() const;
    bool eingabenpruefen() const;
    void nachBuchung();
    void vorschlaegeAufnehmen(const Detaildaten::Eingabewerte& werte);
    QString aktuelleZeilenid() const;
    void einfuegen();
    void aendern();
    void loeschen();
    void kopieren();
    QVector<int> selektierteMitglieder() const;
    void aenderungsknoepfeSetzen();

    const Detailarten::Detailart& m_art;
    Datenbank& m_db;
    Mitgliederlistenzugriff& m_liste;
    bool m_auswahlGelesen = false;
    bool m_nurLesen = false;
};

// The tab for page `reiter` of the member editor: a detail tab where the
// page is one, otherwise an empty tab that stays unavailable.
Mitgliedsreiter* detailreiterbauen(int reiter, Datenbank& db, Mitgliederlistenzugriff& liste);
