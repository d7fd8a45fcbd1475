#pragma once

#include <QString>
#include <QVector>

// The pieces of an SQL text, as the translation and the analysis of
// statements see them. String literals and quoted names are single pieces,
// so nothing inside them is ever taken for a keyword or an operator.
namespace JetSql {

enum class Tokenart {
    Leer,    // blanks and line ends
    Wort,    // keyword or plain name
    Name,    // [quoted name] or `quoted name`
    Zahl,    // 12, 12.5, 1e3
    Text,    // 'string' or "string" (Jet reads both as text)
    Datum,   // #12/31/2020#
    Zeichen, // operators, brackets, commas; also an unterminated literal
};

struct Token
{
    Tokenart art = Tokenart::Zeichen;
    QString text;    // the text written out (changed by the translation)
    QString inhalt;  // content of a string, date or quoted name
    qsizetype pos = 0;
    qsizetype laenge = 0; // length in the original text
};

QVector<Token> zerlegen(const QString& sql);

// 'text' with inner apostrophes doubled.
QString textliteral(const QString& inhalt);

// A view on the non-blank tokens with their bracket depth.
class Tokenfolge
{
public:
    explicit Tokenfolge(QVector<Token>& tokens);

    int anzahl() const { return static_cast<int>(m_index.size()); }
    Token& operator[](int k) { return m_tokens[m_index[k]]; }
    const Token& operator[](int k) const { return m_tokens[m_index[k]]; }
    int tiefe(int k) const { return m_tiefe[k]; } // depth before token k
    bool istWort(int k, const char* wort) const;
    bool istZeichen(int k, const char* zeichen) const;
    bool istName(int k) const; // plain or quoted name
    QString name(int k) const; // the name without its quotes
    // Blanks token k and the blanks that follow it.
    void entfernen(int k);
    // Writes `text` in place of tokens a to b and the blanks between them.
    void zusammenfassen(int a, int b, const QString& text);
    // The original text from token a to token b (inclusive).
    QString quelltext(const QString& sql, int a, int b) const;

private:
    QVector<Token>& m_tokens;
    QVector<int> m_index;
    QVector<int> m_tiefe;
};

} // namespace JetSql
