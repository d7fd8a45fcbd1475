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

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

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

QString finanzlistenabfrage(int mitglied)
{
    return QStringLiteral("select Datum, Zugang, Abgang, Bemerkung, ID from Finanzen "
                          "where Kennung = %1 and ART = 'B' order by Datum, ID")
        .arg(mitglied);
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
    const QString sql = finanzlistenabfrage(mitglied);
    for (auto _ : state)
        benchmark::DoNotOptimize(verbindung.abfrageLesen(sql));
}

// The members of the main list in its order (by name).
QVector<int> listenmitglieder(const Mitgliederlistenzugriff& liste)
{
    QVector<int> alle;
    alle.reserve(liste.zeilenanzahl());
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
        alle.append(liste.mitgliedsnummer(zeile));
    return alle;
}

// One booking for every member of the club, as the copy to all selected
// members makes it, taken back after each run so the club stays as it is.
void kopierenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QVector<int> alle = listenmitglieder(fenster->mitgliederliste());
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

// The same reads and writes on the plain engine, in one transaction taken
// back after each run: every member's key, one booking inserted for each,
// the fee bookings summed by member and every member's open fee whose sum
// changed written. The bookings go in in the list's order, as the step
// writes them (their IDs follow the order the user sees), not in the
// order of the keys read: each lands at another place of the journal's
// index on the member, which is the write the step pays for. The
// connection keeps as many pages in memory as the step's does.
void engineKopierenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QVector<int> liste = listenmitglieder(fenster->mitgliederliste());
    Engineverbindung verbindung(datenbankpfad);
    sqlite3* db = verbindung.handle();
    if (db)
        sqlite3_exec(db, Seitenspeichervorgabe::anweisung().constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* mitglieder = nullptr;
    sqlite3_stmt* einfuegen = nullptr;
    sqlite3_stmt* buchungen = nullptr;
    sqlite3_stmt* offen = nullptr;
    sqlite3_stmt* schreiben = nullptr;
    const bool bereit =
        db && sqlite3_prepare_v2(db, "select ID from Mitglieder", -1, &mitglieder, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "insert into Finanzen (Datum, Zugang, Abgang, Bemerkung, ART, Kennung) "
                                  "values ('2025-01-01', 60.0, 0.0, 'Beitrag', 'B', ?1)", -1, &einfuegen, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "select Kennung, Zugang, Abgang from Finanzen where ART = 'B'", -1, &buchungen, nullptr)
               == SQLITE_OK
        && sqlite3_prepare_v2(db, "select ID, Beitrag_offen from Mitglieder", -1, &offen, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "update Mitglieder set Beitrag_offen = ?1 where ID = ?2", -1, &schreiben, nullptr)
               == SQLITE_OK;
    for (auto _ : state) {
        if (!bereit) {
            state.SkipWithError("Anweisungen nicht vorbereitet");
            break;
        }
        sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
        std::vector<int> ids;
        while (sqlite3_step(mitglieder) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(mitglieder, 0));
        sqlite3_reset(mitglieder);
        benchmark::DoNotOptimize(ids.data());
        for (const int id : liste) {
            sqlite3_bind_int(einfuegen, 1, id);
            sqlite3_step(einfuegen);
            sqlite3_reset(einfuegen);
        }
        std::unordered_map<int, qint64> summe;
        while (sqlite3_step(buchungen) == SQLITE_ROW)
            summe[sqlite3_column_int(buchungen, 0)] += std::llround(sqlite3_column_double(buchungen, 1) * 10000)
                                                         - std::llround(sqlite3_column_double(buchungen, 2) * 10000);
        sqlite3_reset(buchungen);
        while (sqlite3_step(offen) == SQLITE_ROW) {
            const int id = sqlite3_column_int(offen, 0);
            const qint64 soll = summe[id];
            if (sqlite3_column_type(offen, 1) != SQLITE_NULL && std::llround(sqlite3_column_double(offen, 1) * 10000) == soll)
                continue;
            sqlite3_bind_double(schreiben, 1, double(soll) / 10000);
            sqlite3_bind_int(schreiben, 2, id);
            sqlite3_step(schreiben);
            sqlite3_reset(schreiben);
        }
        sqlite3_reset(offen);
        state.PauseTiming();
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    for (sqlite3_stmt* st : {mitglieder, einfuegen, buchungen, offen, schreiben})
        sqlite3_finalize(st);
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
    // Opening the editor on the finance tab is a window built and drawn,
    // which the plain engine cannot do: it is timed by itself and must cost
    // the same at every size, as the editor's opening on the personal tab.
    // What it reads is set against the engine in rows of its own: the fee
    // bookings with the list they fill (finanzliste_fuellen) and the
    // member's row (mitglied_neu_lesen).
    registrieren("finanzreiter_oeffnen", n, fensterFuer, oeffnenMessen);
    registrieren("finanzliste_fuellen", n, fensterFuer, fuellenMessen);
    registrieren("finanzliste_fuellen_engine", n, fensterFuer, engineMessen);
    registrieren("finanzbuchung_fuer_alle", n, fensterFuer, kopierenMessen);
    registrieren("finanzbuchung_fuer_alle_engine", n, fensterFuer, engineKopierenMessen);
}
