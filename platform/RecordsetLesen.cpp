/*
 * Runs a query once and copies its whole result into memory, so later moves and reads need no open
 * statement. The opening step keeps the connection, the SQL text and the converted parameters;
 * execution then decides whether the rows can be written, prepares the statement and binds it. The
 * columns must be determined before the rows are read, because reading takes the number of cells
 * per row from them. Failures end in one reporting method that returns false, so callers can
 * report and leave in one step.
 */
#include "platform/RecordsetIntern.h"

#include "platform/DatenbankWerte.h"
#include "platform/JetSqlToken.h"

#include <QRegularExpression>

namespace {

// Takes off one enclosing pair, so [Zugang] becomes Zugang. The length check keeps a lone quote
// character, which would otherwise count as both opening and closing.
QString ohneQuotes(QString name)
{
    if (name.size() >= 2
        && ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            || (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            || (name.startsWith(QLatin1Char('`')) && name.endsWith(QLatin1Char('`')))))
        return name.mid(1, name.size() - 2);
    return name;
}

// `vermutlich`: where the column likely stands ("select *" keeps the
// table's order), tried first.
std::optional<Feldinfo> feldNamens(const QVector<Feldinfo>& felder, const QString& name, qsizetype vermutlich = -1)
{
    // The guess is checked by name before it is used; a wrong or out-of-range position merely
    // leads to the search through the list.
    if (vermutlich >= 0 && vermutlich < felder.size()
        && felder[vermutlich].name.compare(name, Qt::CaseInsensitive) == 0)
        return felder[vermutlich];
    for (const Feldinfo& f : felder)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

// "sum(Zugang) as summe": the sum of a currency column is an amount again.
std::optional<Feldinfo> aggregatfeld(const QString& ausdruck, const QVector<Feldinfo>& felder)
{
    // Anchored at both ends, so the call must be the entire term apart from an alias. The argument
    // may hold neither spaces nor parentheses, which leaves nested calls without a match. Count
    // and avg are absent because their results do not take over the column's kind.
    static const QRegularExpression muster(
        QStringLiteral("^(?:sum|min|max|first|last)\\s*\\(\\s*(?:distinct\\s+)?([^\\s()]+)\\s*\\)"
                       "(?:\\s+(?:as\\s+)?\\S+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = muster.match(ausdruck);
    if (!m.hasMatch())
        return std::nullopt;
    QString spalte = m.captured(1);
    // Without a dot lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name;
    // "m.Zugang" is cut to "Zugang".
    spalte = ohneQuotes(spalte.mid(spalte.lastIndexOf(QLatin1Char('.')) + 1));
    auto feld = feldNamens(felder, spalte);
    // The maximum of a counter column is an ordinary number and no longer a key the database
    // assigns.
    if (feld && feld->typ == Feldtyp::Counter)
        feld->typ = Feldtyp::Long;
    return feld;
}

// "zeb_summe(Zugang) AS Summe": a term the translation made an amount.
std::optional<Feldinfo> betragsfeld(const QString& ausdruck)
{
    QVector<JetSql::Token> tokens = JetSql::zerlegen(ausdruck);
    const JetSql::Tokenfolge f(tokens);
    if (!(f.istWort(0, JetSql::betragsfunktion) || f.istWort(0, JetSql::summenfunktion)
          || f.istWort(0, JetSql::mittelfunktion))
        || !f.istZeichen(1, "("))
        return std::nullopt;
    // Starts behind the opening parenthesis and passes over nested calls, since a closing
    // parenthesis ends this call only at depth 0. In "zeb_summe(Zugang) AS Summe" it stops at
    // token 3 of 6, which leaves a rest of 2: AS and the alias.
    int zu = 2;
    while (zu < f.anzahl() && !(f.tiefe(zu) == 0 && f.istZeichen(zu, ")")))
        ++zu;
    // The call must be the whole term, up to its alias.
    const int rest = f.anzahl() - zu - 1;
    // Comparing the rest with the alias forms rejects a term that goes on calculating, such as a
    // call followed by "+ 1": its rest is also 2, but does not begin with AS.
    const bool nurAlias = rest == 0 || (rest == 1 && f.istName(zu + 1))
        || (rest == 2 && f.istWort(zu + 1, "AS") && f.istName(zu + 2));
    if (zu >= f.anzahl() || !nurAlias)
        return std::nullopt;
    // The name stays empty here; spaltenBestimmen fills in the result column's name.
    Feldinfo feld;
    feld.typ = Feldtyp::Currency;
    return feld;
}

} // namespace

bool Recordset::Impl::fehlschlag(const QString& anweisung, const QString& meldung) const
{
    return melden(Datenbankfehler{anweisung, meldung});
}

bool Recordset::Impl::sqliteFehlschlag(const QString& anweisung, const QString& meldung) const
{
    return melden(Datenbankintern::klassifiziert(h(), anweisung, meldung));
}

bool Recordset::Impl::melden(const Datenbankfehler& f) const
{
    // Possible in a const method because this member is mutable; lookups such as spalteZu can
    // therefore report a failure too.
    fehler = f;
    if (datenbankfehler)
        *datenbankfehler = f; // one place to ask, whoever failed
    return false;
}

bool Recordset::Impl::oeffnen(std::shared_ptr<Verbindung> verbindung, const QString& sqliteSql,
                              const QVariantList& werte)
{
    v = std::move(verbindung);
    sql = sqliteSql;
    parameter.clear();
    // Converted once and kept, so ausfuehren works from the members alone and needs no arguments.
    for (const QVariant& w : werte)
        parameter.append(Datenbankwerte::parameterwert(w));
    return ausfuehren();
}

bool Recordset::Impl::ausfuehren()
{
    fehler.reset();
    if (!h())
        return fehlschlag(sql, Datenbankintern::sqliteFehler(nullptr));
    const JetSql::Abfrage abfrage = Datenbankintern::analyse(*v, sql);
    std::shared_ptr<Anweisung> vorbereitet;
    QString meldung;
    aktualisierbar = false;
    Datenbankintern::layoutAbgleichen(*v);
    if (abfrage.einzeltabelle && Datenbankintern::istTabelle(*v, abfrage.tabelle)) {
        QString mitRowid = sql;
        // Put in front of the select list, the rowid becomes result column 0 and the requested
        // columns move up by one: "select a from t" turns into "select rowid, a from t".
        mitRowid.insert(abfrage.auswahlBeginn, QStringLiteral("rowid, "));
        vorbereitet = Datenbankintern::gespeicherteAnweisung(*v, mitRowid, &meldung);
        aktualisierbar = vorbereitet != nullptr; // a view has no rowid: read only
    }
    // A failed attempt with the rowid is not yet an error. The statement is tried again as given,
    // and a failure is reported only if that cannot be prepared either.
    if (!aktualisierbar && !(vorbereitet = Datenbankintern::gespeicherteAnweisung(*v, sql, &meldung)))
        return sqliteFehlschlag(sql, meldung);
    const Ausgeliehen a(vorbereitet);
    // A statement without result columns, such as a plain UPDATE, is refused here before its first
    // step, so it changes nothing.
    if (!a->get() || sqlite3_column_count(a->get()) == 0)
        return fehlschlag(sql, QStringLiteral("Die Anweisung liefert keine Datensätze."));
    if (!a->binden(parameter, &meldung))
        return sqliteFehlschlag(sql, meldung);
    tabelle = abfrage.tabelle;
    tabellenalias = abfrage.alias;
    auswahlliste = abfrage.auswahl.join(QStringLiteral(", "));
    // Both cached texts depend on the table and columns of the previous run and must not outlive
    // it.
    geschriebeneSpalten.reset();
    zeilenabfragetext.clear();
    const int erste = aktualisierbar ? 1 : 0;
    return spaltenBestimmen(a->get(), erste, abfrage) && zeilenLesen(a->get(), erste);
}

bool Recordset::Impl::spaltenBestimmen(sqlite3_stmt* st, int erste, const JetSql::Abfrage& abfrage)
{
    spalten.clear();
    spaltenindex.clear();
    namensindex.clear();
    // Most columns come from one table: asked once for it.
    QString letzteTabelle;
    QVector<Feldinfo> letzteFelder;
    // The reference points into letzteFelder, which a call for another table overwrites. The
    // callers here copy the field they need out of it at once.
    const auto felderVon = [&](const QString& t) -> const QVector<Feldinfo>& {
        if (letzteTabelle.isNull() || t != letzteTabelle) {
            letzteFelder = Datenbankintern::tabellenfelder(*v, t);
            letzteTabelle = t;
        }
        return letzteFelder;
    };
    const int anzahl = sqlite3_column_count(st) - erste;
    for (int i = 0; i < anzahl; ++i) {
        const int c = i + erste;
        Spalte s;
        s.name = QString::fromUtf8(sqlite3_column_name(st, c));
        const char* tab = sqlite3_column_table_name(st, c);
        const char* ursprung = sqlite3_column_origin_name(st, c);
        // SQLite names a table and an origin column only for a direct column reference; for an
        // expression both are null.
        if (tab && ursprung) {
            const QString tabName = QString::fromUtf8(tab);
            s.feld = feldNamens(felderVon(tabName), QString::fromUtf8(ursprung), i);
            // A column can have a known kind and still not be writable: writing also needs a
            // recordset with rowids and a column of that very table.
            if (aktualisierbar && s.feld && tabName.compare(tabelle, Qt::CaseInsensitive) == 0)
                s.tabellenspalte = s.feld->name;
        } else if (const char* deklariert = sqlite3_column_decltype(st, c)) {
            s.feld = JetSql::feldinfo(s.name, QString::fromUtf8(deklariert), false);
        } else if (abfrage.auswahl.size() == anzahl) {
            s.feld = betragsfeld(abfrage.auswahl[i]);
            if (!s.feld && !abfrage.tabelle.isEmpty())
                s.feld = aggregatfeld(abfrage.auswahl[i], felderVon(abfrage.tabelle));
        }
        // The field takes the result name, possibly an alias. This has to follow the assignment of
        // tabellenspalte, which keeps the table's own name for writing.
        if (s.feld)
            s.feld->name = s.name;
        const QString klein = s.name.toLower();
        // With duplicate result names the first column wins; later ones remain reachable by index.
        if (!spaltenindex.contains(klein)) {
            spaltenindex.insert(klein, i);
            namensindex.insert(s.name, i);
        }
        spalten.append(std::move(s));
    }
    return true;
}

bool Recordset::Impl::zeilenLesen(sqlite3_stmt* st, int erste)
{
    zeilen.clear();
    const int anzahl = int(spalten.size());
    qint64 nummer = 0;
    std::string textpuffer;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Without a rowid the rows are numbered from 0 in the order they arrive.
        const qint64 schluessel = aktualisierbar ? sqlite3_column_int64(st, 0) : nummer++;
        zeilen.append(Zeile{schluessel, Rohzeile::lesen(st, erste, anzahl, textpuffer)});
    }
    // Any other end of the loop is a failure. The rows read so far are dropped, so a partial
    // result cannot pass for a complete one.
    if (rc != SQLITE_DONE) {
        zeilen.clear();
        return sqliteFehlschlag(sql, Datenbankintern::sqliteFehler(h()));
    }
    // A fresh result starts on its first row, or at -1 when empty, and forgets any edit in
    // progress. Clearing the criteria makes the next table search ask SQLite again.
    pos = zeilen.isEmpty() ? -1 : 0;
    aufGeloeschterZeile = false;
    modus = Modus::Keiner;
    puffer.clear();
    keinTreffer = false;
    suchkriterium.clear();
    return true;
}

bool Recordset::Impl::hatAktuelleZeile() const
{
    return !aufGeloeschterZeile && pos >= 0 && pos < zeilen.size();
}

int Recordset::Impl::spalteZu(const QString& name) const
{
    // A loop asks the same few names for every row, mostly as written in
    // the statement: found by the name as asked, folded only the first time.
    if (const auto bekannt = namensindex.constFind(name); bekannt != namensindex.cend())
        return *bekannt;
    const int i = spaltenindex.value(name.toLower(), -1);
    // An unknown name is not stored in namensindex, so each request for it reports the failure
    // anew.
    if (i < 0)
        fehlschlag(name, QStringLiteral("Das Feld \"%1\" gibt es in diesem Recordset nicht.").arg(name));
    else
        namensindex.insert(name, i);
    return i;
}
