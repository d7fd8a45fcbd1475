#include "Finanzreitermessung.h"

#include "Engineabfrage.h"

#include "core/Finanzkonto.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "mainwindow/A_Startmodul.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"

#include <QApplication>
#include <QDate>
#include <QVector>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int buchungsanzahl = 200;

// The member of the main list's middle row, made current, with at least
// 200 fee bookings; 0 when the club cannot be prepared.
int mitgliedVorbereiten(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return 0;
    }
    Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    liste.aktuelleZeileSetzen(liste.zeilenanzahl() / 2);
    const int mitglied = liste.aktuellesMitglied();
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return 0;
    }
    const int vorhanden = db.wert(QStringLiteral("select count(*) from Finanzen where Kennung = ? and ART = 'B'"),
                                  {mitglied}).toInt();
    Transaktion transaktion(db);
    for (int i = vorhanden; i < buchungsanzahl; ++i)
        db.ausfuehren(QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) "
                                     "values (?, ?, ?, 'B', 'Beitrag', ?)"),
                      {QDate(2000, 1, 1).addDays(i * 30), QVariant::fromValue(Betrag::ausCent(6000 + i)),
                       QVariant::fromValue(Betrag::ausCent(i % 2 ? 6000 : 0)), mitglied});
    if (!transaktion.bestaetigen()) {
        state.SkipWithError("Buchungen nicht geschrieben");
        return 0;
    }
    return mitglied;
}

void oeffnenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!mitgliedVorbereiten(state, fenster))
        return;
    aufrufmodus = 501;
    hilfetext.clear();
    for (auto _ : state) {
        M_Mitgliedereingabe editor(fenster->mitgliederliste());
        editor.aktivieren();
        editor.show();
        QApplication::processEvents();
        state.PauseTiming();
        if (editor.finanzen->li1->zeilenanzahl() < buchungsanzahl)
            state.SkipWithError("Buchungen fehlen in der Liste");
        editor.hide();
        hilfetext.clear();
        state.ResumeTiming();
    }
}

void fuellenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!mitgliedVorbereiten(state, fenster))
        return;
    aufrufmodus = 501;
    hilfetext.clear();
    M_Mitgliedereingabe editor(fenster->mitgliederliste());
    editor.aktivieren();
    for (auto _ : state)
        editor.finanzen->finanzlistefuellen();
}

void engineMessen(benchmark::State& state, A_Startmodul* fenster)
{
    const int mitglied = mitgliedVorbereiten(state, fenster);
    if (!mitglied)
        return;
    Engineverbindung verbindung(datenbankpfad);
    const QString sql = QStringLiteral("select Datum, Zugang, Abgang, Bemerkung, ID from Finanzen "
                                       "where Kennung = %1 and ART = 'B' order by Datum, ID")
                            .arg(mitglied);
    for (auto _ : state)
        benchmark::DoNotOptimize(verbindung.abfrageLesen(sql));
}

// One booking for every member of the club, as the copy to all selected
// members makes it, taken back after each run so the club stays as it is.
void kopierenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    QVector<int> alle;
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
        alle.append(liste.mitgliedsnummer(zeile));
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const Finanzkonto::Buchung buchung{QDate(2025, 1, 1), Betrag::ausCent(6000), Betrag(), QStringLiteral("Beitrag")};
    for (auto _ : state) {
        db.beginnen();
        if (Finanzkonto::kopieren(db, alle, Finanzkonto::beitraege, buchung).value_or(0) != alle.size())
            state.SkipWithError("Kopie fehlgeschlagen");
        state.PauseTiming();
        db.zuruecknehmen();
        state.ResumeTiming();
    }
}

void registrieren(const std::string& name, int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                  void (*messung)(benchmark::State&, A_Startmodul*))
{
    const std::string vollername = name + "/" + std::to_string(n);
    benchmark::RegisterBenchmark(vollername.c_str(),
                                 [n, fensterFuer, messung](benchmark::State& s) { messung(s, fensterFuer(n)); })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void finanzreiterRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer)
{
    registrieren("finanzreiter_oeffnen", n, fensterFuer, oeffnenMessen);
    registrieren("finanzliste_fuellen", n, fensterFuer, fuellenMessen);
    registrieren("finanzliste_fuellen_engine", n, fensterFuer, engineMessen);
    registrieren("finanzbuchung_fuer_alle", n, fensterFuer, kopierenMessen);
}
