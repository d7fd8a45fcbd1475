#pragma once

#include "training/ergebnislisten/Ergebnisauswahlfenster.h"

class roListBox;

// "Anzahl Trainingseinheiten und Wettkämpfe": the number of chosen results
// per member of the main list, shown in the window's list and written to
// "TANZSER.TXT". The selection is the shared one without class list and
// series limit; the counting is `Serienanzahl`'s.
class T_Anzahlserien : public Ergebnisauswahlfenster
{
    Q_OBJECT

public:
    T_Anzahlserien(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optisort{};
    roListBox* roli = nullptr;
    roCommand* ok = nullptr;

protected:
    void einstellungenLesen() override;
    void einstellungenSpeichern() override;
    int fortschrittsmaximum() const override;
    QString berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf) override;
};
