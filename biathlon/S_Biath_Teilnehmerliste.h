/*
 * Declares the window that reports the hub's participants: `wahl` reads the ticks, `okKlick`
 * writes and shows the list from them.
 */
#pragma once

#include "biathlon/Biathlonfenster.h"

#include <array>
#include <span>

class QCheckBox;
class QProgressBar;
class roCommand;

// Lists the event's participants with the ticked columns in "FBIATHL.TXT".
class S_Biath_Teilnehmerliste : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Teilnehmerliste(S_Biath_Startmodul& hub);

    // kon[i] stands for the hub's column i + 1.
    std::array<QCheckBox*, 32> kon{};
    std::array<roCommand*, 2> comalle{};
    QProgressBar* meter = nullptr;
    roCommand *ok = nullptr, *abbv = nullptr;

    std::array<bool, 32> wahl() const;
    void wahlSetzen(std::span<const bool, 32> werte);

    void aktivieren();
    void comalleKlick(int i);
    void okKlick();

private:
    // Source of titles and rows; must outlive this window.
    S_Biath_Startmodul& m_hub;
};
