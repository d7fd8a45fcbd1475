#pragma once

#include "Biathlonumgebung.h"

#include "biathlon/S_Biath_Klassen.h"
#include "biathlon/S_Biath_NeueDatei.h"
#include "biathlon/S_Biath_Startkarte.h"
#include "biathlon/S_Biath_Startkartendruck.h"
#include "biathlon/S_Biath_Startmodul.h"
#include "biathlon/S_Biath_Teilnehmerliste.h"
#include "biathlon/S_Biath_Wertungsliste.h"

#include <functional>
#include <memory>

// The biathlon hub opened on a data folder, with helpers that drive its
// windows through the scripted seam.
class Biathlonfensterumgebung : public Biathlonumgebung
{
protected:
    void TearDown() override;

    S_Biath_Startmodul& oeffnen();
    S_Biath_Startmodul& hub() { return *m_hub; }
    S_Biath_Klassen& klassen() { return *m_hub->klassenfenster; }
    S_Biath_Startkarte& karte() { return *m_hub->startkarte; }

    // An event "Lauf.Z7B" with the given classes and participants, made
    // current and read by a newly opened hub.
    S_Biath_Startmodul& mitVeranstaltung(const QStringList& klassen, const QStringList& teilnehmer,
                                         const QStringList& vereine = {});
    // Opens the entry window in mode `modus` (0 new, 1 the current row);
    // `eingabe` runs while it is shown.
    void karteOeffnen(int modus, const std::function<void(S_Biath_Startkarte&)>& eingabe);
    QStringList teilnehmerzeilen() const;
    QStringList meldungen() const { return dialoge.meldungstexte(); }

    std::unique_ptr<S_Biath_Startmodul> m_hub;
};
