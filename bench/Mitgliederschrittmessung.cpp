/*
 * Times searching, deleting and printing members through the program's own classes and pairs each
 * case with a raw sqlite3 counterpart. The search and sheet cases ask for the main window of size
 * n when they run and work on its list of all members; the delete cases need no window and work on
 * a copy of the given database. The engine sides borrow the program's own definitions (the list's
 * query, the detail tables, the cache size, the finished sheet's bytes), so both sides of a pair
 * follow the same data. Preparation stays outside the timed loop or between PauseTiming and
 * ResumeTiming.
 */
#include "Mitgliederschrittmessung.h"

#include "Engineabfrage.h"
#include "Vereinskopie.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Mitgliederliste.h"
#include "members/auswahl/M_Suchen.h"
#include "members/infoblatt/Infoblatt.h"
#include "members/loeschen/Mitgliederloeschung.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Sets the view on every call, so a case starts from all members whatever view the window had
// before. Null means the benchmark is already marked as skipped and the caller must return at
// once. The list belongs to the window.
Mitgliederlistenzugriff* alleMitglieder(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) {
        state.SkipWithError("Start fehlgeschlagen");
        return nullptr;
    }
    fenster->ansichtWaehlen(Mitgliederliste::alleMitglieder);
    return &fenster->mitgliederliste();
}

// ---- the search window ------------------------------------------------

void suchfensterMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Mitgliederlistenzugriff* liste = alleMitglieder(state, fenster);
    if (!liste)
        return;
    // The window is built and filled in before the loop, so only the click is timed; each
    // iteration repeats the same search.
    M_Suchen suche(*liste);
    suche.wahl.t0->setText(QStringLiteral("e"));
    suche.wahl.kombi->setIndex(1); // Nachname
    for (auto _ : state)
        suche.suchen->click();
    // Read after the loop, so it gives the row count left by the last click.
    state.counters["gefunden"] = double(suche.li->zeilenanzahl());
}

// The found rows with every column of the main list, read by the engine
// (in the file's order: the found list keeps the main list's, which costs
// the engine a sort the window does not make).
QString suchabfrage()
{
    // The where clause has to stand before any ordering, so the query is cut at its order by. This
    // relies on the text holding " order by " in exactly this spelling and no where of its own:
    // with no match indexOf gives -1 and truncate empties the text. The pattern has to stay in
    // step with the "e" typed in suchfensterMessen.
    QString sql = Mitgliederliste::abfrage(Mitgliederliste::alleMitglieder);
    sql.truncate(sql.indexOf(QStringLiteral(" order by ")));
    return sql + QStringLiteral(" where Nachname like '*e*'");
}

// ---- deleting members ---------------------------------------------------

// Every fiftieth member, by key.
QVector<int> zuLoeschende(const QString& datenbank)
{
    // Uses a connection of its own, closed on return. A database that can't be opened, or a query
    // that gives no recordset, yields an empty list.
    Datenbank db;
    QVector<int> ids;
    if (!db.oeffnen(datenbank))
        return ids;
    auto satz = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder order by ID"));
    // Counts positions, not key values, so gaps in the keys don't matter: 120 members give
    // positions 0, 50 and 100, three keys.
    for (int i = 0; satz && !satz->eof(); satz->moveNext(), ++i)
        if (i % 50 == 0)
            ids.append(satz->feld(0).toInt());
    return ids;
}

void loeschenMessen(benchmark::State& state, const QString& datenbank)
{
    // The keys come from the source database once; they fit every iteration because the copy is
    // renewed from that same database.
    const QVector<int> ids = zuLoeschende(datenbank);
    const Vereinskopie kopie(datenbank);
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that it can be closed by reset while the clock is paused; a plain
        // local would close at the end of the body, after ResumeTiming.
        auto db = std::make_unique<Datenbank>();
        // Each iteration needs a renewed copy, as the previous one has already deleted these
        // members.
        if (!kopie.erneuern() || !db->oeffnen(kopie.pfad())) {
            state.SkipWithError("Kopie nicht lesbar");
            break;
        }
        state.ResumeTiming();
        const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(*db, ids);
        // The count is checked too, so a run that deletes fewer members than asked isn't reported
        // as a valid time. SkipWithError doesn't leave the loop by itself, hence the break.
        if (ergebnis.fehler || ergebnis.geloescht != ids.size()) {
            state.SkipWithError("Löschen fehlgeschlagen");
            break;
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["geloescht"] = double(ids.size());
}

// The same deletes, each statement prepared once, table by table in key
// order, in one transaction, with the page cache the step keeps for a file
// of this size.
bool engineLoeschen(const QString& pfad, const QVector<int>& ids)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 usually hands out a handle even when it fails, and that handle has to be
        // closed as well.
        sqlite3_close(db);
        return false;
    }
    const QByteArray seitenspeicher =
        Seitenspeichervorgabe::anweisung(Mitgliederloeschung::seitenspeicherKiB(QFileInfo(pfad).size()));
    sqlite3_exec(db, seitenspeicher.constData(), nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt*> anweisungen;
    // The member table comes first and is matched by ID; the detail tables refer to the member
    // through Kennung.
    QStringList tabellen{QStringLiteral("Mitglieder")};
    tabellen << Mitgliederloeschung::detailtabellen();
    for (const QString& tabelle : tabellen) {
        const QByteArray sql = (QStringLiteral("delete from ") + tabelle
                                + (tabelle == QLatin1String("Mitglieder") ? QStringLiteral(" where ID = ?")
                                                                          : QStringLiteral(" where Kennung = ?")))
                                   .toUtf8();
        // If preparing fails, st stays null; stepping it then doesn't give SQLITE_DONE, so ok
        // turns false in the loop below.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        anweisungen.push_back(st);
    }
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (sqlite3_stmt* st : anweisungen)
        for (const int id : ids) {
            sqlite3_bind_int(st, 1, id);
            // The step stands left of &&, so each delete runs even after an earlier one failed,
            // while ok keeps the failure. A delete that matches no row also ends in SQLITE_DONE.
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_reset(st);
        }
    // Must come before sqlite3_close, which refuses to close a connection that still has
    // unfinalized statements.
    for (sqlite3_stmt* st : anweisungen)
        sqlite3_finalize(st);
    // COMMIT runs whatever ok holds; a failure before it still makes the function return false.
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(db);
    return ok;
}

void engineLoeschenMessen(benchmark::State& state, const QString& datenbank)
{
    const QVector<int> ids = zuLoeschende(datenbank);
    const Vereinskopie kopie(datenbank);
    for (auto _ : state) {
        state.PauseTiming();
        if (!kopie.erneuern()) {
            state.SkipWithError("Kopie nicht lesbar");
            break;
        }
        state.ResumeTiming();
        // Opening the file, preparing the statements and closing fall inside the timed part here,
        // because engineLoeschen does them itself.
        if (!engineLoeschen(kopie.pfad(), ids)) {
            state.SkipWithError("Löschen fehlgeschlagen");
            break;
        }
    }
    state.counters["geloescht"] = double(ids.size());
}

// ---- the information sheet ----------------------------------------------

// The main list as it is, with every k-th row selected (k = 1: all).
class JedeKteSelektiert : public Mitgliederlistenzugriff
{
public:
    // Keeps only a reference, so the wrapped list must outlive this object. k must not be 0, since
    // selektiert divides by it.
    JedeKteSelektiert(Mitgliederlistenzugriff& liste, int k) : m(liste), m_k(k) {}

    int zeilenanzahl() const override { return m.zeilenanzahl(); }
    int aktuelleZeile() const override { return m.aktuelleZeile(); }
    void aktuelleZeileSetzen(int zeile) override { m.aktuelleZeileSetzen(zeile); }
    int mitgliedsnummer(int zeile) const override { return m.mitgliedsnummer(zeile); }
    QString name(int zeile) const override { return m.name(zeile); }
    QString vorname(int zeile) const override { return m.vorname(zeile); }
    int zeileVon(int mitglied) const override { return m.zeileVon(mitglied); }
    QVector<int> markierteZeilen() const override { return m.markierteZeilen(); }
    // Rows count from 1: k = 10 selects rows 1, 11, 21 and so on, k = 1 selects each row.
    bool selektiert(int zeile) const override { return (zeile - 1) % m_k == 0; }
    bool selektionsspalteVorhanden() const override { return true; }
    // Does nothing, because the selection follows from the row number alone and there is no state
    // to change.
    void selektionZeigen(int, bool) override {}
    int spaltenanzahl() const override { return m.spaltenanzahl(); }
    Mitgliederlistenspalte spalte(int spalte) const override { return m.spalte(spalte); }
    QString zelltext(int zeile, int spalte) const override { return m.zelltext(zeile, spalte); }
    void mitgliedNeuLesen(int mitglied) override { m.mitgliedNeuLesen(mitglied); }
    void alleNeuLesen() override { m.alleNeuLesen(); }

private:
    Mitgliederlistenzugriff& m;
    int m_k;
};

void infoblattMessen(benchmark::State& state, A_Startmodul* fenster, int k)
{
    Mitgliederlistenzugriff* liste = alleMitglieder(state, fenster);
    if (!liste)
        return;
    const Laufordner ordner;
    const JedeKteSelektiert auswahl(*liste, k);
    for (auto _ : state)
        if (infoblattschreiben(1, auswahl)) {
            state.SkipWithError("Infoblatt nicht geschrieben");
            break;
        }
    // The size of the sheet as the last run left it.
    state.counters["Bytes"] = double(QFile(Infoblatt::pfad()).size());
}

// What the sheet reads for each member, in the order of the list: the
// member's row by its key and each detail table's rows through its member
// index, in the sheet's order of the rows.
const QStringList infoblattabfragen{
    QStringLiteral("select ID, Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, Tel_Gesch, Tel_Funk, "
                   "FAX, Mail, Geschlecht, Geburtsdatum, Geburtsort, Eintrittsdatum, Austrittsdatum, "
                   "Wiedereintrittsdatum, Hochzeitsdatum, Verstorben_am, Beruf, Kontonr, BLZ, Bank, IBAN, BIC, "
                   "Kontoinhaber, Zahlungsart, Beitrag, Beitrag_offen, Kosten_offen, Pflichtstunden, "
                   "Stunden_offen, Ersatzleistung, Zweitmitglied, Vorstand, MtgNrKreis, MtgNrVerband, MtgNrBund, "
                   "Aktiv, Klasse, Abteilung, Rang, Titel, Ehrenmitglied, Waffenkarte_gelb, Waffenkarte_gruen, "
                   "Sportpassnr, Wettkampfpassnr, Postsperre, Notiz, Notizdatum from Mitglieder where ID = ?"),
    QStringLiteral("select Kennung, ART, Datum, Zugang, Abgang, Bemerkung from finanzen where kennung = ? "
                   "order by art, datum"),
    QStringLiteral("select Kennung, Datum, Art, Ehrung from ehrungen where kennung = ? order by art, datum"),
    QStringLiteral("select Kennung, Datum, Datum_bis, Laufbahn from laufbahnen where kennung = ? order by datum"),
    QStringLiteral("select Kennung, Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, "
                   "Bemerkung from waffen where kennung = ? order by waffennr"),
    QStringLiteral("select Kennung, Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich from mannschaften "
                   "where kennung = ? order by jahr_von"),
    QStringLiteral("select Kennung, Datum, Schuetzenverband, Disziplin, Klasse, Ringe, Nadel from leistungsnadeln "
                   "where kennung = ? order by datum"),
    QStringLiteral("select Kennung, Datum, Ergebnis, Disziplin, Art from ergebnisse where kennung = ? "
                   "order by art, disziplin, datum"),
};

void engineInfoblattMessen(benchmark::State& state, A_Startmodul* fenster, int k)
{
    Mitgliederlistenzugriff* liste = alleMitglieder(state, fenster);
    if (!liste)
        return;
    // The sheet's bytes as the program writes them, to write them again.
    const Laufordner ordner;
    const JedeKteSelektiert auswahl(*liste, k);
    QByteArray inhalt;
    {
        QFile datei(Infoblatt::pfad());
        // The order matters: the sheet is written first, and only then can it be opened and read.
        if (infoblattschreiben(1, auswahl) || !datei.open(QIODevice::ReadOnly)) {
            state.SkipWithError("Infoblatt nicht geschrieben");
            return;
        }
        inhalt = datei.readAll();
    }
    // The selected rows are turned into member keys before the loop, so the timed part holds only
    // the lookups by key and the writing of the file.
    QVector<qint64> ids;
    for (int z = 1; z <= auswahl.zeilenanzahl(); ++z)
        if (auswahl.selektiert(z))
            ids << auswahl.mitgliedsnummer(z);
    Engineverbindung verbindung(datenbankpfad);
    std::vector<sqlite3_stmt*> abfragen;
    for (const QString& abfrage : infoblattabfragen) {
        const QByteArray sql = Datenbank::uebersetzen(abfrage).toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(verbindung.handle(), sql.constData(), int(sql.size()), &st, nullptr);
        abfragen.push_back(st);
    }
    // A name of its own beside the sheet, so the program's file isn't overwritten.
    const QString ziel = Infoblatt::pfad() + QStringLiteral(".engine");
    for (auto _ : state) {
        long werte = 0;
        for (const qint64 id : ids)
            for (sqlite3_stmt* st : abfragen) {
                // SQLite refuses to bind a new value to a statement that has been stepped and not
                // reset, so the reset comes first.
                sqlite3_reset(st);
                sqlite3_bind_int64(st, 1, id);
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int i = 0; i < sqlite3_column_count(st); ++i, ++werte)
                        benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            }
        benchmark::DoNotOptimize(werte);
        // Local to the iteration, so opening, which empties the file, and closing, which flushes
        // it, are timed along with the write.
        QFile datei(ziel);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()) {
            state.SkipWithError("Datei nicht geschrieben");
            break;
        }
    }
    // The statements belong to the connection of verbindung, so they are finalized while it still
    // exists.
    for (sqlite3_stmt* st : abfragen)
        sqlite3_finalize(st);
    QFile::remove(ziel);
    state.counters["Bytes"] = double(inhalt.size());
}

} // namespace

// The lambdas capture by value, so they remain valid after this function returns. fensterFuer is
// called only when a case runs, not during registration.
void mitgliederschritteRegistrieren(int n, const QString& datenbank,
                                    const std::function<A_Startmodul*(int)>& fensterFuer,
                                    const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "suchfenster_gefundene", n, [n, fensterFuer](benchmark::State& s) { suchfensterMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) {
            // The condition is evaluated first, so the window for n is requested before
            // datenbankpfad is read.
            abfragenMessen(s, fensterFuer(n) ? datenbankpfad : QString(), {suchabfrage()});
        });
    paarRegistrieren(
        "mitglieder_loeschen", n, [datenbank](benchmark::State& s) { loeschenMessen(s, datenbank); },
        [datenbank](benchmark::State& s) { engineLoeschenMessen(s, datenbank); });
    // Every tenth member, and every member.
    for (const auto& [fall, k] : {std::pair{"infoblatt_selektierte", 10}, std::pair{"infoblatt_alle", 1}})
        paarRegistrieren(
            fall, n, [n, fensterFuer, k](benchmark::State& s) { infoblattMessen(s, fensterFuer(n), k); },
            [n, fensterFuer, k](benchmark::State& s) { engineInfoblattMessen(s, fensterFuer(n), k); });
}
