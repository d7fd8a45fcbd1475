#include "Kostenabrechnungsmessung.h"

#include "Engineabfrage.h"

#include "core/Datenordner.h"
#include "finance/sepa/kosten/Kostenabrechnung.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"

#include <benchmark/benchmark.h>

namespace {

Kostenoptionen alleInhalte()
{
    Kostenoptionen o;
    o.inhalt.fill(true);
    o.kopftext = QStringLiteral("Schützenverein\nKasse");
    o.brieftext = QStringLiteral("Bitte überweisen Sie den offenen Betrag.");
    o.von = QStringLiteral("01.01.2000");
    o.bis = QStringLiteral("31.12.2030");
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
    const Kostenoptionen o = alleInhalte();
    int gestellt = 0;
    for (auto _ : state) {
        const Kostenausgabe a = kostenabrechnungerstellen(db, fenster->mitgliederliste(), o, Kostenmodus::Text);
        gestellt = a.gestellt;
        benchmark::DoNotOptimize(a.bericht.size());
    }
    state.counters["Abrechnungen"] = gestellt;
}

} // namespace

void kostenabrechnungRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "kostenabrechnung", n, [n, fensterFuer](benchmark::State& s) { unsereMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            abfragenMessen(s, fensterFuer(n) ? datenbankpfad : QString(),
                           {QStringLiteral("select ID, Aktiv, Mail, Anrede, Vorname, Nachname, Strasse, PLZ, Ort, "
                                           "Beitrag_offen, Stunden_offen, Ersatzleistung, Kosten_offen from Mitglieder"),
                            QStringLiteral("select Kennung, Datum, Zugang, Abgang, Bemerkung from Finanzen where Art = "
                                           "'B' and Datum >= #01/01/2000# and Datum <= #12/31/2030# order by Datum")});
        });
}
