/*
 * Turns a settings text into line settings, taking it whole or not at all. ausText splits the text
 * at its commas and trims the parts, while the two helpers map the parity letter and the stop bits
 * to Qt's values. A helper that knows no match gives nothing, and ausText then gives nothing too.
 */
#include "platform/seriell/Leitungseinstellung.h"

#include <QStringList>

namespace {

std::optional<QSerialPort::Parity> paritaetlesen(const QString& text)
{
    const QString p = text.toLower();
    if (p == QLatin1String("n"))
        return QSerialPort::NoParity;
    if (p == QLatin1String("e"))
        return QSerialPort::EvenParity;
    if (p == QLatin1String("o"))
        return QSerialPort::OddParity;
    if (p == QLatin1String("m"))
        return QSerialPort::MarkParity;
    if (p == QLatin1String("s"))
        return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> stoppbitslesen(const QString& text)
{
    if (text == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (text == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (text == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

} // namespace

std::optional<Leitungseinstellung> Leitungseinstellung::ausText(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 4)
        return std::nullopt;
    bool zahl = false;
    const int baud = teile[0].trimmed().toInt(&zahl);
    // Needs no success flag: a text that is no number gives 0, which the lower limit of 5 turns
    // away.
    const int bits = teile[2].trimmed().toInt();
    const auto p = paritaetlesen(teile[1].trimmed());
    const auto s = stoppbitslesen(teile[3].trimmed());
    if (!zahl || baud <= 0 || bits < 5 || bits > 8 || !p || !s)
        return std::nullopt;
    // Qt's DataBits values equal the bit counts, so 5 to 8 can be cast directly.
    return Leitungseinstellung{baud, *p, QSerialPort::DataBits(bits), *s};
}
