#include "Bueromessung.h"

#include "Beibedarf.h"
#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "office/antrag/S_Antraege.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/Serienbriefausgabe.h"
#include "office/termine/Terminberechnung.h"
#include "office/termine/Terminliste.h"
#include "platform/Datenbank.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The columns the application window's list shows, in its order.
const QString antragsabfrage =
    QStringLiteral("select Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Geburtsdatum, Eintrittsdatum, "
                   "Wettkampfpassnr, Sportpassnr from Mitglieder order by Nachname, Vorname");

// A letter to every member, as text output.
Serienbriefauftrag serienbriefauftrag()
{
    Serienbriefauftrag auftrag;
    auftrag.text = QStringLiteral("&&anrede& &&vorn& &&nachn&\n&&straße&\n&&plz& &&ort&\n\nSehr geehrte(r) &&anrede& "
                                  "&&nachn&,\nIhr offener Beitrag: &&offbeit& €\nMit freundlichen Grüßen");
    auftrag.ziel = Serienbriefziel::Textausgabe;
    return auftrag;
}

void serienbriefMessen(benchmark::State& state, const QString& datenbank)
{
    // The run writes its files beside its own copy of the club, never into
    // the shared clubs.
    const QString altOrdner = datenordner;
    datenordner = QFileInfo(datenbank).absolutePath() + QLatin1Char('/');
    const auto zurueck = qScopeGuard([&altOrdner] { datenordner = altOrdner; });
    Datenbank db;
    if (!db.oeffnen(datenbank)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const Serienbriefauftrag auftrag = serienbriefauftrag();
    Etikettenwerte etiketten;
    std::size_t anzahl = 0;
    for (auto _ : state) {
        std::vector<Serienbriefmitglied> mitglieder;
        serienbriefmitgliederlesen(db, mitglieder);
        const Serienbriefergebnis e = serienbriefausgeben(mitglieder, auftrag, etiketten, nullptr);
        anzahl = mitglieder.size();
        benchmark::DoNotOptimize(e.fehler.size());
    }
    state.counters["Briefe"] = double(anzahl);
}

// The yardstick of a run: the plain engine reading the run's query and
// writing the text output's bytes the way the run does (a new file, synced,
// renamed over the old), after reading back the letter and the mail file
// the run finds unchanged. The bytes are those of one run of the program.
void serienbriefEngineMessen(benchmark::State& state, const QString& datenbank)
{
    const QString ordner = QFileInfo(datenbank).absolutePath() + QLatin1Char('/');
    const QString liste = ordner + QStringLiteral("liste.txt");
    {
        const QString altOrdner = datenordner;
        datenordner = ordner;
        const auto zurueck = qScopeGuard([&altOrdner] { datenordner = altOrdner; });
        Datenbank db;
        std::vector<Serienbriefmitglied> mitglieder;
        Etikettenwerte etiketten;
        if (!db.oeffnen(datenbank) || !serienbriefmitgliederlesen(db, mitglieder)
            || !serienbriefausgeben(mitglieder, serienbriefauftrag(), etiketten, nullptr).fehler.isEmpty()) {
            state.SkipWithError("Serienbrief nicht ausgegeben");
            return;
        }
    }
    QFile gelistet(liste);
    const QByteArray bytes = gelistet.open(QIODevice::ReadOnly) ? gelistet.readAll() : QByteArray();
    Engineverbindung verbindung(datenbank);
    if (bytes.isEmpty() || !verbindung.offen()) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(verbindung.abfrageLesen(serienbriefabfrage()));
        for (const char* name : {"druck.txt", "mail.txt"}) {
            QFile datei(ordner + QLatin1String(name));
            benchmark::DoNotOptimize(datei.open(QIODevice::ReadOnly) ? datei.readAll().size() : -1);
        }
        if (!dateibytesSicherErsetzen(bytes, liste)) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
}

void antragslisteMessen(benchmark::State& state, const QString& datenbank)
{
    const QString alt = datenbankpfad;
    datenbankpfad = datenbank;
    for (auto _ : state) {
        S_Antraege fenster;
        benchmark::DoNotOptimize(&fenster);
    }
    datenbankpfad = alt;
}

// The due dates of the whole club: every member's birthday, joining,
// wedding and death anniversaries in a window of a fortnight, read from
// the database as the computation does and written into the report text.
void terminberechnungMessen(benchmark::State& state, const QString& datenbank)
{
    Terminplanerwerte werte;
    werte.tageNach = QStringLiteral("14");
    werte.termine = {{QStringLiteral("Training"), QStringLiteral("01.01.2010"), QStringLiteral("Wöchentlich")}};
    for (int i = 0; i < 5; ++i)
        werte.kontermin[std::size_t(i)] = true;
    const QDate heute = QDate::currentDate();
    std::size_t zeilen = 0;
    for (auto _ : state) {
        Terminplanerwerte w = werte;
        const Terminergebnis e = termineberechnen(w, heute, [&datenbank](const auto& besucher) {
            return terminmitgliederlesen(datenbank, besucher);
        });
        Berichtsdatei bericht(QStringLiteral("TERMINE.TXT"));
        terminberichtschreiben(bericht, e, heute.toString(QStringLiteral("dd.MM.yyyy")));
        zeilen = std::size_t(e.zeilen.size());
        benchmark::DoNotOptimize(bericht.inhalt().size());
    }
    state.counters["Termine"] = double(zeilen);
}

} // namespace

void bueroRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren)
{
    // A copy of the club where every member is selected and active.
    const auto kopie = beiBedarf<QString>(
        [datenbank] { return bleibendeKopie(datenbank, "update Mitglieder set Selektiert = 'X', Aktiv = 'A'"); });
    paarRegistrieren(
        "serienbrief_liste", n, [kopie](benchmark::State& s) { serienbriefMessen(s, kopie->wert()); },
        [kopie](benchmark::State& s) { serienbriefEngineMessen(s, kopie->wert()); });
    paarRegistrieren(
        "antraege_liste", n, [kopie](benchmark::State& s) { antragslisteMessen(s, kopie->wert()); },
        [kopie](benchmark::State& s) { abfragenMessen(s, kopie->wert(), {antragsabfrage}); });
    paarRegistrieren(
        "termine_berechnen", n, [datenbank](benchmark::State& s) { terminberechnungMessen(s, datenbank); },
        [datenbank](benchmark::State& s) {
            abfragenMessen(s, datenbank,
                           {QStringLiteral("select Nachname, Vorname, Geburtsdatum, Eintrittsdatum, Hochzeitsdatum, "
                                           "Verstorben_am from mitglieder")});
        });
}
