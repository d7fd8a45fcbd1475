#pragma once

#include "training/ergebnislisten/Ergebnisauswahlfenster.h"

// "Rangliste erstellen": the members ranked by the average of their best
// results per discipline, with or without class separation, in
// "RANGLIST.TXT". The selection is the shared one without a class list;
// what is written is `Rangliste`'s.
class T_Rangliste : public Ergebnisauswahlfenster
{
    Q_OBJECT

public:
    T_Rangliste(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optiklas{};
    roCommand* ok = nullptr;

protected:
    void einstellungenLesen() override;
    void einstellungenSpeichern() override;
    QString berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf) override;
};
