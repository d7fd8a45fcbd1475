#include "Auswahlmessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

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

#include <algorithm>
#include <memory>
#include <string>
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

// The columns the adjustment reads of every member before it decides.
const QString anpassungsabfrage = QStringLiteral(
    "select ID, Nachname, Vorname, Mitgliedsnr, Geburtsdatum, Geschlecht, Klasse, Beitragsatz, "
    "Pflichtstunden, Ersatzleistung, Standgeld, Beitrag from Mitglieder");

// The plain engine: its own connection, one prepared statement.
class Rohverbindung
{
public:
    explicit Rohverbindung(const QString& pfad) : m_roh(pfad) {}

    bool offen() const { return m_roh.offen(); }
    bool ausfuehren(const char* sql) { return sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The rows as one run of ours leaves them: every member it changed.
    std::vector<Zielzeile> geaenderteZeilen()
    {
        std::vector<Zielzeile> zeilen;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle(),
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

    // Every member's columns read, as the adjustment reads them before it
    // decides, then the changed rows written in one transaction.
    bool lesenUndSchreiben(const std::vector<Zielzeile>& zeilen)
    {
        if (m_roh.abfrageLesen(anpassungsabfrage) < 0)
            return false;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle(),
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
    sqlite3* handle() const { return m_roh.handle(); }

    Engineverbindung m_roh;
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

// The adjustment rewrites every member's class and amounts: it runs on a
// copy of the club, so that the steps after it read the club as generated.
void anpassungMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    const Vereinskopie kopie(datenbankpfad);
    Datenbank db;
    if (!liste || !kopie.bereit() || !db.oeffnen(kopie.pfad())) {
        state.SkipWithError("Kopie des Vereins nicht geöffnet");
        return;
    }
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
    const Vereinskopie kopie(datenbankpfad);
    Datenbank db;
    if (!liste || !kopie.bereit() || !db.oeffnen(kopie.pfad())) {
        state.SkipWithError("Kopie des Vereins nicht geöffnet");
        return;
    }
    db.ausfuehren(QString::fromLatin1(zuruecksetzen));
    Datenanpassung::anpassen(db, *liste, alleKaestchen(), tabellenSetzen(), {});
    db.schliessen();
    Rohverbindung roh(kopie.pfad());
    const std::vector<Zielzeile> ziel = roh.geaenderteZeilen();
    for (auto _ : state) {
        state.PauseTiming();
        roh.ausfuehren(zuruecksetzen);
        state.ResumeTiming();
        if (!roh.lesenUndSchreiben(ziel))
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

// The main list's cells as the engine's rows, in the list's order.
QVector<QStringList> listenzeilen(const Mitgliederlistenzugriff& liste)
{
    QVector<QStringList> zeilen;
    zeilen.reserve(liste.zeilenanzahl());
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
        QStringList zellen;
        for (int spalte = 1; spalte <= liste.spaltenanzahl(); ++spalte)
            zellen << liste.zelltext(zeile, spalte);
        zeilen.append(zellen);
    }
    return zeilen;
}

// The same search on the engine: the rows of the list whose cell of
// `spalte` holds `text` (letter case aside), with `auswahl` read of each,
// in the list's order.
void engineSuchenMessen(benchmark::State& state, A_Startmodul* fenster, int spalte, const QString& text,
                        const QString& auswahl)
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    if (!liste)
        return;
    if (spalte == 0) { // the search window's column, as the window chooses it
        M_Suchen suche(*liste);
        suche.wahl.kombi->setIndex(1);
        spalte = suche.wahl.spalte();
    }
    Zeilentabelle tabelle(listenzeilen(*liste));
    const QString sql =
        QStringLiteral("select %1 from zeilen where s%2 like '%%3%' order by rowid").arg(auswahl).arg(spalte).arg(text);
    for (auto _ : state)
        if (tabelle.lesen(sql) < 0)
            state.SkipWithError("Suche fehlgeschlagen");
}

// The marks the main list shows when it is made, given back to the club
// and the list when it goes: the selection steps leave the club as they
// found it, for the steps after them and for the other sizes' runs.
class Markenrueckgabe
{
public:
    explicit Markenrueckgabe(Mitgliederlistenzugriff& liste) : m_liste(liste)
    {
        m_marken.reserve(liste.zeilenanzahl());
        for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
            m_marken.append({zeile, liste.selektiert(zeile)});
    }
    ~Markenrueckgabe()
    {
        Datenbank db;
        if (db.oeffnen(datenbankpfad))
            Selektionsregeln::speichernUndZeigen(db, m_liste, m_marken);
    }
    Markenrueckgabe(const Markenrueckgabe&) = delete;
    Markenrueckgabe& operator=(const Markenrueckgabe&) = delete;

private:
    Mitgliederlistenzugriff& m_liste;
    QVector<Selektionsregeln::Marke> m_marken;
};

void selektierenMessen(benchmark::State& state, A_Startmodul* fenster, Selektionsregeln::Modus modus,
                       const QString& eingabe = QString())
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    Datenbank db;
    if (!liste || !db.oeffnen(datenbankpfad))
        return;
    const Markenrueckgabe rueckgabe(*liste);
    for (auto _ : state) {
        const auto marken = Selektionsregeln::markenBilden(*liste, modus, eingabe, 2);
        if (!Selektionsregeln::speichernUndZeigen(db, *liste, marken).fehler.isEmpty())
            state.SkipWithError("Selektion fehlgeschlagen");
    }
}

// The same reads and writes on the plain engine: in one transaction every
// member's key read, then the marks written a few hundred members per
// statement in the order of the keys, first the set ones, then the cleared
// ones, as the program stores them. Inverting flips the marks at every run
// as the program does.
class Selektionsschreiber
{
public:
    explicit Selektionsschreiber(const QString& pfad) : m_roh(pfad) {}
    bool offen() const { return m_roh.offen(); }
    sqlite3* handle() const { return m_roh.handle(); }

    bool schreiben(const std::vector<int>& gesetzt, const std::vector<int>& geloescht)
    {
        bool ok = sqlite3_exec(handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        benchmark::DoNotOptimize(m_roh.abfrageLesen(QStringLiteral("select ID from Mitglieder")));
        ok = wertSchreiben("X", gesetzt) && wertSchreiben("", geloescht) && ok;
        return sqlite3_exec(handle(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    bool wertSchreiben(const char* wert, const std::vector<int>& mitglieder)
    {
        constexpr std::size_t jeAnweisung = 500;
        bool ok = true;
        for (std::size_t anfang = 0; anfang < mitglieder.size(); anfang += jeAnweisung) {
            const std::size_t anzahl = std::min(jeAnweisung, mitglieder.size() - anfang);
            std::string sql = "update Mitglieder set Selektiert = ? where ID in (?";
            for (std::size_t i = 1; i < anzahl; ++i)
                sql += ",?";
            sql += ")";
            sqlite3_stmt* st = nullptr;
            ok = sqlite3_prepare_v2(handle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && ok;
            sqlite3_bind_text(st, 1, wert, -1, SQLITE_STATIC);
            for (std::size_t i = 0; i < anzahl; ++i)
                sqlite3_bind_int(st, int(i) + 2, mitglieder[anfang + i]);
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_finalize(st);
        }
        return ok;
    }

    Engineverbindung m_roh;
};

void engineSelektierenMessen(benchmark::State& state, A_Startmodul* fenster, Selektionsregeln::Modus modus,
                             const QString& eingabe = QString())
{
    Mitgliederlistenzugriff* liste = alleMitgliederZeigen(state, fenster);
    if (!liste)
        return;
    const Markenrueckgabe rueckgabe(*liste);
    std::vector<int> gesetzt, geloescht;
    for (const Selektionsregeln::Marke& marke : Selektionsregeln::markenBilden(*liste, modus, eingabe, 2))
        (marke.selektiert ? gesetzt : geloescht).push_back(liste->mitgliedsnummer(marke.zeile));
    std::sort(gesetzt.begin(), gesetzt.end());
    std::sort(geloescht.begin(), geloescht.end());
    Selektionsschreiber schreiber(datenbankpfad);
    if (!schreiber.offen()) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    for (auto _ : state) {
        if (!schreiber.schreiben(gesetzt, geloescht))
            state.SkipWithError("Selektion fehlgeschlagen");
        if (modus == Selektionsregeln::Modus::Invertieren)
            std::swap(gesetzt, geloescht);
    }
}

} // namespace

void auswahlRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                         const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "klassenanpassung", n, [n, fensterFuer](benchmark::State& s) { anpassungMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineAnpassungMessen(s, fensterFuer(n)); });
    paarRegistrieren(
        "suche_finden", n, [n, fensterFuer](benchmark::State& s) { findenMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            engineSuchenMessen(s, fensterFuer(n), 2, QStringLiteral("mann"), QStringLiteral("rowid"));
        });
    paarRegistrieren(
        "suchfenster_suchen", n, [n, fensterFuer](benchmark::State& s) { suchfensterMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            engineSuchenMessen(s, fensterFuer(n), 0, QStringLiteral("e"), QStringLiteral("*"));
        });
    const auto selektion = [&](const char* fall, Selektionsregeln::Modus modus, const QString& eingabe) {
        paarRegistrieren(
            fall, n, [n, fensterFuer, modus, eingabe](benchmark::State& s) {
                selektierenMessen(s, fensterFuer(n), modus, eingabe);
            },
            [n, fensterFuer, modus, eingabe](benchmark::State& s) {
                engineSelektierenMessen(s, fensterFuer(n), modus, eingabe);
            });
    };
    selektion("alle_selektieren", Selektionsregeln::Modus::Alle, QString());
    selektion("keine_selektieren", Selektionsregeln::Modus::Keine, QString());
    selektion("selektion_invertieren", Selektionsregeln::Modus::Invertieren, QString());
    selektion("suchtext_selektieren", Selektionsregeln::Modus::Text, QStringLiteral("mann"));
}
