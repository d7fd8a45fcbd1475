#include "platform/DatenbankKollation.h"

#include "platform/Deutschfolge.h"
#include "platform/JetSql.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>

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
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? c + 32 : c;
        return QChar::toCaseFolded(c);
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_ende;

};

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
