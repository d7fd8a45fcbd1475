#include "Auswahlmessung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "mainwindow/A_Startmodul.h"
#include "members/auswahl/Datenanpassung.h"
#include "members/auswahl/M_Suchen.h"
#include "members/auswahl/Selektionsregeln.h"
#include "platform/Datenbank.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Every member back to no class and zero amounts, so each run makes the
// same changes.
const char* const zuruecksetzen =
    "UPDATE Mitglieder SET Klasse = 0, Pflichtstunden = 0, Ersatzleistung = 0, Standgeld = 0, Beitrag = 0";

// Classes for every birth year of the generated club, by sex, each with
// its amounts, and two fee rates; so every member gets a class and the
// members with a rate their amounts.
QStringList tabellenSetzen()
{
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klassesetzen(slot, QString(), QString(), QString(), 0, 0);
    int slot = 0;
    for (int von = 1900; von < 2030; von += 10) {
        for (const char* geschlecht : {"M", "W"}) {
            klassesetzen(slot, QStringLiteral("Klasse %1 %2").arg(von).arg(QLatin1String(geschlecht)),
                         QString::number(slot + 1), QString::fromLatin1(geschlecht), von, von + 9);
            klassenbeitraege[slot] = Betrag::ausCent(5000 + slot * 100);
            klassenpflichtstunden[slot] = float(slot % 5);
            klassenersatzleistungen[slot] = Betrag::ausCent(1000);
            klassenstandgelder[slot] = Betrag::ausCent(250 * (slot % 3));
            ++slot;
        }
    }
    QStringList saetze = beitragsatzstartzeilen();
    for (int nummer = 1; nummer <= 2; ++nummer) {
        Beitragsatz satz;
        satz.beitrag = Betrag::ausCent(12000 * nummer);
        satz.stunden = 6.5f * float(nummer);
        satz.ersatzleistung = Betrag::ausCent(1500);
        satz.standgeld = Betrag::ausCent(3000);
        saetze[nummer - 1] = beitragsatzzeilebilden(nummer, satz);
    }
    return saetze;
}

Klassenanpassung::Optionen alleKaestchen()
{
    Klassenanpassung::Optionen o;
    o.beitraege = o.pflichtstunden = o.klasse = o.standgeld = o.ersatzleistung = true;
    return o;
}

struct Zielzeile
{
    int id;
    int klasse;
    double stunden;
    double ersatz;
    double standgeld;
    double beitrag;
};

// The plain engine: its own connection, one prepared statement.
class Rohverbindung
{
public:
    explicit Rohverbindung(const QString& pfad)
    {
        if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Rohverbindung() { sqlite3_close(m_db); }
    Rohverbindung(const Rohverbindung&) = delete;
    Rohverbindung& operator=(const Rohverbindung&) = delete;

    bool offen() const { return m_db != nullptr; }
    bool ausfuehren(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The rows as one run of ours leaves them: every member it changed.
    std::vector<Zielzeile> geaenderteZeilen()
    {
        std::vector<Zielzeile> zeilen;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db,
                           "SELECT ID, Klasse, Pflichtstunden, Ersatzleistung, Standgeld, Beitrag FROM Mitglieder "
                           "WHERE Klasse <> 0 OR Pflichtstunden <> 0 OR Ersatzleistung <> 0 OR Standgeld <> 0 "
                           "OR Beitrag <> 0",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            zeilen.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_double(st, 2),
                              sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
                              sqlite3_column_double(st, 5)});
        sqlite3_finalize(st);
        return zeilen;
    }

    bool schreiben(const std::vector<Zielzeile>& zeilen)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db,
                           "UPDATE Mitglieder SET Klasse = ?, Pflichtstunden = ?, Ersatzleistung = ?, Standgeld = ?, "
                           "Beitrag = ? WHERE ID = ?",
                           -1, &st, nullptr);
        bool ok = ausfuehren("BEGIN");
        for (const Zielzeile& z : zeilen) {
            sqlite3_bind_int(st, 1, z.klasse);
            sqlite3_bind_double(st, 2, z.stunden);
            sqlite3_bind_double(st, 3, z.ersatz);
            sqlite3_bind_double(st, 4, z.standgeld);
            sqlite3_bind_double(st, 5, z.beitrag);
            sqlite3_bind_int(st, 6, z.id);
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return ausfuehren("COMMIT") && ok;
    }

private:
    sqlite3* m_db = nullptr;
};

Mitgliederlistenzugriff* alleMitgliederZeigen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return nullptr;
    }
    fenster->ansichtWaehlen(0);
    return &fenster->mitgliederliste();
}

void anpassungMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    Datenbank db;
    if (!liste || !db.oeffnen(datenbankpfad))
        return;
    const QStringList saetze = tabellenSetzen();
    Datenanpassung::Ausgang ausgang;
    for (auto _ : state) {
        state.PauseTiming();
        db.ausfuehren(QString::fromLatin1(zuruecksetzen));
        state.ResumeTiming();
        ausgang = Datenanpassung::anpassen(db, *liste, alleKaestchen(), saetze, {});
    }
    if (!ausgang.fehler.isEmpty() || !ausgang.geaendert)
        state.SkipWithError("Anpassung fehlgeschlagen");
    state.counters["geaendert"] = double(ausgang.tabellen[Klassenanpassung::Klassentabelle].size());
}

void engineAnpassungMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    Datenbank db;
    if (!liste || !db.oeffnen(datenbankpfad))
        return;
    db.ausfuehren(QString::fromLatin1(zuruecksetzen));
    Datenanpassung::anpassen(db, *liste, alleKaestchen(), tabellenSetzen(), {});
    db.schliessen();
    Rohverbindung roh(datenbankpfad);
    const std::vector<Zielzeile> ziel = roh.geaenderteZeilen();
    for (auto _ : state) {
        state.PauseTiming();
        roh.ausfuehren(zuruecksetzen);
        state.ResumeTiming();
        if (!roh.schreiben(ziel))
            state.SkipWithError("Schreiben fehlgeschlagen");
    }
    state.counters["geaendert"] = double(ziel.size());
}

void findenMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    if (!liste)
        return;
    const QString text = Selektionsregeln::suchtextBilden(QStringLiteral("mann"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Selektionsregeln::zeilenMitText(*liste, 2, text));
}

// The search window's whole click with a text most rows hold, so the
// found list is nearly as long as the main list.
void suchfensterMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    if (!liste)
        return;
    M_Suchen suche(*liste);
    suche.wahl.t0->setText(QStringLiteral("e"));
    suche.wahl.kombi->setIndex(1);
    for (auto _ : state)
        suche.suchen->click();
}

void selektierenMessen(benchmark::State& state, A_Startmodul* fenster, Selektionsregeln::Modus modus)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    Datenbank db;
    if (!liste || !db.oeffnen(datenbankpfad))
        return;
    for (auto _ : state) {
        const auto marken = Selektionsregeln::markenBilden(*liste, modus, QString(), 1);
        if (!Selektionsregeln::speichernUndZeigen(db, *liste, marken).fehler.isEmpty())
            state.SkipWithError("Selektion fehlgeschlagen");
    }
}

void einzelnRegistrieren(const std::string& fall, int n, Messung messung)
{
    const std::string name = fall + "/" + std::to_string(n);
    benchmark::RegisterBenchmark(name.c_str(), std::move(messung))->Unit(benchmark::kMillisecond);
}

} // namespace

void auswahlRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                         const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "klassenanpassung", n, [n, fensterFuer](benchmark::State& s) { anpassungMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineAnpassungMessen(s, fensterFuer(n)); });
    einzelnRegistrieren("suche_finden", n, [n, fensterFuer](benchmark::State& s) { findenMessen(s, fensterFuer(n)); });
    einzelnRegistrieren("suchfenster_suchen", n,
                        [n, fensterFuer](benchmark::State& s) { suchfensterMessen(s, fensterFuer(n)); });
    einzelnRegistrieren("alle_selektieren", n, [n, fensterFuer](benchmark::State& s) {
        selektierenMessen(s, fensterFuer(n), Selektionsregeln::Modus::Alle);
    });
    einzelnRegistrieren("selektion_invertieren", n, [n, fensterFuer](benchmark::State& s) {
        selektierenMessen(s, fensterFuer(n), Selektionsregeln::Modus::Invertieren);
    });
}
