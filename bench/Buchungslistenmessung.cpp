/*
 * Times writing the fee booking list to a file in the temp folder and, as its yardstick, the plain
 * engine doing the matching reads and the same file output. Both sides start from one helper that
 * builds the list from the window's member list and an open database. The program's side calls it
 * in every timed run; the engine's side calls it once beforehand, only to obtain the bytes it then
 * writes again and again.
 */
#include "Buchungslistenmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "finance/buchungslisten/Buchungslistenbericht.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

Buchungslistenoptionen alleBeitragsbuchungen()
{
    Buchungslistenoptionen o;
    o.mitglieder.status.fill(true);
    o.art = Buchungslistenart::Beitraege;
    o.spalten.fill(true);
    return o;
}

// The list as the window writes it: to its file as it is made.
bool schreiben(A_Startmodul& fenster, Datenbank& db, const QString& pfad)
{
    Berichtsdatei datei(pfad);
    datei.nachUndNach();
    QString fehler;
    // The file is closed only if the list was made, and a failed close counts as a failed run too.
    return buchungslisteschreiben(datei, db, fenster.mitgliederliste(), alleBeitragsbuchungen(), beitragsatzzeilen(),
                                  fehler)
           && datei.schliessen();
}

void unsereMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_BLBEIT.TXT");
    for (auto _ : state) {
        if (!schreiben(*fenster, db, pfad)) {
            state.SkipWithError("Liste nicht geschrieben");
            // SkipWithError does not leave the loop by itself, hence the return.
            return;
        }
    }
    state.counters["Bytes"] = double(QFileInfo(pfad).size());
}

// The engine reads the same rows, the members' and the fee bookings' in
// the table's order, and writes the same bytes the list has.
void engineMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_BLBEIT_engine.TXT");
    QFile datei(pfad);
    // The order matters: the list must be written before it can be opened for reading, and the
    // first failure stops the chain.
    if (!fenster || !db.oeffnen(datenbankpfad) || !schreiben(*fenster, db, pfad) || !datei.open(QIODevice::ReadOnly)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QByteArray bytes = datei.readAll();
    // Closed before the loop, which replaces the file at this same path.
    datei.close();
    Engineverbindung verbindung(datenbankpfad);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            verbindung.abfrageLesen(QStringLiteral("select ID, Aktiv, Nachname, Vorname, Mitgliedsnr from Mitglieder")));
        benchmark::DoNotOptimize(verbindung.abfrageLesen(
            QStringLiteral("select Kennung, Datum, Zugang, Abgang, Bemerkung, ID from Finanzen where Art = 'B'")));
        if (!berichtsbytesErsetzen(bytes, pfad)) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
}

} // namespace

void buchungslistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren)
{
    // The lambdas hold copies of n and fensterFuer because they run after this function has
    // returned; the window is asked for only then.
    paarRegistrieren(
        "buchungslisten_beitraege", n, [n, fensterFuer](benchmark::State& s) { unsereMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineMessen(s, fensterFuer(n)); });
}
