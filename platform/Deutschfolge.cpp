/*
 * Folds texts to the units they sort by, using one table with an entry for each UTF-16 unit,
 * filled on first use. schluessel reads it for QString keys and vergleichenUtf8 for UTF-8 bytes by
 * way of Grundfaltfolge; sharing the table is what keeps both orders the same.
 */
#include "platform/Deutschfolge.h"

#include <QChar>

#include <array>
#include <memory>

namespace {

// What a character of the Basic Multilingual Plane sorts as: one or two
// UTF-16 units (the second in the upper half, 0 when there is none).
using Falttabelle = std::array<char32_t, 0x10000>;

char32_t ohneZeichen(char16_t c)
{
    switch (c) {
    // The first letter sits in the low 16 bits, the second in the high 16. The letters listed here
    // have no canonical decomposition that the loop below could strip.
    case u'ß': case u'ẞ': return u's' | (char32_t(u's') << 16);
    case u'æ': case u'Æ': return u'a' | (char32_t(u'e') << 16);
    case u'œ': case u'Œ': return u'o' | (char32_t(u'e') << 16);
    case u'ø': case u'Ø': return u'o';
    case u'ð': case u'Ð': case u'đ': case u'Đ': return u'd';
    case u'ł': case u'Ł': return u'l';
    default: break;
    }
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 32 : c;
    if (QChar::isSurrogate(c))
        return c;
    QChar zeichen = QChar(c).toLower();
    // Repeated until the first character has no canonical decomposition left, for letters that
    // carry several marks.
    while (zeichen.decompositionTag() == QChar::Canonical)
        zeichen = zeichen.decomposition().at(0); // the base letter, marks dropped
    return zeichen.toLower().unicode();
}

const Falttabelle& tabelle()
{
    // Filled once, at the first call. It takes 65536 times 4 bytes, 256 KB, and so lives on the
    // heap, not on the stack.
    static const std::unique_ptr<Falttabelle> t = [] {
        auto neu = std::make_unique<Falttabelle>();
        for (char32_t c = 0; c < 0x10000; ++c)
            (*neu)[c] = ohneZeichen(char16_t(c));
        return neu;
    }();
    return *t;
}

// The UTF-8 text as the UTF-16 units of its folded form.
class Grundfaltfolge
{
public:
    Grundfaltfolge(const char* text, int laenge)
        : m_p(reinterpret_cast<const unsigned char*>(text)), m_ende(m_p + laenge)
    {
    }

    // A waiting second unit counts as content; without that test a final "ß" would lose its second
    // "s".
    bool amEnde() const { return m_rest == 0 && m_p >= m_ende; }

    char16_t naechster()
    {
        if (m_rest != 0) {
            const char16_t c = m_rest;
            m_rest = 0;
            return c;
        }
        const char32_t cp = Deutschfolge::utf8Lesen(m_p, m_ende);
        // U+1F600 gives 0xD83D and then 0xDE00. Compared as units, such characters sort below
        // U+E000, just as QString::compare puts them. The branch also keeps the table index below
        // 0x10000.
        if (cp >= 0x10000) { // a surrogate pair, as QString holds it
            m_rest = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            return char16_t(0xD800 + ((cp - 0x10000) >> 10));
        }
        const char32_t gefaltet = m_tabelle[cp];
        m_rest = char16_t(gefaltet >> 16);
        return char16_t(gefaltet & 0xFFFF);
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_ende;
    const Falttabelle& m_tabelle = tabelle();
    char16_t m_rest = 0;

};

} // namespace

namespace Deutschfolge {

QString schluessel(QStringView text)
{
    const Falttabelle& t = tabelle();
    QString s;
    s.reserve(text.size() + 2);
    for (const QChar zeichen : text) {
        const char32_t gefaltet = t[zeichen.unicode()];
        s += QChar(char16_t(gefaltet & 0xFFFF));
        if (gefaltet >> 16)
            s += QChar(char16_t(gefaltet >> 16));
    }
    return s;
}

int vergleichenUtf8(const char* a, int laengeA, const char* b, int laengeB)
{
    return folgenVergleichen(Grundfaltfolge(a, laengeA), Grundfaltfolge(b, laengeB));
}

} // namespace Deutschfolge
