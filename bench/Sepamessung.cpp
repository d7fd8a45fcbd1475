#include "Sepamessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Berechnungsdatum.h"
#include "core/Datenordner.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/Zahlungslistenaufbau.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "platform/Schreibpunkte.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <map>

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

// A fee run's creditor, dates and choices: the monthly share of the fee
// of every member of the list, booked as paid once the file is written.
Sepawahl laufwahl()
{
    Sepawahl w = listenwahl();
    w.kon[4] = true;
    w.name = QStringLiteral("Schützenverein Beispiel e.V.");
    w.ktoinhaber = QStringLiteral("Schützenverein Beispiel");
    w.iban = QStringLiteral("DE02120300000000202051");
    w.bic = QStringLiteral("BYLADEM1001");
    w.refid = QStringLiteral("BEITRAG2026");
    w.cdtrid = QStringLiteral("DE98ZZZ09999999999");
    w.datum = QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy"));
    return w;
}

// Every member of the copy pays by direct debit: the run collects from all
// who owe a fee.
bool alleZahlenPerLastschrift(sqlite3* db)
{
    return sqlite3_exec(db, "update Mitglieder set Zahlungsart = 0", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A fee run's world for the lifetime of a measurement: its own data folder,
// a copy of the club's database (every member paying by direct debit) that
// it books into, and today as the reference date; the built list of the
// club's members.
class Laufwelt
{
public:
    explicit Laufwelt(A_Startmodul* fenster)
        : m_altDatenbank(datenbankpfad), m_altDatum(berechnungsdatum), m_kopie(datenbankpfad, alleZahlenPerLastschrift)
    {
        berechnungsdatum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        Datenbank db;
        if (!fenster || !m_kopie.bereit() || !db.oeffnen(m_kopie.pfad()))
            return;
        const auto aufbau = Zahlungslistenaufbau::aufbauen(db, fenster->mitgliederliste(), laufwahl());
        if (aufbau)
            m_zeilen = aufbau->zeilen;
        datenbankpfad = m_kopie.pfad();
    }
    ~Laufwelt()
    {
        datenbankpfad = m_altDatenbank;
        berechnungsdatum = m_altDatum;
    }
    Laufwelt(const Laufwelt&) = delete;
    Laufwelt& operator=(const Laufwelt&) = delete;

    bool bereit() const { return !m_zeilen.isEmpty(); }
    const QVector<Zahlungszeile>& zeilen() const { return m_zeilen; }

    // The data folder's files as they are now, to be put back by
    // `zuruecklegen`; the database as it is now becomes what `erneuern`
    // copies.
    bool festhalten()
    {
        m_dateien.clear();
        for (const QString& pfad : {Zahlungsliste::pfad(), Lastschriftlauf::dateipfad(), Lastschriftlauf::entwurfpfad(),
                                    Lastschriftlauf::notizpfad(), Lastschriftlauf::notizentwurfpfad()}) {
            QFile f(pfad);
            if (f.open(QIODevice::ReadOnly))
                m_dateien[pfad] = f.readAll();
        }
        m_vorlage = m_ordner.pfad(QStringLiteral("vorlage.mdb"));
        QFile::remove(m_vorlage);
        return QFile::copy(m_kopie.pfad(), m_vorlage);
    }
    // The files and the database as `festhalten` found them (the club's
    // database before), the files that were not there removed.
    bool zuruecklegen() const
    {
        bool ok = m_vorlage.isEmpty() ? m_kopie.erneuern() : datenbankkopieErneuern(m_vorlage, m_kopie.pfad());
        for (const QString& pfad : {Zahlungsliste::pfad(), Lastschriftlauf::dateipfad(), Lastschriftlauf::entwurfpfad(),
                                    Lastschriftlauf::notizpfad(), Lastschriftlauf::notizentwurfpfad()}) {
            QFile::remove(pfad);
            const auto inhalt = m_dateien.find(pfad);
            if (inhalt == m_dateien.end())
                continue;
            QFile f(pfad);
            ok = ok && f.open(QIODevice::WriteOnly) && f.write(inhalt->second) == inhalt->second.size();
        }
        return ok;
    }

private:
    Laufordner m_ordner;
    QString m_altDatenbank;
    QString m_altDatum;
    Vereinskopie m_kopie;
    QVector<Zahlungszeile> m_zeilen;
    std::map<QString, QByteArray> m_dateien;
    QString m_vorlage;
};

// "Datenträgerdatei erstellen" on the list of every member: the bank file
// and its note written, the fees booked, SEPA.DAT marked and the files put
// in place; each run from the same unwritten list and club.
void laufMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Laufwelt welt(fenster);
    if (!welt.bereit() || !Zahlungsliste::speichern(welt.zeilen()) || !welt.festhalten()) {
        state.SkipWithError("Zahlungsliste fehlgeschlagen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Datenbank db;
        if (!welt.zuruecklegen() || !db.oeffnen(datenbankpfad)) {
            state.SkipWithError("Verein nicht erneuert");
            return;
        }
        Sepawahl w = laufwahl();
        state.ResumeTiming();
        Lastschriftlauf lauf(w, welt.zeilen());
        lauf.ausfuehren([&db] { return &db; });
        if (!lauf.dateiGeschrieben()) {
            state.SkipWithError("Datenträgerdatei nicht erstellt");
            return;
        }
    }
    state.counters["Zeilen"] = double(welt.zeilen().size());
}

// The SEPA window opened after a fee run of every member that booked but
// could not put its file in place (a full disk at the draft's sync): the
// opening puts the file and its note in place and finishes the list.
void oeffnenNachAbbruchMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Laufwelt welt(fenster);
    if (!welt.bereit() || !Zahlungsliste::speichern(welt.zeilen())) {
        state.SkipWithError("Zahlungsliste fehlgeschlagen");
        return;
    }
    {
        Datenbank db;
        Sepawahl w = laufwahl();
        Lastschriftlauf lauf(w, welt.zeilen());
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
        if (db.oeffnen(datenbankpfad))
            lauf.ausfuehren([&db] { return &db; });
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), 0);
    }
    if (!QFile::exists(Lastschriftlauf::entwurfpfad()) || !welt.festhalten()) {
        state.SkipWithError("Lauf nicht unterbrochen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!welt.zuruecklegen()) {
            state.SkipWithError("Lauf nicht zurueckgelegt");
            return;
        }
        state.ResumeTiming();
        {
            frmSEPA f(fenster->mitgliederliste());
        }
        if (!QFile::exists(Lastschriftlauf::dateipfad())) {
            state.SkipWithError("Lauf nicht abgeschlossen");
            return;
        }
    }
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
    // The fee run and the opening after one, as a whole: no single
    // yardstick does their work.
    const std::string groesse = std::to_string(n);
    benchmark::RegisterBenchmark((std::string("sepa_lauf/") + groesse).c_str(), [n, fensterFuer](benchmark::State& s) {
        laufMessen(s, fensterFuer(n));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("sepa_oeffnen_nach_abbruch/") + groesse).c_str(),
                                 [n, fensterFuer](benchmark::State& s) { oeffnenNachAbbruchMessen(s, fensterFuer(n)); })
        ->Unit(benchmark::kMillisecond);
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
