#include "Buchungslistenmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "finance/buchungslisten/Buchungslistenbericht.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"

#include <QDir>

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

void unsereMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const Buchungslistenoptionen o = alleBeitragsbuchungen();
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_BLBEIT.TXT");
    for (auto _ : state) {
        Berichtsdatei datei(pfad);
        QString fehler;
        if (!buchungslisteschreiben(datei, db, fenster->mitgliederliste(), o, beitragsatzzeilen(), fehler)
            || !datei.schliessen()) {
            state.SkipWithError("Liste nicht geschrieben");
            return;
        }
        state.counters["Zeichen"] = double(datei.inhalt().size());
    }
}

} // namespace

void buchungslistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "buchungslisten_beitraege", n, [n, fensterFuer](benchmark::State& s) { unsereMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            abfragenMessen(s, fensterFuer(n) ? datenbankpfad : QString(),
                           {QStringLiteral("select ID, Aktiv, Nachname, Vorname, Mitgliedsnr, Bank, BLZ, Kontonr, "
                                           "Beitragsatz, Kontoinhaber, Beitrag, Beitrag_offen, Pflichtstunden, "
                                           "Ersatzleistung, Stunden_offen, Kosten_offen from Mitglieder"),
                            QStringLiteral("select Kennung, Datum, Zugang, Abgang, Bemerkung from Finanzen "
                                           "where Art = 'B' order by Datum, Zugang, Abgang, ID")});
        });
}
