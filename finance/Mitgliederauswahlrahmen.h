#pragma once

#include "finance/Mitgliederauswahl.h"

#include <QString>

#include <array>

class QCheckBox;
class QRadioButton;
class QWidget;

// The controls of a `Mitgliederauswahl`: the options `opti(0)` "Alle
// Mitglieder" and `opti(1)` "Selektierte Mitglieder" in the frame
// "Mitglieder-Selektion", the boxes `kon(0)` to `kon(3)` in the frame
// "Status", one above the other. The windows spell the last box
// differently, so each gives its caption.
struct Mitgliederauswahlrahmen
{
    std::array<QRadioButton*, 2>& opti;
    std::array<QCheckBox*, 4>& kon;

    QWidget* bauen(const QString& ausgetreteneBeschriftung);
    void zeigen(const Mitgliederauswahl& auswahl);
    // What the controls show.
    static Mitgliederauswahl auswahl(const std::array<QRadioButton*, 2>& opti, const std::array<QCheckBox*, 4>& kon);
};
