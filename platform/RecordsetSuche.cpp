/*
 * Finds the first row at or after a given position that meets a criterion, and moves the recordset
 * there. Rows with a rowid are searched by asking the table for matching rowids and looking these
 * up in the rows held in memory; other recordsets have each row's values tested by SQLite. Both
 * ways return an index or nothing, and the shared entry point alone changes the position.
 */
#include "platform/RecordsetIntern.h"

#include "platform/DatenbankNamen.h"

#include <algorithm>

bool Recordset::Impl::suchen(const QString& kriterium, int ab)
{
    fehler.reset();
    const std::optional<int> treffer = aktualisierbar ? sucheUeberTabelle(kriterium, ab)
                                                      : sucheImSpeicher(kriterium, ab);
    // A failed search also counts as no match; the error member, reset at the start, tells the two
    // apart. Position, edit mode and buffer change only on a hit, which discards an edit in
    // progress.
    keinTreffer = !treffer.has_value();
    if (keinTreffer)
        return false;
    pos = *treffer;
    aufGeloeschterZeile = false;
    modus = Modus::Keiner;
    puffer.clear();
    return true;
}

// The rows the criteria selects in the table, as the file holds them now;
// the result is kept while nothing writes to the file, so a walk with
// findNext asks SQLite only once.
std::optional<int> Recordset::Impl::sucheUeberTabelle(const QString& kriterium, int ab)
{
    if (!h()) {
        fehlschlag(kriterium, Datenbankintern::sqliteFehler(nullptr));
        return std::nullopt;
    }
    // Read before the query runs and stored with its hits. A change made in between then differs
    // from the stored state and causes a new query next time.
    const auto stand = Datenbankintern::aenderungsstand(*v);
    if (kriterium != suchkriterium || stand != suchstand) {
        // Cleared before anything can fail, so a broken-off query does not leave its incomplete
        // hits filed under a valid criterion.
        suchkriterium.clear();
        const auto t = Datenbankintern::uebersetzung(
            *v, QStringLiteral("SELECT rowid FROM %1 WHERE (%2)").arg(sqlname(tabelle), kriterium), {});
        Anweisung a;
        QString meldung = t.fehler;
        if (!meldung.isEmpty() || !a.vorbereiten(h(), t.sql, &meldung)) {
            sqliteFehlschlag(kriterium, meldung);
            return std::nullopt;
        }
        suchtreffer.clear();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(a.get())) == SQLITE_ROW)
            suchtreffer.insert(sqlite3_column_int64(a.get(), 0));
        if (rc != SQLITE_DONE) {
            sqliteFehlschlag(kriterium, Datenbankintern::sqliteFehler(h()));
            return std::nullopt;
        }
        suchkriterium = kriterium;
        suchstand = stand;
    }
    // The hits are an unordered set; the recordset's own order decides. With rowids 7, 3, 9, hits
    // 3 and 9 and a start at 2, the result is index 2. Hits that are not among the held rows have
    // no effect, and a negative start counts as 0.
    for (int i = std::max(ab, 0); i < zeilen.size(); ++i)
        if (suchtreffer.contains(zeilen[i].schluessel))
            return i;
    return std::nullopt;
}

// A recordset that is not one table's rows: SQLite evaluates the criteria
// on each row's values, bound to a one-row table with the recordset's
// column names (texts compare case-blind, as in the file).
std::optional<int> Recordset::Impl::sucheImSpeicher(const QString& kriterium, int ab)
{
    if (!h()) {
        fehlschlag(kriterium, Datenbankintern::sqliteFehler(nullptr));
        return std::nullopt;
    }
    QStringList spaltenSql;
    for (int i = 0; i < spalten.size(); ++i) {
        const auto& f = spalten[i].feld;
        // A column of unknown kind is treated as text. This does no harm to numbers, since a
        // collation affects only comparisons between texts.
        const bool text = !f || f->typ == Feldtyp::Text || f->typ == Feldtyp::Memo;
        // Column 1 of kind text named Ort becomes "?2 COLLATE NOCASE AS" and the quoted name, so
        // the criterion can use the name as if it were a table column.
        spaltenSql.append(QStringLiteral("?%1%2 AS %3")
                              .arg(i + 1)
                              .arg(text ? QStringLiteral(" COLLATE NOCASE") : QString(), sqlname(spalten[i].name)));
    }
    const auto t = JetSql::uebersetzen(QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)")
                                           .arg(spaltenSql.join(QStringLiteral(", ")), kriterium));
    Anweisung a;
    QString meldung = t.fehler;
    if (!meldung.isEmpty() || !a.vorbereiten(h(), t.sql, &meldung)) {
        sqliteFehlschlag(kriterium, meldung);
        return std::nullopt;
    }
    for (int z = std::max(ab, 0); z < zeilen.size(); ++z) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset. Each
        // column is bound again afterwards, so no value of the previous row remains.
        sqlite3_reset(a.get());
        for (int i = 0; i < spalten.size(); ++i)
            zeilen[z].werte.binden(a.get(), i + 1, i);
        const int rc = sqlite3_step(a.get());
        // A row means that the criterion is true. If it is false or Null, the statement ends
        // without a row and the next one is tried.
        if (rc == SQLITE_ROW)
            return z;
        if (rc != SQLITE_DONE) {
            sqliteFehlschlag(kriterium, Datenbankintern::sqliteFehler(h()));
            return std::nullopt;
        }
    }
    return std::nullopt;
}
