#pragma once

#include "platform/Betrag.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// Small helpers shared by the reading and the writing side of the values.
namespace Datenbankwerte {

inline bool istGanzzahltyp(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

inline bool istGleitkommatyp(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

inline bool istBetrag(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Betrag>();
}

// "2020-12-31", with " 10:30:00" when the time is not midnight.
inline QString isoText(const QDate& datum, const QTime& zeit)
{
    QString t = datum.toString(QStringLiteral("yyyy-MM-dd"));
    if (zeit.isValid() && zeit != QTime(0, 0))
        t += zeit.toString(QStringLiteral(" HH:mm:ss"));
    return t;
}

} // namespace Datenbankwerte
