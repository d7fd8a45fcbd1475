#include "core/Textdatei.h"

#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/Zeichensatz.h"

#include <QFile>

namespace {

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
    return windows1252::kodieren(text);
}

QString dekodieren(const QByteArray& bytes)
{
    return windows1252::dekodieren(bytes);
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
