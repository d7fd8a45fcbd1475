#pragma once

#include "training/ergebnislisten/Ergebnisauswahlfenster.h"

// "Trainings- und Wettkampf-Bestleistungen": the best results of the club
// per discipline in "TBESTLIS.TXT", whatever the main list shows.
class T_Bestleistungen : public Ergebnisauswahlfenster
{
    Q_OBJECT

public:
    T_Bestleistungen(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    roCommand* ok = nullptr;

protected:
    void einstellungenLesen() override;
    void einstellungenSpeichern() override;
    int fortschrittsmaximum() const override;
    QString berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf) override;
};
