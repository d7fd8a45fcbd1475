/*
 * Measures the member take-over and the two competition rankings, each beside a plain engine query
 * on the same data. `teilnehmer` computes the participant rows without randomness, so a ranking
 * and its engine run with the same row count see identical input. The measuring functions build
 * that input before the timed loop and create fresh outputs in each pass. The two registering
 * functions only hand the work to Google Benchmark, which runs it later.
 */
#include "Wettkampfmessung.h"

#include "Beibedarf.h"
#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "competitions/Meisterschaftswertung.h"
#include "competitions/Mitgliederuebernahme.h"
#include "competitions/Turnierwertung.h"
#include "core/Berichtsdatei.h"
#include "platform/Datenbank.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The columns the take-over shows or chooses by, in its order.
const QString uebernahmeabfrage = QStringLiteral(
    "select Nachname, Vorname, Mitgliedsnr, Klasse, Selektiert from mitglieder order by Nachname, Vorname, ID");

// Rows of 20 disciplines and 30 classes, about four results a shooter.
QVector<QStringList> teilnehmer(int zeilen, bool turnier)
{
    QVector<QStringList> liste;
    for (int i = 0; i < zeilen; ++i) {
        // Four rows in a row belong to one shooter: rows 0 to 3 to shooter 0, rows 4 to 7 to
        // shooter 1. Discipline and group follow from the shooter, so all four fall into the same
        // ranking. The pairs repeat after 60 shooters: shooter 60 is back at discipline 0 and
        // group 0.
        const int schuetze = i / 4;
        const QString disziplin = QStringLiteral("Disziplin %1").arg(schuetze % 20);
        const QString gruppe = turnier ? QStringLiteral("Verein %1").arg(schuetze % 30)
                                       : QStringLiteral("Klasse %1").arg(schuetze % 30);
        // Spreads the rings over 50 to 99 without order. As 37 and 50 share no factor, 50
        // consecutive rows give each value once; row 3 gives 50 + 111 % 50 = 61.
        const int ringe = 50 + (i * 37) % 50;
        // Row 3 reads "61.3" for a tournament and "0061/003" for a championship. The fixed widths
        // let the engine's descending text order agree with the order of the numbers.
        const QString ringtext = turnier ? QStringLiteral("%1.%2").arg(ringe).arg(i % 10)
                                         : QStringLiteral("%1/%2").arg(ringe, 4, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0'));
        // The order of the cells is fixed: the engine query sorts by them as s1 to s7, with the
        // ring text in s4, the group in s6 and the discipline in s7.
        QStringList z{QStringLiteral("Name%1").arg(schuetze), QStringLiteral("Vor%1").arg(schuetze % 7),
                      QString::number(schuetze), ringtext, QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 10),
                      gruppe, disziplin};
        if (turnier)
            z << QStringLiteral("5,00");
        liste << z;
    }
    return liste;
}

QStringList eintraege(const QString& muster, int anzahl)
{
    // An empty entry comes first, so a list for 20 disciplines has 21 entries and "Disziplin 0"
    // stands at index 1.
    QStringList liste{QString()};
    for (int i = 0; i < anzahl; ++i)
        liste << muster.arg(i);
    return liste;
}

void turnierwertungMessen(benchmark::State& state)
{
    // The benchmark's arguments are the number of rows, the mode and the once-only switch, in the
    // order in which `wettkampfwertungRegistrieren` passes them.
    const QVector<QStringList> zeilen = teilnehmer(int(state.range(0)), true);
    const QStringList disziplinen = eintraege(QStringLiteral("Disziplin %1"), 20);
    Turnieroptionen o;
    o.modus = int(state.range(1));
    // Counts for the modes that need one: 3 results, shooters or Teiler,
    // 100 as the highest possible ring total.
    for (QString& zahl : o.te)
        zahl = QStringLiteral("3");
    // Must follow the loop, which would otherwise set this entry back to 3.
    o.te[3] = QStringLiteral("100");
    o.nurEinmal = state.range(2) != 0; // mode 3: "Jeder Schütze nur 1 Mal"
    for (auto _ : state) {
        // Report and certificate list are new in each pass, so no pass adds to the output of the
        // one before; creating them is part of the measured time.
        Berichtsdatei bericht(QStringLiteral("unbenutzt"));
        QStringList urkunde;
        turnierwertung::werten(zeilen, disziplinen, o, bericht, urkunde);
        benchmark::DoNotOptimize(urkunde);
    }
    // Gives the library the row count against which it fits the growth.
    state.SetComplexityN(state.range(0));
}

void meisterschaftswertungMessen(benchmark::State& state)
{
    const QVector<QStringList> zeilen = teilnehmer(int(state.range(0)), false);
    const QStringList disziplinen = eintraege(QStringLiteral("Disziplin %1"), 20);
    const QStringList klassen = eintraege(QStringLiteral("Klasse %1"), 30);
    Meisterschaftsoptionen o;
    o.art = int(state.range(1));
    for (auto _ : state) {
        Berichtsdatei bericht(QStringLiteral("unbenutzt"));
        QStringList urkunde;
        meisterschaftswertung::werten(zeilen, klassen, disziplinen, o, bericht, urkunde);
        benchmark::DoNotOptimize(urkunde);
    }
    state.SetComplexityN(state.range(0));
}

// The same results as the engine's rows, read once grouped by discipline
// and class or club, the best first: the order the scoring ranks them in.
void wertungEngineMessen(benchmark::State& state, bool turnier)
{
    const QVector<QStringList> zeilen = teilnehmer(int(state.range(0)), turnier);
    // The table is filled once, outside the timing; the loop measures only the sorted reading.
    Zeilentabelle tabelle(zeilen);
    const QString sql = QStringLiteral("select * from zeilen order by s7 collate DEUTSCH, s6 collate DEUTSCH, s4 desc, "
                                       "s5, s1 collate DEUTSCH, s2 collate DEUTSCH");
    // A count that differs from the input marks the run as failed, so a time for an incomplete
    // read is not reported as a result.
    for (auto _ : state)
        if (tabelle.lesen(sql) != zeilen.size())
            state.SkipWithError("Zeilen nicht gelesen");
    state.SetComplexityN(state.range(0));
}

} // namespace

// Both measurements hold the same `kopie`, so they read the same file, and the shared club keeps
// its own selection.
void wettkampfRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren)
{
    // A copy of the club where every member is selected.
    const auto kopie = beiBedarf<QString>(
        [datenbank] { return bleibendeKopie(datenbank, "update Mitglieder set Selektiert = 'X'"); });
    paarRegistrieren(
        "wettkampf_mitgliederuebernahme", n,
        [kopie](benchmark::State& state) {
            Datenbank db;
            // Opened before the loop, so that the time covers the take-over and not the
            // connection.
            if (!db.oeffnen(kopie->wert())) {
                state.SkipWithError("Datenbank fehlt");
                return;
            }
            for (auto _ : state) {
                Uebernahmeergebnis ergebnis;
                mitgliederuebernahme::lesen(db, false, false, true, ergebnis);
                benchmark::DoNotOptimize(ergebnis);
            }
        },
        [kopie](benchmark::State& state) {
            Engineverbindung engine(kopie->wert());
            for (auto _ : state)
                benchmark::DoNotOptimize(engine.abfrageLesen(uebernahmeabfrage));
        });
}

void wettkampfwertungRegistrieren()
{
    const std::vector<int64_t> zeilen{1000, 2000, 5000, 10000};
    // Registers the engine's run and the ranking with the same arguments. The engine's query does
    // not depend on the mode; the arguments only keep the two runs' names alike. `zeilen` is
    // captured by reference, which is enough because this lambda is called only within this
    // function, while the registered functions run later and capture nothing.
    const auto turnier = [&](const std::string& name, int modus, int einmal) {
        benchmark::RegisterBenchmark((name + "_engine").c_str(),
                                     [](benchmark::State& s) { wertungEngineMessen(s, true); })
            ->ArgsProduct({zeilen, {modus}, {einmal}})
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
        benchmark::RegisterBenchmark(name.c_str(), turnierwertungMessen)
            ->ArgsProduct({zeilen, {modus}, {einmal}})
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
    };
    for (int modus = 0; modus < 12; ++modus)
        turnier("turnierwertung_modus_" + std::to_string(modus), modus, 0);
    // Mode 3 counting each shooter once looks up every entry among those
    // already counted.
    turnier("turnierwertung_modus_3_einmal", 3, 1);
    // Each kind gets its own pair of names, with its number both in the name and as the second
    // argument, from which `meisterschaftswertungMessen` reads it.
    for (int art = 0; art < 5; ++art) {
        const std::string name = "meisterschaftswertung_art_" + std::to_string(art);
        benchmark::RegisterBenchmark((name + "_engine").c_str(),
                                     [](benchmark::State& s) { wertungEngineMessen(s, false); })
            ->ArgsProduct({zeilen, {art}})
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
        benchmark::RegisterBenchmark(name.c_str(), meisterschaftswertungMessen)
            ->ArgsProduct({zeilen, {art}})
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
    }
}
