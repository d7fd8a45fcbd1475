#include "core/Betragseingabe.h"

#include <QRegularExpression>

namespace Betragseingabe {

bool zahlgueltig(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral(
        "^\\s*(€\\s*)?[+-]?\\s*(\\d{1,3}(\\.\\d{3})+(,\\d*)?|\\d+([.,]\\d*)?|[.,]\\d+)\\s*(€)?\\s*$"));
    return zahl.match(text).hasMatch();
}

std::optional<Betrag> betragvon(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Betrag();
    if (!zahlgueltig(text))
        return std::nullopt;
    return Betrag::lesen(QString(text).remove(QChar(0x20AC)));
}

} // namespace Betragseingabe
