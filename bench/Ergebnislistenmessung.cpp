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

// The kind condition as the window's statement has it, each kind quoted
// for the engine.
QString artenbedingung(Datenbank& db)
{
    QStringList teile;
    for (const Ergebnisart& art : Ergebnisarten::lesen(db))
        teile << (art.ohneArt() ? QStringLiteral("art is null or art = ''")
                                : QStringLiteral("art = '") + QString(art.wert).replace(QLatin1Char('\''), QStringLiteral("''"))
                                      + QLatin1Char('\''));
    return QLatin1Char('(') + teile.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

Ergebnisauswahl auswahlBilden(Datenbank& db, bool mitKlassen)
{
    Ergebnisauswahl a;
    for (int d = 0; d < 4; ++d)
        a.disziplinen[std::size_t(d)] = true;
    a.mitKlassen = mitKlassen;
    a.klassen.fill(true);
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
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_bericht.txt");
    for (auto _ : state) {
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
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad))
        return {};
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    Berichtsdatei datei(QDir::tempPath() + QStringLiteral("/zeb_bench_bericht_vorlage.txt"));
    if (!bericht(datei, db, fenster->mitgliederliste()).isEmpty())
        return {};
    return Textdatei::kodieren(datei.inhalt());
}

} // namespace

void ergebnislistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren)
{
    A_Startmodul* fenster = fensterFuer(n);
    if (!fenster)
        return;
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return;
    const QString pfad = datenbankpfad;
    const QString bedingung = artenbedingung(db);
    const QString nachErgebnis = QStringLiteral("select * from ergebnisse  where ") + bedingung
                                 + QStringLiteral("order by [ergebnis] desc, [ausschuss] desc");
    const QString serien = QStringLiteral("select * from ergebnisse  where ") + bedingung
                           + QStringLiteral(" and (Disziplin = 0 or Disziplin = 1 or Disziplin = 2 or Disziplin = 3)");
    // The yardstick reads the same rows and writes the report's bytes, made
    // once by the program outside the timing.
    const auto engine = [pfad, n, fensterFuer](const QString& sql, Bericht bericht) {
        return [pfad, sql, n, fensterFuer, bericht](benchmark::State& state) {
            const QByteArray bytes = berichtsbytes(fensterFuer(n), bericht);
            Engineverbindung verbindung(pfad);
            const QString ziel = QDir::tempPath() + QStringLiteral("/zeb_bench_bericht_engine.txt");
            for (auto _ : state) {
                benchmark::DoNotOptimize(verbindung.abfrageLesen(sql));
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
    const auto paar = [&](const char* fall, const QString& sql, Bericht bericht) {
        paarRegistrieren(fall, n, unser(bericht), engine(sql, bericht));
    };

    paar("ergebnisliste_auswertungen", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        Ergebnisliste::Optionen o;
        o.datum = o.ausschuss = true;
        o.spalten = 1;
        o.serientext = QStringLiteral("0");
        o.bewertung.kommawertung = o.bewertung.serien = true;
        o.bewertung.teiler = Schussbewertung::Teilerwahl::Alle;
        return Ergebnisliste::schreiben(d, b, l, auswahlBilden(b, true), o, {});
    });
    paar("ergebnisliste_ohne_auswertung", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        Ergebnisliste::Optionen o;
        o.datum = o.ausschuss = true;
        o.serientext = QStringLiteral("0");
        return Ergebnisliste::schreiben(d, b, l, auswahlBilden(b, true), o, {});
    });
    paar("ergebnisliste_komma_summe", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        Ergebnisliste::Optionen o;
        o.spalten = 1;
        o.serientext = QStringLiteral("0");
        o.bewertung.serienKomma = true;
        o.bewertung.teiler = Schussbewertung::Teilerwahl::SummeX;
        o.bewertung.x = 10;
        return Ergebnisliste::schreiben(d, b, l, auswahlBilden(b, true), o, {});
    });
    paar("ergebnisliste_teilerrangliste", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        Ergebnisliste::Optionen o;
        o.serientext = QStringLiteral("0");
        o.bewertung.kommawertung = true;
        o.teilerrangliste = true;
        return Ergebnisliste::schreiben(d, b, l, auswahlBilden(b, true), o, {});
    });
    paar("rangliste", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        Rangliste::Optionen o{3, QStringLiteral("3"), true};
        return Rangliste::schreiben(d, b, l, auswahlBilden(b, false), o, {});
    });
    paar("bestleistungen", nachErgebnis, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff&) {
        Bestleistungen::Optionen o{50, QStringLiteral("50"), true};
        return Bestleistungen::schreiben(d, b, auswahlBilden(b, false), o, {});
    });
    paar("serienanzahl", serien, [](Berichtsdatei& d, Datenbank& b, const Mitgliederlistenzugriff& l) {
        roListBoxModell tabelle;
        tabelle.spalteHinzufuegen({QStringLiteral("Anzahl"), 900, Sortierart::Zahl, Qt::AlignRight});
        tabelle.spalteHinzufuegen({QStringLiteral("Nach- und Vorname"), 3500, Sortierart::Text, Qt::AlignLeft});
        Serienanzahl::Optionen o{0, QStringLiteral("0"), true, true};
        return Serienanzahl::schreiben(d, tabelle, b, l, auswahlBilden(b, false), o, {});
    });
}
