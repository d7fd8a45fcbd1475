/*
 * Times the year-end closing and the report of open amounts, each beside the same work on the
 * plain sqlite3 API. The closing changes its data, so both sides work on a Vereinskopie that is
 * renewed before every pass, with the clock stopped. Rohabschluss replays the closing by hand:
 * members are read into memory, charged in three passes that write journal rows, and their final
 * open amounts are stored last. The report of open amounts leaves the members unchanged, so it
 * runs on the club's own database, with or without writing its file.
 */
#include "Jahresabschlussmessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "finance/Aussenstaende.h"
#include "finance/Jahresabschluss.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Mitgliederliste.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The program's side takes the date in this form; Rohabschluss::buchen holds the same day as
// "2024-09-20". Change both together, or the two sides write different journal rows.
const QString stichtag = QStringLiteral("20.09.2024");

// Rohabschluss::lesen fetches these columns by position, 0 to 7, so their order must not change
// alone. The sorting by name also sets the order in which the journal rows are inserted.
const QString mitgliederabfrage = QStringLiteral(
    "select ID, Aktiv, Beitrag, Beitrag_offen, Pflichtstunden, Stunden_offen, Ersatzleistung, Kosten_offen "
    "from Mitglieder order by Nachname, Vorname");

const QString aussenstandsabfrage = QStringLiteral(
    "select ID, Nachname, Vorname, Mitgliedsnr, Beitrag_offen, Kosten_offen, Stunden_offen, Ersatzleistung "
    "from Mitglieder where Aktiv <> 'V'");

// The stored open amounts of a club as years of use leave them: a third of
// the members agree with their journal; the others carry amounts taken over
// from an older version, imported or typed, with no journal rows behind
// them, some of them cleared by hand while the journal still holds a claim.
bool offeneBetraegeAuseinanderbringen(sqlite3* db)
{
    // The amounts depend on the ID alone, so every copy gets the same ones. ID 10 gets 10 * 7919 %
    // 5000 = 4190, that is 41.90 more open fee; ID 5 gets 7.5 open hours and 4.85 costs. The
    // clearing comes last so that it wins: ID 7 first gains 4.33 and then stands at 0, while ID
    // 21, divisible by 3, is left alone.
    return sqlite3_exec(db,
                        "BEGIN;"
                        "update Mitglieder set Beitrag_offen = Beitrag_offen + (ID * 7919 % 5000) / 100.0 "
                        "where ID % 3 = 1;"
                        "update Mitglieder set Stunden_offen = (ID * 31 % 20) / 2.0, "
                        "Kosten_offen = (ID * 97 % 3000) / 100.0 where ID % 3 = 2;"
                        "update Mitglieder set Beitrag_offen = 0 where ID % 7 = 0 and ID % 3 <> 0;"
                        "COMMIT;",
                        nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

Jahresabschluss::Auswahl dreiBelastungen()
{
    // Three charges are switched on, and Rohabschluss::laufen has three passes beside them.
    // Another choice here needs other passes there, or the pair no longer compares the same work.
    Jahresabschluss::Auswahl a;
    a.kon[0] = a.kon[3] = a.kon[4] = true;
    return a;
}

// The closing as the window's button runs it, without the viewer: the
// transaction, then the change list written.
bool abschlussLaufen(Datenbank& db, const QString& bericht)
{
    // An empty result means the closing failed, and no list is written. Otherwise the list is made
    // from the returned rows, without asking the database again.
    const auto zeilen = Jahresabschluss::ausfuehren(db, dreiBelastungen(), stichtag);
    if (!zeilen)
        return false;
    Berichtsdatei datei(bericht);
    Jahresabschluss::aenderungslisteschreiben(datei, *zeilen);
    return datei.schliessen();
}

void abschlussMessen(benchmark::State& state, const QString& datenbank)
{
    const Vereinskopie kopie(datenbank, offeneBetraegeAuseinanderbringen);
    const QString bericht = kopie.ordner() + QStringLiteral("/JAHRAB.TXT");
    // Declared after `kopie`, so the connection is closed before the copy goes away.
    std::unique_ptr<Datenbank> db;
    for (auto _ : state) {
        state.PauseTiming();
        // The old connection is closed before its file is renewed. The renewal is needed because a
        // closing adds to the open amounts: with a fee of 60 and nothing open, a second run on the
        // same file would start at 60 and not at 0.
        db.reset();
        db = std::make_unique<Datenbank>();
        if (!kopie.erneuern() || !db->oeffnen(kopie.pfad())) {
            state.SkipWithError("Kopie nicht lesbar");
            break;
        }
        // Copying and opening are done by now; the clock covers the closing and its change list.
        state.ResumeTiming();
        if (!abschlussLaufen(*db, bericht)) {
            state.SkipWithError("Jahresabschluß fehlgeschlagen");
            break;
        }
    }
}

// One member as the closing calculates with it. The passes of laufen change the open amounts in
// memory, and only the final values reach the table. Members with `belastet` false stay in the
// list but are passed over everywhere.
struct Mitglied
{
    int id;
    bool belastet;
    double beitrag, beitragOffen, pflicht, stundenOffen, ersatz, kostenOffen;
};

// The plain engine: the members read in the closing's order, then in one
// transaction their journal rows in that order and each charged member's
// open amounts once, in the order of the rows, with the closing's page
// cache.
class Rohabschluss
{
public:
    explicit Rohabschluss(const QString& pfad)
    {
        // A failed opening or registration leaves m_db null, which laufen reports as false.
        if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || !kollationenRegistrieren(m_db)) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Rohabschluss() { sqlite3_close(m_db); }
    Rohabschluss(const Rohabschluss&) = delete;
    Rohabschluss& operator=(const Rohabschluss&) = delete;

    // The passes must keep their order, because the old open hours are turned into costs before
    // the new year's hours are added. With 4 open hours, a rate of 7.50 and 10 hours of duty,
    // 30.00 goes to the costs and 10 hours stay open; adding first would convert 14 hours into
    // 105.00. Separate loops also keep the journal rows grouped by charge, by name within each
    // group.
    bool laufen()
    {
        if (!m_db)
            return false;
        // The setting belongs to the connection, and each measured pass brings a new one, so it is
        // made here and counts in the time.
        sqlite3_exec(m_db, Seitenspeichervorgabe::anweisung(Jahresabschluss::seitenspeicherKiB).constData(), nullptr,
                     nullptr, nullptr);
        std::vector<Mitglied> mitglieder = lesen();
        bool ok = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* buchung = vorbereiten(
            "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)");
        const QByteArray bemerkung = QStringLiteral("Mitgliedsbeitrag %1").arg(stichtag).toUtf8();
        for (Mitglied& m : mitglieder) {
            if (!m.belastet)
                continue;
            m.beitragOffen += m.beitrag;
            // The call stands before `&& ok` so that it still runs after an earlier failure; the
            // other way round, one failed row would suppress all later ones.
            ok = buchen(buchung, m.id, m.beitrag, 0, "B", bemerkung) && ok;
        }
        for (Mitglied& m : mitglieder) {
            if (!m.belastet)
                continue;
            const double offen = m.stundenOffen;
            // Rounded to whole cents, halves away from zero: 1.5 hours at 7.25 are 10.875, stored
            // as 10.88. The rounded amount goes both into the journal and onto the open costs, so
            // the two agree.
            const double betrag = std::round(offen * m.ersatz * 100.0) / 100.0;
            m.kostenOffen += betrag;
            m.stundenOffen = 0;
            // Two rows make one conversion: the hours leave under "S" as Abgang, the money arrives
            // under "K" as Zugang. A member without open hours gets both rows too, with zeros.
            ok = buchen(buchung, m.id, 0, offen, "S", "Umwandlung Stunden in Kosten")
                 && buchen(buchung, m.id, betrag, 0, "K", "Umwandlung Stunden in Kosten") && ok;
        }
        for (Mitglied& m : mitglieder) {
            if (!m.belastet)
                continue;
            m.stundenOffen += m.pflicht;
            ok = buchen(buchung, m.id, m.pflicht, 0, "S", "Jahrespflichtstd. dazubuchen") && ok;
        }
        // Has to follow the three passes: the amounts are final only now, and the call sorts the
        // list by ID, which would spoil the name order the journal rows need.
        ok = offeneBetraegeSchreiben(mitglieder) && ok;
        sqlite3_finalize(buchung);
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3_stmt* vorbereiten(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        return st;
    }

    std::vector<Mitglied> lesen()
    {
        std::vector<Mitglied> liste;
        const QByteArray sql = Datenbank::uebersetzen(mitgliederabfrage).toUtf8();
        sqlite3_stmt* st = vorbereiten(sql.constData());
        // Fee, duty hours and rate are rounded to two places, 12.346 to 12.35, while the stored
        // open amounts are taken as they are. A NULL column reads as 0.
        auto zweistellig = [st](int spalte) { return std::round(sqlite3_column_double(st, spalte) * 100.0) / 100.0; };
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            // sqlite3 returns a null pointer for a NULL status; it becomes an empty one, which is
            // not charged.
            const auto* aktiv = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const QByteArray status = aktiv ? QByteArray(aktiv) : QByteArray();
            // Charged is whoever has a status other than "V" and "Z". The values follow the order
            // of the fields in Mitglied, so a new field must be added in both places.
            liste.push_back({sqlite3_column_int(st, 0), !status.isEmpty() && status != "V" && status != "Z",
                             zweistellig(2), sqlite3_column_double(st, 3), zweistellig(4),
                             sqlite3_column_double(st, 5), zweistellig(6), sqlite3_column_double(st, 7)});
        }
        sqlite3_finalize(st);
        return liste;
    }

    // Each charged member's row once, with its final open amounts, in the
    // order of the rows, as the closing stores them.
    bool offeneBetraegeSchreiben(std::vector<Mitglied>& mitglieder)
    {
        // Sorts the caller's list itself, not a copy.
        std::sort(mitglieder.begin(), mitglieder.end(), [](const Mitglied& x, const Mitglied& y) { return x.id < y.id; });
        sqlite3_stmt* st = vorbereiten(
            "update Mitglieder set Beitrag_offen = ?, Kosten_offen = ?, Stunden_offen = ? where ID = ?");
        bool ok = st != nullptr;
        for (const Mitglied& m : mitglieder) {
            if (!m.belastet)
                continue;
            sqlite3_bind_double(st, 1, m.beitragOffen);
            sqlite3_bind_double(st, 2, m.kostenOffen);
            sqlite3_bind_double(st, 3, m.stundenOffen);
            sqlite3_bind_int(st, 4, m.id);
            // Needs the reset that follows before the next member's values can be bound.
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return ok;
    }

    static bool buchen(sqlite3_stmt* st, int id, double zugang, double abgang, const char* art, const QByteArray& text)
    {
        // The positions match the columns of the insert in laufen. The date and `art` are bound
        // without a copy, so `art` must be a string literal or live as long as the statement.
        // `text` may be a temporary, made from a literal at the call, and a binding survives the
        // reset, so sqlite3 copies it.
        sqlite3_bind_text(st, 1, "2024-09-20", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 2, zugang);
        sqlite3_bind_double(st, 3, abgang);
        sqlite3_bind_text(st, 4, art, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 6, id);
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    }

    sqlite3* m_db = nullptr;
};

void engineAbschlussMessen(benchmark::State& state, const QString& datenbank)
{
    // Prepared by the same function as the program's side, so both close a club with equal
    // amounts.
    const Vereinskopie kopie(datenbank, offeneBetraegeAuseinanderbringen);
    std::unique_ptr<Rohabschluss> roh;
    for (auto _ : state) {
        state.PauseTiming();
        roh.reset();
        if (!kopie.erneuern()) {
            state.SkipWithError("Kopie nicht lesbar");
            break;
        }
        // Opening the connection is not timed, but laufen's page cache setting and the preparing
        // of its statements are.
        roh = std::make_unique<Rohabschluss>(kopie.pfad());
        state.ResumeTiming();
        if (!roh->laufen()) {
            state.SkipWithError("Schreiben fehlgeschlagen");
            break;
        }
    }
}

// The report of every member of the main list; with `schreiben` also its
// file written (through a temporary file, synced to the disk, renamed).
void aussenstaendeMessen(benchmark::State& state, A_Startmodul* fenster, bool schreiben)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    // The report covers the members of the main list, so the view with all of them is chosen
    // first, outside the timing.
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    const QTemporaryDir ordner;
    const QString bericht = ordner.filePath(QStringLiteral("UEBERSI.TXT"));
    for (auto _ : state) {
        Berichtsdatei datei(bericht);
        // Without `schreiben` the test stops before schliessen(), and the pass measures the
        // building of the text alone.
        if (!aussenstaendeschreiben(datei, db, fenster->mitgliederliste()) || (schreiben && !datei.schliessen()))
            state.SkipWithError("Liste fehlgeschlagen");
        benchmark::DoNotOptimize(datei.inhalt().size());
    }
}

// The engine reads the same rows; with `schreiben` it also writes the
// report's bytes as the report writes them (made once by the program
// outside the timing).
void engineAussenstaendeMessen(benchmark::State& state, A_Startmodul* fenster, bool schreiben)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    const QTemporaryDir ordner;
    const QString bericht = ordner.filePath(QStringLiteral("UEBERSI.TXT"));
    QByteArray bytes;
    if (schreiben) {
        // The order of the conditions matters: the report is closed before the file is opened for
        // reading, so readAll() gets the finished bytes. Without `schreiben` the array stays empty
        // and is not used.
        Berichtsdatei datei(bericht);
        QFile gelesen(bericht);
        if (!aussenstaendeschreiben(datei, db, fenster->mitgliederliste()) || !datei.schliessen()
            || !gelesen.open(QIODevice::ReadOnly)) {
            state.SkipWithError("Liste fehlgeschlagen");
            return;
        }
        bytes = gelesen.readAll();
    }
    // A connection of its own for the timed query; `db` serves only to make the report beforehand.
    Engineverbindung verbindung(datenbankpfad);
    for (auto _ : state) {
        benchmark::DoNotOptimize(verbindung.abfrageLesen(aussenstandsabfrage));
        if (schreiben && !berichtsbytesErsetzen(bytes, bericht)) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
}

} // namespace

void jahresabschlussRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                                 const Paarregistrierung& paarRegistrieren)
{
    // The closing gets the path of the club and copies it; the reports below work through the
    // window. The closures capture by value and call fensterFuer when they run, not here.
    paarRegistrieren(
        "jahresabschluss_schritte_1_3", n, [datenbank](benchmark::State& s) { abschlussMessen(s, datenbank); },
        [datenbank](benchmark::State& s) { engineAbschlussMessen(s, datenbank); });
    // Registers two pairs from the same functions, first without and then with the file, so the
    // difference between them shows the cost of writing.
    for (const bool schreiben : {false, true})
        paarRegistrieren(
            schreiben ? "aussenstaende_mit_datei" : "aussenstaende", n,
            [n, fensterFuer, schreiben](benchmark::State& s) { aussenstaendeMessen(s, fensterFuer(n), schreiben); },
            [n, fensterFuer, schreiben](benchmark::State& s) { engineAussenstaendeMessen(s, fensterFuer(n), schreiben); });
}
