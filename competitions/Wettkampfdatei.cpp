/*
 * Turns a competition document into lines of text and back. Two counted lists come first and the
 * rows follow without a count, so reading must take the parts in the order in which zeilenBilden()
 * puts them. The read position is handed from one list to the next, and what is left after both is
 * the rows.
 */
#include "competitions/Wettkampfdatei.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"

namespace wettkampfdatei {

namespace {

// Written as a printed whole number: a blank, the digits, a blank.
QString anzahlzeile(qsizetype anzahl)
{
    return u' ' + QString::number(anzahl) + u' ';
}

bool listeLesen(const QStringList& zeilen, int& stelle, QStringList& liste)
{
    if (stelle >= zeilen.size())
        return false;
    bool zahl = false;
    const int anzahl = zeilen[stelle].trimmed().toInt(&zahl);
    if (!zahl || anzahl < 0 || stelle + 1 + anzahl > zeilen.size())
        return false;
    liste = zeilen.mid(stelle + 1, anzahl);
    stelle += 1 + anzahl;
    return true;
}

} // namespace

// Each entry must be a single line, since the counts are numbers of entries but are read back as
// numbers of lines.
QStringList zeilenBilden(const Wettkampfdokument& dokument)
{
    QStringList ausgabe;
    ausgabe << anzahlzeile(dokument.gruppen.size()) << dokument.gruppen;
    ausgabe << anzahlzeile(dokument.disziplinen.size()) << dokument.disziplinen;
    ausgabe << dokument.zeilen;
    return ausgabe;
}

bool schreiben(const QString& pfad, const Wettkampfdokument& dokument, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilenBilden(dokument), fehler, Textdatei::Kodierung::utf8);
}

bool lesen(const QString& pfad, Wettkampfdokument& dokument, QString& fehler)
{
    QStringList zeilen;
    Wettkampfdokument gelesen;
    int stelle = 0;
    if (!Textdatei::lesen(pfad, zeilen)) {
        fehler = QStringLiteral("Die Datei ") + pfad + QStringLiteral(" kann nicht gelesen werden!");
        return false;
    }
    // The groups must be read first: this call moves `stelle` to the count line of the
    // disciplines.
    if (!listeLesen(zeilen, stelle, gelesen.gruppen) || !listeLesen(zeilen, stelle, gelesen.disziplinen)) {
        fehler = QStringLiteral("Die Datei ") + pfad
                 + QStringLiteral(" ist beschädigt und kann nicht geladen werden! Die geöffnete Datei bleibt erhalten.");
        return false;
    }
    gelesen.zeilen = zeilen.mid(stelle);
    dokument = gelesen;
    return true;
}

} // namespace wettkampfdatei
