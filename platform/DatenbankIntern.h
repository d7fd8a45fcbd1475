#pragma once

#include "platform/Datenbank.h"
#include "platform/JetSql.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <utility>

// One prepared SQLite statement, finalized when it goes.
class Anweisung
{
public:
    Anweisung() = default;
    ~Anweisung() { sqlite3_finalize(m_stmt); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    // Prepares the first statement of `sql`; `rest` gets the text after it.
    bool vorbereiten(sqlite3* db, const QString& sql, QString* fehler, QString* rest = nullptr);
    // Binds values (as parameterwert() makes them) from ?1 on; false and
    // `fehler` on a count that does not match.
    bool binden(const QVariantList& gespeicherteWerte, QString* fehler);
    // Runs it to its end.
    bool ausfuehren(QString* fehler);
    sqlite3_stmt* get() const { return m_stmt; }
    void zuruecksetzen();

private:
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
};

// A kept statement (Datenbankintern::gespeicherteAnweisung) while it is
// used: reset when it goes, so it holds no read lock and can be bound anew.
class Ausgeliehen
{
public:
    explicit Ausgeliehen(std::shared_ptr<Anweisung> anweisung) : m_anweisung(std::move(anweisung)) {}
    ~Ausgeliehen()
    {
        if (m_anweisung)
            m_anweisung->zuruecksetzen();
    }
    Ausgeliehen(const Ausgeliehen&) = delete;
    Ausgeliehen& operator=(const Ausgeliehen&) = delete;
    explicit operator bool() const { return m_anweisung != nullptr; }
    Anweisung* operator->() const { return m_anweisung.get(); }

private:
    std::shared_ptr<Anweisung> m_anweisung;
};

// What a connection and its recordsets share. Recordsets keep the
// connection alive; once the database is closed, `handle` is null and
// their writes fail instead of touching a closed handle.
struct Verbindung
{
    Verbindung() = default;
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    sqlite3* handle = nullptr;
    int transaktionstiefe = 0;
    // The currency columns as of the schema version read with them.
    JetSql::Waehrungsspalten waehrungsspalten;
    JetSql::Waehrungsspalten zahlspalten;
    qint64 schemastand = -1;
    sqlite3_stmt* schemaabfrage = nullptr; // kept prepared: asked before every statement

    // The layout of the tables asked for, as of `layoutstand`: whether a
    // name is a table, and its columns. Every recordset needs both; read
    // from the file only when the schema version changed. Keyed by the name
    // with its ASCII letters lowered, as SQLite compares table names.
    QHash<QString, bool> tabellenarten;
    QHash<QString, QVector<Feldinfo>> tabellenspalten;
    qint64 layoutstand = -1;

    // Statements of the layer's own text prepared once and kept, keyed by
    // that text: the writes of recordsets (one UPDATE for every row of a
    // loop) and their rows read back.
    QHash<QString, std::shared_ptr<Anweisung>> anweisungen;

    // The translations of the program's statements, valid for
    // `schemastand` (the currency columns shape them), keyed by the text
    // and which bound values hold umlauts; and what the layer read from a
    // select's SQLite text. A loop that opens one query for every member
    // translates it once.
    QHash<QString, JetSql::Uebersetzung> uebersetzungen;
    QHash<QString, JetSql::Abfrage> analysen;
};

namespace Datenbankintern {

// The reason for the connection's last failure in German words for the
// user: the system's reason where a file step failed (a full disk, a folder
// gone), naming the database file, else what SQLite's result code means.
// SQLite's own English text never shows.
QString sqliteFehler(sqlite3* db);
// The reason alone from SQLite's extended result code, the failed system
// call's error number (0 for none) and SQLite's own English text (read
// for the names of a missing table or field, never shown).
QString sqlitegrund(int code, int systemfehler, const QString& text);
// The system's reason `systemfehler` for a failed step on the database file
// `pfad`, naming it as sqliteFehler() does.
QString dateigrund(const QString& pfad, int systemfehler);

// A failure the engine just reported on `db`, with its code and kind.
Datenbankfehler klassifiziert(sqlite3* db, const QString& anweisung, const QString& meldung);

// A statement of SQLite's own text with values to bind (no translation).
bool ausfuehren(sqlite3* db, const QString& sql, const QVariantList& werte, QString* fehler);

// The schema version of the file as the connection sees it now.
qint64 schemastand(Verbindung& v);

// Drops what the connection knows of the layout, and its kept statements,
// when the schema version moved (a change through this connection or
// another one). Ask before the layout or a kept statement's columns are
// used; the answers below hold until the next change.
void layoutAbgleichen(Verbindung& v);
// Marks every layout and the currency columns as unknown (the next
// layoutAbgleichen() drops them): after a rollback the schema version may
// come back to a number already seen with another layout. Safe inside
// SQLite's rollback hook: it touches no statement.
void layoutVergessen(Verbindung& v);

// The columns of a table; empty when it does not exist.
QVector<Feldinfo> tabellenfelder(Verbindung& v, const QString& tabelle);

bool istTabelle(Verbindung& v, const QString& tabelle);

// A statement of SQLite's own text, prepared once for the connection and
// handed out again for the same text: reset, bindings cleared. Null (and
// `fehler`) when it cannot be prepared. Reset it after use
// (`Ausgeliehen`), so it holds no read lock. A text of only blanks gives a
// statement whose get() is null.
std::shared_ptr<Anweisung> gespeicherteAnweisung(Verbindung& v, const QString& sql, QString* fehler);
void anweisungenFreigeben(Verbindung& v);

// What the translation of a statement on this connection knows: the
// currency columns (read again when the schema changed) and which bound
// values are texts beyond ASCII.
JetSql::Kontext uebersetzungskontext(Verbindung& v, const QVariantList& parameter);

// The translation of `sql` for these values, made once while the schema
// stays as it is.
JetSql::Uebersetzung uebersetzung(Verbindung& v, const QString& sql, const QVariantList& parameter);

// JetSql::analysieren(), made once for a text.
JetSql::Abfrage analyse(Verbindung& v, const QString& sqliteSql);

// The values with the texts bound to LIKE patterns in SQLite's form.
QVariantList likeWerte(QVariantList parameter, const QVector<int>& likeparameter);

// A counter that changes with every write to the file, by this or
// another connection (to tell whether a cached search is still true).
std::pair<qint64, qint64> aenderungsstand(Verbindung& v);

} // namespace Datenbankintern
