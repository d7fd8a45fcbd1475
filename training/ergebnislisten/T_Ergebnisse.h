#pragma once

#include "training/ergebnislisten/Ergebnisauswahlfenster.h"
#include "training/ergebnislisten/Ergebnisliste.h"

class QLabel;

// "Trainings- und Wettkampfergebnisse listen": the result list
// "ERGLIST.TXT" with its extra fields, sort order, columns and shot
// evaluations, or the best-Teiler ranking. The selection is the shared
// one; what is written is `Ergebnisliste`'s.
class T_Ergebnisse : public Ergebnisauswahlfenster
{
    Q_OBJECT

public:
    T_Ergebnisse(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optisort{};
    std::array<roCommand*, 2> ok{};

    // The options as the fields stand.
    Ergebnisliste::Optionen optionen() const;

protected:
    void einstellungenLesen() override;
    void einstellungenSpeichern() override;
    void zusatzpruefen(QStringList& fehler) override;
    void nachPruefung(int knopf) override;
    QString berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf) override;

private:
    QWidget* feldrahmen();
    QWidget* sortierrahmen();
    QWidget* auswertungsrahmen();
    void kaestchenGeklickt(int index);
    bool bewertungGewaehlt() const;
};

// The menu item "&Ergebnisliste" and the results tab's list button.
void ergebnislisteoeffnen(const Mitgliederlistenzugriff& liste, QWidget* parent);
