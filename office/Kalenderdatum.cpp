/*
 * Turns typed text into a calendar day, or into an invalid QDate.
 */
#include "office/Kalenderdatum.h"

QDate kalendertag(const QString& text)
{
    const QString datum = text.trimmed();
    // "1.3.2024" has 8 characters and ends here.
    if (datum.size() != 10)
        return {};
    return QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
}

bool kalendertaggueltig(const QString& text)
{
    return kalendertag(text).isValid();
}
