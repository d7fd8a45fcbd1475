#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// Characters as the user sees them. A QString counts UTF-16 units; a
// character outside the Basic Multilingual Plane (an emoji, say) takes two,
// and cutting between them leaves a broken half that is stored as "?".

// The distinct whole characters of `text` for which `abgelehnt` is true, in
// the order they first appear; each is given as a text of one character.
QStringList zeichenAuswaehlen(const QString& text, const std::function<bool(const QString&)>& abgelehnt);

// At most `laenge` units of `text`, never ending inside a character.
QString ganzeZeichenLinks(const QString& text, qsizetype laenge);

// `text` without halves of characters (left by a cut elsewhere); `stelle`, a
// position in the text, moves with the text before it.
QString ohneZeichenhaelften(const QString& text, int* stelle = nullptr);

// Whether a reader or another program may take the character for the end
// of a line: CR, LF, VT, FF, NEL, U+2028, U+2029.
bool istZeilentrenner(QChar zeichen);

// `text` with each line separator (CR LF as one), and `trenner` when given,
// made a blank: one line, and one cell where `trenner` separates cells.
// A text without them comes back as it is, uncopied; `stelle`, a position
// in the text, moves with the text before it.
QString ohneTrenner(const QString& text, QChar trenner, int* stelle = nullptr);

// A fault line in the style of the input checks:
// "...<bezeichnung> enthält Zeichen, die nicht gespeichert werden können: "✓", "Ω""
QString zeichenfehlerzeile(const QString& bezeichnung, const QStringList& zeichen);

// The plain Latin letters that stand for a letter where only those can be
// written (an 8-bit file, a bank file): accents dropped (é → e, Ż → Z),
// the letters without a decomposition of their own by a table (Ł → L,
// Ø → O, Æ → AE, ẞ → SS), German umlauts and "ß" spelt out (ä → ae,
// ß → ss). Empty for a character that is no such letter (an emoji, "✓").
QString lateinform(char32_t zeichen);

// The 8-bit code page of the program's side files.
namespace windows1252 {

bool darstellbar(char32_t zeichen);
// A character outside the code page is written as its `lateinform`
// ("Łukasz" as "Lukasz"), so a name stays readable; only one without any
// (an emoji) becomes "?".
QByteArray kodieren(const QString& text);
// The same appended to `bytes`, without a copy on the way.
void kodiertAnhaengen(QByteArray& bytes, QStringView text);
QString dekodieren(const QByteArray& bytes);
// `text` as a file of the code page holds it and gives it back: what
// kodieren writes, read again ("Łukasz" as "Lukasz", "张伟" as "??").
// A text the code page holds whole comes back as it is, without a copy.
QString gehalten(const QString& text);
// Bytes of the code page appended to `utf8` as UTF-8, without a text between.
void utf8Anhaengen(std::string& utf8, QByteArrayView bytes);
// The characters of `text` the code page cannot hold.
QStringList fremdeZeichen(const QString& text);

} // namespace windows1252

// UTF-8, the form of the files only this program reads (reports, the mail
// hand-over): they hold every character. Such a file begins with the
// byte-order mark, by which a reader tells it from an 8-bit one.
namespace utf8 {

inline constexpr QByteArrayView marke("\xEF\xBB\xBF");
bool markiert(QByteArrayView inhalt);
// `text` appended to `bytes` as UTF-8, without a copy on the way.
void kodiertAnhaengen(QByteArray& bytes, QStringView text);

} // namespace utf8
