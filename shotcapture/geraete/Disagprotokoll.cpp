/*
 * Answers each text read from the machine and turns the shot lines in it into records. schritt
 * first lets beantworten choose one reply for the text as a whole, then cuts the text at its CRs
 * and passes the part from "SCH=" on to zeilelesen. The two are independent: a text answered with
 * NAK is still searched for shots. Replies, log lines and messages gather in the returned
 * Protokollschritt, while the records go to the caller's list.
 */
#include "shotcapture/geraete/Disagprotokoll.h"

#include "shotcapture/scheibe/Schussdatensatz.h"

#include <cmath>

namespace {

const QByteArray abbruchtelegramm("ABR");

// The whole and the tenth of a field "10.45": 104. A field without a
// point is whole: "9" is 90. Hundredths and beyond are cut off, as the
// machine's own tenth is.
qint64 zehntel(const QString& feld)
{
    const qsizetype punkt = feld.indexOf(QLatin1Char('.'));
    const QString ganz = punkt < 0 ? feld : feld.left(punkt);
    // Further points are dropped, so "1.2.3" counts as 1.23 and gives 12.
    const QString rest = punkt < 0 ? QString() : feld.mid(punkt + 1).remove(QLatin1Char('.'));
    // Keeps the number far below the qint64 limit before it is multiplied by 10; the -1 fails the
    // range check in zeilelesen.
    if (ganz.size() > 12)
        return -1;
    return ganz.toLongLong() * 10 + (rest.isEmpty() ? 0 : rest[0].digitValue());
}

// The value of a field as a number ("123.45" is 123.45).
double wert(const QString& feld)
{
    const qsizetype punkt = feld.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return feld.toDouble();
    return (feld.left(punkt + 1) + QString(feld.mid(punkt + 1)).remove(QLatin1Char('.'))).toDouble();
}

void protokollieren(Protokollschritt& schritt, char zeichen, const char* name)
{
    schritt.senden.append(zeichen);
    schritt.protokoll << QStringLiteral("out = ") + QLatin1Char(' ') + QString::number(int(zeichen))
                             + QLatin1Char(' ') + QLatin1String(name);
}

} // namespace

const QString Disagprotokoll::nichtgewertettext = QStringLiteral(
    "Die Scheibe konnte nicht gewertet werden. Bitte werten Sie die Serie von Hand und tragen Sie das Ergebnis ein!");

Protokollschritt Disagprotokoll::schritt(const QByteArray& gelesen, QStringList& empfangen)
{
    Protokollschritt schritt;
    // Nothing read means an empty step: no reply, no log line, no records.
    if (gelesen.isEmpty())
        return schritt;
    const QString text = QString::fromLatin1(gelesen);
    schritt.protokoll << QStringLiteral("in =  ") + text;
    beantworten(text, schritt);

    // Every line up to its CR that holds "SCH="; a repeated line adds no
    // second record.
    QString rest = text;
    // Each round removes one line with its CR, so the loop ends. A piece after the last CR is not
    // read as a shot.
    while (rest.contains(QLatin1Char('\r')) && rest.contains(QStringLiteral("SCH="))) {
        const qsizetype ende = rest.indexOf(QLatin1Char('\r'));
        const QString zeile = rest.left(ende);
        rest = rest.mid(ende + 1);
        const qsizetype anfang = zeile.indexOf(QStringLiteral("SCH="));
        if (anfang < 0)
            continue;
        const auto satz = zeilelesen(zeile.mid(anfang));
        // Compared with the last record alone: a line sent again right away is dropped, but the
        // same record after a different one is added.
        if (satz && (empfangen.isEmpty() || empfangen.last() != *satz)) {
            empfangen.append(*satz);
            schritt.neueschuesse = true;
        }
    }
    return schritt;
}

void Disagprotokoll::beantworten(const QString& text, Protokollschritt& schritt)
{
    if (text.startsWith(QStringLiteral("SCH="))) {
        // The letter may stand at any of the last three places, so a CR or LF after it does not
        // hide it.
        const QString schluss = text.right(3);
        const bool gut = schluss.contains(QLatin1Char('K')) || schluss.contains(QLatin1Char('G'))
                         || schluss.contains(QLatin1Char('U'));
        if (gut)
            protokollieren(schritt, Steuerzeichen::ack, "ACK");
        else
            protokollieren(schritt, Steuerzeichen::nak, "SNAK");
    } else if (text.contains(QStringLiteral("WSC=-"))) {
        // Reached when the text does not begin with "SCH=". The abort telegram goes out framed
        // instead of a control character, and the step carries a message for the user.
        schritt.senden.append(telegrammrahmen(abbruchtelegramm));
        schritt.protokoll << QStringLiteral("out = ABR");
        schritt.meldung = nichtgewertettext;
    } else {
        protokollieren(schritt, Steuerzeichen::ack, "ACK");
    }
}

std::optional<QString> Disagprotokoll::zeilelesen(const QString& zeile)
{
    // Fields after "S" of "SCH=", each ended by ";", digits and points only.
    QStringList felder;
    QString feld;
    // Letters and "=" fall away, so "SCH=1;9.5;123.4;90;" gives the fields 1, 9.5, 123.4 and 90.
    // Text after the last ";" is no field.
    for (const QChar c : zeile.mid(1)) {
        if (c == QLatin1Char(';')) {
            felder << feld;
            feld.clear();
        } else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) {
            feld.append(c);
        }
    }
    if (felder.size() < 4)
        return std::nullopt;
    const qint64 ring = zehntel(felder[1]);
    const qint64 teiler = zehntel(felder[2]);
    // Both values are in tenths: 109 is ring 10.9 and 99999 is Teiler 9999.9. The limits also keep
    // them within the three and five digits of the record.
    if (ring < 0 || ring > 109 || teiler < 0 || teiler > 99999)
        return std::nullopt;
    // The position is worked out from the Teiler rounded to a whole number, the record keeps its
    // tenth: 123.4 gives 123 here and "01234" in the record.
    const qint64 ganzteiler = qint64(std::nearbyint(wert(felder[2])));
    const auto lage = Schussdatensatz::lageausteiler(ganzteiler, wert(felder[3]));
    const QString satz = QString::number(ring).rightJustified(3, QLatin1Char('0'))
                         + QString::number(teiler).rightJustified(5, QLatin1Char('0')) + lage.xfeld + lage.yfeld;
    // Tests the assembled record, including the position fields that have had no check so far.
    if (!Schussdatensatz::gueltig(satz))
        return std::nullopt;
    return satz;
}
