/*
 * Carries values from SQLite rows to the program and statement parameters the other way. A result
 * column goes through roh and then programmwert, which uses the column's Feldinfo to choose the
 * type; a parameter goes through parameterwert and then binden. Between the two steps a value has
 * one of the few types roh yields. Dates and singles pass through the same text and decimal forms
 * that the storing side writes, so a bound parameter compares equal to a stored value.
 */
#include "platform/DatenbankWerte.h"

#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankWerteIntern.h"

#include <QDateTime>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Datenbankwerte {

namespace {

// 2147483647 still comes back as int, 2147483648 as qint64, so no digit is lost.
QVariant ganzzahl(qint64 wert)
{
    if (wert >= std::numeric_limits<int>::min() && wert <= std::numeric_limits<int>::max())
        return int(wert);
    return QVariant::fromValue<qint64>(wert);
}

// Reads exactly `anzahl` digits; the caller has to make sure the text is long enough. Any other
// character gives -1, which as a month, day, hour, minute or second makes the QDate or QTime
// invalid.
int ziffern(QStringView t, qsizetype von, qsizetype anzahl)
{
    int wert = 0;
    for (qsizetype i = von; i < von + anzahl; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        wert = wert * 10 + (c - u'0');
    }
    return wert;
}

QVariant zahlLesen(const QVariant& gespeichert, Feldtyp typ)
{
    const bool ganz = gespeichert.typeId() == QMetaType::LongLong;
    const bool gleitend = gespeichert.typeId() == QMetaType::Double;
    // A text or blob that ended up in a number column is handed on as it is, not turned into 0.
    if (!ganz && !gleitend)
        return gespeichert;
    switch (typ) {
    case Feldtyp::Single:
        return QVariant::fromValue(gespeichert.toFloat());
    case Feldtyp::Currency:
        return QVariant::fromValue(ganz ? waehrungswert(gespeichert.toLongLong())
                                        : waehrungswert(gespeichert.toDouble()));
    default:
        // A REAL in a whole-number column is rounded, not cut: 2.7 gives 3, and 2.5 gives 2 under
        // the default rounding mode (half to even).
        return ganz ? ganzzahl(gespeichert.toLongLong())
                    : ganzzahl(qint64(std::nearbyint(gespeichert.toDouble())));
    }
}

QVariant natuerlich(const QVariant& gespeichert)
{
    if (gespeichert.typeId() == QMetaType::LongLong)
        return ganzzahl(gespeichert.toLongLong());
    return gespeichert;
}

} // namespace

Betrag waehrungswert(qint64 gespeichert)
{
    // A whole number beyond the amount's units is read as a number with a
    // fraction would be, never multiplied past the range.
    std::int64_t einheiten = 0;
    if (__builtin_mul_overflow(gespeichert, Betrag::einheitenJeWaehrung, &einheiten))
        return waehrungswert(double(gespeichert));
    return Betrag::ausEinheiten(einheiten);
}

Betrag waehrungswert(double gespeichert)
{
    return Betrag::ausDouble(gespeichert);
}

QVariant roh(sqlite3_stmt* anweisung, int spalte)
{
    switch (sqlite3_column_type(anweisung, spalte)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(anweisung, spalte));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(anweisung, spalte));
    case SQLITE_TEXT: {
        // Text first, then the byte count, so that the count belongs to the UTF-8 form. SQLite
        // owns the buffer and may reuse it at the next step; fromUtf8 makes the copy that outlives
        // it.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(anweisung, spalte));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(anweisung, spalte)));
    }
    case SQLITE_BLOB: {
        const auto* daten = static_cast<const char*>(sqlite3_column_blob(anweisung, spalte));
        return QVariant(QByteArray(daten, sqlite3_column_bytes(anweisung, spalte)));
    }
    default:
        return {};
    }
}

// Expects the types roh gives. Everything else, an int or a QDate too, lands in the default branch
// and is bound as NULL, so a program value must be converted first.
int binden(sqlite3_stmt* anweisung, int index, const QVariant& gespeichert)
{
    switch (gespeichert.typeId()) {
    case QMetaType::LongLong:
        return sqlite3_bind_int64(anweisung, index, gespeichert.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(anweisung, index, gespeichert.toDouble());
    case QMetaType::QString: {
        const QByteArray utf8 = gespeichert.toString().toUtf8();
        // The UTF-8 buffer dies at the end of this case, hence SQLITE_TRANSIENT: SQLite takes its
        // own copy.
        return sqlite3_bind_text64(anweisung, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QByteArray: {
        const QByteArray daten = gespeichert.toByteArray();
        return sqlite3_bind_blob64(anweisung, index, daten.constData(), sqlite3_uint64(daten.size()),
                                   SQLITE_TRANSIENT);
    }
    default:
        return sqlite3_bind_null(anweisung, index);
    }
}

QVariant programmwert(const QVariant& gespeichert, const Feldinfo* feld)
{
    if (!gespeichert.isValid())
        return {};
    if (!feld)
        return natuerlich(gespeichert);
    switch (feld->typ) {
    case Feldtyp::Text:
    case Feldtyp::Memo:
        // SQLite may hold a number in a text column; the shortest digits that read back the same
        // turn 9.3 into "9.3", with a point.
        if (gespeichert.typeId() == QMetaType::Double)
            return QVariant(QString::number(gespeichert.toDouble(), 'g', QLocale::FloatingPointShortest));
        return gespeichert.typeId() == QMetaType::QByteArray ? gespeichert : QVariant(gespeichert.toString());
    case Feldtyp::Datum:
        if (gespeichert.typeId() == QMetaType::QString) {
            const QVariant datum = isoDatumLesen(gespeichert.toString());
            // A text that is no readable date reaches the program as text, so the content is not
            // lost.
            return datum.isValid() ? datum : gespeichert;
        }
        return gespeichert;
    default:
        return zahlLesen(gespeichert, feld->typ);
    }
}

QVariant parameterwert(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    if (istGanzzahltyp(wert))
        return QVariant::fromValue<qint64>(wert.toLongLong());
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return QVariant::fromValue<qint64>(wert.toBool() ? 1 : 0);
    case QMetaType::Float:
        // singleSpeichern converts the same way, so 9.3f as a parameter equals the 9.3 in the
        // column.
        return QVariant(singleAlsDouble(wert.toFloat()));
    case QMetaType::Double:
        return QVariant(wert.toDouble());
    case QMetaType::QDate:
        return QVariant(isoText(wert.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return QVariant(isoText(wert.toDateTime().date(), wert.toDateTime().time()));
    case QMetaType::QByteArray:
        return wert;
    default:
        if (istBetrag(wert))
            return QVariant(wert.value<Betrag>().alsDouble());
        return QVariant(wert.toString());
    }
}

double singleAlsDouble(float wert)
{
    // Infinity and NaN have no decimal digits to go through and are widened directly.
    if (!std::isfinite(wert))
        return double(wert);
    char puffer[32];
    // to_chars writes the fewest digits that read back as the same float. Widening 9.3f directly
    // would give about 9.30000019; by way of "9.3" it gives 9.3.
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    double d = 0;
    std::from_chars(puffer, ende, d);
    return d;
}

QVariant isoDatumLesen(QStringView t)
{
    // The length is tested before the separators, as t[4] and t[7] must exist.
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    const QDate datum(ziffern(t, 0, 4), ziffern(t, 5, 2), ziffern(t, 8, 2));
    if (!datum.isValid())
        return {};
    if (t.size() == 10)
        return datum;
    if (t.size() < 16 || (t[10] != u' ' && t[10] != u'T') || t[13] != u':')
        return {};
    // Seconds count only from 19 characters on: "2020-12-31 10:30" gets 0, and whatever follows
    // the seconds is ignored.
    const int sekunden = t.size() >= 19 && t[16] == u':' ? ziffern(t, 17, 2) : 0;
    const QTime zeit(ziffern(t, 11, 2), ziffern(t, 14, 2), sekunden);
    if (!zeit.isValid())
        return {};
    // Midnight comes back as a plain QDate, matching isoText, which leaves midnight out when
    // writing.
    if (zeit == QTime(0, 0))
        return datum;
    return QDateTime(datum, zeit);
}

} // namespace Datenbankwerte
