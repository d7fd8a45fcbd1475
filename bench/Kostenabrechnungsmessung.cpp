/*
 * Times the cost statements, the mail window opened on their hand-over and the booking of a direct
 * debit, each beside plain engine work on the same data. The registration function at the end
 * hands over pairs of callbacks, the program's first and the engine's second. The statement and
 * mail measurements use the window from fensterFuer and the database at the global datenbankpfad,
 * while each side of the booking pair works on its own copy of the club. Connections, folders and
 * input lists are prepared before the timed loops, and a setup that fails marks the measurement as
 * skipped and returns.
 */
#include "Kostenabrechnungsmessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Datenordner.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "finance/sepa/kosten/Kostenabrechnung.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "mainwindow/A_Startmodul.h"
#include "output/mail/Mailuebergabe.h"
#include "output/mail/S_Mailausgabe.h"
#include "platform/controls/roListBox.h"
#include "platform/Datenbank.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// The options shared by the timed runs and by the untimed runs that prepare the engine's files, so
// both sides deal with the same statements.
Kostenoptionen alleInhalte()
{
    Kostenoptionen o;
    // Every content flag is set, so no optional part is left out of the measured work.
    o.inhalt.fill(true);
    o.kopftext = QStringLiteral("Schützenverein\nKasse");
    o.brieftext = QStringLiteral("Bitte überweisen Sie den offenen Betrag.");
    // The period must agree with the date bounds in abrechnungsabfragen, or the engine reads other
    // journal rows than the program is asked for.
    o.von = QStringLiteral("01.01.2000");
    o.bis = QStringLiteral("31.12.2030");
    return o;
}

const QString berichtsname = QStringLiteral("F_KOSTENRECHNUNG.TXT");

// What the window does after its checks: the statements made and the
// report and the mail hand-over written.
bool abrechnen(Datenbank& db, const Mitgliederlistenzugriff& liste, const Kostenoptionen& o, Kostenmodus modus,
               const QString& bericht)
{
    // A run counts only if it ran, was not aborted and left both error texts empty; a partly
    // written result is thus reported as a failure and not timed as a quick success.
    const Kostenschreiblauf lauf = kostenabrechnungschreiben(db, liste, o, modus, bericht);
    return lauf.gelaufen && lauf.fehler.isEmpty() && lauf.schreibfehler.isEmpty() && !lauf.abgebrochen;
}

void unsereMessen(benchmark::State& state, A_Startmodul* fenster, Kostenmodus modus)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    // Opened once before the loop, so the cost of connecting is not part of a pass.
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const Laufordner ordner;
    const Kostenoptionen o = alleInhalte();
    for (auto _ : state)
        if (!abrechnen(db, fenster->mitgliederliste(), o, modus, ordner.pfad(berichtsname))) {
            state.SkipWithError("Abrechnung nicht geschrieben");
            return;
        }
    // Each pass writes to the same path, so this is the size of the last output and not a sum over
    // the passes. QFile gives 0 for a file that does not exist.
    state.counters["Bytes"] = double(QFile(ordner.pfad(berichtsname)).size() + QFile(mailuebergabepfad()).size());
}

// The literals put the month first: the end of the period, 31.12.2030 in alleInhalte, stands here
// as #12/31/2030#.
const QStringList abrechnungsabfragen{
    QStringLiteral("select ID, Aktiv, Mail, Anrede, Vorname, Nachname, Strasse, PLZ, Ort, Beitrag_offen, "
                   "Stunden_offen, Ersatzleistung, Kosten_offen from Mitglieder"),
    QStringLiteral("select Kennung, Datum, Zugang, Abgang, Bemerkung, ID from Finanzen where Art = 'B' and Datum >= "
                   "#01/01/2000# and Datum <= #12/31/2030#")};

// A file that cannot be opened gives the same empty array as an empty file, so a caller cannot
// tell the two apart.
QByteArray dateibytes(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The engine reads the same rows and writes the same two files, their
// bytes made once by the program outside the timing; like the program it
// forces both to the disk (each file before its rename, the folder after).
void engineMessen(benchmark::State& state, A_Startmodul* fenster, Kostenmodus modus)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const Laufordner ordner;
    // This untimed run produces the files whose bytes the loop writes again; without it there
    // would be nothing of equal size to write.
    if (!abrechnen(db, fenster->mitgliederliste(), alleInhalte(), modus, ordner.pfad(berichtsname))) {
        state.SkipWithError("Abrechnung nicht geschrieben");
        return;
    }
    // Both files are read into memory before the loop, because the loop replaces them at these
    // same paths and should not be charged for reading them.
    const QByteArray bericht = dateibytes(ordner.pfad(berichtsname));
    const QByteArray mails = dateibytes(mailuebergabepfad());
    Engineverbindung verbindung(datenbankpfad);
    for (auto _ : state) {
        long zeilen = 0;
        for (const QString& abfrage : abrechnungsabfragen)
            zeilen += verbindung.abfrageLesen(abfrage);
        // The row count is used nowhere else; handing it to the benchmark library keeps the
        // compiler from treating it as unused.
        benchmark::DoNotOptimize(zeilen);
        // The hand-over is written only after the report has succeeded. The contents are the same
        // in every pass, so repeating the replacement changes nothing in the files.
        if (!dateibytesSicherErsetzen(bericht, ordner.pfad(berichtsname))
            || !dateibytesSicherErsetzen(mails, mailuebergabepfad())) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
    state.counters["Bytes"] = double(bericht.size() + mails.size());
}

// The hand-over of a run by mail written into the run's folder, as the
// mail window finds it after the run.
bool uebergabeSchreiben(benchmark::State& state, A_Startmodul* fenster, const Laufordner& ordner)
{
    // The folder belongs to the caller and must last as long as the hand-over is read. On each
    // false return the skip is already set on the state, so the caller only has to return.
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return false;
    }
    if (!abrechnen(db, fenster->mitgliederliste(), alleInhalte(), Kostenmodus::Mail, ordner.pfad(berichtsname))) {
        state.SkipWithError("Abrechnung nicht geschrieben");
        return false;
    }
    return true;
}

// The mail window opened on the hand-over of a run by mail, as the window
// opens it after the run: the members listed, the hand-over read and the
// first recipient's mail shown; then closed without a word.
void mailfensterMessen(benchmark::State& state, A_Startmodul* fenster)
{
    const Laufordner ordner;
    if (!uebergabeSchreiben(state, fenster, ordner))
        return;
    qsizetype empfaenger = 0;
    for (auto _ : state) {
        // The window is created and destroyed within the pass, so opening and closing are both
        // timed. Its marked rows have to be counted before the scope ends.
        S_Mailausgabe mail(&fenster->mitgliederliste());
        empfaenger = mail.li->markierteZeilen().size();
    }
    state.counters["Empfaenger"] = double(empfaenger);
}

// The engine reads the same members and the hand-over's bytes.
void engineMailfensterMessen(benchmark::State& state, A_Startmodul* fenster)
{
    const Laufordner ordner;
    if (!uebergabeSchreiben(state, fenster, ordner))
        return;
    Engineverbindung verbindung(datenbankpfad);
    for (auto _ : state) {
        benchmark::DoNotOptimize(verbindung.abfrageLesen(QStringLiteral(
            "select ID, Nachname, Vorname, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, Mail from mitglieder "
            "where aktiv <> 'V' order by Nachname, Vorname")));
        // Read afresh in each pass, since the window too is opened anew on the hand-over every
        // time.
        benchmark::DoNotOptimize(dateibytes(mailuebergabepfad()).size());
    }
}

// The engine's side binds the same day as the literal 2024-09-20 in Rohausgleich::laufen; change
// both together.
const QString stichtag = QStringLiteral("20.09.2024");

// What a direct-debit run settles: every open amount of the active and
// passive members, read from the club as stored.
QVector<Ausgleich> ausgleicheLesen(const QString& pfad)
{
    // Stays empty when the database cannot be opened, which both booking measurements treat like a
    // club with nothing to settle: they skip.
    QVector<Ausgleich> ausgleiche;
    Datenbank db;
    if (!db.oeffnen(pfad))
        return ausgleiche;
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, Beitrag_offen, Kosten_offen, Stunden_offen from "
                                                 "Mitglieder where Aktiv = 'A' or Aktiv = 'P'"));
    for (; rs && !rs->eof(); rs->moveNext()) {
        // Negative stored amounts become zero, so a credit is never booked as a payment: stored
        // values of -5.00, 12.50 and 0 give 0, 12.50 and 0.
        const auto positiv = [](const QVariant& wert) { return std::max(betraglesen(wert), Betrag()); };
        const Ausgleich a{rs->feld(0).toInt(), positiv(rs->feld(1)), positiv(rs->feld(2)), positiv(rs->feld(3))};
        if (!a.leer())
            ausgleiche.push_back(a);
    }
    return ausgleiche;
}

// The booking of a written bank file, each run taken back afterwards so
// that every run books the same on the same data.
void buchenMessen(benchmark::State& state, const QString& datenbank)
{
    // Declared before the connection and therefore destroyed after it, so the copy outlasts its
    // user.
    const Vereinskopie kopie(datenbank);
    const QVector<Ausgleich> ausgleiche = ausgleicheLesen(kopie.pfad());
    Datenbank db;
    if (!kopie.bereit() || ausgleiche.isEmpty() || !db.oeffnen(kopie.pfad())) {
        state.SkipWithError("Kopie nicht lesbar");
        return;
    }
    for (auto _ : state) {
        db.beginnen();
        if (!Lastschriftausgleich::buchen(db, ausgleiche, stichtag))
            state.SkipWithError("Buchung fehlgeschlagen");
        // Taking the booking back is kept out of the timing. It must still happen in every pass,
        // or the next one would lower amounts that are already lowered.
        state.PauseTiming();
        db.zuruecknehmen();
        state.ResumeTiming();
    }
    // Counts settlements, not journal rows: a member who owes both a fee and costs counts once
    // here.
    state.counters["Zahler"] = double(ausgleiche.size());
}

// The plain engine: the payment rows inserted, then each booked member's
// stored open amount of the kind read by his ID and written lowered by all
// he paid of it, in one transaction.
class Rohausgleich
{
public:
    // Without the create flag a missing file is an error instead of a new empty database. SQLite
    // can hand back a handle even when opening fails, so it is closed, and the null left behind
    // makes laufen return false.
    explicit Rohausgleich(const QString& pfad)
    {
        if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Rohausgleich() { sqlite3_close(m_db); }
    // The object owns the connection; a copy would close the same handle a second time.
    Rohausgleich(const Rohausgleich&) = delete;
    Rohausgleich& operator=(const Rohausgleich&) = delete;

    // Leaves its transaction open when it returns after BEGIN. The caller has to call
    // zuruecknehmen before the next run, because SQLite refuses a BEGIN inside a transaction.
    bool laufen(const QVector<Ausgleich>& ausgleiche)
    {
        if (!m_db || sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt* buchung = vorbereiten(
            "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* offen = vorbereiten("select Beitrag_offen, Kosten_offen, Stunden_offen from Mitglieder where ID = ?");
        const std::array<sqlite3_stmt*, 3> aenderungen{
            vorbereiten("update Mitglieder set Beitrag_offen = ? where ID = ?"),
            vorbereiten("update Mitglieder set Kosten_offen = ? where ID = ?"),
            vorbereiten("update Mitglieder set Stunden_offen = ? where ID = ?")};
        // Index 0 is the fee, 1 the costs and 2 the hours. The updates, the remarks, the amounts
        // and the columns of the select keep this same order, so one index serves them all.
        static const std::array<const char*, 3> arten{"B", "K", "S"};
        const std::array<QByteArray, 3> bemerkungen{("Beitragszahlung vom " + stichtag).toUtf8(),
                                                    ("Kostenzahlung vom " + stichtag).toUtf8(),
                                                    ("Stundenausgl. vom " + stichtag).toUtf8()};
        // Sums per kind and member, while gebucht holds each such pair once in order of first
        // booking. Two fee entries of 10.00 and 5.00 for one member give two journal rows but a
        // single update by 15.00.
        std::array<QHash<int, Betrag>, 3> summen;
        std::vector<std::pair<std::size_t, int>> gebucht;
        bool ok = true;
        for (const Ausgleich& a : ausgleiche) {
            const std::array<Betrag, 3> betraege{a.beitrag, a.kosten, a.stunden};
            for (std::size_t art = 0; art < 3; ++art) {
                if (betraege[art] <= Betrag())
                    continue;
                sqlite3_bind_text(buchung, 1, "2024-09-20", -1, SQLITE_STATIC);
                sqlite3_bind_double(buchung, 2, 0.0);
                sqlite3_bind_double(buchung, 3, betraege[art].alsDouble());
                sqlite3_bind_text(buchung, 4, arten[art], -1, SQLITE_STATIC);
                // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy; the remarks
                // live until the function ends, after the statements are finalized.
                sqlite3_bind_text(buchung, 5, bemerkungen[art].constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int(buchung, 6, a.mitglied);
                ok = sqlite3_step(buchung) == SQLITE_DONE && ok;
                sqlite3_reset(buchung);
                // Has to be asked before the addition below, since operator[] creates the entry
                // and the pair would then never be listed.
                if (!summen[art].contains(a.mitglied))
                    gebucht.push_back({art, a.mitglied});
                summen[art][a.mitglied] += betraege[art];
            }
        }
        for (const auto& [art, mitglied] : gebucht) {
            sqlite3_bind_int(offen, 1, mitglied);
            // A stored NULL stays NULL: the member gets no update, and this does not count as a
            // failure.
            if (sqlite3_step(offen) == SQLITE_ROW && sqlite3_column_type(offen, int(art)) != SQLITE_NULL) {
                // With 60.00 stored and 15.00 paid in all, 45.00 is written. The column must be
                // read before the reset below, which discards the current row.
                const double neu = sqlite3_column_double(offen, int(art)) - summen[art].value(mitglied).alsDouble();
                sqlite3_bind_double(aenderungen[art], 1, neu);
                sqlite3_bind_int(aenderungen[art], 2, mitglied);
                ok = sqlite3_step(aenderungen[art]) == SQLITE_DONE && ok;
                sqlite3_reset(aenderungen[art]);
            }
            sqlite3_reset(offen);
        }
        // SQLite does not close a connection that still has unfinalized statements. Finalizing a
        // null pointer does nothing, so a statement that failed to prepare may stand in this list.
        for (sqlite3_stmt* st : {buchung, offen, aenderungen[0], aenderungen[1], aenderungen[2]})
            sqlite3_finalize(st);
        return ok;
    }

    void zuruecknehmen() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    // Gives null when the SQL cannot be prepared, for instance because a table is missing. The
    // caller owns the statement and has to finalize it.
    sqlite3_stmt* vorbereiten(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        return st;
    }

    sqlite3* m_db = nullptr;
};

void engineBuchenMessen(benchmark::State& state, const QString& datenbank)
{
    const Vereinskopie kopie(datenbank);
    // Read with the program's own reader and outside the timing, so both sides settle the same
    // list.
    const QVector<Ausgleich> ausgleiche = ausgleicheLesen(kopie.pfad());
    Rohausgleich roh(kopie.pfad());
    if (!kopie.bereit() || ausgleiche.isEmpty()) {
        state.SkipWithError("Kopie nicht lesbar");
        return;
    }
    for (auto _ : state) {
        if (!roh.laufen(ausgleiche))
            state.SkipWithError("Schreiben fehlgeschlagen");
        state.PauseTiming();
        roh.zuruecknehmen();
        state.ResumeTiming();
    }
}

} // namespace

// The callbacks hold copies of the number, the path and the window function, so they do not depend
// on this call's arguments. fensterFuer(n) is evaluated before the measuring function starts,
// hence outside its timed loop and before it reads datenbankpfad.
void kostenabrechnungRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren)
{
    // This pair gets the database path instead of a window, as booking needs only a copy of the
    // club.
    paarRegistrieren(
        "lastschrift_buchen", n, [datenbank](benchmark::State& s) { buchenMessen(s, datenbank); },
        [datenbank](benchmark::State& s) { engineBuchenMessen(s, datenbank); });
    // The plain report, and the statements by mail (every member of a
    // generated club has an address).
    for (const auto& [fall, modus] : {std::pair{"kostenabrechnung", Kostenmodus::Text},
                                      std::pair{"kostenabrechnung_mail", Kostenmodus::Mail}})
        paarRegistrieren(
            fall, n, [n, fensterFuer, modus](benchmark::State& s) { unsereMessen(s, fensterFuer(n), modus); },
            [n, fensterFuer, modus](benchmark::State& s) { engineMessen(s, fensterFuer(n), modus); });
    paarRegistrieren(
        "kostenabrechnung_mailfenster", n, [n, fensterFuer](benchmark::State& s) { mailfensterMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineMailfensterMessen(s, fensterFuer(n)); });
}
