/*
 * Maps index names between program and file, reads a field's kind from its declared type and takes
 * a select statement apart. analysieren() walks the tokens once from left to right, through the
 * select list, the table, its alias and the rest, and clears one flag as soon as something rules
 * out writing rows back. Whatever it cannot follow leaves einzeltabelle false.
 */
#include "platform/JetSql.h"

#include "platform/Datenbank.h"
#include "platform/JetSqlToken.h"

#include <QRegularExpression>

namespace JetSql {

// Index "Name" on "Kunden" is stored as "Kunden_Name". programmIndexname() undoes exactly this
// form.
QString gespeicherterIndexname(const QString& tabelle, const QString& name)
{
    return tabelle + QLatin1Char('_') + name;
}

// The table's prefix is matched without regard to case. A name without it, or with nothing behind
// it, comes back unchanged.
QString programmIndexname(const QString& tabelle, const QString& gespeichert)
{
    const QString vorsatz = tabelle + QLatin1Char('_');
    if (gespeichert.startsWith(vorsatz, Qt::CaseInsensitive) && gespeichert.size() > vorsatz.size())
        return gespeichert.mid(vorsatz.size());
    return gespeichert;
}

Feldinfo feldinfo(const QString& name, const QString& deklariert, bool primaerschluessel)
{
    static const QRegularExpression muster(
        QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    const auto m = muster.match(deklariert);
    // A type with a digit in its name, such as INT2, does not fit the pattern and is compared as a
    // whole.
    const QString typ = m.hasMatch() ? m.captured(1).toUpper() : deklariert.toUpper();
    const int laenge = m.hasMatch() ? m.captured(2).toInt() : 0;

    Feldinfo info;
    info.name = name;
    const auto ist = [&typ](std::initializer_list<const char16_t*> namen) {
        for (const char16_t* n : namen)
            if (typ == n)
                return true;
        return false;
    };
    // The order matters: SMALLINT and TINYINT also contain INT and would become Long if the wider
    // test came first.
    if (primaerschluessel && typ == u"INTEGER")
        info.typ = Feldtyp::Counter;
    else if (ist({u"SMALLINT", u"SHORT", u"TINYINT", u"INT2"}))
        info.typ = Feldtyp::Short;
    else if (typ.contains(u"INT") || typ == u"LONG")
        info.typ = Feldtyp::Long;
    else if (ist({u"REAL", u"SINGLE", u"FLOAT", u"DOUBLE", u"DOUBLE PRECISION"}))
        info.typ = Feldtyp::Single;
    else if (ist({u"DECIMAL", u"NUMERIC", u"CURRENCY", u"MONEY"}))
        info.typ = Feldtyp::Currency;
    else if (ist({u"DATETIME", u"DATE", u"TIMESTAMP", u"TIME"}))
        info.typ = Feldtyp::Datum;
    else if (ist({u"LONGTEXT", u"MEMO", u"CLOB", u"MEDIUMTEXT", u"BLOB"}))
        info.typ = Feldtyp::Memo;
    else {
        // Any type not known above ends here too. Only texts carry a length, 0 when none is
        // declared.
        info.typ = Feldtyp::Text;
        info.laenge = laenge;
    }
    return info;
}

namespace {

// The bracket tells a call from a column that is merely named Count. The two money functions are
// listed because the text examined is already SQLite's.
bool istAggregat(const Tokenfolge& f, int k)
{
    static const char* const namen[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL",
                                        "GROUP_CONCAT", "FIRST", "LAST", summenfunktion, mittelfunktion};
    if (!f.istZeichen(k + 1, "("))
        return false;
    for (const char* n : namen)
        if (f.istWort(k, n))
            return true;
    return false;
}

bool istVerbundwort(const Tokenfolge& f, int k)
{
    static const char* const worte[] = {"GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT",
                                        "JOIN", "WINDOW", "OVER"};
    for (const char* w : worte)
        if (f.istWort(k, w))
            return true;
    return false;
}

// Keeps the word after the table from being taken for an alias, as LEFT in "from T left join U".
bool istKlauselwort(const Tokenfolge& f, int k)
{
    static const char* const worte[] = {"WHERE", "ORDER", "LIMIT", "GROUP", "HAVING", "UNION",
                                        "EXCEPT", "INTERSECT", "JOIN", "INNER", "LEFT", "RIGHT",
                                        "CROSS", "NATURAL", "OUTER", "WINDOW"};
    for (const char* w : worte)
        if (f.istWort(k, w))
            return true;
    return false;
}

} // namespace

// "select a, b from T x where a = 1" gives the terms a and b, offset 7, table T, alias x and
// einzeltabelle true.
Abfrage analysieren(const QString& sqliteSql)
{
    Abfrage a;
    QVector<Token> tokens = zerlegen(sqliteSql);
    Tokenfolge f(tokens);
    if (!f.istWort(0, "SELECT"))
        return a;
    int k = 1;
    bool einfach = true;
    if (f.istWort(k, "DISTINCT")) {
        einfach = false;
        ++k;
    } else if (f.istWort(k, "ALL")) {
        ++k;
    }
    if (k >= f.anzahl())
        return a;
    a.auswahlBeginn = f[k].pos;

    int beginn = k;
    // Only a FROM at depth 0 ends the list, so a subquery among the terms stays whole. Aggregates
    // count at every depth.
    for (; k < f.anzahl() && !(f.tiefe(k) == 0 && f.istWort(k, "FROM")); ++k) {
        if (istAggregat(f, k) || f.istWort(k, "OVER"))
            einfach = false;
        if (f.tiefe(k) == 0 && f.istZeichen(k, ",")) {
            a.auswahl.append(f.quelltext(sqliteSql, beginn, k - 1).trimmed());
            beginn = k + 1;
        }
    }
    if (k > beginn)
        a.auswahl.append(f.quelltext(sqliteSql, beginn, k - 1).trimmed());
    // A bracket after FROM, as with a subquery, stops here with the terms kept but no table.
    if (k >= f.anzahl() || !f.istName(k + 1))
        return a;

    a.tabelle = f.name(k + 1);
    int j = k + 2;
    if (f.istWort(j, "AS"))
        ++j;
    if (f.istName(j) && !istKlauselwort(f, j))
        a.alias = f.name(j++);
    if (f.istZeichen(j, ","))
        einfach = false;
    // A JOIN or GROUP inside a subquery of the WHERE part lies deeper and does no harm; WHERE,
    // ORDER and LIMIT leave each row a row of the table.
    for (; j < f.anzahl(); ++j)
        if (f.tiefe(j) == 0 && istVerbundwort(f, j))
            einfach = false;
    a.einzeltabelle = einfach;
    return a;
}

} // namespace JetSql
