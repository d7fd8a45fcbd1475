/*
 * Times the exchange paths of a club database in pairs: the program's own code against a yardstick
 * that runs comparable SQL directly through SQLite. austauschRegistrieren passes both sides of a
 * pair to the registration function, and its lambdas share one Vorrat, which makes the source
 * files and the thinned database on first request. Import runs go through aufKopieMessen, which
 * renews a database copy per iteration so that no run meets the rows written by the one before,
 * while export runs reuse one open connection. Source files have to be requested before the timed
 * loop, or making them would count as work.
 */
#include "Austauschmessung.h"
#include "Vereinskopie.h"

#include "core/Textdatei.h"
#include "exchange/Csvimport.h"
#include "exchange/Datenabgleich.h"
#include "exchange/Datenabgleichsdatei.h"
#include "exchange/Onlineexport.h"
#include "exchange/Pocketdateien.h"
#include "exchange/Pocketexport.h"
#include "exchange/Pocketimport.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The plain engine: a connection with the program's collations, statements
// in the program's dialect translated once, every cell read as text.

class Anweisung
{
public:
    // Translation and preparation happen once here, so a loop that reuses the object pays only for
    // reset, bind and step. If preparing fails, the message goes to stderr and m_st stays null;
    // stepping then yields neither a row nor SQLITE_DONE, so lesen() returns 0 and schreiben()
    // returns false.
    Anweisung(sqlite3* db, const QString& jetSql)
    {
        const QByteArray sql = Datenbank::uebersetzen(jetSql).toUtf8();
        // The length is passed in bytes, not characters: a name such as Standgebühr takes one byte
        // more in UTF-8 than it has letters.
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "Engine: %s\n  %s\n", sqlite3_errmsg(db), sql.constData());
            m_st = nullptr;
        }
    }
    // Finalizing null does nothing. The statement has to go before its connection is closed, which
    // holds because the Engine is declared ahead of its statements or belongs to the caller.
    ~Anweisung() { sqlite3_finalize(m_st); }
    // A copy would finalize the same handle a second time.
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    sqlite3_stmt* get() const { return m_st; }
    // Needed before new values are bound, because SQLite refuses to bind to a statement that is
    // still in the middle of its rows. A reset keeps the old bindings, so each placeholder must be
    // bound again if its value changes.
    void zuruecksetzen() const { sqlite3_reset(m_st); }
    void binden(int stelle, qint64 wert) const { sqlite3_bind_int64(m_st, stelle, wert); }
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. The string must
    // therefore stay alive and unchanged until the statement has been stepped, which rules out
    // passing a temporary.
    void binden(int stelle, const std::string& text) const
    {
        sqlite3_bind_text(m_st, stelle, text.data(), int(text.size()), SQLITE_STATIC);
    }
    // Steps through every row, each cell read as text; the number of rows.
    long lesen() const
    {
        long zeilen = 0;
        const int spalten = sqlite3_column_count(m_st);
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            // Asking for text makes SQLite convert numeric cells too, so that this conversion is
            // part of the measured cost. DoNotOptimize keeps the otherwise unused pointer from
            // being dropped.
            for (int i = 0; i < spalten; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(m_st, i));
            ++zeilen;
        }
        return zeilen;
    }
    // The rows as one text: cells TAB-separated, each row ended by CR LF.
    void anhaengen(std::string& text) const
    {
        const int spalten = sqlite3_column_count(m_st);
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i) {
                // A NULL cell gives a null pointer and adds only its TAB, so later cells keep
                // their position: A, NULL, B becomes A, TAB, TAB, B, TAB. The byte count is asked
                // for after the text, since it then refers to the UTF-8 form.
                if (const auto* zelle = sqlite3_column_text(m_st, i))
                    text.append(reinterpret_cast<const char*>(zelle), std::size_t(sqlite3_column_bytes(m_st, i)));
                text += '\t';
            }
            text += "\r\n";
        }
    }
    // For statements that return no rows, where SQLITE_DONE means the write went through; a
    // violated constraint or a locked database gives false.
    bool schreiben() const { return sqlite3_step(m_st) == SQLITE_DONE; }

private:
    sqlite3_stmt* m_st = nullptr;
};

class Engine
{
public:
    // Without the create flag, a missing file is an error rather than a new empty database. The
    // collations are registered before the first statement is prepared, because SQLite needs them
    // to compile comparisons and orderings that name them.
    explicit Engine(const QString& pfad)
    {
        if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || !kollationenRegistrieren(m_db)) {
            // SQLite usually hands out a handle even when opening failed, and that handle has to
            // be closed as well. Setting it to null keeps the destructor from closing it again.
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Engine() { sqlite3_close(m_db); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    sqlite3* db() const { return m_db; }
    void ausfuehren(const char* sql) const { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

// Binary mode keeps the CR LF that anhaengen() has already written; text mode on Windows would add
// another CR before each LF.
bool dateischreiben(const QString& pfad, const std::string& text)
{
    FILE* datei = std::fopen(pfad.toLocal8Bit().constData(), "wb");
    if (!datei)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), datei) == text.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may show up only here.
    return std::fclose(datei) == 0 && ok;
}

// A file that can't be opened gives the same empty string as an empty file, and zeilenfelder()
// then returns no lines.
std::string dateilesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = datei.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The lines of a text split at CR LF, each split at TAB (or `trenner`).
std::vector<std::vector<std::string>> zeilenfelder(const std::string& text, char trenner)
{
    std::vector<std::vector<std::string>> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find("\r\n", anfang);
        // The last line may lack its CR LF. With "a;b", CR LF, "c" the first line ends at 3 and
        // the next begins at 5; no further CR LF is found, so the end becomes 6 and the start
        // moves to 8, which stops the loop.
        if (ende == std::string::npos)
            ende = text.size();
        std::vector<std::string> felder;
        std::size_t f = anfang;
        while (true) {
            const std::size_t t = text.find(trenner, f);
            // The search runs over the whole text, so a separator at or behind the line's end
            // belongs to a later line and the remainder is this line's last field. A line that
            // ends with a separator therefore yields one more, empty field, and an empty line
            // yields a single empty field.
            if (t == std::string::npos || t >= ende) {
                felder.emplace_back(text, f, ende - f);
                break;
            }
            felder.emplace_back(text, f, t - f);
            f = t + 1;
        }
        zeilen.push_back(std::move(felder));
        anfang = ende + 2;
    }
    return zeilen;
}

// ---------------------------------------------------------------------------
// Copies of the club, made outside the timing.

class Arbeitskopie
{
public:
    // Only the path is set here; the file appears with erneuern(). The export runs never call that
    // and use the path just as a target in a folder that is removed afterwards.
    Arbeitskopie() : m_pfad(m_ordner.filePath(QStringLiteral("zeb7.mdb"))) {}
    const QString& pfad() const { return m_pfad; }
    QString ordner() const { return m_ordner.path() + QLatin1Char('/'); }
    // The copy is synced here, so that a run's commit does not pay for
    // writing the whole copy to the disk.
    bool erneuern(const QString& original) const { return datenbankkopieErneuern(original, m_pfad); }

private:
    // Must stay declared before m_pfad: members are initialized in this order, and the path is
    // built from the folder.
    QTemporaryDir m_ordner;
    QString m_pfad;
};

// The detail tables as the merge reads and adds them: the columns that
// make up a row (without `Kennung`).
struct Detailtabelle
{
    const char* tabelle;
    // The order counts. Fehlendezeilen stores its values in it, the insert statement binds them in
    // it, and the merge yardstick picks the amounts and the kind of a booking by position. The
    // commas are counted to get the number of placeholders.
    const char* spalten;
};

// The position in this array is the index k that the prepared statements and Fehlendezeilen share,
// so they must all walk it in the same order. Finanzen has to stay where the constant below
// points.
const std::array<Detailtabelle, Datenabgleich::kategorienanzahl> detailtabellen{{
    {"Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung"},
    {"Ehrungen", "Datum, Ehrung, Art"},
    {"Laufbahnen", "Datum, Datum_bis, Laufbahn"},
    {"Waffen", "Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, Bemerkung"},
    {"Ergebnisse", "Disziplin, Ergebnis, Ausschuss, Datum, Art, Standgebühr, Bezahlt, Auswertemaschine"},
    {"Leistungsnadeln", "Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, Nadel"},
    {"Mannschaften", "Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr"},
}};
constexpr int finanzen = 0;

// The exchange file's sections as the export reads them.
const std::array<const char*, Datenabgleichsdatei::abschnittsanzahl> austauschabfragen{
    "select Nachname, Vorname, Mitgliedsnr, ID from Mitglieder",
    "select Datum, Ehrung, Art, Kennung from Ehrungen",
    "select Datum, Datum_bis, Laufbahn, Kennung from Laufbahnen",
    "select Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, Bemerkung, Kennung "
    "from Waffen",
    "select Disziplin, Ergebnis, Ausschuss, Datum, Art, Standgebühr, Bezahlt, Kennung, Auswertemaschine from Ergebnisse",
    "select Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, Nadel, Kennung from Leistungsnadeln",
    "select Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, Kennung from Mannschaften",
    "select Datum, Zugang, Abgang, ART, Bemerkung, Kennung from Finanzen order by Datum",
};

// A kind other than K or S falls to the Beitrag column, the same fallback as the index choice in
// Offenbewegung::bewegen. The two have to be changed together.
QString openspalte(const std::string& art)
{
    return art == "K" ? QStringLiteral("Kosten_offen") : art == "S" ? QStringLiteral("Stunden_offen")
                                                                   : QStringLiteral("Beitrag_offen");
}

// The open amounts' read and write per kind, as a booking moves them.
class Offenbewegung
{
public:
    explicit Offenbewegung(sqlite3* db)
    {
        // The order fixes the positions that bewegen() uses: B at 0, K at 1 and S at 2.
        for (const char* art : {"B", "K", "S"}) {
            const QString spalte = openspalte(art);
            m_lesen.push_back(std::make_unique<Anweisung>(db, QStringLiteral("select ") + spalte
                                                                  + QStringLiteral(" from Mitglieder where ID = ?")));
            m_schreiben.push_back(std::make_unique<Anweisung>(
                db, QStringLiteral("update Mitglieder set ") + spalte + QStringLiteral(" = ? where ID = ?")));
        }
    }
    // Adds a signed change to one open amount by reading it and writing back the sum: an amount of
    // -50 with a change of 30 becomes -20. Two statements are used because the value passes
    // through the program in between.
    void bewegen(const std::string& art, qint64 mitglied, double aenderung) const
    {
        const std::size_t k = art == "K" ? 1 : art == "S" ? 2 : 0;
        const Anweisung& lesen = *m_lesen[k];
        lesen.zuruecksetzen();
        lesen.binden(1, mitglied);
        // Stays 0 when no member has this ID, and the update then matches no row either. A NULL
        // amount also reads as 0.
        double alt = 0;
        if (sqlite3_step(lesen.get()) == SQLITE_ROW)
            alt = sqlite3_column_double(lesen.get(), 0);
        const Anweisung& schreiben = *m_schreiben[k];
        schreiben.zuruecksetzen();
        // The placeholders follow the statement's text: the new amount comes first, the member's
        // ID second.
        sqlite3_bind_double(schreiben.get(), 1, alt + aenderung);
        schreiben.binden(2, mitglied);
        schreiben.schreiben();
    }

private:
    std::vector<std::unique_ptr<Anweisung>> m_lesen, m_schreiben;
};

// ---------------------------------------------------------------------------
// What the runs of one size share, made once when first needed.

class Vorrat
{
public:
    // Nothing is made here, so registering a size costs no file work. The expected number of
    // members is kept for the check in csvdatei().
    Vorrat(int n, QString datenbank) : m_n(n), m_datenbank(std::move(datenbank)) {}

    const QString& datenbank() const { return m_datenbank; }

    // The exchange file of the whole club.
    QString austauschdatei()
    {
        // An empty path means not made yet. It is filled only after success, so a failed attempt
        // is tried again by the next caller, who otherwise gets the finished file at once.
        if (m_austausch.isEmpty()) {
            Datenbank db;
            const QString ziel = m_ordner.filePath(QStringLiteral("austausch.zeb"));
            if (db.oeffnen(m_datenbank) && Datenabgleichsdatei::schreiben(db, ziel, {}, nullptr))
                m_austausch = ziel;
        }
        return m_austausch;
    }

    // A copy of the club missing every second row of each detail table.
    QString halbeDatenbank()
    {
        if (m_halb.isEmpty()) {
            const QString ziel = m_ordner.filePath(QStringLiteral("halb.mdb"));
            // QFile::copy doesn't overwrite an existing file, so a remnant of an earlier failed
            // attempt has to go first.
            QFile::remove(ziel);
            if (!QFile::copy(m_datenbank, ziel))
                return {};
            Engine e(ziel);
            e.ausfuehren("begin");
            // Fehlendezeilen reads the full database with the same condition, so the rows deleted
            // here are those the yardstick adds back. With the IDs 1 to 5, rows 2 and 4 go. A
            // change to the condition has to be made in both places.
            for (const Detailtabelle& t : detailtabellen)
                e.ausfuehren(qPrintable(QStringLiteral("delete from ") + QLatin1String(t.tabelle)
                                        + QStringLiteral(" where ID % 2 = 0")));
            e.ausfuehren("commit");
            // The connection closes at the end of this block, before a caller can copy the file.
            m_halb = ziel;
        }
        return m_halb;
    }

    // The handheld export of the club with every record line marked, in
    // the names the companion hands back.
    QString markierteHandheldDateien()
    {
        if (m_handheld.isEmpty()) {
            // The closing slash is needed because file names are appended to this string directly,
            // here and in the readers.
            const QString ordner = m_ordner.filePath(QStringLiteral("handheld")) + QLatin1Char('/');
            QDir().mkpath(ordner);
            Datenbank db;
            if (!db.oeffnen(m_datenbank) || !Pocketexport::dateienschreiben(db, ordner, nullptr, nullptr))
                return {};
            for (const auto& d : Pocketdateien::dateien()) {
                QStringList zeilen;
                if (!Textdatei::lesen(ordner + QLatin1String(d.exportname), zeilen))
                    return {};
                // The mark goes behind the last TAB of the line and so becomes a field of its own.
                // engineHandheldEinlesen treats a line as marked when that field isn't empty.
                for (QString& zeile : zeilen)
                    zeile += QLatin1Char('X');
                // Removed before the new file is written, so the step would also hold for a file
                // whose two names were equal.
                QFile::remove(ordner + QLatin1String(d.exportname));
                if (!Textdatei::schreiben(ordner + QLatin1String(d.importname), zeilen))
                    return {};
            }
            // Set only after the last file is done; a folder that is half converted is never
            // handed out.
            m_handheld = ordner;
        }
        return m_handheld;
    }

    // A semicolon file of n members with a header line, as a spreadsheet
    // leaves it, and the columns it maps.
    QString csvdatei()
    {
        if (m_csv.isEmpty()) {
            Engine e(m_datenbank);
            // The column order is tied to three other places: the header line below, the positions
            // tested in the loop and the column numbers in csvzuordnung().
            const Anweisung a(e.db(), QStringLiteral("select Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, "
                                                     "Geburtsdatum, Eintrittsdatum, Geschlecht, Aktiv, Beitrag, Mail, "
                                                     "IBAN, BIC from Mitglieder order by ID"));
            QStringList zeilen{QStringLiteral("Name;Vorname;Nr;Straße;PLZ;Ort;Telefon;Geboren;Eingetreten;Geschlecht;"
                                              "Status;Beitrag;E-Mail;IBAN;BIC")};
            const int spalten = sqlite3_column_count(a.get());
            while (sqlite3_step(a.get()) == SQLITE_ROW) {
                QStringList felder;
                for (int i = 0; i < spalten; ++i) {
                    // A NULL cell turns into an empty string, so the line still has its full
                    // number of fields.
                    QString wert = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(a.get(), i)));
                    // Positions 7 and 8 are Geburtsdatum and Eintrittsdatum, which are turned from
                    // ISO order into day, month, year; an empty or unreadable date becomes an
                    // empty field. Position 11 is Beitrag, where 12.5 becomes 12,5.
                    if (i == 7 || i == 8)
                        wert = QDate::fromString(wert, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
                    else if (i == 11)
                        wert.replace(QLatin1Char('.'), QLatin1Char(','));
                    felder << wert;
                }
                // The values are joined without quotes, which fits zeilenfelder(): it splits at
                // each semicolon it meets.
                zeilen << felder.join(QLatin1Char(';'));
            }
            const QString ziel = m_ordner.filePath(QStringLiteral("mitglieder.csv"));
            // The header line adds one, so 1000 members must give 1001 lines. With any other count
            // the path stays empty, and the import can't run on a file of the wrong size.
            if (zeilen.size() == m_n + 1 && Textdatei::schreiben(ziel, zeilen))
                m_csv = ziel;
        }
        return m_csv;
    }

    static Csvimport::Zuordnung csvzuordnung()
    {
        // Starts with zeros, and 0 stands for a field that no column of the file feeds.
        Csvimport::Zuordnung z{};
        // Field rows of the mapping to the file's columns (from 1).
        const std::pair<int, int> paare[] = {{0, 1},  {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},  {20, 8},
                                             {19, 9}, {13, 10}, {15, 11}, {12, 12}, {27, 13}, {33, 14}, {34, 15}};
        // The first number indexes Csvimport::zielfelder() from 0, the second counts the file's
        // columns from 1. The pair 20, 8 thus fills field row 20 from the eighth column, headed
        // Geboren.
        for (const auto& [feld, spalte] : paare)
            z[std::size_t(feld)] = spalte;
        return z;
    }

private:
    int m_n;
    QString m_datenbank;
    // Removed together with the Vorrat, which the registered lambdas keep alive; the paths below
    // are valid just as long.
    QTemporaryDir m_ordner;
    QString m_austausch, m_halb, m_handheld, m_csv;
};

// The rows the half copy misses, per table and member, as stored: what
// the yardstick adds without reading them from the file. Made by the
// yardstick's run and gone with it, so that they never count to the
// memory of the step measured after it in the same process.
class Fehlendezeilen
{
public:
    using Zeile = std::vector<sqlite3_value*>;

    explicit Fehlendezeilen(const QString& datenbank)
    {
        Engine e(datenbank);
        // Reads from the full database, since the half copy no longer has these rows.
        for (std::size_t k = 0; k < detailtabellen.size(); ++k) {
            const Anweisung a(e.db(), QStringLiteral("select Kennung, ") + QString::fromUtf8(detailtabellen[k].spalten)
                                          + QStringLiteral(" from ") + QLatin1String(detailtabellen[k].tabelle)
                                          + QStringLiteral(" where ID % 2 = 0"));
            const int spalten = sqlite3_column_count(a.get());
            while (sqlite3_step(a.get()) == SQLITE_ROW) {
                Zeile zeile;
                // Column 0 is Kennung and serves as the map key, so the stored row begins with the
                // first name in `spalten`. A value taken from the statement is valid only until
                // the next step, hence the duplicate, which also keeps the storage type and must
                // be freed by the destructor.
                for (int i = 1; i < spalten; ++i)
                    zeile.push_back(sqlite3_value_dup(sqlite3_column_value(a.get(), i)));
                m_zeilen[k][sqlite3_column_int64(a.get(), 0)].push_back(std::move(zeile));
            }
        }
    }
    ~Fehlendezeilen()
    {
        for (auto& tabelle : m_zeilen)
            for (auto& [kennung, zeilen] : tabelle)
                for (auto& zeile : zeilen)
                    for (sqlite3_value* w : zeile)
                        sqlite3_value_free(w);
    }
    // A copy would hold the same value pointers and free them twice.
    Fehlendezeilen(const Fehlendezeilen&) = delete;
    Fehlendezeilen& operator=(const Fehlendezeilen&) = delete;

    // Keyed by Kennung. A member without missing rows has no entry, so callers look it up with
    // find().
    const std::map<qint64, std::vector<Zeile>>& von(std::size_t tabelle) const { return m_zeilen[tabelle]; }

private:
    std::array<std::map<qint64, std::vector<Zeile>>, Datenabgleich::kategorienanzahl> m_zeilen;
};

// Runs `arbeit` on a fresh copy of `original` in every iteration; the copy
// and opening it stay outside the timing.
template <typename Oeffnen, typename Arbeit>
void aufKopieMessen(benchmark::State& state, const QString& original, Oeffnen oeffnen, Arbeit arbeit)
{
    // An empty path comes from a Vorrat method that couldn't make its database.
    if (original.isEmpty()) {
        state.SkipWithError("Vorlage fehlt");
        return;
    }
    Arbeitskopie kopie;
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is replaced in every iteration because the work changes it: a second merge into
        // the same file would find nothing left to add.
        if (!kopie.erneuern(original)) {
            state.SkipWithError("Kopie fehlgeschlagen");
            return;
        }
        // The opener returns a unique_ptr, so the same loop serves a Datenbank and an Engine.
        // Whatever it sets up, such as the page cache, counts as preparation.
        auto verbindung = oeffnen(kopie.pfad());
        state.ResumeTiming();
        // Only this call is meant to be timed. After an error is reported the loop has to be left
        // at once, which the return does.
        if (!arbeit(*verbindung)) {
            state.SkipWithError("Lauf fehlgeschlagen");
            return;
        }
        // Closing stays out of the timing and must happen before the next round replaces the file
        // underneath. The clock is started again afterwards because the next round begins by
        // pausing it, which needs a running timer.
        state.PauseTiming();
        verbindung.reset();
        state.ResumeTiming();
    }
}

std::unique_ptr<Datenbank> unsereVerbindung(const QString& pfad)
{
    auto db = std::make_unique<Datenbank>();
    db->oeffnen(pfad);
    return db;
}

// The imports keep more of the file's pages in memory while they write
// (Seitenspeichervorgabe); their yardsticks' connections the same.
std::unique_ptr<Engine> engineVerbindung(const QString& pfad)
{
    auto e = std::make_unique<Engine>(pfad);
    e->ausfuehren(Seitenspeichervorgabe::anweisung().constData());
    return e;
}

// The merge of an exchange file keeps its own, larger share of the pages
// (Datenabgleich::seitenspeicherKiB); its yardsticks' connections the same.
std::unique_ptr<Engine> engineVerbindungFuerAbgleich(const QString& pfad)
{
    auto e = std::make_unique<Engine>(pfad);
    e->ausfuehren(Seitenspeichervorgabe::anweisung(Datenabgleich::seitenspeicherKiB).constData());
    return e;
}

// ---------------------------------------------------------------------------
// The exchange file.

void austauschexportMessen(benchmark::State& state, Vorrat& vorrat)
{
    // Opened once for all iterations, so the time covers the export itself and not the opening of
    // the database.
    Datenbank db;
    Arbeitskopie ziel;
    if (!db.oeffnen(vorrat.datenbank())) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    for (auto _ : state) {
        QString fehler;
        if (!Datenabgleichsdatei::schreiben(db, ziel.pfad(), {}, &fehler)) {
            state.SkipWithError("Austauschdatei nicht geschrieben");
            return;
        }
    }
}

void austauschexportEngine(benchmark::State& state, Vorrat& vorrat)
{
    Engine e(vorrat.datenbank());
    Arbeitskopie ziel;
    std::vector<std::unique_ptr<Anweisung>> abfragen;
    // Prepared ahead of the loop and in the order of Datenabgleichsdatei::abschnitte, since the
    // same index picks the heading and the query.
    for (const char* sql : austauschabfragen)
        abfragen.push_back(std::make_unique<Anweisung>(e.db(), QString::fromUtf8(sql)));
    for (auto _ : state) {
        // Built anew in each iteration so that growing the string is part of the cost, as is the
        // single write at the end.
        std::string text;
        for (std::size_t i = 0; i < abfragen.size(); ++i) {
            text += "LISTE=" + Datenabgleichsdatei::abschnitte[i].toStdString() + "\r\n";
            abfragen[i]->zuruecksetzen();
            abfragen[i]->anhaengen(text);
        }
        if (!dateischreiben(ziel.pfad(), text)) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
}

// Reading and parsing the file belong to the timed work, matching the yardstick, which also reads
// it inside its run.
bool zusammenfuehren(Datenbank& db, const QString& datei)
{
    Datenabgleichsdatei::Inhalt inhalt;
    if (Datenabgleichsdatei::lesen(datei, inhalt) != Datenabgleichsdatei::Lesefehler::keiner)
        return false;
    std::array<bool, Datenabgleich::kategorienanzahl> alle{};
    // With all categories on, the merge covers the same seven detail tables as the yardstick.
    alle.fill(true);
    QString fehler;
    const auto ergebnis = Datenabgleich::zusammenfuehren(db, inhalt, alle, {}, &fehler);
    // A run passes only if a result came back and its list `fehlende` is empty, so that an
    // incomplete merge isn't timed as a good one.
    return ergebnis && ergebnis->fehlende.isEmpty();
}

// The least any merge of the file must read: its bytes once, walked line
// by line to its section heads. The number of lines.
long austauschdateiLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    long zeilen = 0, abschnitte = 0;
    for (const char* z = bytes.constData(); z;) {
        // Comparing near the end of the data can't run past it: QByteArray keeps a zero byte
        // behind its contents, and strncmp stops there.
        abschnitte += std::strncmp(z, "LISTE=", 6) == 0;
        const auto* ende = static_cast<const char*>(std::memchr(z, '\n', std::size_t(bytes.constEnd() - z)));
        // A line feed at the very end opens no further line: "a", LF, "b", LF counts as two lines.
        // An empty file counts as one, which is enough for the caller, as it tests only for a
        // negative result.
        z = ende && ende + 1 < bytes.constEnd() ? ende + 1 : nullptr;
        ++zeilen;
    }
    benchmark::DoNotOptimize(abschnitte);
    return zeilen;
}

// The merge's work: the file read, then the members once, then per member
// each kind's rows, the missing rows added and the open amounts moved.
bool engineZusammenfuehren(Engine& e, const QString& datei, const Fehlendezeilen* fehlendeVon)
{
    if (austauschdateiLesen(datei) < 0)
        return false;
    // One transaction covers the whole merge; otherwise each insert and update would be committed
    // on its own. An early return leaves it open, and closing the connection then rolls it back.
    e.ausfuehren("begin");
    // The IDs are collected first and the member query is finalized at the end of the block, so no
    // cursor walks Mitglieder while the open amounts in that table are updated.
    std::vector<qint64> ids;
    {
        const Anweisung mitglieder(e.db(), QStringLiteral("select ID, Nachname, Vorname, Mitgliedsnr from Mitglieder "
                                                          "order by ID"));
        while (sqlite3_step(mitglieder.get()) == SQLITE_ROW) {
            for (int i = 1; i < 4; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(mitglieder.get(), i));
            ids.push_back(sqlite3_column_int64(mitglieder.get(), 0));
        }
    }
    std::vector<std::unique_ptr<Anweisung>> lesen, einfuegen;
    for (const Detailtabelle& t : detailtabellen) {
        const QString tabelle = QLatin1String(t.tabelle), spalten = QString::fromUtf8(t.spalten);
        lesen.push_back(std::make_unique<Anweisung>(
            e.db(), QStringLiteral("select ") + spalten + QStringLiteral(" from ") + tabelle + QStringLiteral(" where Kennung = ?")));
        // One more than the commas gives the columns, and another one is for Kennung: Finanzen has
        // 4 commas, so 5 columns and 6 placeholders.
        const int anzahl = int(spalten.count(QLatin1Char(','))) + 2;
        einfuegen.push_back(std::make_unique<Anweisung>(
            e.db(), QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + spalten + QStringLiteral(", Kennung) values (")
                        + QStringList(anzahl, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')')));
    }
    const Offenbewegung offen(e.db());
    // The member is the outer loop, so each one costs a lookup by Kennung in every detail table,
    // even when nothing is to be added.
    for (const qint64 id : ids)
        for (std::size_t k = 0; k < detailtabellen.size(); ++k) {
            lesen[k]->zuruecksetzen();
            lesen[k]->binden(1, id);
            lesen[k]->lesen();
            // Null is passed for the file of the same club, where the reads are the whole work.
            if (!fehlendeVon)
                continue;
            const auto& fehlende = fehlendeVon->von(k);
            const auto stelle = fehlende.find(id);
            if (stelle == fehlende.end())
                continue;
            for (const Fehlendezeilen::Zeile& zeile : stelle->second) {
                const Anweisung& a = *einfuegen[k];
                a.zuruecksetzen();
                // Stored values count from 0 and placeholders from 1. Kennung follows behind the
                // last value, at position 6 for Finanzen.
                for (std::size_t i = 0; i < zeile.size(); ++i)
                    sqlite3_bind_value(a.get(), int(i) + 1, zeile[i]);
                a.binden(int(zeile.size()) + 1, id);
                if (!a.schreiben())
                    return false;
                // Only bookings move an open amount. In the column order of Finanzen, position 3
                // is ART, 1 is Zugang and 2 is Abgang, so a row with Zugang 30 and Abgang 0 raises
                // the amount by 30.
                if (k == finanzen)
                    offen.bewegen(reinterpret_cast<const char*>(sqlite3_value_text(zeile[3])), id,
                                  sqlite3_value_double(zeile[1]) - sqlite3_value_double(zeile[2]));
            }
        }
    e.ausfuehren("commit");
    return true;
}

// ---------------------------------------------------------------------------
// The handheld files.

void handheldexportMessen(benchmark::State& state, Vorrat& vorrat)
{
    Datenbank db;
    QTemporaryDir ordner;
    if (!db.oeffnen(vorrat.datenbank())) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    for (auto _ : state)
        if (!Pocketexport::dateienschreiben(db, ordner.path() + QLatin1Char('/'), nullptr, nullptr)) {
            state.SkipWithError("Handheld-Dateien nicht geschrieben");
            return;
        }
}

// Keeps the order of the field list, which is also the order of the fields in a line; the import
// yardstick relies on the last one being the ID.
QStringList spaltennamen(const Pocketdateien::Datei& d)
{
    QStringList namen;
    for (const auto& f : d.felder)
        namen << QString::fromUtf8(f.spalte);
    return namen;
}

void handheldexportEngine(benchmark::State& state, Vorrat& vorrat)
{
    Engine e(vorrat.datenbank());
    QTemporaryDir ordner;
    std::vector<std::pair<QString, std::unique_ptr<Anweisung>>> abfragen;
    // The condition and the ordering are appended without a space, so a text that isn't empty must
    // bring its own leading one.
    for (const auto& d : Pocketdateien::dateien())
        abfragen.emplace_back(ordner.filePath(QLatin1String(d.exportname)),
                              std::make_unique<Anweisung>(e.db(), QStringLiteral("select ")
                                                                      + spaltennamen(d).join(QStringLiteral(", "))
                                                                      + QStringLiteral(" from ") + QLatin1String(d.tabelle)
                                                                      + QLatin1String(d.exportbedingung)
                                                                      + QLatin1String(d.exportordnung)));
    // A list whose column name is empty has no query to measure and is left out; the test looks at
    // the first character, so the pointer itself must not be null.
    for (const auto& l : Pocketdateien::auswahllisten())
        if (*l.spalte)
            abfragen.emplace_back(ordner.filePath(QLatin1String(l.name)),
                                  std::make_unique<Anweisung>(e.db(), QStringLiteral("select distinct %1 from %2 order by %1")
                                                                          .arg(QLatin1String(l.spalte),
                                                                               QLatin1String(l.tabelle))));
    // One iteration writes the complete set of files, and the next one overwrites them under the
    // same names.
    for (auto _ : state)
        for (const auto& [pfad, abfrage] : abfragen) {
            std::string text;
            abfrage->zuruecksetzen();
            abfrage->anhaengen(text);
            if (!dateischreiben(pfad, text)) {
                state.SkipWithError("Datei nicht geschrieben");
                return;
            }
        }
}

// An amount with a decimal comma.
double zahl(std::string text)
{
    for (char& z : text)
        if (z == ',')
            z = '.';
    return std::strtod(text.c_str(), nullptr);
}

// The import's queries and writes for every marked line: the row looked up
// by its ID and overwritten with the line's values; a booking's old and
// new amounts move the open amount of its kind.
bool engineHandheldEinlesen(Engine& e, const QString& ordner)
{
    e.ausfuehren("begin");
    const Offenbewegung offen(e.db());
    for (const auto& d : Pocketdateien::dateien()) {
        const std::string text = dateilesen(ordner + QLatin1String(d.importname));
        const QString tabelle = QLatin1String(d.tabelle);
        const bool buchungen = tabelle == QLatin1String("Finanzen");
        QStringList namen = spaltennamen(d);
        // The last name is the ID, which belongs in the where clause and not among the columns to
        // set.
        namen.removeLast();
        const Anweisung zaehlen(e.db(), QStringLiteral("select count(*) from ") + tabelle + QStringLiteral(" where ID = ?"));
        const Anweisung alt(e.db(), QStringLiteral("select Kennung, ART, Zugang, Abgang from Finanzen where ID = ?"));
        // Joining the names A and B gives "A = ?, B = ? where ID = ?". With n fields, n - 1
        // placeholders take values and the n-th takes the ID.
        const Anweisung aendern(e.db(), QStringLiteral("update ") + tabelle + QStringLiteral(" set ")
                                            + namen.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? where ID = ?"));
        const int n = int(d.felder.size());
        for (const auto& felder : zeilenfelder(text, '\t')) {
            // With n = 3, a line "a", "b", "7", "X" has its ID at index 2 and its mark at index 3.
            // If the mark is empty or the field is absent, the line is skipped.
            if (int(felder.size()) <= n || felder[std::size_t(n)].empty())
                continue;
            const qint64 id = std::stoll(felder[std::size_t(n) - 1]);
            zaehlen.zuruecksetzen();
            zaehlen.binden(1, id);
            // The count itself isn't used; the lookup is run for its cost.
            zaehlen.lesen();
            if (buchungen) {
                // The old amounts have to be read before the update below overwrites them.
                alt.zuruecksetzen();
                alt.binden(1, id);
                // Abgang minus Zugang takes the old booking back out of the open amount, for the
                // member and the kind it had until now.
                if (sqlite3_step(alt.get()) == SQLITE_ROW)
                    offen.bewegen(reinterpret_cast<const char*>(sqlite3_column_text(alt.get(), 1)),
                                  sqlite3_column_int64(alt.get(), 0),
                                  sqlite3_column_double(alt.get(), 3) - sqlite3_column_double(alt.get(), 2));
            }
            aendern.zuruecksetzen();
            // All values are bound as the file's text. They point into `felder`, which lives until
            // the line is finished.
            for (int i = 0; i < n - 1; ++i)
                aendern.binden(i + 1, felder[std::size_t(i)]);
            aendern.binden(n, id);
            if (!aendern.schreiben())
                return false;
            // Puts the new booking in, for the member and the kind given in the line. When Zugang
            // goes from 30 to 45, the first move is -30 and this one +45, a change of 15. If the
            // kind changed as well, each move reaches its own column.
            if (buchungen)
                offen.bewegen(felder[3].substr(0, 1), std::stoll(felder[5]), zahl(felder[1]) - zahl(felder[2]));
        }
    }
    e.ausfuehren("commit");
    return true;
}

// ---------------------------------------------------------------------------
// The member import and the online export.

bool csvEinlesen(Datenbank& db, const QString& datei)
{
    QStringList zeilen;
    if (!Textdatei::lesen(datei, zeilen) || zeilen.isEmpty())
        return false;
    // The header must go before the import, and the later comparison with zeilen.size() counts on
    // it being gone.
    zeilen.removeFirst();
    QString fehler;
    const auto ergebnis = Csvimport::importieren(db, zeilen, Vorrat::csvzuordnung(), {}, &fehler);
    // Each line must have produced a member; an import that left some out would otherwise look
    // fast.
    return ergebnis && ergebnis->hinzugefuegt == zeilen.size();
}

// The same rows inserted with one prepared statement: mapped fields as the
// file's texts, the fixed values as the import sets them.
bool engineCsvEinfuegen(Engine& e, const QString& datei)
{
    const Csvimport::Zuordnung zuordnung = Vorrat::csvzuordnung();
    // Called with an empty line just to learn which columns the import fills and whether each
    // value is text or not.
    const auto muster = Csvimport::mitgliedswerte({}, zuordnung);
    QStringList spalten;
    std::vector<int> quellspalte; // the file's column (from 1), 0 for a fixed value
    std::vector<int> feste;
    for (const auto& [name, wert] : muster) {
        spalten << name;
        int quelle = 0;
        // Looks for the field that feeds this column. If none has the name, or the field isn't
        // mapped, the source stays 0 and the column gets a fixed value.
        for (int i = 0; i < Csvimport::feldanzahl; ++i)
            if (QLatin1String(Csvimport::zielfelder()[std::size_t(i)].name) == name)
                quelle = zuordnung[std::size_t(i)];
        quellspalte.push_back(quelle);
        // Only the type of the sample value counts: -1 later binds an empty text, 0 binds the
        // number zero.
        feste.push_back(wert.typeId() == QMetaType::QString ? -1 : 0);
    }
    const std::string text = dateilesen(datei);
    e.ausfuehren("begin");
    const Anweisung einfuegen(e.db(), QStringLiteral("insert into Mitglieder (") + spalten.join(QStringLiteral(", "))
                                          + QStringLiteral(") values (")
                                          + QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                                          + QLatin1Char(')'));
    // Kept in a variable for the whole loop, because the bound texts point into it.
    const auto zeilen = zeilenfelder(text, ';');
    static const std::string leer;
    // Starts at 1 to pass over the header line.
    for (std::size_t z = 1; z < zeilen.size(); ++z) {
        einfuegen.zuruecksetzen();
        for (std::size_t i = 0; i < quellspalte.size(); ++i) {
            // The file's columns count from 1 and the split fields from 0: the column fed by field
            // row 20 comes from file column 8 and so from index 7.
            if (quellspalte[i] > 0)
                einfuegen.binden(int(i) + 1, zeilen[z][std::size_t(quellspalte[i]) - 1]);
            else if (feste[i] == 0)
                einfuegen.binden(int(i) + 1, qint64(0));
            else
                einfuegen.binden(int(i) + 1, leer);
        }
        if (!einfuegen.schreiben())
            return false;
    }
    e.ausfuehren("commit");
    return true;
}

// Switches on every status and kon flag, so the measured export works with the widest selection
// these flags allow.
Onlineexport::Auswahl alleKaestchen()
{
    Onlineexport::Auswahl a;
    a.status.fill(true);
    a.kon.fill(true);
    a.passwort = QStringLiteral("Geheimnis2024");
    return a;
}

void onlineexportMessen(benchmark::State& state, Vorrat& vorrat)
{
    Datenbank db;
    Arbeitskopie ziel;
    if (!db.oeffnen(vorrat.datenbank())) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    // The selection and the date text are fixed, so the work doesn't depend on the day of the run.
    const Onlineexport::Auswahl auswahl = alleKaestchen();
    for (auto _ : state) {
        QString fehler;
        if (!Onlineexport::schreiben(db, auswahl, QStringLiteral("01.06.2024"), ziel.pfad(), &fehler)) {
            state.SkipWithError("Online-Datei nicht geschrieben");
            return;
        }
    }
}

void onlineexportEngine(benchmark::State& state, Vorrat& vorrat)
{
    Engine e(vorrat.datenbank());
    // The members are read in full, with each column as text, and this statement is reset and
    // reused in every iteration.
    const Anweisung mitglieder(e.db(), QStringLiteral("select * from Mitglieder where  Aktiv = 'A' or Aktiv = 'P' or "
                                                      "Aktiv = 'V' or Aktiv = 'Z' order by Nachname, Vorname, Mitgliedsnr"));
    std::vector<std::unique_ptr<Anweisung>> details;
    for (const char* sql : {"select Datum, Ehrung, Art from Ehrungen where Kennung = ? order by Datum",
                            "select Datum, Datum_bis, Laufbahn from Laufbahnen where Kennung = ? order by Datum",
                            "select Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, "
                            "Bemerkung from Waffen where Kennung = ? order by Waffennr",
                            "select Datum, Disziplin, Ergebnis, Ausschuss, Art from Ergebnisse where Kennung = ? "
                            "order by Datum",
                            "select Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, Nadel from "
                            "Leistungsnadeln where Kennung = ? order by Datum"})
        details.push_back(std::make_unique<Anweisung>(e.db(), QString::fromUtf8(sql)));
    // The select takes all columns, so the position of ID depends on the table and is looked up by
    // name once, before the timing.
    const int idspalte = [&] {
        for (int i = 0; i < sqlite3_column_count(mitglieder.get()); ++i)
            if (QLatin1String(sqlite3_column_name(mitglieder.get(), i)) == QLatin1String("ID"))
                return i;
        return 0;
    }();
    for (auto _ : state) {
        // The IDs are collected while the members are read and then drive the detail queries. This
        // side only reads: it builds no text and writes no file.
        std::vector<qint64> ids;
        mitglieder.zuruecksetzen();
        const int spalten = sqlite3_column_count(mitglieder.get());
        while (sqlite3_step(mitglieder.get()) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(mitglieder.get(), i));
            ids.push_back(sqlite3_column_int64(mitglieder.get(), idspalte));
        }
        // Goes table by table and, within a table, member by member, so one prepared statement
        // serves all members in a row.
        for (const auto& abfrage : details)
            for (const qint64 id : ids) {
                abfrage->zuruecksetzen();
                abfrage->binden(1, id);
                abfrage->lesen();
            }
    }
}

} // namespace

void austauschRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren)
{
    // Each lambda holds the shared pointer by value. The Vorrat thus outlives this function, and
    // files made for one benchmark are reused by the others of the same size.
    auto vorrat = std::make_shared<Vorrat>(n, datenbank);
    // The first function of a pair is the program's side, the second its yardstick.
    paarRegistrieren(
        "austausch_export", n, [vorrat](benchmark::State& s) { austauschexportMessen(s, *vorrat); },
        [vorrat](benchmark::State& s) { austauschexportEngine(s, *vorrat); });
    paarRegistrieren(
        "austausch_import_gleicher_verein", n,
        [vorrat](benchmark::State& s) {
            // The file is written before the timing; both sides read it inside.
            const QString datei = vorrat->austauschdatei();
            // The target is a copy of the very club the file was written from, so this measures a
            // merge that finds its rows already present.
            aufKopieMessen(s, vorrat->datenbank(), unsereVerbindung,
                           [&](Datenbank& db) { return zusammenfuehren(db, datei); });
        },
        [vorrat](benchmark::State& s) {
            const QString datei = vorrat->austauschdatei();
            aufKopieMessen(s, vorrat->datenbank(), engineVerbindungFuerAbgleich,
                           [&](Engine& e) { return engineZusammenfuehren(e, datei, nullptr); });
        });
    paarRegistrieren(
        "austausch_import_halber_verein", n,
        [vorrat](benchmark::State& s) {
            const QString datei = vorrat->austauschdatei();
            // The file holds the whole club and the target lacks the rows with an even ID, so the
            // merge has to add exactly those.
            aufKopieMessen(s, vorrat->halbeDatenbank(), unsereVerbindung,
                           [&](Datenbank& db) { return zusammenfuehren(db, datei); });
        },
        [vorrat](benchmark::State& s) {
            const QString datei = vorrat->austauschdatei();
            // Made before the measuring loop, so reading these rows isn't timed, and released when
            // this run ends.
            const Fehlendezeilen fehlende(vorrat->datenbank());
            aufKopieMessen(s, vorrat->halbeDatenbank(), engineVerbindungFuerAbgleich,
                           [&](Engine& e) { return engineZusammenfuehren(e, datei, &fehlende); });
        });
    paarRegistrieren(
        "handheld_export", n, [vorrat](benchmark::State& s) { handheldexportMessen(s, *vorrat); },
        [vorrat](benchmark::State& s) { handheldexportEngine(s, *vorrat); });
    paarRegistrieren(
        "handheld_import_alle_markiert", n,
        [vorrat](benchmark::State& s) {
            const QString ordner = vorrat->markierteHandheldDateien();
            aufKopieMessen(s, vorrat->datenbank(), unsereVerbindung, [&](Datenbank& db) {
                QString fehler;
                const auto zaehler = Pocketimport::einlesen(db, ordner, &fehler);
                // Every marked line must be taken as a change to an existing row: none skipped,
                // none new, and at least one changed.
                return zaehler && zaehler->uebergangen == 0 && zaehler->neu == 0 && zaehler->geaendert > 0;
            });
        },
        [vorrat](benchmark::State& s) {
            const QString ordner = vorrat->markierteHandheldDateien();
            aufKopieMessen(s, vorrat->datenbank(), engineVerbindung,
                           [&](Engine& e) { return engineHandheldEinlesen(e, ordner); });
        });
    paarRegistrieren(
        "csv_import", n,
        [vorrat](benchmark::State& s) {
            const QString datei = vorrat->csvdatei();
            // The target already holds the members in the file, and the import adds them once
            // more: with n = 1000 a run ends at 2000 members. csvEinlesen checks that no line was
            // left out.
            aufKopieMessen(s, vorrat->datenbank(), unsereVerbindung, [&](Datenbank& db) { return csvEinlesen(db, datei); });
        },
        [vorrat](benchmark::State& s) {
            const QString datei = vorrat->csvdatei();
            aufKopieMessen(s, vorrat->datenbank(), engineVerbindung,
                           [&](Engine& e) { return engineCsvEinfuegen(e, datei); });
        });
    // Both sides read the original database directly; no copy is needed because neither goes
    // through an import.
    paarRegistrieren(
        "online_export_alles", n, [vorrat](benchmark::State& s) { onlineexportMessen(s, *vorrat); },
        [vorrat](benchmark::State& s) { onlineexportEngine(s, *vorrat); });
}
