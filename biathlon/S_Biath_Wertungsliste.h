#pragma once

#include "biathlon/Biathlonfenster.h"

#include <array>
#include <span>

class QCheckBox;
class QListWidget;
class QProgressBar;
class roCommand;

// Ranks the participants of each chosen class by total time and writes
// the result list "FBIATHW.TXT".
class S_Biath_Wertungsliste : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Wertungsliste(S_Biath_Startmodul& hub);

    std::array<QCheckBox*, 17> kon{};
    std::array<roCommand*, 2> alle1{};
    QListWidget* lik = nullptr;
    std::array<roCommand*, 2> alle{};
    QProgressBar* meter = nullptr;
    roCommand *ok = nullptr, *abbv = nullptr;

    std::array<bool, 17> wahl() const;
    void wahlSetzen(std::span<const bool, 17> werte);

    void aktivieren();
    void alleKlick(int i);
    void alle1Klick(int i);
    void okKlick();

private:
    S_Biath_Startmodul& m_hub;
};
