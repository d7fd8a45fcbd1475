#pragma once

#include "competitions/Wettkampfart.h"

#include <QWidget>

#include <array>

class Eingabereiter;
class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// The tournament's tab "&Startgeldberechnung": whose start fees, from the
// rows of the entry tab, go into the statement. Its picks of a shooter
// kom(2) and of a team kom(3) are filled from the rows while the tab is
// open. "Startgeld berechnen" writes the statement and shows it, then
// raises `listeGezeigt`.
class Startgeldreiter : public QWidget
{
    Q_OBJECT

public:
    Startgeldreiter(const Wettkampfart& art, const Eingabereiter& eingabe, QWidget* parent = nullptr);

    void auswahlfuellen();
    void startgeldberechnenKlick();
    // "Startgeld berechnen" only when there are rows.
    void berechnenFreigeben(bool zeilen);

    // kon(7) in the art's slot erstesEinstellslot + 7, the choice of
    // optisg in its own slot.
    void einstellungenLaden();
    void einstellungenSpeichern() const;

    // Controls, indexed as their object names ("optisg_2", "kom_3").
    std::array<QRadioButton*, 5> optisg{};
    std::array<sevText*, 4> kom{}; // kom(2) and kom(3)
    std::array<QCheckBox*, 8> kon{}; // kon(7)
    QProgressBar* meter1 = nullptr;
    roCommand* startgeldberechnen = nullptr;

signals:
    void listeGezeigt();

private:
    const Wettkampfart& m_art;
    const Eingabereiter& m_eingabe;
};
