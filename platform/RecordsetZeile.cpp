/*
 * Packs a result row into one byte buffer and decodes single cells from it on demand. The buffer
 * starts with a 32-bit column count and one 32-bit offset per column, followed by the cells, each
 * a kind byte and its content. Reading a value and binding it to a statement both check the column
 * against the count, jump through the offset table and branch on the kind byte.
 */
#include "platform/RecordsetZeile.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Copied bytewise because the kind byte in front of a value leaves it at an address that may not
// be aligned for its type.
template <typename T>
T holen(const char* p)
{
    T wert;
    std::memcpy(&wert, p, sizeof wert);
    return wert;
}

template <typename T>
void setzen(char* p, T wert)
{
    std::memcpy(p, &wert, sizeof wert);
}

} // namespace

template <typename T>
void Rohzeile::anhaengen(std::string& puffer, char art, const T& wert)
{
    puffer.push_back(art);
    puffer.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}

Rohzeile Rohzeile::lesen(sqlite3_stmt* anweisung, int erste, int anzahl, std::string& puffer)
{
    // Reserves the count and the offset table first; assign keeps the capacity gained with earlier
    // rows.
    puffer.assign(sizeof(quint32) * size_t(anzahl + 1), '\0');
    setzen(puffer.data(), quint32(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        const int c = erste + i;
        // The offset is the buffer's length before the cell is added. For the integer 5 and the
        // text "ab" the head takes 12 bytes, the cells start at 12 and 21 (1 + 8 bytes further),
        // and the whole is 28 bytes long. The address is taken anew for each column because
        // appending may move the buffer.
        setzen(puffer.data() + sizeof(quint32) * size_t(i + 1), quint32(puffer.size()));
        switch (const int art = sqlite3_column_type(anweisung, c)) {
        case SQLITE_INTEGER:
            anhaengen(puffer, Ganz, qint64(sqlite3_column_int64(anweisung, c)));
            break;
        case SQLITE_FLOAT:
            anhaengen(puffer, Gleitend, sqlite3_column_double(anweisung, c));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is fetched before the length: asking for text may convert the value, and
            // the byte count must be that of the UTF-8 form.
            const void* daten = art == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(anweisung, c))
                                                   : sqlite3_column_blob(anweisung, c);
            const quint32 laenge = quint32(sqlite3_column_bytes(anweisung, c));
            anhaengen(puffer, art == SQLITE_TEXT ? Text : Bytes, laenge);
            puffer.append(static_cast<const char*>(daten), laenge);
            break;
        }
        default:
            puffer.push_back(Null);
        }
    }
    Rohzeile z;
    // A copy of exactly the used bytes, so the caller can overwrite the working buffer for the
    // next row.
    z.m_daten = QByteArray(puffer.data(), qsizetype(puffer.size()));
    return z;
}

int Rohzeile::anzahl() const
{
    // A default-constructed row has no head at all; the count 0 keeps wert and binden from looking
    // for one.
    return m_daten.isEmpty() ? 0 : int(holen<quint32>(m_daten.constData()));
}

const char* Rohzeile::zelle(int spalte) const
{
    // Does not check the range; the callers must have compared the column with anzahl() before.
    return m_daten.constData() + holen<quint32>(m_daten.constData() + sizeof(quint32) * (spalte + 1));
}

QVariant Rohzeile::wert(int spalte) const
{
    if (spalte < 0 || spalte >= anzahl())
        return {};
    const char* p = zelle(spalte);
    const char* inhalt = p + 1;
    switch (*p) {
    case Ganz:
        return QVariant::fromValue<qint64>(holen<qint64>(inhalt));
    case Gleitend:
        return QVariant(holen<double>(inhalt));
    case Text:
        return QVariant(QString::fromUtf8(inhalt + sizeof(quint32), holen<quint32>(inhalt)));
    case Bytes:
        return QVariant(QByteArray(inhalt + sizeof(quint32), holen<quint32>(inhalt)));
    default:
        return {};
    }
}

int Rohzeile::binden(sqlite3_stmt* anweisung, int index, int spalte) const
{
    // A column outside the row is bound as Null, just as wert() gives an invalid value for it.
    if (spalte < 0 || spalte >= anzahl())
        return sqlite3_bind_null(anweisung, index);
    const char* p = zelle(spalte);
    const char* inhalt = p + 1;
    switch (*p) {
    case Ganz:
        return sqlite3_bind_int64(anweisung, index, holen<qint64>(inhalt));
    case Gleitend:
        return sqlite3_bind_double(anweisung, index, holen<double>(inhalt));
    case Text:
        // SQLITE_STATIC makes SQLite read directly from this row's buffer. The row must therefore
        // stay alive and unchanged until the parameter is bound anew or the statement is
        // finalized.
        return sqlite3_bind_text(anweisung, index, inhalt + sizeof(quint32), int(holen<quint32>(inhalt)),
                                 SQLITE_STATIC);
    case Bytes:
        return sqlite3_bind_blob(anweisung, index, inhalt + sizeof(quint32), int(holen<quint32>(inhalt)),
                                 SQLITE_STATIC);
    default:
        return sqlite3_bind_null(anweisung, index);
    }
}
