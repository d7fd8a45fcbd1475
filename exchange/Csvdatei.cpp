/*
 * Turns the bytes of a CSV file into records and a record into fields. lesen() decodes the content
 * and cuts it into records with datensaetze(); callers pass each record to felder(). Both scanners
 * must agree on which quotes open a field, or a record would be cut where felder() sees quoted
 * text.
 */
#include "exchange/Csvdatei.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace Csvdatei {

namespace {

const QByteArray utf8kennung("\xEF\xBB\xBF");

constexpr QChar anfuehrung = QLatin1Char('"');

bool istZeilenende(QChar z)
{
    return z == QLatin1Char('\r') || z == QLatin1Char('\n');
}

} // namespace

QString dekodieren(const QByteArray& inhalt)
{
    if (inhalt.startsWith(utf8kennung))
        return QString::fromUtf8(inhalt.mid(utf8kennung.size()));
    // Stateless makes a sequence cut off at the very end count as an error too, so such bytes fall
    // through to the older code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(inhalt);
    if (!utf8.hasError())
        return text;
    return Textdatei::dekodieren(inhalt);
}

QStringList datensaetze(const QString& text, bool* offen)
{
    QStringList ergebnis;
    QString satz;
    bool inAnfuehrung = false;
    bool feldanfang = true;
    bool geschlossen = false; // a quote just closed: a second one right after it stands for a quote
    const qsizetype laenge = text.size();
    for (qsizetype i = 0; i < laenge; ++i) {
        const QChar z = text.at(i);
        // A line end inside quotes belongs to the field. Outside, CR LF counts as one end, and an
        // empty line gives an empty record.
        if (!inAnfuehrung && istZeilenende(z)) {
            ergebnis << satz;
            satz.clear();
            feldanfang = true;
            if (z == QLatin1Char('\r') && i + 1 < laenge && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        satz += z;
        const bool schliesst = z == anfuehrung && inAnfuehrung;
        // In "a""b" the second quote closes and the third, right after it, opens again; in 5" Rohr
        // the quote is neither at a field's start nor after a closing one and changes nothing.
        if (z == anfuehrung && (inAnfuehrung || feldanfang || geschlossen))
            inAnfuehrung = !inAnfuehrung;
        geschlossen = schliesst;
        feldanfang = !inAnfuehrung && z == QLatin1Char(';');
    }
    if (!satz.isEmpty())
        ergebnis << satz;
    if (offen)
        *offen = inAnfuehrung;
    return ergebnis;
}

QStringList felder(const QString& datensatz)
{
    QStringList ergebnis;
    QString feld;
    bool inAnfuehrung = false;
    bool angefuehrt = false; // the field began with a quote
    const qsizetype laenge = datensatz.size();
    for (qsizetype i = 0; i < laenge; ++i) {
        const QChar z = datensatz.at(i);
        if (inAnfuehrung) {
            // The record Huber;"a;""b""";5 gives the fields Huber, a;"b" and 5.
            if (z != anfuehrung)
                feld += z;
            else if (i + 1 < laenge && datensatz.at(i + 1) == anfuehrung)
                feld += z, ++i;
            else
                inAnfuehrung = false;
        } else if (z == QLatin1Char(';')) {
            ergebnis << feld.trimmed();
            feld.clear();
            angefuehrt = false;
        } else if (z == anfuehrung && feld.isEmpty() && !angefuehrt) {
            inAnfuehrung = angefuehrt = true;
        } else {
            feld += z;
        }
    }
    // The last field has no ";" after it, so even an empty record yields one empty field.
    ergebnis << feld.trimmed();
    return ergebnis;
}

Textdatei::Lesestand lesen(const QString& pfad, QStringList& saetze, QString* fehler)
{
    saetze.clear();
    QByteArray inhalt;
    if (!Textdatei::rohlesen(pfad, inhalt, fehler)) {
        // A spreadsheet's export may well exceed the bound: the user is
        // told by how much.
        const QFileInfo datei(pfad);
        // The shift counts whole units of 1048576 bytes, rounded down: 26000000 bytes show as 24.
        if (fehler && datei.isFile() && datei.size() > Textdatei::hoechstgroesse)
            *fehler += QStringLiteral("; sie ist %1 MB groß").arg(datei.size() >> 20);
        return Textdatei::Lesestand::unlesbar;
    }
    bool offen = false;
    saetze = datensaetze(dekodieren(inhalt), &offen);
    return offen ? Textdatei::Lesestand::abgeschnitten : Textdatei::Lesestand::gelesen;
}

QString abgeschnittengrund()
{
    return QStringLiteral("Ihr letztes Feld in Anführungszeichen wird nie geschlossen: die Datei wurde abgeschnitten.");
}

} // namespace Csvdatei
