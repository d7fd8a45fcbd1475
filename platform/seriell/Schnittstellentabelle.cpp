/*
 * Keeps one device path per port number in a table that the whole program shares. The functions
 * take port numbers from 1 and turn them into array indexes from 0; a number outside the table
 * reads as the empty text and is ignored when set. What lesen finds in a file goes through setzen,
 * so ports the file does not name keep their device.
 */
#include "platform/seriell/Schnittstellentabelle.h"

#include <QFile>
#include <QRegularExpression>

#include <array>

namespace Schnittstellentabelle {

namespace {

std::array<QString, anzahl> standard()
{
    std::array<QString, anzahl> geraete;
    for (int i = 0; i < anzahl; ++i)
        geraete[std::size_t(i)] = QStringLiteral("/dev/ttyS") + QString::number(i);
    return geraete;
}

std::array<QString, anzahl>& tabelle()
{
    static std::array<QString, anzahl> geraete = standard();
    return geraete;
}

bool gueltig(int nummer)
{
    return nummer >= 1 && nummer <= anzahl;
}

} // namespace

QString geraet(int nummer)
{
    return gueltig(nummer) ? tabelle()[std::size_t(nummer - 1)] : QString();
}

void setzen(int nummer, const QString& pfad)
{
    if (gueltig(nummer))
        tabelle()[std::size_t(nummer - 1)] = pfad;
}

void zuruecksetzen()
{
    tabelle() = standard();
}

int lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    static const QRegularExpression zeile(QStringLiteral("^\\s*COM(\\d+)\\s*=\\s*(\\S.*?)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    int gesetzt = 0;
    while (!f.atEnd()) {
        const auto treffer = zeile.match(QString::fromLocal8Bit(f.readLine()));
        // No match gives 0, and so do more digits than an int holds; gueltig turns both away.
        const int nummer = treffer.hasMatch() ? treffer.captured(1).toInt() : 0;
        if (!gueltig(nummer))
            continue;
        setzen(nummer, treffer.captured(2));
        // Counts accepted lines: COM3 given twice adds 2, and the later path stays.
        ++gesetzt;
    }
    return gesetzt;
}

} // namespace Schnittstellentabelle
