#pragma once

#include "platform/Naht.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

// How a print run of the report viewer shows how far it has come and lets
// the user stop it. At run time a progress box over the viewer with
// "Abbrechen", shown only when the run takes longer than a moment; a test
// installs `AufgezeichneterDruckfortschritt`, which records the steps and
// stops where it is told, so no test waits on a box or on time.
class Druckfortschritt
{
public:
    virtual ~Druckfortschritt() = default;
    // A run begins over `eltern`.
    virtual void beginnen(QWidget* eltern) = 0;
    // `erledigt` of `gesamt` lines are printed; false when the user asked
    // to stop.
    virtual bool weiter(qsizetype erledigt, qsizetype gesamt) = 0;
    // The run is over, printed, stopped or failed.
    virtual void beenden() = 0;
};

// The display in force; the progress box unless a test installed another
// through a `Nahtersatz`.
Naht<Druckfortschritt>& druckfortschrittnaht();
inline Druckfortschritt& druckfortschritt() { return druckfortschrittnaht().aktuell(); }

// A run of the display in force from its beginning to its end, whichever
// way the scope is left.
class Druckfortschrittslauf
{
public:
    explicit Druckfortschrittslauf(QWidget* eltern) { druckfortschritt().beginnen(eltern); }
    ~Druckfortschrittslauf() { druckfortschritt().beenden(); }
    Druckfortschrittslauf(const Druckfortschrittslauf&) = delete;
    Druckfortschrittslauf& operator=(const Druckfortschrittslauf&) = delete;

    bool weiter(qsizetype erledigt, qsizetype gesamt) { return druckfortschritt().weiter(erledigt, gesamt); }
};

// For tests: every step heard, and the user's stop at the first step that
// reaches `anhaltenAb` lines (never when negative). In force while it lives.
class AufgezeichneterDruckfortschritt : public Druckfortschritt
{
public:
    qsizetype anhaltenAb = -1;

    struct Schritt
    {
        qsizetype erledigt = 0;
        qsizetype gesamt = 0;
    };
    std::vector<Schritt> schritte;
    int begonnen = 0;
    int beendet = 0;

    void beginnen(QWidget*) override { ++begonnen; }
    bool weiter(qsizetype erledigt, qsizetype gesamt) override
    {
        schritte.push_back({erledigt, gesamt});
        return anhaltenAb < 0 || erledigt < anhaltenAb;
    }
    void beenden() override { ++beendet; }

private:
    Nahtersatz<Druckfortschritt> m_einsatz{druckfortschrittnaht(), *this};
};
