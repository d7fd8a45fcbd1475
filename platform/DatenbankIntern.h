#pragma once

#include "platform/Datenbank.h"
#include "platform/JetSql.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <utility>

// What a connection and its recordsets share. Recordsets keep the
// connection alive; once the database is closed, `handle` is null and
// their writes fail instead of touching a closed handle.
struct Verbindung
{
    sqlite3* handle = nullptr;
    int transaktionstiefe = 0;
    // The currency columns as of the schema version read with them.
    JetSql::Waehrungsspalten waehrungsspalten;
    JetSql::Waehrungsspalten zahlspalten;
    qint64 schemastand = -1;
    sqlite3_stmt* schemaabfrage = nullptr; // kept prepared: asked before every statement
};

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

namespace Datenbankintern {

QString sqliteFehler(sqlite3* db);

// A failure the engine just reported on `db`, with its code and kind.
Datenbankfehler klassifiziert(sqlite3* db, const QString& anweisung, const QString& meldung);

// A statement of SQLite's own text with values to bind (no translation).
bool ausfuehren(sqlite3* db, const QString& sql, const QVariantList& werte, QString* fehler);

// The columns of a table; empty when it does not exist.
QVector<Feldinfo> tabellenfelder(sqlite3* db, const QString& tabelle);

bool istTabelle(sqlite3* db, const QString& tabelle);

// What the translation of a statement on this connection knows: the
// currency columns (read again when the schema changed) and which bound
// values are texts beyond ASCII.
JetSql::Kontext uebersetzungskontext(Verbindung& v, const QVariantList& parameter);

// The values with the texts bound to LIKE patterns in SQLite's form.
QVariantList likeWerte(QVariantList parameter, const QVector<int>& likeparameter);

// A counter that changes with every write to the file, by this or
// another connection (to tell whether a cached search is still true).
std::pair<qint64, qint64> aenderungsstand(sqlite3* db);

} // namespace Datenbankintern
