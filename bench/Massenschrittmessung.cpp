/*
 * Times two steps that run over a whole club: putting together the mails of a cost statement, and
 * booking one payment per member. Each is measured once through the program's own functions and
 * once through direct SQLite calls as the yardstick. The registration at the end gives both halves
 * of a pair the same input, the hand-over text or the copied database with its member IDs. The
 * mail pair only reads, while the booking pair writes inside a transaction and rolls it back after
 * each run, so that every run starts from the same rows.
 */
#include "Massenschrittmessung.h"

#include "Beibedarf.h"
#include "Vereinskopie.h"

#include "core/Finanzkonto.h"
#include "output/mail/Mailausgaberegeln.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <QDate>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Only the engine side uses this query, and it picks the cells by position: 1 and 2 form the name,
// 7 is the address, and eight columns are read in all. A change to the column list has to be
// followed there.
const QString mailabfrage = QStringLiteral(
    "select ID, Nachname, Vorname, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, Mail from mitglieder "
    "where aktiv <> 'V' order by Nachname, Vorname");
const QString betreff = QStringLiteral("Beitragsabrechnung");

// The hand-over a cost statement writes: one block per listed member, read
// back as the mail window reads it.
QString uebergabetext(const QVector<Mailmitglied>& mitglieder)
{
    // The three-string arg() fills %1 to %3 in one pass and leaves %4 to the number, which is the
    // ID modulo 97, so the amounts differ between members: ID 100 gives 3 EUR. The line "#" closes
    // the block, and its line break leaves an empty last line when the text is split.
    QString text;
    for (const Mailmitglied& m : mitglieder)
        text += QStringLiteral("###Mailinfo###\n%1\n%2\nHallo %3,\nIhre Kosten im Jahr: %4 EUR\nViele Grüße\n#\n")
                    .arg(m.name(), m.mail, m.vorname)
                    .arg(m.id % 97);
    return text;
}

void mailplanMessen(benchmark::State& state, const QString& datenbank, const QString& text)
{
    Datenbank db;
    if (!db.oeffnen(datenbank)) {
        // SkipWithError does not leave the function by itself, so each failure is followed by a
        // return.
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    qsizetype auftraege = 0;
    for (auto _ : state) {
        // The members are read anew in each run, so the query belongs to the measured time;
        // opening the database does not.
        const Mailmitglieder mitglieder = mailmitgliederlesen(db);
        const Versandplan plan = versandplanen(betreff, text, mitglieder.mitAdresse, mitglieder.mitAdresse);
        auftraege = plan.auftraege.size();
        benchmark::DoNotOptimize(plan.auftraege.data());
    }
    state.counters["Mails"] = double(auftraege);
}

// Lower case, and an apostrophe as the member list reads it ("`").
std::string klein(std::string_view text)
{
    // Only the ASCII letters change. The bytes of an umlaut in UTF-8 lie outside A to Z and stay
    // as they are, so "O'Neil" becomes "o`neil" while "Ü" keeps its case. Names from the text and
    // from the database both pass through here before they are compared.
    std::string ergebnis(text);
    for (char& c : ergebnis) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\'')
            c = '`';
    }
    return ergebnis;
}

// The same messages built directly: the text split into lines once, the
// blocks indexed by name and address, each member's message put together
// from the lines outside the blocks and its own block's text.
void mailplanEngine(benchmark::State& state, const QString& datenbank, const QString& text)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(datenbank.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || !kollationenRegistrieren(db)) {
        // SQLite usually hands out a connection even when opening fails, so it is closed on this
        // path too; closing a null pointer does nothing.
        sqlite3_close(db);
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    // The lines and blocks below are views and indexes into this string, so it has to outlive the
    // runs and stay unchanged.
    const std::string inhalt = text.toStdString();
    const QByteArray sql = Datenbank::uebersetzen(mailabfrage).toUtf8();
    struct Block
    {
        // Number of outside lines that come before the block, which fixes its place among them
        // when a message is put together.
        int aussenVor;
        // Index of the first text line, after the marker, the name and the address.
        int anfang;
        int ende; // exclusive
    };
    std::size_t auftraege = 0;
    for (auto _ : state) {
        std::vector<std::string_view> zeilen;
        for (std::size_t von = 0;;) {
            // The piece after the last line break is kept even when it is empty: "a\nb\n" gives
            // "a", "b" and "". In the hand-over built above, this empty piece is the only outside
            // line, and it ends each message with a line break.
            const std::size_t bis = inhalt.find('\n', von);
            zeilen.push_back(std::string_view(inhalt).substr(von, bis == std::string::npos ? std::string::npos : bis - von));
            if (bis == std::string::npos)
                break;
            von = bis + 1;
        }
        std::vector<std::string_view> aussen;
        std::vector<Block> bloecke;
        std::unordered_map<std::string, std::vector<int>> index;
        for (int i = 0; i < int(zeilen.size()); ++i) {
            // A marker without two further lines for name and address counts as an ordinary
            // outside line.
            if (zeilen[std::size_t(i)] != "###Mailinfo###" || i + 2 >= int(zeilen.size())) {
                aussen.push_back(zeilen[std::size_t(i)]);
                continue;
            }
            // A block without a closing "#" reaches to the end of the text.
            int ende = i + 3;
            while (ende < int(zeilen.size()) && zeilen[std::size_t(ende)] != "#")
                ++ende;
            // Lines contain no line break, so '\n' separates name and address unambiguously in the
            // key. Several blocks with the same name and address are collected under one key in
            // the order of the text.
            index[klein(zeilen[std::size_t(i + 1)]) + '\n' + klein(zeilen[std::size_t(i + 2)])].push_back(int(bloecke.size()));
            bloecke.push_back({int(aussen.size()), i + 3, ende});
            i = ende;
        }
        std::vector<std::string> plan;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto spalte = [st](int i) {
                // The text is fetched before its length, because sqlite3_column_bytes then counts
                // the bytes of that UTF-8 form. The view is valid only until the next step, and a
                // NULL cell becomes an empty view.
                const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                return z ? std::string_view(z, std::size_t(sqlite3_column_bytes(st, i))) : std::string_view();
            };
            // Every cell is fetched, including those the message does not need, so that reading
            // the full row is part of the yardstick.
            for (int i = 0; i < 8; ++i)
                benchmark::DoNotOptimize(spalte(i));
            const std::string_view mail = spalte(7);
            if (mail.empty() || mail.find('@') == std::string_view::npos)
                continue;
            // This has to give the same name, apart from case and apostrophes, as the name line of
            // the block; otherwise the member is not found and gets no message.
            const std::string name = std::string(spalte(1)) + ' ' + std::string(spalte(2));
            const auto eigene = index.find(klein(name) + '\n' + klein(mail));
            if (eigene == index.end())
                continue;
            std::string nachricht;
            int a = 0;
            const auto zeile = [&nachricht](std::string_view z) {
                if (!nachricht.empty())
                    nachricht += '\n';
                nachricht += z;
            };
            // Merges the outside lines with the member's own blocks in the order of the text; `a`
            // is the next outside line not yet written. With outside lines A and B and the block
            // between them, aussenVor is 1, so the message becomes A, the block, then B. Blocks of
            // other members are left out.
            for (const int b : eigene->second) {
                for (; a < bloecke[std::size_t(b)].aussenVor; ++a)
                    zeile(aussen[std::size_t(a)]);
                for (int z = bloecke[std::size_t(b)].anfang; z < bloecke[std::size_t(b)].ende; ++z)
                    zeile(zeilen[std::size_t(z)]);
            }
            for (; a < int(aussen.size()); ++a)
                zeile(aussen[std::size_t(a)]);
            plan.push_back(std::move(nachricht));
        }
        sqlite3_finalize(st);
        auftraege = plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    sqlite3_close(db);
    state.counters["Mails"] = double(auftraege);
}

std::vector<int> mitgliedsnummern(const QString& datenbank)
{
    std::vector<int> nummern;
    Datenbank db;
    // An unreadable file and a club without members both give an empty list; the measurements open
    // the file themselves and report the failure.
    if (!db.oeffnen(datenbank))
        return nummern;
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder order by ID"));
    for (; rs && !rs->eof(); rs->moveNext())
        nummern.push_back(rs->feld(0).toInt());
    return nummern;
}

// The engine's half repeats this date as the text "2026-03-01" and the 1000 cents below as 10.0,
// so they have to be changed together.
const QDate zahltag(2026, 3, 1);
const QString zahlungstext = QStringLiteral("Beitragszahlung vom 01.03.2026");

void abrechnungMessen(benchmark::State& state, const QString& datenbank, const std::vector<int>& mitglieder)
{
    Datenbank db;
    if (!db.oeffnen(datenbank)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    const Finanzkonto::Buchung buchung{zahltag, Betrag(), Betrag::ausCent(1000), zahlungstext};
    for (auto _ : state) {
        if (!db.beginnen()) {
            state.SkipWithError("Transaktion nicht begonnen");
            return;
        }
        for (const int mitglied : mitglieder)
            if (Finanzkonto::einfuegen(db, mitglied, Finanzkonto::beitraege, buchung) != Finanzkonto::Ergebnis::erledigt) {
                // Takes back the bookings already made in this run before the measurement ends.
                db.zuruecknehmen();
                state.SkipWithError("Buchung fehlgeschlagen");
                return;
            }
        // Without the rollback the table would grow by one row per member with each run, and later
        // runs would measure a larger database.
        db.zuruecknehmen();
    }
}

// One statement prepared once, stepped to its end with the values bound.
class Direkt
{
public:
    Direkt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    ~Direkt() { sqlite3_finalize(m_st); }
    // A copy would finalize the same statement a second time.
    Direkt(const Direkt&) = delete;
    Direkt& operator=(const Direkt&) = delete;
    sqlite3_stmt* st() const { return m_st; }
    // Steps through every row, each cell read; false on a failure.
    template <typename Zeile>
    bool laufen(Zeile zeile)
    {
        // Keeps the result of the last step, which tells a regular end from an error. The reset is
        // needed before values can be bound again, and since the bindings are cleared, each
        // parameter has to be bound before every run or it is NULL.
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(m_st); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(m_st, i));
            zeile(m_st);
        }
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        return rc == SQLITE_DONE;
    }
    bool laufen()
    {
        return laufen([](sqlite3_stmt*) {});
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

void abrechnungEngine(benchmark::State& state, const QString& datenbank, const std::vector<int>& mitglieder)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of becoming a new, empty
    // database.
    if (sqlite3_open_v2(datenbank.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    // Bound as SQLITE_STATIC below, so SQLite keeps only the pointer and the bytes have to outlast
    // the statements' runs.
    const QByteArray bemerkung = zahlungstext.toUtf8();
    {
        // The statements live in a block of their own so that they are finalized before
        // sqlite3_close, which refuses to close a connection with open statements. BEGIN IMMEDIATE
        // takes the write lock at once, not at the first insert.
        Direkt beginnen(db, "BEGIN IMMEDIATE");
        Direkt zuruecknehmen(db, "ROLLBACK");
        Direkt punkt(db, "SAVEPOINT s");
        Direkt freigeben(db, "RELEASE s");
        Direkt leer(db, "SELECT rowid, * FROM Finanzen WHERE ID = ?1");
        Direkt einfuegen(db, "INSERT INTO Finanzen (Datum, Zugang, Abgang, Bemerkung, ART, Kennung) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        Direkt buchungLesen(db, "SELECT rowid, * FROM Finanzen WHERE rowid = ?1");
        Direkt konto(db, "SELECT Zugang, Abgang FROM Finanzen WHERE Kennung = ?1 AND ART = ?2");
        Direkt mitglied(db, "SELECT rowid, ID, Beitrag_offen FROM Mitglieder WHERE ID = ?1");
        Direkt offenSetzen(db, "UPDATE Mitglieder SET Beitrag_offen = ?1 WHERE rowid = ?2");
        Direkt mitgliedLesen(db, "SELECT rowid, ID, Beitrag_offen FROM Mitglieder WHERE rowid = ?1");
        for (auto _ : state) {
            beginnen.laufen();
            for (const int id : mitglieder) {
                // Each member gets a savepoint within the run's transaction. Releasing it only
                // merges the changes into that transaction, so the rollback at the end still
                // undoes them.
                punkt.laufen();
                sqlite3_bind_int(leer.st(), 1, 0);
                leer.laufen();
                sqlite3_bind_text(einfuegen.st(), 1, "2026-03-01", -1, SQLITE_STATIC);
                sqlite3_bind_double(einfuegen.st(), 2, 0.0);
                sqlite3_bind_double(einfuegen.st(), 3, 10.0);
                sqlite3_bind_text(einfuegen.st(), 4, bemerkung.constData(), int(bemerkung.size()), SQLITE_STATIC);
                sqlite3_bind_text(einfuegen.st(), 5, "B", 1, SQLITE_STATIC);
                sqlite3_bind_int(einfuegen.st(), 6, id);
                einfuegen.laufen();
                // The row ID has to be fetched before another insert on this connection replaces
                // it.
                sqlite3_bind_int64(buchungLesen.st(), 1, sqlite3_last_insert_rowid(db));
                buchungLesen.laufen();
                sqlite3_bind_int(konto.st(), 1, id);
                sqlite3_bind_text(konto.st(), 2, "B", 1, SQLITE_STATIC);
                // Sums the account in ten-thousandths as whole numbers, so that rounding errors of
                // the doubles do not add up. The row just inserted is included: 0.0 in and 10.0
                // out contribute -100000, which the update below writes as -10.0 if there is
                // nothing else.
                qint64 offen = 0;
                konto.laufen([&offen](sqlite3_stmt* st) {
                    offen += qRound64(sqlite3_column_double(st, 0) * 10000) - qRound64(sqlite3_column_double(st, 1) * 10000);
                });
                sqlite3_bind_int(mitglied.st(), 1, id);
                qint64 zeile = 0;
                mitglied.laufen([&zeile](sqlite3_stmt* st) { zeile = sqlite3_column_int64(st, 0); });
                sqlite3_bind_double(offenSetzen.st(), 1, double(offen) / 10000);
                sqlite3_bind_int64(offenSetzen.st(), 2, zeile);
                offenSetzen.laufen();
                sqlite3_bind_int64(mitgliedLesen.st(), 1, zeile);
                mitgliedLesen.laufen();
                freigeben.laufen();
            }
            zuruecknehmen.laufen();
        }
    }
    sqlite3_close(db);
}

} // namespace

void massenschritteRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren)
{
    // Both halves hold the same object and so work on the same text. The path is captured by
    // value, because the measurements may run after this function has returned. An unreadable
    // database gives an empty text.
    const auto text = beiBedarf<QString>([datenbank] {
        Datenbank db;
        return db.oeffnen(datenbank) ? uebergabetext(mailmitgliederlesen(db).mitAdresse) : QString();
    });
    paarRegistrieren(
        "mail_versandplan_alle", n, [datenbank, text](benchmark::State& s) { mailplanMessen(s, datenbank, text->wert()); },
        [datenbank, text](benchmark::State& s) { mailplanEngine(s, datenbank, text->wert()); });

    // The IDs are read from the copy itself, so they match the file that is booked on.
    struct Abrechnungsdaten
    {
        QString kopie;
        std::vector<int> mitglieder;
    };
    // Both halves book on this one copy and not on the club's file; as each run is rolled back,
    // neither finds the other's payments.
    const auto daten = beiBedarf<Abrechnungsdaten>([datenbank] {
        const QString kopie = bleibendeKopie(datenbank);
        return Abrechnungsdaten{kopie, mitgliedsnummern(kopie)};
    });
    paarRegistrieren(
        "zahlung_je_mitglied_buchen", n,
        [daten](benchmark::State& s) { abrechnungMessen(s, daten->wert().kopie, daten->wert().mitglieder); },
        [daten](benchmark::State& s) { abrechnungEngine(s, daten->wert().kopie, daten->wert().mitglieder); });
}
