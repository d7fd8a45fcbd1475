/*
 * Turns a Jet statement into SQLite text by splitting it into tokens, changing the tokens' texts
 * and joining them again. One Uebersetzer serves one statement, and its ergebnis() runs the passes
 * in a fixed order: index statements replaced whole, column types and index names, literals and
 * LIKE, the expressions handled by ausdrueckeUebersetzen, the sort order and last the row limit.
 * The passes share one token sequence and find tokens by number, so additions are glued onto an
 * existing token's text. A bad date is kept as the error while the translation goes on.
 */
#include "platform/JetSql.h"

#include "platform/DatenbankNamen.h"
#include "platform/JetSqlAusdruecke.h"
#include "platform/JetSqlToken.h"

namespace JetSql {

namespace {

// A Jet column type and its SQLite declaration. Text columns compare
// case-blind like Jet's; the German order comes from the queries.
QString sqliteTyp(const QString& jetTyp, int laenge, bool* erkannt)
{
    // feldinfo() sorts the declared names back into field kinds, so both must change together:
    // LONGTEXT stays apart from TEXT to be known again as a memo, SMALLINT apart from INTEGER. A
    // text without a length becomes TEXT(255).
    const QString typ = jetTyp.toUpper();
    *erkannt = true;
    if (typ == u"TEXT" || typ == u"CHAR" || typ == u"VARCHAR" || typ == u"ALPHANUMERIC"
        || typ == u"STRING")
        return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(laenge > 0 ? laenge : 255);
    if (typ == u"MEMO" || typ == u"LONGTEXT" || typ == u"NOTE")
        return QStringLiteral("LONGTEXT");
    if (typ == u"DATETIME" || typ == u"DATE" || typ == u"TIME" || typ == u"TIMESTAMP")
        return QStringLiteral("DATETIME");
    if (typ == u"SHORT" || typ == u"SMALLINT" || typ == u"INTEGER2")
        return QStringLiteral("SMALLINT");
    if (typ == u"LONG" || typ == u"INT" || typ == u"INTEGER" || typ == u"INTEGER4")
        return QStringLiteral("INTEGER");
    if (typ == u"SINGLE" || typ == u"REAL" || typ == u"FLOAT4")
        return QStringLiteral("REAL");
    if (typ == u"CURRENCY" || typ == u"MONEY")
        return QStringLiteral("DECIMAL(19,4)");
    // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, which is
    // then the rowid itself.
    if (typ == u"COUNTER" || typ == u"AUTOINCREMENT")
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    *erkannt = false;
    return jetTyp;
}

class Uebersetzer
{
public:
    Uebersetzer(const QString& sql, const Kontext& kontext) : m_tokens(zerlegen(sql)), f(m_tokens), m_kontext(kontext) {}

    Uebersetzung ergebnis()
    {
        // The closing semicolon goes first, as later passes may append to the end of the statement
        // and a clause behind it would be cut off.
        if (f.istZeichen(f.anzahl() - 1, ";"))
            f.entfernen(f.anzahl() - 1);
        // These statements come back finished: none of the passes below runs on them.
        if (auto ersatz = ersetzteAnweisung())
            return {*ersatz, m_fehler, {}};
        if (f.istWort(0, "CREATE"))
            anlegen();
        else if (f.istWort(0, "ALTER") && f.istWort(1, "TABLE"))
            spalteHinzufuegen();
        ausdruecke();
        ausdrueckeUebersetzen(f, m_kontext);
        // A bound pattern is unknown here, so each such "?" gets the clause whether or not its
        // pattern needs it. The stored numbers must still fit the tokens after
        // ausdrueckeUebersetzen.
        for (int k : m_likeplatzhalter)
            f[k].text += QStringLiteral(" ESCAPE '\\'");
        // Sorting comes before the limit because both append to the last token: "select top 5 a
        // from T order by a" must end in "a COLLATE DEUTSCH LIMIT 5", not the other way round.
        sortierungDeutsch();
        topNachLimit();
        QString sql;
        for (const Token& t : m_tokens)
            sql += t.text;
        return {sql, m_fehler, m_likeparameter};
    }

private:
    QVector<Token> m_tokens;
    // Works on m_tokens, from which ergebnis() joins the result, and so must be declared after it.
    Tokenfolge f;
    const Kontext& m_kontext;
    QString m_fehler;
    QVector<int> m_likeparameter;
    QVector<int> m_likeplatzhalter; // their tokens

    // Index statements that name the index per table.
    std::optional<QString> ersetzteAnweisung()
    {
        // drop index n on T
        if (f.istWort(0, "DROP") && f.istWort(1, "INDEX") && f.istName(2) && f.istWort(3, "ON")
            && f.istName(4) && f.anzahl() == 5)
            return indexLoeschen(f.name(4), f.name(2));
        // alter table T drop constraint n
        if (f.istWort(0, "ALTER") && f.istWort(1, "TABLE") && f.istName(2) && f.istWort(3, "DROP")
            && f.istWort(4, "CONSTRAINT") && f.istName(5) && f.anzahl() == 6)
            return indexLoeschen(f.name(2), f.name(5));
        return std::nullopt;
    }

    // Dropping an index that does not exist succeeds without an error because of IF EXISTS.
    static QString indexLoeschen(const QString& tabelle, const QString& index)
    {
        return QStringLiteral("DROP INDEX IF EXISTS ") + sqlname(gespeicherterIndexname(tabelle, index));
    }

    void anlegen()
    {
        if (f.istWort(1, "TABLE") && f.istName(2) && f.istZeichen(3, "("))
            spaltenliste(4);
        // UNIQUE shifts what follows by one: in "create unique index n on T" the name is token 3
        // and the table token 5, without it 2 and 4.
        int k = f.istWort(1, "UNIQUE") ? 2 : 1;
        if (f.istWort(k, "INDEX") && f.istName(k + 1) && f.istWort(k + 2, "ON") && f.istName(k + 3))
            f[k + 1].text = sqlname(gespeicherterIndexname(f.name(k + 3), f.name(k + 1)));
    }

    // The column definitions of "create table T(" from token k on.
    void spaltenliste(int k)
    {
        // Commas count only at the depth of the first column, so the one in "DECIMAL(19,4)" starts
        // no new definition. The first token of lower depth ends the list.
        const int tiefe = f.tiefe(k);
        spaltendefinition(k);
        for (; k < f.anzahl() && f.tiefe(k) >= tiefe; ++k)
            if (f.tiefe(k) == tiefe && f.istZeichen(k, ","))
                spaltendefinition(k + 1);
    }

    // "alter table T add [column] C TYPE", "alter table T drop [column] C"
    void spalteHinzufuegen()
    {
        if (!f.istWort(3, "ADD") && !f.istWort(3, "DROP"))
            return;
        if (f.istWort(4, "COLUMN")) {
            if (f.istWort(3, "ADD"))
                spaltendefinition(5);
        } else if (!f.istWort(4, "CONSTRAINT") && f.istName(4)) {
            // The word joins the name's own token, so the name stays token 4 and its type token 5.
            f[4].text.prepend(QStringLiteral("COLUMN "));
            if (f.istWort(3, "ADD"))
                spaltendefinition(4);
        }
    }

    // "Name TYPE [(n)] ...": the type as SQLite declares it.
    void spaltendefinition(int k)
    {
        const int typ = k + 1;
        if (!f.istName(k) || typ >= f.anzahl() || f[typ].art != Tokenart::Wort)
            return;
        // For "Ort TEXT(40)" the type is replaced up to the closing bracket, with 40 as length. A
        // second number, as in "(19,4)", is swallowed with it; without a closing bracket only the
        // word itself is replaced.
        int ende = typ;
        int laenge = 0;
        if (f.istZeichen(typ + 1, "(") && typ + 2 < f.anzahl() && f[typ + 2].art == Tokenart::Zahl) {
            int zu = typ + 3;
            while (zu < f.anzahl() && !f.istZeichen(zu, ")"))
                ++zu;
            if (zu < f.anzahl()) {
                laenge = f[typ + 2].text.toInt();
                ende = zu;
            }
        }
        bool erkannt = false;
        const QString neu = sqliteTyp(f[typ].text, laenge, &erkannt);
        // Table constraints in the column list pass unchanged here: in "primary key (a)" the word
        // KEY is no known type.
        if (!erkannt)
            return;
        f.zusammenfassen(typ, ende, neu);
    }

    // Date literals, True/False, LIKE patterns and the case-blind
    // comparison with a text that holds umlauts.
    void ausdruecke()
    {
        const bool istUpdate = f.istWort(0, "UPDATE");
        // The "=" after SET assigns and compares nothing, so texts there get no collation until
        // the outer WHERE.
        bool inSet = false;
        // Counts every "?", also those in SET, since the context lists them all in order. The LIKE
        // branch only notes the number; the "?" itself is counted in the next round. In "a = ? and
        // b like ?" the noted number is 1.
        int parameter = 0;
        for (int k = 0; k < f.anzahl(); ++k) {
            Token& t = f[k];
            if (istUpdate && f.tiefe(k) == 0 && f.istWort(k, "SET"))
                inSet = true;
            else if (f.tiefe(k) == 0 && f.istWort(k, "WHERE"))
                inSet = false;
            if (t.art == Tokenart::Datum)
                datumsliteral(t);
            else if (f.istWort(k, "TRUE"))
                t.text = QStringLiteral("1");
            else if (f.istWort(k, "FALSE"))
                t.text = QStringLiteral("0");
            else if (f.istWort(k, "LIKE") && k + 1 < f.anzahl() && f[k + 1].art == Tokenart::Text)
                likeliteral(f[++k]);
            else if (f.istWort(k, "LIKE") && f.istZeichen(k + 1, "?")) {
                m_likeparameter.append(parameter);
                m_likeplatzhalter.append(k + 1);
            }
            else if (t.art == Tokenart::Text && !inSet && verglichen(k) && !istAscii(t.inhalt))
                t.text += QStringLiteral(" COLLATE ") + QLatin1String(gleichheitskollation);
            else if (f.istZeichen(k, "?") && umlautparameter(parameter++) && !inSet && verglichen(k))
                t.text += QStringLiteral(" COLLATE ") + QLatin1String(gleichheitskollation);
        }
    }

    bool umlautparameter(int i) const
    {
        return i < m_kontext.umlautparameter.size() && m_kontext.umlautparameter[i];
    }

    bool istGleichheit(int k) const
    {
        return f.istZeichen(k, "=") || f.istZeichen(k, "<>") || f.istZeichen(k, "!=");
    }

    // The text column's own collation folds ASCII only; which side the
    // text stands on must not matter.
    bool verglichen(int k) const { return istGleichheit(k - 1) || istGleichheit(k + 1); }

    // Pure ASCII texts need no collation of their own, as the NOCASE of the text columns already
    // folds them.
    static bool istAscii(const QString& text)
    {
        for (QChar c : text)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }

    void datumsliteral(Token& t)
    {
        if (const auto iso = jetDatumAlsIso(t.inhalt)) {
            t.text = textliteral(*iso);
            return;
        }
        // Only the first bad date is reported; its token stays as written.
        if (m_fehler.isEmpty())
            m_fehler = QStringLiteral("Ungültiges Datum in der Abfrage: %1").arg(t.text);
    }

    // The clause follows only when a wildcard of SQLite's was escaped: "M*er" becomes 'M%er'
    // alone, while "5%*" becomes '5\%%' with ESCAPE.
    static void likeliteral(Token& t)
    {
        bool escape = false;
        t.text = textliteral(likeMuster(t.inhalt, &escape));
        if (escape)
            t.text += QStringLiteral(" ESCAPE '\\'");
    }

    // "select [distinct] top n ..." -> "select [distinct] ... LIMIT n"
    void topNachLimit()
    {
        for (int k = 0; k < f.anzahl(); ++k) {
            if (!f.istWort(k, "SELECT"))
                continue;
            int m = k + 1;
            if (f.istWort(m, "DISTINCT") || f.istWort(m, "ALL") || f.istWort(m, "DISTINCTROW"))
                ++m;
            if (!f.istWort(m, "TOP") || m + 1 >= f.anzahl() || f[m + 1].art != Tokenart::Zahl)
                continue;
            const QString grenze = QStringLiteral(" LIMIT ") + f[m + 1].text;
            f.entfernen(m);
            f.entfernen(m + 1);
            // In a subquery the limit goes before the first token of lower depth, which closes it;
            // in the outermost select it goes to the very end, behind any ORDER BY.
            int ende = m + 2;
            while (ende < f.anzahl() && f.tiefe(ende) >= f.tiefe(k))
                ++ende;
            if (ende < f.anzahl())
                f[ende].text.prepend(grenze);
            else
                f[f.anzahl() - 1].text.append(grenze);
        }
        // Jet's DISTINCTROW over one table means the rows as they are.
        for (int k = 0; k < f.anzahl(); ++k)
            if (f.istWort(k, "DISTINCTROW") && f.istWort(k - 1, "SELECT"))
                f.entfernen(k);
    }

    // Every ORDER BY term sorts texts the German way.
    void sortierungDeutsch()
    {
        for (int k = 0; k + 1 < f.anzahl(); ++k) {
            if (!f.istWort(k, "ORDER") || !f.istWort(k + 1, "BY"))
                continue;
            const int tiefe = f.tiefe(k);
            int beginn = k + 2;
            int j = beginn;
            for (; j < f.anzahl(); ++j) {
                if (f.tiefe(j) < tiefe || (f.tiefe(j) == tiefe && istSortierende(j)))
                    break;
                if (f.tiefe(j) == tiefe && f.istZeichen(j, ",")) {
                    sortierbegriff(beginn, j - 1);
                    beginn = j + 1;
                }
            }
            sortierbegriff(beginn, j - 1);
            // Goes on behind the terms just handled, so none is given a collation twice.
            k = j - 1;
        }
    }

    bool istSortierende(int k) const
    {
        static const char* const worte[] = {"LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT"};
        for (const char* w : worte)
            if (f.istWort(k, w))
                return true;
        return f.istZeichen(k, ";");
    }

    void sortierbegriff(int a, int b)
    {
        if (b < a)
            return;
        // A term that names a collation anywhere keeps it.
        for (int j = a; j <= b; ++j)
            if (f.istWort(j, "COLLATE"))
                return;
        // SQLite wants the collation before the direction: "Name desc" becomes "Name COLLATE
        // DEUTSCH desc". A term of one token is taken as the expression even if it reads ASC or
        // DESC.
        const QString kollation = QStringLiteral("COLLATE ") + QLatin1String(sortierkollation);
        if (b > a && (f.istWort(b, "ASC") || f.istWort(b, "DESC")))
            f[b].text.prepend(kollation + QLatin1Char(' '));
        else
            f[b].text.append(QLatin1Char(' ') + kollation);
    }
};

} // namespace

// The context is held by reference and need only live as long as this call.
Uebersetzung uebersetzen(const QString& jetSql, const Kontext& kontext)
{
    return Uebersetzer(jetSql, kontext).ergebnis();
}

} // namespace JetSql
