#include "Mitgliedereingabemessung.h"

#include "core/Datenordner.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "mainwindow/A_Startmodul.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "platform/Dialoge.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

// The CPU time of every thread of the process, in milliseconds: what the
// editor costs the machine, whatever thread Qt does it on.
double prozesszeit()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The CPU time of the calling (main) thread alone: Qt hands large fills of
// a window to its pool of threads, whose waking and waiting the process
// time holds as well.
double hauptthreadzeit()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The CPU milliseconds per iteration of the last run of each case, by
// case and size.
std::map<std::string, std::map<int, double>>& cpuzeiten()
{
    static std::map<std::string, std::map<int, double>> zeiten;
    return zeiten;
}

// Sums the CPU time of the timed parts of one run, of the process and of
// the main thread.
class Cpuuhr
{
public:
    void start()
    {
        m_beginn = prozesszeit();
        m_beginnHaupt = hauptthreadzeit();
    }
    void stopp()
    {
        m_summe += prozesszeit() - m_beginn;
        m_summeHaupt += hauptthreadzeit() - m_beginnHaupt;
    }
    void merken(const benchmark::State& state, const std::string& fall, int n) const
    {
        if (state.iterations() > 0 && !state.error_occurred()) {
            cpuzeiten()[fall][n] = m_summe / double(state.iterations());
            cpuzeiten()[fall + "_hauptthread"][n] = m_summeHaupt / double(state.iterations());
        }
    }

private:
    double m_beginn = 0;
    double m_summe = 0;
    double m_beginnHaupt = 0;
    double m_summeHaupt = 0;
};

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

void oeffnenMessen(benchmark::State& state, A_Startmodul* fenster, int n)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    Cpuuhr uhr;
    for (auto _ : state) {
        uhr.start();
        {
            M_Mitgliedereingabe editor(*liste);
            editor.aktivieren();
            editor.show();
            QApplication::processEvents();
            uhr.stopp();
            state.PauseTiming();
            editor.hide();
            hilfetext.clear();
            state.ResumeTiming();
            uhr.start();
        } // closing it is part of the cost
        uhr.stopp();
    }
    uhr.merken(state, "mitgliedereingabe_oeffnen", n);
}

// The editor writes into its own copy of the club; the main list, which
// re-reads the stored member's row, stays on the club as it is.
void speichernMessen(benchmark::State& state, A_Startmodul* fenster, int n)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    const QTemporaryDir ordner;
    const QString kopie = ordner.filePath(QStringLiteral("zeb7.mdb"));
    if (!ordner.isValid() || !QFile::copy(datenbankpfad, kopie)) {
        state.SkipWithError("Arbeitskopie nicht angelegt");
        return;
    }
    const QScopedValueRollback<QString> pfad(datenbankpfad, kopie);
    M_Mitgliedereingabe editor(*liste);
    editor.aktivieren();
    int runde = 0; // a value the member never had in this copy
    Cpuuhr uhr;
    for (auto _ : state) {
        state.PauseTiming();
        editor.persoenlich->t[6]->setText(QStringLiteral("0999 %1").arg(++runde));
        state.ResumeTiming();
        uhr.start();
        const bool gespeichert = editor.persoenlich->okKlick();
        uhr.stopp();
        if (!gespeichert) {
            auto* d = dynamic_cast<GeskripteteDialoge*>(&dialoge());
            const QString text = d ? d->meldungstexte().join(u'|') : QString();
            state.SkipWithError(qPrintable(QStringLiteral("Speichern fehlgeschlagen: ") + text));
            return;
        }
    }
    uhr.merken(state, "mitgliedereingabe_speichern", n);
}

} // namespace

void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer)
{
    std::string oeffnen = "mitgliedereingabe_oeffnen/";
    std::string speichern = "mitgliedereingabe_speichern/";
    oeffnen += std::to_string(n);
    speichern += std::to_string(n);
    benchmark::RegisterBenchmark(oeffnen.c_str(),
                                 [n, fensterFuer](benchmark::State& s) { oeffnenMessen(s, fensterFuer(n), n); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(speichern.c_str(),
                                 [n, fensterFuer](benchmark::State& s) { speichernMessen(s, fensterFuer(n), n); })
        ->Unit(benchmark::kMillisecond);
}

void mitgliedereingabeDrucken()
{
    // The main thread's CPU time: a step of its own in the table, without
    // an engine beside it.
    for (const auto& [fall, groessen] : cpuzeiten())
        for (const auto& [n, ms] : groessen)
            std::printf("messwert\t%s_cpu\t%d\t%.4f\t\t\n", fall.c_str(), n, ms);
}
