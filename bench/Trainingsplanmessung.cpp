#include "Trainingsplanmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmvariablen.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "training/plan/Trainingsplan.h"
#include "training/plan/Trainingsuebersicht.h"

#include <benchmark/benchmark.h>

namespace {

Trainingsuebersicht::Auftrag wochenplanauftrag(Datenbank& db)
{
    Trainingsuebersicht::Auftrag auftrag;
    auftrag.planzeilen = Trainingsplan::wochenplan(QStringLiteral("01.01.2024"), QStringLiteral("2"));
    auftrag.pflichttext = QString::number(Trainingsplan::pflichtsumme(auftrag.planzeilen));
    auftrag.arten = Ergebnisarten::lesen(db);
    return auftrag;
}

void uebersichtMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    fenster->ansichtWaehlen(0);
    const Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    const Trainingsuebersicht::Auftrag auftrag = wochenplanauftrag(db);
    for (auto _ : state) {
        Berichtsdatei datei(datenordner + QStringLiteral("TRPLAN.TXT"));
        if (!Trainingsuebersicht::schreiben(db, liste, auftrag, datei, {}, nullptr) || !datei.schliessen())
            state.SkipWithError("Bericht fehlgeschlagen");
    }
}

void engineMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) { // its start names the club's database
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    Engineverbindung roh(datenbankpfad);
    if (!roh.offen()) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(roh.abfrageLesen(QStringLiteral("select * from ergebnisse where art = 'Training'")));
}

} // namespace

void trainingsplanRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                               const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "trainingsuebersicht", n, [n, fensterFuer](benchmark::State& s) { uebersichtMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineMessen(s, fensterFuer(n)); });
}
