/*
 * Wraps one SQLite statement: the SQL is translated and prepared on construction, values are
 * bound, naechste() moves from row to row and the column readers look at the row it stands on. A
 * failure is kept in m_fehler, and naechste() then yields no row until neuBinden() has succeeded.
 */
#include "platform/Vorwaertsabfrage.h"

#include "platform/Datenbank.h"
#include "platform/DatenbankIntern.h"
#include "platform/DatenbankWerte.h"

#include <sqlite3.h>

Vorwaertsabfrage::Vorwaertsabfrage(Datenbank& db, const QString& sql)
{
    const QByteArray text = Datenbank::uebersetzen(sql).toUtf8();
    sqlite3* verbindung = db.handle();
    if (!verbindung) {
        m_fehler = QStringLiteral("Keine Verbindung zur Datenbank.");
        return;
    }
    if (sqlite3_prepare_v2(verbindung, text.constData(), int(text.size()), &m_anweisung, nullptr) != SQLITE_OK) {
        m_fehler = Datenbankintern::sqliteFehler(verbindung);
        sqlite3_finalize(m_anweisung);
        m_anweisung = nullptr;
    }
}

Vorwaertsabfrage::Vorwaertsabfrage(Datenbank& db, const QString& sql, const QVariantList& parameter)
    : Vorwaertsabfrage(db, sql)
{
    // The result can be dropped: a failure stays in m_fehler and stops naechste(). If preparing
    // failed, binden() returns at once and leaves that message in place.
    binden(parameter);
}

bool Vorwaertsabfrage::neuBinden(const QVariantList& parameter)
{
    if (!m_anweisung)
        return false;
    m_fehler.clear();
    // SQLite refuses to bind to a statement that is still among its rows, so the reset comes
    // first. Its result only repeats an earlier step's failure.
    sqlite3_reset(m_anweisung);
    return binden(parameter);
}

bool Vorwaertsabfrage::binden(const QVariantList& parameter)
{
    if (!m_anweisung)
        return false;
    // SQLite reads a placeholder never bound as Null and would run on, so a wrong count is stopped
    // here.
    if (sqlite3_bind_parameter_count(m_anweisung) != parameter.size()) {
        m_fehler = QStringLiteral("Die Anweisung erwartet %1 Werte, übergeben wurden %2.")
                       .arg(sqlite3_bind_parameter_count(m_anweisung))
                       .arg(parameter.size());
        return false;
    }
    // SQLite counts placeholders from 1, the list from 0.
    for (int i = 0; i < parameter.size(); ++i)
        if (Datenbankwerte::binden(m_anweisung, i + 1, Datenbankwerte::parameterwert(parameter[i])) != SQLITE_OK) {
            m_fehler = Datenbankintern::sqliteFehler(sqlite3_db_handle(m_anweisung));
            return false;
        }
    return true;
}

Vorwaertsabfrage::~Vorwaertsabfrage()
{
    sqlite3_finalize(m_anweisung);
}

int Vorwaertsabfrage::spaltenanzahl() const
{
    return m_anweisung ? sqlite3_column_count(m_anweisung) : 0;
}

QString Vorwaertsabfrage::spaltenname(int spalte) const
{
    return m_anweisung ? QString::fromUtf8(sqlite3_column_name(m_anweisung, spalte)) : QString();
}

bool Vorwaertsabfrage::naechste()
{
    if (!m_anweisung || !ok())
        return false;
    // The end of the rows sets no error, so a further call would step again and start the query
    // over: callers stop at the first false.
    const int ergebnis = sqlite3_step(m_anweisung);
    if (ergebnis == SQLITE_ROW)
        return true;
    if (ergebnis != SQLITE_DONE)
        m_fehler = Datenbankintern::sqliteFehler(sqlite3_db_handle(m_anweisung));
    return false;
}

Vorwaertsabfrage::Art Vorwaertsabfrage::art(int spalte) const
{
    switch (sqlite3_column_type(m_anweisung, spalte)) {
    case SQLITE_INTEGER: return Art::Ganz;
    case SQLITE_FLOAT: return Art::Gleitend;
    case SQLITE_TEXT: return Art::Text;
    case SQLITE_BLOB: return Art::Bytes;
    default: return Art::Null;
    }
}

// SQLite converts other kinds and gives 0 for Null, so only art() tells a Null from a real 0.
qint64 Vorwaertsabfrage::ganz(int spalte) const
{
    return sqlite3_column_int64(m_anweisung, spalte);
}

double Vorwaertsabfrage::gleitend(int spalte) const
{
    return sqlite3_column_double(m_anweisung, spalte);
}

std::string_view Vorwaertsabfrage::text(int spalte) const
{
    // Bytes are read as bytes: read as a text, the engine would give their
    // kind as a text from then on.
    if (sqlite3_column_type(m_anweisung, spalte) != SQLITE_BLOB)
        return textwert(spalte);
    const auto* zeichen = static_cast<const char*>(sqlite3_column_blob(m_anweisung, spalte));
    return zeichen ? std::string_view(zeichen, size_t(sqlite3_column_bytes(m_anweisung, spalte))) : std::string_view();
}

std::string_view Vorwaertsabfrage::textwert(int spalte) const
{
    // The pointer is fetched before the length, as fetching the text may convert the value and
    // change its byte count. The view holds only until the next step or reset.
    const auto* zeichen = reinterpret_cast<const char*>(sqlite3_column_text(m_anweisung, spalte));
    return zeichen ? std::string_view(zeichen, size_t(sqlite3_column_bytes(m_anweisung, spalte))) : std::string_view();
}

QVariant Vorwaertsabfrage::programmwert(int spalte, const Feldinfo* feld) const
{
    return Datenbankwerte::programmwert(Datenbankwerte::roh(m_anweisung, spalte), feld);
}
