#pragma once

#include "shotcapture/geraete/Disagtelegramm.h"

#include <QDialog>

#include <array>
#include <vector>

class QButtonGroup;
class QRadioButton;
class roCommand;
class sevText;

// "DISAG einstellen": the scoring programme of the DISAG RM III. Its OK
// composes the telegram into `einstelltelegramm`; the other buttons that
// close it change nothing. Six standard sets are saved and loaded.
class T_Disageinstellen : public QDialog
{
    Q_OBJECT

public:
    explicit T_Disageinstellen(QWidget* parent = nullptr);

    void okKlick();
    void standardsichernKlick(int index);
    void standardlesenKlick(int index);

    // The option buttons of each group, by the group's index.
    std::array<std::vector<QRadioButton*>, Disagtelegramm::gruppenanzahl> optionen;
    sevText* t = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;
    roCommand* disagaus = nullptr;
    roCommand* disagein = nullptr;
    std::array<roCommand*, 6> standardlesen{};
    std::array<roCommand*, 6> standardsichern{};

    Disagtelegramm wahl() const;

private:
    QWidget* gruppenrahmen(Disagtelegramm::Gruppe gruppe);
    QWidget* standardrahmen(const QString& titel, std::array<roCommand*, 6>& knoepfe, const char* name);
    void zeigen(const Disagtelegramm& telegramm);
    void gewaehlt(Disagtelegramm::Gruppe gruppe, int index);

    std::array<QButtonGroup*, Disagtelegramm::gruppenanzahl> m_gruppen{};
};

// Shows the window modally; after its OK `einstelltelegramm` holds the new
// telegram text. True after OK.
bool disagtelegrammeinstellen(QWidget* parent);
