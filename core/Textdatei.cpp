#include "core/Textdatei.h"

#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QFile>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. Its five unused codes
// map to the control characters of the same number, as Windows does, so
// every byte survives a read and a write (scrambled passwords use them).
constexpr char16_t cp1252Zusatz[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char zeichenKodieren(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (cp1252Zusatz[i] == u)
            return char(0x80 + i);
    return '?';
}

QByteArray zeilenKodieren(const QStringList& zeilen)
{
    QByteArray bytes;
    for (const QString& zeile : zeilen) {
        bytes += Textdatei::kodieren(zeile);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

namespace Textdatei {

QByteArray kodieren(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += zeichenKodieren(c);
    return bytes;
}

QString dekodieren(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text += (u >= 0x80 && u < 0xA0) ? QChar(cp1252Zusatz[u - 0x80]) : QChar(u);
    }
    return text;
}

bool lesen(const QString& pfad, QStringList& zeilen)
{
    zeilen.clear();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        const bool letzte = ende < 0;
        if (letzte)
            ende = inhalt.size();
        qsizetype zeilenende = ende;
        if (zeilenende > anfang && inhalt[zeilenende - 1] == '\r')
            --zeilenende;
        zeilen << dekodieren(inhalt.mid(anfang, zeilenende - anfang));
        anfang = ende + 1;
    }
    return true;
}

bool schreiben(const QString& pfad, const QStringList& zeilen)
{
    return Dateiersetzung::schreiben(pfad, zeilenKodieren(zeilen));
}

bool anhaengen(const QString& pfad, const QStringList& zeilen)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = zeilenKodieren(zeilen);
    Schreibpunkte::vorAenderung(Schreibpunkte::Art::Schreiben, pfad);
    return datei.write(bytes) == bytes.size();
}

} // namespace Textdatei
