/*
 * Gives SQLite and the program one shared text comparison, so rows sorted by the database and
 * texts compared in memory come out alike. The QString functions, the UTF-8 function and the two
 * collation callbacks end in deutschUtf8 or ohneGrossKleinUtf8, which walk the bytes without
 * building folded strings. SQLite keeps collations and functions per connection, so
 * kollationenRegistrieren must run on a connection before a statement there uses them.
 */
#include "platform/DatenbankKollation.h"

#include "platform/Deutschfolge.h"
#include "platform/JetSql.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace {

// The case-folded characters of a UTF-8 text (marks kept), one after the
// other, without building a new string (the sort calls this for pairs of
// rows equal in the German order).
class Faltfolge
{
public:
    Faltfolge(const void* text, int laenge)
        : m_p(static_cast<const unsigned char*>(text)), m_ende(m_p + laenge)
    {
    }

    bool amEnde() const { return m_p >= m_ende; }

    char32_t naechster()
    {
        const char32_t c = Deutschfolge::utf8Lesen(m_p, m_ende);
        // ASCII is folded by hand as a shortcut; the rest asks Qt, which gives one character for
        // one, so "ß" does not become "ss" here.
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? c + 32 : c;
        return QChar::toCaseFolded(c);
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_ende;

};

// Three stages, each asked only when the one before finds no difference. "Ä" against "a": equal in
// the German order, then "ä" (0xE4) lies above "a" (0x61), so 1. "Müller" against "müller": equal
// in both, then the bytes decide, 0x4D below 0x6D, so -1.
int deutschUtf8(int n1, const void* a, int n2, const void* b)
{
    int r = Deutschfolge::vergleichenUtf8(static_cast<const char*>(a), n1, static_cast<const char*>(b), n2);
    if (r == 0)
        r = Deutschfolge::folgenVergleichen(Faltfolge(a, n1), Faltfolge(b, n2));
    if (r == 0) {
        r = std::memcmp(a, b, static_cast<size_t>(qMin(n1, n2)));
        if (r == 0)
            r = n1 - n2;
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ohneGrossKleinUtf8(int n1, const void* a, int n2, const void* b)
{
    return Deutschfolge::folgenVergleichen(Faltfolge(a, n1), Faltfolge(b, n2));
}

int deutschKollation(void*, int n1, const void* a, int n2, const void* b)
{
    return deutschUtf8(n1, a, n2, b);
}

int ohneGrossKleinKollation(void*, int n1, const void* a, int n2, const void* b)
{
    return ohneGrossKleinUtf8(n1, a, n2, b);
}

void utf8Anhaengen(std::string& ziel, char32_t c)
{
    if (c < 0x80) {
        ziel += char(c);
    } else if (c < 0x800) {
        // U+00E4 becomes 0xC3 0xA4: its upper bits (3) go into the lead byte, its low six bits
        // (0x24) into the next.
        ziel += char(0xC0 | (c >> 6));
        ziel += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        ziel += char(0xE0 | (c >> 12));
        ziel += char(0x80 | ((c >> 6) & 0x3F));
        ziel += char(0x80 | (c & 0x3F));
    } else {
        ziel += char(0xF0 | (c >> 18));
        ziel += char(0x80 | ((c >> 12) & 0x3F));
        ziel += char(0x80 | ((c >> 6) & 0x3F));
        ziel += char(0x80 | (c & 0x3F));
    }
}

// The text case-folded as DEUTSCH_NOCASE compares it; other values as they are.
void faltfunktion(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    if (sqlite3_value_type(argumente[0]) != SQLITE_TEXT) {
        sqlite3_result_value(kontext, argumente[0]);
        return;
    }
    // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
    // and the byte count has to belong to that form.
    const auto* text = sqlite3_value_text(argumente[0]);
    const int laenge = sqlite3_value_bytes(argumente[0]);
    std::string gefaltet;
    gefaltet.reserve(size_t(laenge));
    for (Faltfolge folge(text, laenge); !folge.amEnde();)
        utf8Anhaengen(gefaltet, folge.naechster());
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since gefaltet is gone on return.
    sqlite3_result_text(kontext, gefaltet.data(), int(gefaltet.size()), SQLITE_TRANSIENT);
}

} // namespace

int deutschVergleichen(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return deutschUtf8(int(x.size()), x.constData(), int(y.size()), y.constData());
}

int deutschVergleichenUtf8(const char* a, int laengeA, const char* b, int laengeB)
{
    return deutschUtf8(laengeA, a, laengeB, b);
}

bool gleichOhneGrossKlein(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return ohneGrossKleinUtf8(int(x.size()), x.constData(), int(y.size()), y.constData()) == 0;
}

bool kollationenRegistrieren(sqlite3* db)
{
    // The chain stops at the first refusal; what was registered before it stays registered.
    return sqlite3_create_collation_v2(db, JetSql::sortierkollation, SQLITE_UTF8, nullptr,
                                       deutschKollation, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, JetSql::gleichheitskollation, SQLITE_UTF8, nullptr,
                                       ohneGrossKleinKollation, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, JetSql::faltfunktion, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      faltfunktion, nullptr, nullptr, nullptr) == SQLITE_OK;
}
