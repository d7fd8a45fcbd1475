/*
 * Lays the report named by `listendatei` out into a text file and builds the texts its viewer
 * shows. listendateiauslegen() reads, lays out and writes, returning lines and outcome together;
 * textfeldinhaltbilden() joins such lines into one text. The messages about the report file read
 * `listendatei` when called, so they must be built before it changes.
 */
#include "output/textausgabe/Textausgabedateien.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "output/textausgabe/Listenlayout.h"

#include <QFileInfo>

namespace textausgabe {

namespace {

const QString zeilenende = QStringLiteral("\r\n");

// A folder of that name does not count as a report.
bool listendateivorhanden()
{
    return !listendatei.isEmpty() && QFileInfo(listendatei).isFile();
}

} // namespace

QString textdateipfad()
{
    return datenordner + QStringLiteral("text.txt");
}

Ausgelegt listendateiauslegen()
{
    Ausgelegt ausgelegt;
    // The outcome starts as DateiFehlt, so this return needs no assignment.
    if (!listendateivorhanden())
        return ausgelegt;
    QStringList zeilen;
    if (!Textdatei::lesen(listendatei, zeilen)) {
        ausgelegt.ergebnis = Auslegung::DateiUnlesbar;
        return ausgelegt;
    }
    // The lines are stored before the write, so a failed write still leaves them to show.
    ausgelegt.zeilen = Listenlayout::auslegen(zeilen, tabellentrenner);
    ausgelegt.ergebnis =
        Textdatei::schreiben(textdateipfad(), ausgelegt.zeilen, &ausgelegt.fehler, Textdatei::Kodierung::utf8)
            ? Auslegung::Gelungen
            : Auslegung::NichtGeschrieben;
    return ausgelegt;
}

QString textfeldinhaltbilden(const QStringList& zeilen)
{
    // The length is summed first so that one allocation is enough: "a" and "bc" need 3 + 4 = 7
    // characters.
    qsizetype laenge = 0;
    for (const QString& zeile : zeilen)
        laenge += zeile.size() + zeilenende.size();
    QString text;
    text.reserve(laenge);
    for (const QString& zeile : zeilen)
        text.append(zeile).append(zeilenende);
    return text;
}

QString dateifehltmeldung()
{
    return QStringLiteral("Die gewünschte Datei ") + listendatei + QStringLiteral(" existiert nicht");
}

QString dateiunlesbarmeldung()
{
    return QStringLiteral("Die Datei ") + listendatei + QStringLiteral(" kann nicht gelesen werden.");
}

QString textdateifehlermeldung(const QString& fehler)
{
    const QString satz = QStringLiteral("Die Datei ") + textdateipfad()
                         + QStringLiteral(" kann nicht geschrieben werden. Die Liste wird nur angezeigt.");
    return Textdatei::schreibfehlermeldung(satz, fehler);
}

} // namespace textausgabe
