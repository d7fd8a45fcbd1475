/*
 * Doubles inner backticks first, then wraps: a`b gives `a``b`.
 */
#include "platform/DatenbankNamen.h"

QString sqlname(const QString& name)
{
    QString t = name;
    t.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + t + QLatin1Char('`');
}
