/*
 * Times the training reports as the program writes them and, beside each, the plain engine running
 * the report's queries and writing the same bytes. Registration builds the selections and the SQL
 * once; the closures made there run later, when the benchmark library calls them, and fetch their
 * window through fensterFuer at that moment. A Bericht is the common form of the reports: it fills
 * a Berichtsdatei and returns an error text, empty on success. berichtMessen times that call,
 * while berichtsbytes uses it once per run to get the bytes the engine side writes.
 */
#include "Ergebnislistenmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Mitgliederliste.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBoxModell.h"
#include "training/ergebnislisten/Bestleistungen.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"
#include "training/ergebnislisten/Ergebnisliste.h"
#include "training/ergebnislisten/Rangliste.h"
#include "training/ergebnislisten/Serienanzahl.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

Ergebnisauswahl auswahlBilden(Datenbank& db, bool mitKlassen)
{
    Ergebnisauswahl a;
    // The first four disciplines are ticked; the others keep the default of Ergebnisauswahl.
    for (int d = 0; d < 4; ++d)
        a.disziplinen[std::size_t(d)] = true;
    a.mitKlassen = mitKlassen;
    a.klassen.fill(true);
    // The kinds come from the database, so `db` must be open before this is called.
    a.arten = Ergebnisarten::lesen(db);
    a.status.fill(true);
    return a;
}

using Bericht = std::function<QString(Berichtsdatei&, Datenbank&, const Mitgliederlistenzugriff&)>;

void berichtMessen(benchmark::State& state, A_Startmodul* fenster, const Bericht& bericht)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    // Choosing the view and opening the database happen before the loop, so the time holds the
    // report alone. The view decides which members the list handed to the report contains.
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_bericht.txt");
    for (auto _ : state) {
        // A new Berichtsdatei on the same path in every pass, so no pass adds to the text of the
        // one before. Closing it belongs to the measured step, and its failure ends the run just
        // as an error text does.
        Berichtsdatei datei(pfad);
        datei.nachUndNach(); // as the window writes it
        const QString fehler = bericht(datei, db, fenster->mitgliederliste());
        if (!fehler.isEmpty() || !datei.schliessen()) {
            state.SkipWithError("Bericht nicht geschrieben");
            return;
        }
    }
}

// The report's bytes as the program writes them.
QByteArray berichtsbytes(A_Startmodul* fenster, const Bericht& bericht)
{
    // Failures come back as an empty array, which the engine side takes as a reason to skip its
    // run. The path differs from the one berichtMessen writes to.
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad))
        return {};
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    Berichtsdatei datei(QDir::tempPath() + QStringLiteral("/zeb_bench_bericht_vorlage.txt"));
    if (!bericht(datei, db, fenster->mitgliederliste()).isEmpty())
        return {};
    // Taken from the content in memory and encoded here, so the file need not be read back.
    return Textdatei::kodieren(datei.inhalt());
}

} // namespace

void ergebnislistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren)
{
    // Without a window or a readable database nothing is registered, so the results then lack
    // these rows instead of showing errors.
    A_Startmodul* fenster = fensterFuer(n);
    if (!fenster)
        return;
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return;
    // The engine closures keep this copy, the path as it is at registration; berichtMessen and
    // berichtsbytes read datenbankpfad when they run.
    const QString pfad = datenbankpfad;
    // The choice as the window holds it when the report is asked for: its
    // kinds were read when it opened, not by the step.
    const Ergebnisauswahl mitKlassen = auswahlBilden(db, true);
    // Used by the ranking list, the best performances and the series count; the result lists use
    // mitKlassen.
    const Ergebnisauswahl ohneKlassen = auswahlBilden(db, false);
    // What a step asks the database: its members as the member table is read
    // for every result list, then its results by the step's own statement.
    const auto abfragen = [](const Ergebnisauswahl& auswahl, Ergebnisbestand::Reihenfolge reihenfolge, bool mitSchuessen) {
        QVariantList werte;
        // Fills `werte` in the order of the statement's "?", so it has to run before mitWerten
        // puts the values in.
        const QString ergebnisse = Ergebnisbestand::anweisung(auswahl, reihenfolge, mitSchuessen, &werte);
        return QStringList{QStringLiteral("select ID, Nachname, Vorname, Klasse, Aktiv from Mitglieder"),
                           mitWerten(ergebnisse, werte)};
    };
    // The yardstick reads the same rows and columns and writes the report's
    // bytes, made once by the program outside the timing.
    const auto engine = [pfad, n, fensterFuer](const QStringList& sql, Bericht bericht) {
        // Everything is captured by value because this closure outlives the registration. The
        // helpers below may capture by reference, as they are called only while this function
        // runs.
        return [pfad, sql, n, fensterFuer, bericht](benchmark::State& state) {
            const QByteArray bytes = berichtsbytes(fensterFuer(n), bericht);
            Engineverbindung verbindung(pfad);
            const QString ziel = QDir::tempPath() + QStringLiteral("/zeb_bench_bericht_engine.txt");
            for (auto _ : state) {
                for (const QString& abfrage : sql)
                    benchmark::DoNotOptimize(verbindung.abfrageLesen(abfrage));
                if (bytes.isEmpty() || !berichtsbytesErsetzen(bytes, ziel)) {
                    state.SkipWithError("Bericht nicht geschrieben");
                    return;
                }
            }
        };
    };
    const auto unser = [n, fensterFuer](Bericht bericht) {
        return [n, fensterFuer, bericht](benchmark::State& state) { berichtMessen(state, fensterFuer(n), bericht); };
    };
    const auto paar = [&](const char* fall, const QStringList& sql, Bericht bericht) {
        paarRegistrieren(fall, n, unser(bericht), engine(sql, bericht));
    };
    // A result list reads the shots only when it evaluates them.
    const auto liste = [&](const char* fall, const Ergebnisliste::Optionen& o) {
        // The SQL is derived from the same options the report receives, so both sides follow one
        // choice: nachDatum picks the order, and irgendeine() decides whether the shots are read.
        // An option that changes what the report reads has to reach abfragen too.
        paar(fall,
             abfragen(mitKlassen, o.nachDatum ? Ergebnisbestand::Reihenfolge::Datum : Ergebnisbestand::Reihenfolge::Ergebnis,
                      o.bewertung.irgendeine()),
             [o, mitKlassen](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
                 return Ergebnisliste::schreiben(d, b, l, mitKlassen, o, {});
             });
    };

    // Several evaluations at once: decimal scoring, series and all Teiler.
    Ergebnisliste::Optionen auswertungen;
    auswertungen.datum = auswertungen.ausschuss = true;
    auswertungen.spalten = 1;
    auswertungen.serientext = QStringLiteral("0");
    auswertungen.bewertung.kommawertung = auswertungen.bewertung.serien = true;
    auswertungen.bewertung.teiler = Schussbewertung::Teilerwahl::Alle;
    liste("ergebnisliste_auswertungen", auswertungen);

    // Same date and reject switches as above, but `bewertung` keeps its defaults, which shows what
    // the evaluations add.
    Ergebnisliste::Optionen ohneAuswertung;
    ohneAuswertung.datum = ohneAuswertung.ausschuss = true;
    ohneAuswertung.serientext = QStringLiteral("0");
    liste("ergebnisliste_ohne_auswertung", ohneAuswertung);

    Ergebnisliste::Optionen kommaSumme;
    kommaSumme.spalten = 1;
    kommaSumme.serientext = QStringLiteral("0");
    kommaSumme.bewertung.serienKomma = true;
    kommaSumme.bewertung.teiler = Schussbewertung::Teilerwahl::SummeX;
    // `x` goes with the choice SummeX on the line before.
    kommaSumme.bewertung.x = 10;
    liste("ergebnisliste_komma_summe", kommaSumme);

    Ergebnisliste::Optionen teilerrangliste;
    teilerrangliste.serientext = QStringLiteral("0");
    teilerrangliste.bewertung.kommawertung = true;
    teilerrangliste.teilerrangliste = true;
    liste("ergebnisliste_teilerrangliste", teilerrangliste);

    // One pair of queries serves the next two reports, both without shots and in the order by
    // result.
    const QStringList nachErgebnis = abfragen(ohneKlassen, Ergebnisbestand::Reihenfolge::Ergebnis, false);
    paar("rangliste", nachErgebnis, [ohneKlassen](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        // The limit is given twice, as a number and as text, so the two must be changed together;
        // the best performances below do the same with 50.
        Rangliste::Optionen o{3, QStringLiteral("3"), true};
        return Rangliste::schreiben(d, b, l, ohneKlassen, o, {});
    });
    // This report takes no member list, yet its engine side still reads Mitglieder, because
    // abfragen puts that query first in what it returns.
    paar("bestleistungen", nachErgebnis, [ohneKlassen](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff&) {
        Bestleistungen::Optionen o{50, QStringLiteral("50"), true};
        return Bestleistungen::schreiben(d, b, ohneKlassen, o, {});
    });
    const QStringList ungeordnet = abfragen(ohneKlassen, Ergebnisbestand::Reihenfolge::Keine, false);
    paar("serienanzahl", ungeordnet, [ohneKlassen](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        // The table is built anew in each pass, so rows of an earlier pass cannot pile up, and its
        // columns are added before the report gets it. Building it is part of the measured time.
        roListBoxModell tabelle;
        tabelle.spalteHinzufuegen({QStringLiteral("Anzahl"), 900, Sortierart::Zahl, Qt::AlignRight});
        tabelle.spalteHinzufuegen({QStringLiteral("Nach- und Vorname"), 3500, Sortierart::Text, Qt::AlignLeft});
        Serienanzahl::Optionen o{0, QStringLiteral("0"), true, true};
        return Serienanzahl::schreiben(d, tabelle, b, l, ohneKlassen, o, {});
    });
}
