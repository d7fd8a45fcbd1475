// The benchmarks of the program's steps, each beside the time the plain
// sqlite3 engine needs for the same reads and writes. The detailed runs go
// to stderr; stdout gets one "messwert" line per step and size (our time,
// the engine's, our peak memory), which scripts/bench turns into its table
// beside the whole start timed as a process (zeb_start).
//
//   zeb_bench [--groessen=1000,10000] [Google Benchmark options]

#include "Auswahlmessung.h"
#include "Austauschmessung.h"
#include "Buchungslistenmessung.h"
#include "Listenmessung.h"
#include "Massenschrittmessung.h"
#include "Engineabfrage.h"
#include "Ergebnislistenmessung.h"
#include "Finanzreitermessung.h"
#include "Jahresabschlussmessung.h"
#include "Bueromessung.h"
#include "Kontobuchmessung.h"
#include "Kostenabrechnungsmessung.h"
#include "Mitgliedereingabemessung.h"
#include "Mitgliederschrittmessung.h"
#include "Sepamessung.h"
#include "Sicherungsmessung.h"
#include "Stockmessung.h"
#include "Trainingsplanmessung.h"
#include "Vereinsgenerator.h"
#include "Wettkampfmessung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmstart.h"
#include "core/Laufzustand.h"
#include "core/Programmvariablen.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Mitgliederliste.h"
#include "output/textausgabe/Listenlayout.h"
#include "platform/Betriebssystem.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString berichtsabfrage = QStringLiteral(
    "select Nachname, Vorname, Mitgliedsnr, Ort, Geburtsdatum, Beitrag_offen from Mitglieder order by Nachname, Vorname");

// Beside the program, or where ZEB_BENCH_VEREINE says: runs side by side
// (scripts/bench --zaehlen) each open a copy of their own, as two programs
// on one club's files would stop each other.
QString vereinsordner(int n)
{
    const QString vereine = qEnvironmentVariable("ZEB_BENCH_VEREINE",
                                                 QCoreApplication::applicationDirPath() + QStringLiteral("/vereine"));
    return vereine + QStringLiteral("/%1").arg(n);
}

// Generated once per size and kept beside the benchmark program.
bool vereinBereitstellen(int n)
{
    const QString marke = vereinsordner(n) + QStringLiteral("/fertig_v4");
    if (QFile::exists(marke))
        return true;
    std::fprintf(stderr, "Erzeuge Verein mit %d Mitgliedern ...\n", n);
    const QString fehler = Vereinsgenerator::erzeugen(vereinsordner(n), n);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return false;
    }
    QFile datei(marke);
    return datei.open(QIODevice::WriteOnly);
}

// Each step runs in a process of its own, often a minute or more after the
// club's files were last read; some systems drop file pages left idle that
// long, and the step and its yardstick would then pay for reading the disk,
// whichever comes first. A club in use is in memory: read its files once
// before measuring, so that both find it there.
void vereinVorlesen(int n)
{
    QDirIterator dateien(vereinsordner(n), QDir::Files, QDirIterator::Subdirectories);
    std::vector<char> puffer(1 << 20);
    while (dateien.hasNext()) {
        QFile datei(dateien.next());
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        while (datei.read(puffer.data(), qint64(puffer.size())) > 0) {
        }
    }
}

QString datenbankIn(int n)
{
    return Vereinsgenerator::datenordnerIn(vereinsordner(n)) + QStringLiteral("zeb7.mdb");
}

// A main window loaded on the club of size n, as after the start-up.
std::unique_ptr<A_Startmodul> fensterLaden(int n)
{
    qputenv("HOME", vereinsordner(n).toLocal8Bit());
    programmvariablenzuruecksetzen();
    tabellenfallbackeinrichten();
    auto fenster = std::make_unique<A_Startmodul>();
    if (!fenster->laden())
        return nullptr;
    return fenster;
}

// One window at a time, reused by every benchmark of its size, activated
// once as at the start of a run; it must go before the application object.
std::unique_ptr<A_Startmodul> offenesFenster;
int offeneGroesse = 0;

A_Startmodul* fensterFuer(int n)
{
    if (offeneGroesse != n || !offenesFenster) {
        offenesFenster.reset();
        offenesFenster = fensterLaden(n);
        offeneGroesse = n;
        if (offenesFenster)
            offenesFenster->aktivieren();
    }
    return offenesFenster.get();
}

// The open window of size n; a skipped benchmark when it cannot start.
A_Startmodul* fensterOderFehler(benchmark::State& state, int n)
{
    A_Startmodul* fenster = fensterFuer(n);
    if (!fenster)
        state.SkipWithError("Start fehlgeschlagen");
    return fenster;
}

void engineMessen(benchmark::State& state, int n, const QString& sql)
{
    Engineverbindung verbindung(datenbankIn(n));
    for (auto _ : state)
        benchmark::DoNotOptimize(verbindung.abfrageLesen(sql));
}

void ansichtMessen(benchmark::State& state, int n, int ansicht)
{
    A_Startmodul* fenster = fensterOderFehler(state, n);
    if (!fenster)
        return;
    for (auto _ : state)
        fenster->ansichtWaehlen(ansicht);
}

// The re-read of an activation: the list filled in surname and first-name
// order.
void fuellenUndSortierenMessen(benchmark::State& state, int n)
{
    A_Startmodul* fenster = fensterOderFehler(state, n);
    if (!fenster)
        return;
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    for (auto _ : state) {
        listenaktualisierung = 1;
        fenster->aktivieren();
    }
}

// A member stored by a module: its row read again and put in its place.
void mitgliedNeuLesenMessen(benchmark::State& state, int n)
{
    A_Startmodul* fenster = fensterOderFehler(state, n);
    if (!fenster)
        return;
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    const int mitglied = liste.mitgliedsnummer(liste.zeilenanzahl() / 2);
    for (auto _ : state)
        liste.mitgliedNeuLesen(mitglied);
}

// The same member's row as the plain engine reads it.
QString mitgliedsabfrage(int n)
{
    Datenbank db;
    if (!db.oeffnen(datenbankIn(n)))
        return {};
    const int mitglied = db.wert(QStringLiteral("select ID from Mitglieder order by ID limit 1 offset %1").arg(n / 2)).toInt();
    return Mitgliederliste::abfrage(Mitgliederliste::alleMitglieder, mitglied);
}

// A report as a list module and the viewer make it: the query's rows
// written as report lines, then laid out in columns.
QStringList berichtErstellen(Datenbank& db)
{
    QStringList zeilen{QStringLiteral("Mitgliederliste"), QString(), QStringLiteral("#t#"),
                       QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<Ort|<Geburtsdatum|>Beitrag offen|")};
    for (const Listenzeile& zeile : Mitgliederliste::zeilenLesen(db, berichtsabfrage).value_or(QVector<Listenzeile>()))
        zeilen << zeile.zellen().join(QLatin1Char('|')) + QLatin1Char('|');
    zeilen << QStringLiteral("#e#");
    return Listenlayout::auslegen(zeilen, QStringLiteral(" | "));
}

void berichtMessen(benchmark::State& state, int n)
{
    Datenbank db;
    if (!db.oeffnen(datenbankIn(n))) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(berichtErstellen(db));
}

struct Paar
{
    std::string fall;
    int n;
    std::string unser;
    std::string engine;
};

std::vector<Paar> paare;

template <typename Messung, typename EngineMessung>
void registrieren(const std::string& fall, int n, Messung messung, EngineMessung engine)
{
    const std::string unser = fall + "/" + std::to_string(n);
    const std::string maschine = unser + "/engine";
    benchmark::RegisterBenchmark(maschine.c_str(), engine)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(unser.c_str(), messung)->Unit(benchmark::kMillisecond);
    paare.push_back({fall, n, unser, maschine});
}

void registrieren(int n)
{
    const QString liste = Mitgliederliste::abfrage(Mitgliederliste::alleMitglieder);
    registrieren("liste_fuellen_und_sortieren", n, [n](benchmark::State& s) { fuellenUndSortierenMessen(s, n); },
                 [n, liste](benchmark::State& s) { engineMessen(s, n, liste); });
    for (int ansicht = 0; ansicht < Mitgliederliste::ansichtenanzahl; ++ansicht) {
        const QString sql = Mitgliederliste::abfrage(ansicht);
        registrieren("datenzeblesen_ansicht_" + std::to_string(ansicht), n,
                     [n, ansicht](benchmark::State& s) { ansichtMessen(s, n, ansicht); },
                     [n, sql](benchmark::State& s) { engineMessen(s, n, sql); });
    }
    const QString einMitglied = mitgliedsabfrage(n);
    registrieren("mitglied_neu_lesen", n, [n](benchmark::State& s) { mitgliedNeuLesenMessen(s, n); },
                 [n, einMitglied](benchmark::State& s) { engineMessen(s, n, einMitglied); });
    registrieren("bericht_auslegen", n, [n](benchmark::State& s) { berichtMessen(s, n); },
                 [n](benchmark::State& s) { engineMessen(s, n, berichtsabfrage); });
    mitgliedereingabeRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    auswahlRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    finanzreiterRegistrieren(n, fensterFuer);
    trainingsplanRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    kostenabrechnungRegistrieren(n, datenbankIn(n), fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    kontobuchRegistrieren(n, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    buchungslistenRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    ergebnislistenRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    sepaRegistrieren(n, fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    listenRegistrieren(n, datenbankIn(n), fensterFuer, [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    wettkampfRegistrieren(n, datenbankIn(n), [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    bueroRegistrieren(n, datenbankIn(n), [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    sicherungRegistrieren(n, Vereinsgenerator::datenordnerIn(vereinsordner(n)),
                          [](const std::string& fall, int groesse, Messung unser, Messung engine) {
                              registrieren(fall, groesse, std::move(unser), std::move(engine));
                          });
    austauschRegistrieren(n, datenbankIn(n), [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    mitgliederschritteRegistrieren(n, datenbankIn(n), fensterFuer,
                                   [](const std::string& fall, int groesse, Messung unser, Messung engine) {
                                       registrieren(fall, groesse, std::move(unser), std::move(engine));
                                   });
    massenschritteRegistrieren(n, datenbankIn(n), [](const std::string& fall, int groesse, Messung unser, Messung engine) {
        registrieren(fall, groesse, std::move(unser), std::move(engine));
    });
    jahresabschlussRegistrieren(n, datenbankIn(n), fensterFuer,
                                [](const std::string& fall, int groesse, Messung unser, Messung engine) {
                                    registrieren(fall, groesse, std::move(unser), std::move(engine));
                                });
}

// The peak memory of the process while a benchmark runs: the kernel's
// high-water mark of the resident set, set back to the current size when
// the benchmark starts. What earlier steps freed goes back to the system
// first, or their peaks would stay counted to every later step.
class Spitzenspeicher : public benchmark::MemoryManager
{
public:
    void Start() override
    {
        malloc_trim(0);
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
    }
    void Stop(Result& ergebnis) override { ergebnis.max_bytes_used = hochwasserKb() * 1024; }
    void Stop(Result* ergebnis) override { Stop(*ergebnis); }

private:
    static std::int64_t hochwasserKb()
    {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f)
            return 0;
        char zeile[256];
        std::int64_t kb = 0;
        while (std::fgets(zeile, sizeof zeile, f))
            if (std::sscanf(zeile, "VmHWM: %ld kB", &kb) == 1)
                break;
        std::fclose(f);
        return kb;
    }
};

// Keeps every run's time and peak memory and, at the end, prints one line
// per benchmark and size for scripts/bench's table: "messwert", the step,
// the size, our processor time, the engine's for the same work (empty when
// the step has no yardstick), our peak memory in kB, TAB-separated.
class Verhaeltnisbericht : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& laeufe) override
    {
        for (const Run& lauf : laeufe) {
            if (lauf.error_occurred || lauf.run_type != Run::RT_Iteration)
                continue;
            const std::string name = lauf.benchmark_name();
            // Processor time: on a machine shared with other work the wall
            // clock measures the others too. Of repetitions (run in turns
            // with the yardstick's) the least disturbed counts.
            const double zeit = lauf.GetAdjustedCPUTime();
            if (const auto [stelle, neu] = m_zeiten.emplace(name, zeit); neu)
                m_reihenfolge.push_back(name);
            else
                stelle->second = std::min(stelle->second, zeit);
            // The peak of the last repetition: the library keeps the earlier
            // repetitions' memory results in a vector that has grown since,
            // so only the last one is still where the run points.
            if (lauf.memory_result && lauf.repetition_index + 1 == lauf.repetitions)
                m_spitzen[name] = lauf.memory_result->max_bytes_used / 1024;
        }
        ConsoleReporter::ReportRuns(laeufe);
    }

    void messwerteDrucken() const
    {
        std::map<std::string, const Paar*> gepaart;
        for (const Paar& paar : paare) {
            gepaart[paar.unser] = &paar;
            gepaart[paar.engine] = nullptr; // printed with its pair
        }
        for (const std::string& name : m_reihenfolge) {
            const auto paar = gepaart.find(name);
            if (paar != gepaart.end() && !paar->second)
                continue;
            std::string fall = name;
            int n = 0;
            if (paar != gepaart.end()) {
                fall = paar->second->fall;
                n = paar->second->n;
            } else if (const auto schnitt = name.find('/'); schnitt != std::string::npos
                       && name.find_first_not_of("0123456789/", schnitt + 1) == std::string::npos
                       && schnitt + 1 < name.size() && name[schnitt + 1] != '/') {
                // "step/size" or "step/size/further arguments": the step's
                // name already tells the further arguments apart.
                fall = name.substr(0, schnitt);
                n = std::stoi(name.substr(schnitt + 1));
            }
            const auto engine = paar != gepaart.end() ? m_zeiten.find(paar->second->engine) : m_zeiten.end();
            const auto spitze = m_spitzen.find(name);
            std::printf("messwert\t%s\t%d\t%.4f\t%s\t%s\n", fall.c_str(), n, m_zeiten.at(name),
                        engine != m_zeiten.end() ? std::to_string(engine->second).c_str() : "",
                        spitze != m_spitzen.end() ? std::to_string(spitze->second).c_str() : "");
        }
    }

private:
    std::vector<std::string> m_reihenfolge;
    std::map<std::string, double> m_zeiten;
    std::map<std::string, std::int64_t> m_spitzen;
};

std::vector<int> groessenLesen(int& argc, char** argv)
{
    std::vector<int> groessen{1000, 10000, 50000};
    const std::string schalter = "--groessen=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(schalter, 0) != 0)
            continue;
        groessen.clear();
        for (const QString& teil : QString::fromStdString(argument.substr(schalter.size())).split(QLatin1Char(',')))
            groessen.push_back(teil.toInt());
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return groessen;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    programmumgebungvorbereiten();
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    GeskripteteDialoge dialoge;          // no dialog may stop a measurement
    AufzeichnendesBetriebssystem system; // a printer, no real desktop
    const std::vector<int> groessen = groessenLesen(argc, argv);
    for (const int n : groessen) {
        if (!vereinBereitstellen(n))
            return 1;
        vereinVorlesen(n);
        registrieren(n);
    }
    wettkampfwertungRegistrieren();
    sepadateiRegistrieren();
    stockRegistrieren();
    benchmark::Initialize(&argc, argv);
    // The detailed table goes to stderr, the ratio lines alone to stdout.
    Spitzenspeicher spitzenspeicher;
    // Counted under callgrind (ZEB_BENCH_ZAEHLEN), the peak is not wanted,
    // and its extra run of each step would count with the timed ones.
    if (qEnvironmentVariableIsEmpty("ZEB_BENCH_ZAEHLEN"))
        benchmark::RegisterMemoryManager(&spitzenspeicher);
    Verhaeltnisbericht bericht;
    bericht.SetOutputStream(&std::cerr);
    bericht.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&bericht);
    offenesFenster.reset();
    bericht.messwerteDrucken();
    mitgliedereingabeDrucken();
    benchmark::RegisterMemoryManager(nullptr);
    benchmark::Shutdown();
    return 0;
}
