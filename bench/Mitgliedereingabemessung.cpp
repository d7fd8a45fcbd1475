#include "Mitgliedereingabemessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Datenordner.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Hauptliste.h"
#include "mainwindow/Mitgliederliste.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QDateTime>
#include <QScopedValueRollback>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <variant>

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

// The main list shows every member and, while this lives, reads them from
// the copy the editor writes, as in the program both work on one file; at
// the end it shows the club again.
class ListeAufKopie
{
public:
    ListeAufKopie(A_Startmodul& fenster, const QString& kopie) : m_fenster(fenster)
    {
        m_fenster.ansichtWaehlen(Mitgliederliste::alleMitglieder);
        m_liste = dynamic_cast<Hauptliste*>(&m_fenster.mitgliederliste());
        if (m_liste && m_db.oeffnen(kopie))
            m_liste->quelleSetzen(&m_db, Mitgliederliste::alleMitglieder, 0);
        else
            m_liste = nullptr;
    }
    ~ListeAufKopie() { m_fenster.ansichtWaehlen(Mitgliederliste::alleMitglieder); }
    ListeAufKopie(const ListeAufKopie&) = delete;
    ListeAufKopie& operator=(const ListeAufKopie&) = delete;

    bool bereit() const { return m_liste != nullptr; }

private:
    A_Startmodul& m_fenster;
    Hauptliste* m_liste = nullptr;
    Datenbank m_db;
};

// What the user waits for after "OK" on a changed member: the row stored,
// then the main list's row of the member read again from the stored data
// and put in its place, the main window's counters and menus brought up
// to date and the editor's name choice renewed.
void speichernMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    // The save writes into a copy of the club, which the main list then
    // reads from.
    const Vereinskopie kopie(datenbankpfad);
    if (!kopie.bereit()) {
        state.SkipWithError("Arbeitskopie nicht angelegt");
        return;
    }
    const ListeAufKopie hauptliste(*fenster, kopie.pfad());
    liste->aktuelleZeileSetzen(liste->zeilenanzahl() / 2);
    const QScopedValueRollback<QString> pfad(datenbankpfad, kopie.pfad());
    M_Mitgliedereingabe editor(*liste);
    editor.aktivieren();
    int runde = 0; // a value the member never had in this copy
    for (auto _ : state) {
        state.PauseTiming();
        editor.persoenlich->t[6]->setText(QStringLiteral("0999 %1").arg(++runde));
        state.ResumeTiming();
        if (!hauptliste.bereit() || !editor.persoenlich->okKlick()) {
            auto* d = dynamic_cast<GeskripteteDialoge*>(&dialoge());
            const QString text = d ? d->meldungstexte().join(u'|') : QString();
            state.SkipWithError(qPrintable(QStringLiteral("Speichern fehlgeschlagen: ") + text));
            return;
        }
    }
}

// One statement prepared once on the engine's connection.
class Anweisung
{
public:
    Anweisung(sqlite3* db, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_st, nullptr);
    }
    ~Anweisung() { sqlite3_finalize(m_st); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    // Binds the values, steps through every row reading each cell, and
    // gives the first column of the last row.
    qint64 laufen(std::initializer_list<std::variant<qint64, QByteArray>> werte = {})
    {
        int i = 0;
        for (const auto& wert : werte) {
            ++i;
            if (const auto* zahl = std::get_if<qint64>(&wert))
                sqlite3_bind_int64(m_st, i, *zahl);
            else
                sqlite3_bind_text(m_st, i, std::get<QByteArray>(wert).constData(),
                                  int(std::get<QByteArray>(wert).size()), SQLITE_TRANSIENT);
        }
        qint64 erste = 0;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            erste = sqlite3_column_int64(m_st, 0);
            for (int spalte = 0; spalte < sqlite3_column_count(m_st); ++spalte)
                benchmark::DoNotOptimize(sqlite3_column_text(m_st, spalte));
        }
        sqlite3_reset(m_st);
        return erste;
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

// The engine doing the same reads and writes on its own copy: the
// member's row read, the changed field written by the row's key and the
// row read back, in a transaction, then the member's row of the list read.
void engineSpeichernMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = listeVorbereiten(state, fenster);
    if (!liste)
        return;
    const Vereinskopie kopie(datenbankpfad);
    Engineverbindung verbindung(kopie.pfad());
    if (!kopie.bereit() || !verbindung.offen()) {
        state.SkipWithError("Arbeitskopie nicht angelegt");
        return;
    }
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    const qint64 mitglied = liste->mitgliedsnummer(liste->zeilenanzahl() / 2);
    sqlite3* db = verbindung.handle();
    Anweisung beginnen(db, QStringLiteral("BEGIN IMMEDIATE"));
    Anweisung lesen(db, QStringLiteral("SELECT rowid, * FROM Mitglieder WHERE ID = ?1"));
    Anweisung schreiben(db, QStringLiteral("UPDATE Mitglieder SET Tel_Privat = ?1 WHERE rowid = ?2"));
    Anweisung zuruecklesen(db, QStringLiteral("SELECT rowid, * FROM Mitglieder WHERE rowid = ?1"));
    Anweisung bestaetigen(db, QStringLiteral("COMMIT"));
    Anweisung listenzeile(db, Datenbank::uebersetzen(Mitgliederliste::abfrage(Mitgliederliste::alleMitglieder,
                                                                             int(mitglied))));
    int runde = 0;
    for (auto _ : state) {
        const QByteArray telefon = QStringLiteral("0999 %1").arg(++runde).toUtf8();
        beginnen.laufen();
        const qint64 zeile = lesen.laufen({mitglied});
        schreiben.laufen({telefon, zeile});
        zuruecklesen.laufen({zeile});
        bestaetigen.laufen();
        listenzeile.laufen();
    }
}

} // namespace

void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                   const Paarregistrierung& paarRegistrieren)
{
    std::string oeffnen = "mitgliedereingabe_oeffnen/";
    oeffnen += std::to_string(n);
    benchmark::RegisterBenchmark(oeffnen.c_str(),
                                 [n, fensterFuer](benchmark::State& s) { oeffnenMessen(s, fensterFuer(n), n); })
        ->Unit(benchmark::kMillisecond);
    paarRegistrieren(
        "mitgliedereingabe_speichern_mit_liste", n,
        [n, fensterFuer](benchmark::State& s) { speichernMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineSpeichernMessen(s, fensterFuer(n)); });
}

void mitgliedereingabeDrucken()
{
    // The main thread's CPU time: a step of its own in the table, without
    // an engine beside it.
    for (const auto& [fall, groessen] : cpuzeiten())
        for (const auto& [n, ms] : groessen)
            std::printf("messwert\t%s_cpu\t%d\t%.4f\t\t\n", fall.c_str(), n, ms);
}
