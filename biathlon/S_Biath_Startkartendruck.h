#pragma once

#include "biathlon/Biathlonfenster.h"

#include <array>

class QListWidget;
class roCommand;
class sevText;

// Prints blank start cards, or cards of the athletes picked here, in any
// number of copies, through the entry window.
class S_Biath_Startkartendruck : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Startkartendruck(S_Biath_Startmodul& hub);

    std::array<sevText*, 2> tz{};
    QListWidget* li = nullptr;
    std::array<roCommand*, 2> alle{};
    std::array<roCommand*, 2> drucken{};
    roCommand* beenden = nullptr;

    void aktivieren();
    void alleKlick(int i);
    void druckenKlick(int k);

private:
    S_Biath_Startmodul& m_hub;
};
