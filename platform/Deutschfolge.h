#pragma once

#include <QString>
#include <QStringView>

// The German order of texts, one for the database's sort and for the
// lists: letters compare without case and without marks ("Ä" as "a", "Č"
// as "c"), "ß" and "ẞ" as "ss", "æ"/"œ" as "ae"/"oe", "ø" as "o"; other
// characters by their code. Texts equal in this order may still differ;
// who needs a total order breaks the tie on its own.
namespace Deutschfolge {

// The text folded so that two keys compare (QString::compare) as their
// texts do. For a sort: build the key once per text, not per comparison.
QString schluessel(QStringView text);

// The same comparison straight on UTF-8 text, without building keys:
// negative, zero or positive.
int vergleichenUtf8(const char* a, int laengeA, const char* b, int laengeB);

// The next character of UTF-8 text from `p` (before `ende`); `p` moves past it.
inline char32_t utf8Lesen(const unsigned char*& p, const unsigned char* ende)
{
    const unsigned c = *p++;
    if (c < 0x80)
        return c;
    int folgebytes = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3Fu >> folgebytes);
    while (folgebytes-- > 0 && p < ende && (*p & 0xC0) == 0x80)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

// Compares two sequences of characters (amEnde(), naechster()) character
// by character; the shorter one of two equal beginnings comes first.
template <typename Folge>
int folgenVergleichen(Folge a, Folge b)
{
    for (;;) {
        const bool endeA = a.amEnde();
        const bool endeB = b.amEnde();
        if (endeA || endeB)
            return endeA == endeB ? 0 : (endeA ? -1 : 1);
        const auto x = a.naechster();
        const auto y = b.naechster();
        if (x != y)
            return x < y ? -1 : 1;
    }
}

} // namespace Deutschfolge
