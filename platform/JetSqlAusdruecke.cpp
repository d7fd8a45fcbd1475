#include "platform/JetSqlAusdruecke.h"

#include <QSet>

#include <algorithm>

namespace JetSql {

namespace {

// Words that end an operand chain (everything else that is a word is a
// name, a constant or a function).
bool istSchluesselwort(const Tokenfolge& f, int k)
{
    static const char* const worte[] = {
        "SELECT", "FROM",  "WHERE",  "AND",    "OR",     "NOT",      "AS",     "SET",    "BETWEEN", "IN",
        "LIKE",   "IS",    "ON",     "WHEN",   "THEN",   "ELSE",     "END",    "CASE",   "ORDER",   "BY",
        "GROUP",  "HAVING", "ASC",   "DESC",   "LIMIT",  "OFFSET",   "VALUES", "COLLATE", "DISTINCT", "ALL",
        "TOP",    "UNION", "EXCEPT", "INTERSECT", "JOIN", "INNER",   "LEFT",   "RIGHT",  "OUTER",   "CROSS",
        "UPDATE", "INSERT", "INTO",  "DELETE", "ESCAPE", "EXISTS",   "CREATE", "TABLE",  "INDEX",   "DEFAULT",
        "DISTINCTROW", "MOD", "GLOB", "REGEXP", "CAST"};
    for (const char* w : worte)
        if (f.istWort(k, w))
            return true;
    return false;
}

// Functions whose value is an amount when their argument is one.
bool istBetragserhaltend(const Tokenfolge& f, int k)
{
    static const char* const namen[] = {"SUM", "AVG", "MIN", "MAX", "FIRST", "LAST", "ABS", "ROUND", "TOTAL",
                                        betragsfunktion, summenfunktion, mittelfunktion};
    for (const char* n : namen)
        if (f.istWort(k, n))
            return true;
    return false;
}

class Ausdruecke
{
public:
    Ausdruecke(Tokenfolge& folge, const Kontext& kontext) : f(folge), m_umlautparameter(kontext.umlautparameter)
    {
        // The currency and number columns of every table the statement names.
        spaltenSammeln(kontext.waehrung, m_geldspalten);
        spaltenSammeln(kontext.zahl, m_zahlspalten);
    }

    void alle()
    {
        if (!m_geldspalten.isEmpty() || !m_zahlspalten.isEmpty()) {
            zuweisungenImSet();
            zuweisungenImInsert();
        }
        // Definitions hold types and defaults, no expressions to change.
        if (f.anzahl() > 0 && !f.istWort(0, "CREATE") && !f.istWort(0, "ALTER") && !f.istWort(0, "DROP"))
            gruppe(0, f.anzahl());
    }

private:
    // One run of operands and operators at one depth.
    struct Kette
    {
        int von = -1;
        int bis = -1;             // last token, inclusive
        bool geld = false;        // an operand is an amount
        bool rechnung = false;    // a binary + - *
        bool ungeeignet = false;  // a division: no amount
        QVector<int> verkettungen; // the "&" tokens
        bool zuweisungAnGeld = false; // the value written into a currency column
        bool zuweisungAnZahl = false; // the value written into a number column
    };

    Tokenfolge& f;
    QSet<QString> m_geldspalten;
    QSet<QString> m_zahlspalten;
    QSet<int> m_zuweisungen; // first tokens of values written into currency columns
    QSet<int> m_zahlzuweisungen; // likewise into number columns
    const QVector<bool>& m_umlautparameter;
    int m_parameter = 0; // the "?" met so far

    // "update T set Offen = <value>, ... where ...".
    void zuweisungenImSet()
    {
        if (!f.istWort(0, "UPDATE"))
            return;
        bool imSet = false;
        for (int k = 0; k < f.anzahl() && !(f.tiefe(k) == 0 && f.istWort(k, "WHERE")); ++k) {
            if (f.tiefe(k) == 0 && f.istWort(k, "SET"))
                imSet = true;
            else if (imSet && f.tiefe(k) == 0 && f.istZeichen(k, "="))
                zuweisungMerken(k - 1, k + 1);
        }
    }

    // "insert into T (a, Offen) values (x, <value>)".
    void zuweisungenImInsert()
    {
        if (!f.istWort(0, "INSERT") || !f.istWort(1, "INTO") || !f.istName(2) || !f.istZeichen(3, "("))
            return;
        QVector<int> spalten; // the token of each column named
        int k = 4;
        for (; k < f.anzahl() && !(f.tiefe(k) == 0 && f.istZeichen(k, ")")); ++k)
            if (f.istName(k) && f.tiefe(k) == 1)
                spalten.append(k);
        if (!f.istWort(k + 1, "VALUES") || !f.istZeichen(k + 2, "("))
            return;
        int spalte = 0;
        bool anfang = true;
        for (k += 3; k < f.anzahl() && !(f.tiefe(k) == 0 && f.istZeichen(k, ")")); ++k) {
            if (anfang && spalte < spalten.size())
                zuweisungMerken(spalten[spalte], k);
            anfang = f.tiefe(k) == 1 && f.istZeichen(k, ",");
            spalte += anfang ? 1 : 0;
        }
    }

    void spaltenSammeln(const Waehrungsspalten* art, QSet<QString>& spalten) const
    {
        if (!art)
            return;
        for (int k = 0; k < f.anzahl(); ++k)
            if (f.istName(k))
                for (const QString& spalte : art->value(f.name(k).toLower()))
                    spalten.insert(spalte);
    }

    // The value starting at token `wert` is written into the column named
    // at token `spalte`.
    void zuweisungMerken(int spalte, int wert)
    {
        if (istSpalteIn(m_geldspalten, spalte))
            m_zuweisungen.insert(wert);
        else if (istSpalteIn(m_zahlspalten, spalte))
            m_zahlzuweisungen.insert(wert);
    }

    bool istSpalteIn(const QSet<QString>& spalten, int k) const
    {
        return !spalten.isEmpty() && f.istName(k) && !f.istZeichen(k + 1, "(") && spalten.contains(f.name(k).toLower());
    }

    int schliessendeKlammer(int k) const
    {
        const int tiefe = f.tiefe(k); // a ")" has the depth of its "("
        int j = k + 1;
        while (j < f.anzahl() && !(f.tiefe(j) == tiefe && f.istZeichen(j, ")")))
            ++j;
        return j;
    }

    // Tokens [von, bis) of one depth. True when an amount occurs in them.
    bool gruppe(int von, int bis)
    {
        bool geldInGruppe = false;
        Kette kette;
        Kette vorige; // the last chain closed, the left side of a LIKE
        bool erwarteOperand = true;
        const auto abschliessen = [&](int ende) {
            if (kette.von >= 0 && kette.von <= ende) {
                kette.bis = ende;
                ketteUebersetzen(kette);
                vorige = kette;
            }
            geldInGruppe = geldInGruppe || kette.geld;
            kette = Kette{};
            erwarteOperand = true;
        };
        const auto beginnen = [&](int k) {
            if (kette.von < 0) {
                kette.von = k;
                kette.zuweisungAnGeld = m_zuweisungen.contains(k);
                kette.zuweisungAnZahl = m_zahlzuweisungen.contains(k);
            }
        };
        const auto operand = [&](int k) {
            if (!erwarteOperand)
                abschliessen(k - 1); // "Beitrag * 2 Doppelt": the alias starts anew
            beginnen(k);
            erwarteOperand = false;
        };
        for (int k = von; k < bis; ++k) {
            if (f.istZeichen(k, "(")) {
                // A bracketed operand, or the arguments of a function.
                const bool funktion = k > von && f[k - 1].art == Tokenart::Wort && !istSchluesselwort(f, k - 1);
                const int zu = schliessendeKlammer(k);
                const bool innen = gruppe(k + 1, std::min(zu, bis));
                if (funktion) {
                    if (innen && istBetragserhaltend(f, k - 1)) {
                        kette.geld = true;
                        if (f.istWort(k - 1, "SUM") || f.istWort(k - 1, "TOTAL"))
                            f[k - 1].text = QLatin1String(summenfunktion);
                        else if (f.istWort(k - 1, "AVG"))
                            f[k - 1].text = QLatin1String(mittelfunktion);
                    }
                } else {
                    operand(k);
                    kette.geld = kette.geld || innen;
                }
                erwarteOperand = false;
                k = zu;
                continue;
            }
            if (f.istZeichen(k, ".")) { // a qualified name: the part after the dot counts
                erwarteOperand = true;
                continue;
            }
            if (f.istZeichen(k, "?"))
                ++m_parameter;
            const Token& t = f[k];
            const bool name = (t.art == Tokenart::Wort && !istSchluesselwort(f, k)) || t.art == Tokenart::Name;
            if (name || t.art == Tokenart::Zahl || t.art == Tokenart::Text || t.art == Tokenart::Datum
                || f.istZeichen(k, "?")) {
                operand(k);
                if (istSpalteIn(m_geldspalten, k))
                    kette.geld = true;
                continue;
            }
            if (f.istZeichen(k, "+") || f.istZeichen(k, "-") || f.istZeichen(k, "*")) {
                if (!erwarteOperand) {
                    kette.rechnung = true;
                    erwarteOperand = true;
                } else if (f.istZeichen(k, "*")) {
                    operand(k); // "select *", "count(*)"
                } else {
                    beginnen(k); // a sign
                }
                continue;
            }
            if (f.istZeichen(k, "/") || f.istZeichen(k, "\\") || f.istZeichen(k, "%") || f.istWort(k, "MOD")) {
                // Jet divides as decimals, SQLite two whole numbers as whole
                // numbers; "* 1.0" keeps the left-to-right order of * and /.
                if (f.istZeichen(k, "/"))
                    f[k].text = QStringLiteral("* 1.0 /");
                else if (f.istWort(k, "MOD"))
                    f[k].text = QStringLiteral("%");
                kette.ungeeignet = true;
                erwarteOperand = true;
                continue;
            }
            if (f.istZeichen(k, "&") && kette.von >= 0) {
                kette.verkettungen.append(k);
                erwarteOperand = true;
                continue;
            }
            abschliessen(k - 1);
            if (f.istWort(k, "LIKE") && vorige.bis >= k - 2 && vorige.bis < k && musterMitUmlaut(k + 1))
                likeFalten(vorige, k + 1);
        }
        abschliessen(bis - 1);
        return geldInGruppe;
    }

    bool musterMitUmlaut(int k) const
    {
        if (k >= f.anzahl())
            return false;
        if (f.istZeichen(k, "?"))
            return m_parameter < m_umlautparameter.size() && m_umlautparameter[m_parameter];
        if (f[k].art != Tokenart::Text)
            return false;
        for (QChar c : f[k].inhalt)
            if (c.unicode() >= 0x80)
                return true;
        return false;
    }

    // SQLite's LIKE ignores the case of ASCII letters only: with both sides
    // folded, "mü*" finds "Müller" as in Jet.
    void likeFalten(const Kette& links, int muster)
    {
        const QString falten = QLatin1String(faltfunktion) + QLatin1Char('(');
        umschliessen(links.von, links.bis, falten, QStringLiteral(")"));
        QString& text = f[muster].text;
        const qsizetype escape = text.indexOf(QLatin1String(" ESCAPE "));
        text.insert(escape < 0 ? text.size() : escape, QLatin1Char(')'));
        text.prepend(falten);
    }

    void umschliessen(int von, int bis, const QString& vorn, const QString& hinten)
    {
        f[von].text.prepend(vorn);
        f[bis].text.append(hinten);
    }

    bool istBetragsrechnung(const Kette& k) const { return k.geld && k.rechnung && !k.ungeeignet; }

    void ketteUebersetzen(const Kette& k)
    {
        if (k.verkettungen.isEmpty()) {
            if (istBetragsrechnung(k) || (k.zuweisungAnGeld && !k.ungeeignet))
                umschliessen(k.von, k.bis, QLatin1String(betragsfunktion) + QLatin1Char('('), QStringLiteral(")"));
            else if (k.zuweisungAnZahl)
                umschliessen(k.von, k.bis, QLatin1String(zahlfunktion) + QLatin1Char('('), QStringLiteral(")"));
            return;
        }
        // Jet joins texts after all arithmetic, and Null joins as no text.
        int anfang = k.von;
        for (int i = 0; i <= k.verkettungen.size(); ++i) {
            const int ende = i < k.verkettungen.size() ? k.verkettungen[i] - 1 : k.bis;
            if (i < k.verkettungen.size())
                f[k.verkettungen[i]].text = QStringLiteral("||");
            if (ende >= anfang && !(ende == anfang && f[anfang].art == Tokenart::Text))
                umschliessen(anfang, ende, QStringLiteral("ifnull("), QStringLiteral(", '')"));
            anfang = ende + 2;
        }
    }
};

} // namespace

void ausdrueckeUebersetzen(Tokenfolge& f, const Kontext& kontext)
{
    Ausdruecke(f, kontext).alle();
}

} // namespace JetSql
