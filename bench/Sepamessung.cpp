#include "Sepamessung.h"

#include "Engineabfrage.h"

#include "core/Datenordner.h"
#include "finance/sepa/lastschrift/Zahlungslistenaufbau.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QString sepadat = QStringLiteral("/zeb_bench_SEPA.DAT");

// The monthly share of the fee with Standgeld, the purpose extended and
// the member number as mandate id: every member's row carries all it can.
Sepawahl listenwahl()
{
    Sepawahl w;
    w.verwendung = QStringLiteral("Mitgliedsbeitrag 2026");
    w.mandatsdatum = QStringLiteral("01.02.2020");
    w.option = 3;
    w.konverwendung = true;
    w.konidart = true;
    w.kon[0] = true;
    return w;
}

// The club's database open beside the started window, whose list shows
// all members; false (the benchmark skipped) when either fails.
bool vorbereiten(benchmark::State& state, A_Startmodul* fenster, Datenbank& db)
{
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return false;
    }
    fenster->ansichtWaehlen(0);
    return true;
}

void listeMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    if (!vorbereiten(state, fenster, db))
        return;
    const Sepawahl w = listenwahl();
    long zeilen = 0;
    for (auto _ : state) {
        const auto pruefung = Zahlungslistenaufbau::mitgliedsnummernpruefung(db, w);
        const auto liste = Zahlungslistenaufbau::aufbauen(db, fenster->mitgliederliste(), w);
        if (!pruefung || !liste) {
            state.SkipWithError("Zahlungsliste fehlgeschlagen");
            return;
        }
        zeilen = liste->zeilen.size();
    }
    state.counters["Zeilen"] = double(zeilen);
}

// The built list kept in "SEPA.DAT", replaced safely (written, synced,
// renamed); beside it the same bytes written.
void sepadatMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    if (!vorbereiten(state, fenster, db))
        return;
    const auto liste = Zahlungslistenaufbau::aufbauen(db, fenster->mitgliederliste(), listenwahl());
    const QString datei = QDir::tempPath() + sepadat;
    for (auto _ : state)
        if (!liste || !Zahlungsliste::speichern(liste->zeilen, datei)) {
            state.SkipWithError("SEPA.DAT nicht geschrieben");
            return;
        }
    state.counters["Bytes"] = double(QFile(datei).size());
    QFile::remove(datei);
}

// The same rows read and the same bytes written as the step writes its
// files (each synced before it replaces the old one, its folder synced
// after), after one run of ours made them: the yardstick of a step that
// writes files from rows it holds.
void bytesSchreibenMessen(benchmark::State& state, const QVector<QStringList>& zeilen, const QStringList& dateien)
{
    Zeilentabelle tabelle(zeilen);
    QVector<QByteArray> inhalte;
    for (const QString& datei : dateien) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("Datei nicht erzeugt");
            return;
        }
        inhalte.append(f.readAll());
    }
    for (auto _ : state) {
        if (tabelle.lesen(QStringLiteral("select * from zeilen order by rowid")) != zeilen.size()) {
            state.SkipWithError("Zeilen nicht gelesen");
            return;
        }
        for (int i = 0; i < dateien.size(); ++i)
            if (!dateibytesSicherErsetzen(inhalte[i], dateien[i] + QStringLiteral(".engine"))) {
                state.SkipWithError("Datei nicht geschrieben");
                return;
            }
    }
    for (const QString& datei : dateien) {
        QFile::remove(datei);
        QFile::remove(datei + QStringLiteral(".engine"));
    }
}

void sepadatEngineMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    if (!vorbereiten(state, fenster, db))
        return;
    const auto liste = Zahlungslistenaufbau::aufbauen(db, fenster->mitgliederliste(), listenwahl());
    const QString datei = QDir::tempPath() + sepadat;
    if (!liste || !Zahlungsliste::speichern(liste->zeilen, datei)) {
        state.SkipWithError("SEPA.DAT nicht geschrieben");
        return;
    }
    QVector<QStringList> zeilen;
    for (const Zahlungszeile& zeile : liste->zeilen)
        zeilen.append(QStringList(zeile.zellen.begin(), zeile.zellen.end())
                      << zeile.ausgleich.text() << zeile.stand.text());
    bytesSchreibenMessen(state, zeilen, {datei});
}

// Rows as a built list holds them: varied payers, purposes and amounts.
QVector<Sepalastschrift::Satz> saetze(int anzahl)
{
    QVector<Sepalastschrift::Satz> s;
    s.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        s.push_back({QString::number(i + 1), QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0')),
                     QStringLiteral("MÜLLER-LÜDENSCHEIDT %1").arg(i), QStringLiteral("DE89370400440532013000"),
                     QStringLiteral("COBADEFFXXX"),
                     QStringLiteral("Mitgliedsbeitrag 2026 %1 Mandat %1 Müller Jürgen & Söhne").arg(1000 + i),
                     QString::number(1000 + i), QStringLiteral("01.02.2020")});
    return s;
}

const QString sepaxml = QStringLiteral("zeb_bench_SEPA-LST.XML");
const QString sepahtm = QStringLiteral("zeb_bench_sepa.htm");

// What "Datenträgerdatei erstellen" asks of the bank layer: create, head,
// every record, end (the file written), the note.
bool sepadateiSchreiben(const QVector<Sepalastschrift::Satz>& s, const QString& ordner)
{
    const Sepalastschrift::Kopf kopf{QStringLiteral("Schützenverein Beispiel"), QStringLiteral("Schützenverein Beispiel e.V."),
                                     QStringLiteral("DE02120300000000202051"), QStringLiteral("BYLADEM1001"),
                                     QStringLiteral("20260101"), QStringLiteral("15.03.2030"), 0, 2,
                                     QStringLiteral("DE98ZZZ09999999999")};
    Sepalastschrift datei;
    bool ok = datei.erstellen(ordner + sepaxml) == 1 && datei.init(kopf) == Sepalastschrift::ok;
    for (const Sepalastschrift::Satz& satz : s)
        ok = ok && datei.hinzufuegen(satz) == Sepalastschrift::ok;
    return ok && datei.beenden() && datei.htmlExportieren(ordner + sepahtm);
}

void dateiMessen(benchmark::State& state)
{
    const QVector<Sepalastschrift::Satz> s = saetze(int(state.range(0)));
    const QString ordner = QDir::tempPath() + QStringLiteral("/");
    for (auto _ : state)
        if (!sepadateiSchreiben(s, ordner)) {
            state.SkipWithError("SEPA-Datei fehlgeschlagen");
            return;
        }
    state.SetComplexityN(state.range(0));
    QFile::remove(ordner + sepaxml);
    QFile::remove(ordner + sepahtm);
}

// The same two files' bytes written.
void dateiEngineMessen(benchmark::State& state)
{
    const QString ordner = QDir::tempPath() + QStringLiteral("/");
    const QVector<Sepalastschrift::Satz> s = saetze(int(state.range(0)));
    if (!sepadateiSchreiben(s, ordner)) {
        state.SkipWithError("SEPA-Datei fehlgeschlagen");
        return;
    }
    QVector<QStringList> zeilen;
    for (const Sepalastschrift::Satz& satz : s)
        zeilen.append({satz.refid, satz.betrag, satz.zahler, satz.iban, satz.bic, satz.verwendung, satz.mandatid,
                       satz.mandatsdatum});
    bytesSchreibenMessen(state, zeilen, {ordner + sepaxml, ordner + sepahtm});
    state.SetComplexityN(state.range(0));
}

} // namespace

void sepaRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                      const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "sepa_zahlungsliste", n, [n, fensterFuer](benchmark::State& s) { listeMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            abfragenMessen(
                s, fensterFuer(n) ? datenbankpfad : QString(),
                {QStringLiteral("select count(Mitgliedsnr), count(distinct Mitgliedsnr) from Mitglieder where "
                                "Mitgliedsnr <> '' and (Aktiv = 'A' or Aktiv = 'P')"),
                 QStringLiteral("select ID, Aktiv, Nachname, Vorname, Mitgliedsnr, Kontoinhaber, IBAN, BIC, Zahlungsart, "
                                "Mandatsdatum, Beitrag, Beitrag_offen, Kosten_offen, Ersatzleistung, Standgeld, "
                                "Stunden_offen from Mitglieder order by ID")});
        });
    paarRegistrieren(
        "sepa_dat_schreiben", n, [n, fensterFuer](benchmark::State& s) { sepadatMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { sepadatEngineMessen(s, fensterFuer(n)); });
}

void sepadateiRegistrieren()
{
    for (const auto& [name, messung] : {std::pair<const char*, void (*)(benchmark::State&)>{"sepadatei_schreiben_engine", dateiEngineMessen},
                                        std::pair<const char*, void (*)(benchmark::State&)>{"sepadatei_schreiben", dateiMessen}})
        benchmark::RegisterBenchmark(name, messung)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(50000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
}
