/*
 * Cuts an SQL text into tokens that cover it without gaps, and offers a view that skips the blanks
 * and knows the bracket depth. Zerleger moves one shared position forward; each branch of
 * naechster consumes at least one character and files what it passed. Tokenfolge refers to the
 * caller's vector by index, so that vector must outlive the view and keep its size and order.
 * Edits change only a token's text, while position and length go on pointing into the original.
 */
#include "platform/JetSqlToken.h"

namespace JetSql {

namespace {

bool istWortzeichen(QChar c)
{
    // Counting the rest beyond ASCII as word characters also keeps surrogate halves together
    // within one word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || (c.unicode() >= 0x80 && !c.isSpace());
}

bool istZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class Zerleger
{
public:
    explicit Zerleger(const QString& sql) : s(sql) {}

    QVector<Token> alle()
    {
        while (i < s.size())
            naechster();
        return tokens;
    }

private:
    const QString& s;
    qsizetype i = 0;
    QVector<Token> tokens;

    // Call this only after i has moved past the token, since length and text are taken from start
    // up to i.
    void ablegen(Tokenart art, qsizetype start, QString inhalt = {})
    {
        Token t;
        t.art = art;
        t.pos = start;
        t.laenge = i - start;
        t.text = s.mid(start, i - start);
        t.inhalt = std::move(inhalt);
        // Strings are written out with single quotes whatever they came in: "it's" in double
        // quotes becomes 'it''s'.
        if (art == Tokenart::Text)
            t.text = textliteral(t.inhalt);
        tokens.append(std::move(t));
    }

    void naechster()
    {
        const qsizetype start = i;
        const QChar c = s[i];
        if (c.isSpace()) {
            while (i < s.size() && s[i].isSpace())
                ++i;
            ablegen(Tokenart::Leer, start);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            zeichenkette(c);
        } else if (c == QLatin1Char('[')) {
            umschlossen(QLatin1Char(']'), Tokenart::Name);
        } else if (c == QLatin1Char('`')) {
            umschlossen(QLatin1Char('`'), Tokenart::Name);
        } else if (c == QLatin1Char('#')) {
            datum();
        } else if (istZiffer(c) || (c == QLatin1Char('.') && i + 1 < s.size() && istZiffer(s[i + 1]))) {
            // Digits are word characters too, so this test must come before the word test;
            // otherwise 12.5 would split into 12 and .5.
            zahl();
        } else if (istWortzeichen(c)) {
            while (i < s.size() && istWortzeichen(s[i]))
                ++i;
            ablegen(Tokenart::Wort, start);
        } else {
            operatorzeichen();
        }
    }

    // 'it''s' or "say ""hi""": the content with doubled quotes made single.
    void zeichenkette(QChar quote)
    {
        const qsizetype start = i++;
        QString inhalt;
        while (i < s.size()) {
            if (s[i] == quote) {
                if (i + 1 < s.size() && s[i + 1] == quote) {
                    inhalt += quote;
                    i += 2;
                    continue;
                }
                ++i;
                ablegen(Tokenart::Text, start, inhalt);
                return;
            }
            inhalt += s[i++];
        }
        ablegen(Tokenart::Zeichen, start); // unterminated: SQLite reports it
    }

    // [name] or `name`; inside backticks a doubled backtick stands for one,
    // as sqlname() writes it and SQLite reads it.
    void umschlossen(QChar ende, Tokenart art)
    {
        const qsizetype start = i;
        QString inhalt;
        qsizetype zu = s.indexOf(ende, i + 1);
        while (zu >= 0 && ende == QLatin1Char('`') && zu + 1 < s.size() && s[zu + 1] == ende) {
            // The zu - i characters copied include the first backtick of the pair, and i then
            // rests on the second: `a``b` gives "a`" here and "b" after the loop.
            inhalt += QStringView(s).mid(i + 1, zu - i);
            i = zu + 1;
            zu = s.indexOf(ende, i + 1);
        }
        if (zu < 0) {
            i = s.size();
            ablegen(Tokenart::Zeichen, start);
            return;
        }
        inhalt += QStringView(s).mid(i + 1, zu - i - 1);
        i = zu + 1;
        ablegen(art, start, inhalt);
    }

    void datum()
    {
        const qsizetype start = i;
        const qsizetype zu = s.indexOf(QLatin1Char('#'), i + 1);
        // Between the signs there must be 1 to 38 characters and no line feed. Otherwise the "#"
        // alone becomes an operator token and cutting goes on right behind it.
        const bool plausibel = zu > i + 1 && zu - i < 40
            && s.mid(i + 1, zu - i - 1).indexOf(QLatin1Char('\n')) < 0;
        if (!plausibel) {
            ++i;
            ablegen(Tokenart::Zeichen, start);
            return;
        }
        i = zu + 1;
        ablegen(Tokenart::Datum, start, s.mid(start + 1, zu - start - 1));
    }

    void zahl()
    {
        const qsizetype start = i;
        while (i < s.size() && (istZiffer(s[i]) || s[i] == QLatin1Char('.')))
            ++i;
        // The exponent is taken only if a digit follows: "1e+3" is one number, but "1e" gives the
        // number 1 and the word e.
        if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
            qsizetype j = i + 1;
            if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                ++j;
            if (j < s.size() && istZiffer(s[j])) {
                i = j;
                while (i < s.size() && istZiffer(s[i]))
                    ++i;
            }
        }
        ablegen(Tokenart::Zahl, start);
    }

    void operatorzeichen()
    {
        const qsizetype start = i;
        static const char* const paare[] = {"<>", "<=", ">=", "!=", "||", "=="};
        // Pairs are tried first so that "<=" does not fall into "<" and "=". At the end of the
        // text the view is one character long and matches no pair.
        const QStringView rest = QStringView(s).mid(i, 2);
        for (const char* paar : paare) {
            if (rest == QLatin1String(paar)) {
                i += 2;
                ablegen(Tokenart::Zeichen, start);
                return;
            }
        }
        ++i;
        ablegen(Tokenart::Zeichen, start);
    }
};

} // namespace

QVector<Token> zerlegen(const QString& sql)
{
    return Zerleger(sql).alle();
}

QString textliteral(const QString& inhalt)
{
    QString t = inhalt;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

Tokenfolge::Tokenfolge(QVector<Token>& tokens) : m_tokens(tokens)
{
    int tiefe = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].art == Tokenart::Leer)
            continue;
        // The depth falls before ")" is recorded and rises after "(" is, so both brackets carry
        // the outer depth: "(a)" gets 0, 1, 0. Code that looks for the closing bracket relies on
        // this.
        if (tokens[i].art == Tokenart::Zeichen && tokens[i].text == QLatin1String(")"))
            --tiefe;
        m_index.append(i);
        m_tiefe.append(tiefe);
        if (tokens[i].art == Tokenart::Zeichen && tokens[i].text == QLatin1String("("))
            ++tiefe;
    }
}

// The range is checked before operator[], which checks nothing itself, so callers may ask about k
// - 1 or k + 1 at either end of the sequence.
bool Tokenfolge::istWort(int k, const char* wort) const
{
    return k >= 0 && k < anzahl() && (*this)[k].art == Tokenart::Wort
        && (*this)[k].text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
}

bool Tokenfolge::istZeichen(int k, const char* zeichen) const
{
    return k >= 0 && k < anzahl() && (*this)[k].art == Tokenart::Zeichen
        && (*this)[k].text == QLatin1String(zeichen);
}

bool Tokenfolge::istName(int k) const
{
    return k >= 0 && k < anzahl()
        && ((*this)[k].art == Tokenart::Wort || (*this)[k].art == Tokenart::Name);
}

QString Tokenfolge::name(int k) const
{
    const Token& t = (*this)[k];
    // A plain word has no inhalt, so its text serves as the name, including any change made to it
    // so far.
    return t.art == Tokenart::Name ? t.inhalt : t.text;
}

void Tokenfolge::entfernen(int k)
{
    // The token is emptied, not taken out, so indexes and depths stay valid; it still counts in
    // anzahl() and keeps its kind.
    int i = m_index[k];
    m_tokens[i].text.clear();
    if (i + 1 < m_tokens.size() && m_tokens[i + 1].art == Tokenart::Leer)
        m_tokens[i + 1].text.clear();
}

void Tokenfolge::zusammenfassen(int a, int b, const QString& text)
{
    // The loop runs over the underlying vector, not the view, to catch the blanks in between. The
    // new text is set afterwards because token a is itself among those cleared.
    for (int i = m_index[a]; i <= m_index[b]; ++i)
        m_tokens[i].text.clear();
    m_tokens[m_index[a]].text = text;
}

QString Tokenfolge::quelltext(const QString& sql, int a, int b) const
{
    const Token& erstes = (*this)[a];
    const Token& letztes = (*this)[b];
    // Positions refer to the text that was cut, so sql must be that same text; changes made to the
    // tokens do not show here.
    return sql.mid(erstes.pos, letztes.pos + letztes.laenge - erstes.pos);
}

} // namespace JetSql
