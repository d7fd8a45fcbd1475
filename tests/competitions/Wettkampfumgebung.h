#pragma once

#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "competitions/Eingabereiter.h"
#include "competitions/Startgeldreiter.h"
#include "competitions/Wertungsreiter.h"
#include "competitions/Wettkampffenster.h"

#include <functional>
#include <memory>

// A competition window on the small club of the result reports (classes
// "Schüler" and "Herren", disciplines "Luftgewehr" and "Luftpistole"),
// with the data folder as working folder.
class Wettkampfumgebung : public Ergebnislistenumgebung
{
protected:
    void TearDown() override;

    Wettkampffenster& oeffnen(const Wettkampfart& art);
    // Fills the entry line and clicks eingeben(k).
    void eintragen(const QStringList& felder, int k = 0);
    QStringList zeilen() const;
    // The name dialog of the next save answers with this name; `danach`
    // runs once it has been answered.
    void namensdialog(const QString& name, std::function<void()> danach = {});
    QStringList dokumentzeilen(const QString& name) const; // a file in the data folder

    std::unique_ptr<Wettkampffenster> fenster;
};
