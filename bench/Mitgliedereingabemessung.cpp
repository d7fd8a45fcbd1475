#include "Mitgliedereingabemessung.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "mainwindow/A_Startmodul.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "platform/Dialoge.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The main list's middle row becomes current, as a user would pick one.
Mitgliederlistenzugriff* listeVorbereiten(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return nullptr;
    }
    Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    liste.aktuelleZeileSetzen(liste.zeilenanzahl() / 2);
    aufrufmodus = 3;
    hilfetext.clear();
    return &liste;
}

void oeffnenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    for (auto _ : state) {
        M_Mitgliedereingabe editor(*liste);
        editor.aktivieren();
        editor.show();
        QApplication::processEvents();
        state.PauseTiming();
        editor.hide();
        hilfetext.clear();
        state.ResumeTiming();
    }
}

void speichernMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    M_Mitgliedereingabe editor(*liste);
    editor.aktivieren();
    static int runde = 0; // a value the member never had, whichever run of the benchmark this is
    for (auto _ : state) {
        state.PauseTiming();
        editor.persoenlich->t[6]->setText(QString::number(QDateTime::currentMSecsSinceEpoch() % 10000000000LL + ++runde));
        state.ResumeTiming();
        if (!editor.persoenlich->okKlick()) {
            auto* d = dynamic_cast<GeskripteteDialoge*>(&dialoge());
            const QString text = d ? d->meldungstexte().join(u'|') : QString();
            state.SkipWithError(qPrintable(QStringLiteral("Speichern fehlgeschlagen: ") + text));
            return;
        }
    }
}

} // namespace

void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer)
{
    std::string oeffnen = "mitgliedereingabe_oeffnen/";
    std::string speichern = "mitgliedereingabe_speichern/";
    oeffnen += std::to_string(n);
    speichern += std::to_string(n);
    benchmark::RegisterBenchmark(oeffnen.c_str(),
                                 [n, fensterFuer](benchmark::State& s) { oeffnenMessen(s, fensterFuer(n)); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(speichern.c_str(),
                                 [n, fensterFuer](benchmark::State& s) { speichernMessen(s, fensterFuer(n)); })
        ->Unit(benchmark::kMillisecond);
}
