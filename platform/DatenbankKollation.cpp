#include "platform/DatenbankKollation.h"

#include "platform/JetSql.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>

namespace {

enum class Stufe {
    Grund, // letters only: case and accents folded, "ß" as "ss"
    Fall,  // case folded, accents kept
};

// Base letters of the Latin-1 letters U+00C0 to U+00FF (0: keep as it is).
constexpr char latin1Grundbuchstabe[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   0,
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y',
};

// The folded characters of a UTF-8 text, one after the other, without
// building a new string (the sort calls this for every pair of rows).
class Faltfolge
{
public:
    Faltfolge(const void* text, int laenge, Stufe stufe)
        : m_p(static_cast<const unsigned char*>(text)), m_ende(m_p + laenge), m_stufe(stufe)
    {
    }

    bool amEnde() const { return m_rest == 0 && m_p >= m_ende; }

    char32_t naechster()
    {
        if (m_rest != 0) {
            const char32_t c = m_rest;
            m_rest = 0;
            return c;
        }
        return falten(lesen());
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_ende;
    Stufe m_stufe;
    char32_t m_rest = 0;

    char32_t lesen()
    {
        const unsigned c = *m_p++;
        if (c < 0x80)
            return c;
        int folgebytes = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = c & (0x3Fu >> folgebytes);
        while (folgebytes-- > 0 && m_p < m_ende && (*m_p & 0xC0) == 0x80)
            cp = (cp << 6) | (*m_p++ & 0x3F);
        return cp;
    }

    char32_t falten(char32_t c)
    {
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? c + 32 : c;
        if (m_stufe == Stufe::Grund) {
            if (c == 0xDF) { // ß
                m_rest = 's';
                return 's';
            }
            if (c >= 0xC0 && c <= 0xFF && latin1Grundbuchstabe[c - 0xC0] != 0)
                return char32_t(latin1Grundbuchstabe[c - 0xC0]);
        }
        return QChar::toCaseFolded(c);
    }
};

int vergleichen(Faltfolge a, Faltfolge b)
{
    for (;;) {
        const bool endeA = a.amEnde();
        const bool endeB = b.amEnde();
        if (endeA || endeB)
            return endeA == endeB ? 0 : (endeA ? -1 : 1);
        const char32_t x = a.naechster();
        const char32_t y = b.naechster();
        if (x != y)
            return x < y ? -1 : 1;
    }
}

int deutschUtf8(int n1, const void* a, int n2, const void* b)
{
    int r = vergleichen(Faltfolge(a, n1, Stufe::Grund), Faltfolge(b, n2, Stufe::Grund));
    if (r == 0)
        r = vergleichen(Faltfolge(a, n1, Stufe::Fall), Faltfolge(b, n2, Stufe::Fall));
    if (r == 0) {
        r = std::memcmp(a, b, static_cast<size_t>(qMin(n1, n2)));
        if (r == 0)
            r = n1 - n2;
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ohneGrossKleinUtf8(int n1, const void* a, int n2, const void* b)
{
    return vergleichen(Faltfolge(a, n1, Stufe::Fall), Faltfolge(b, n2, Stufe::Fall));
}

int deutschKollation(void*, int n1, const void* a, int n2, const void* b)
{
    return deutschUtf8(n1, a, n2, b);
}

int ohneGrossKleinKollation(void*, int n1, const void* a, int n2, const void* b)
{
    return ohneGrossKleinUtf8(n1, a, n2, b);
}

} // namespace

int deutschVergleichen(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return deutschUtf8(int(x.size()), x.constData(), int(y.size()), y.constData());
}

bool gleichOhneGrossKlein(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return ohneGrossKleinUtf8(int(x.size()), x.constData(), int(y.size()), y.constData()) == 0;
}

bool kollationenRegistrieren(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, JetSql::sortierkollation, SQLITE_UTF8, nullptr,
                                       deutschKollation, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, JetSql::gleichheitskollation, SQLITE_UTF8, nullptr,
                                       ohneGrossKleinKollation, nullptr) == SQLITE_OK;
}
