#pragma once

#include "stock/Warenbuch.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class roCommand;
class roListBox;
class sevText;

// "Wareneingänge und Warenausgänge": the goods list, the stock bookings
// and their two reports. The stock arithmetic lives in Warenbuch, the
// reports in Warenlisten. The two lists hold the stock: each change takes
// them into `m_bestand` (uebernehmen) and shows it in them again (anzeigen).
class F_Wareneinaus : public QDialog
{
    Q_OBJECT

public:
    explicit F_Wareneinaus(QWidget* parent = nullptr);

    void aktivieren();

    QTabWidget* sstab = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    // Tab 0.
    roListBox* liw = nullptr;
    std::array<sevText*, 8> kom{};
    std::array<sevText*, 2> t{};
    std::array<sevText*, 4> tz{};
    std::array<roCommand*, 2> liwneu{};
    roCommand* liwlsch = nullptr;
    QLabel* anzliw = nullptr;
    // Tab 1.
    roListBox* li = nullptr;
    std::array<sevText*, 3> tdat{};
    std::array<roCommand*, 2> lineu{};
    roCommand* lilsch = nullptr;
    roCommand* buchungenloeschen = nullptr;
    QLabel* anzli = nullptr;
    // Tab 2.
    std::array<QCheckBox*, 10> kon{};
    std::array<QRadioButton*, 4> opti{};
    std::array<QRadioButton*, 4> opti2{};
    roCommand* listenliw = nullptr;
    roCommand* listenli = nullptr;
    std::array<QProgressBar*, 2> meter{};

    void liwKlick();
    void liwneuKlick(int index);
    void liwlschKlick();
    void liKlick();
    void lineuKlick(int index);
    void lilschKlick();
    void buchungenloeschenKlick();
    void reiterGewechselt(int reiter);
    void listenliwKlick();
    void listenliKlick();
    void hilfeKlick();
    void abbvKlick();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    QWidget* warenreiter();
    QWidget* buchungsreiter();
    QWidget* listenreiter();
    void uebernehmen();
    void anzeigen();
    void warenzeigen();
    void zaehlerzeigen();
    void auswahllistenfuellen();
    void buchungseditorleeren();
    Warenbuch::Buchungseingabe buchungseingabe() const;
    void einstellungenLesen();
    void einstellungenSpeichern();

    Warenbuch::Bestand m_bestand;
    bool m_geschlossen = false;
};

// The menu item "&Wareneingang/Warenausgang".
void wareneinauszeigen(QWidget* parent);
