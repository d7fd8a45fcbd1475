/*
 * Builds the source text of one mail: header lines, an empty line, then the body in
 * quoted-printable. The subject is first put on one line and, if it is not plain ASCII, cut into
 * base64 encoded words; the body is encoded line by line, with soft breaks where a line grows too
 * long. Addresses go into the "To" line unchecked, so the caller has to pass each through
 * `mailadresseVerwendbar` first.
 */
#include "platform/mail/Mailnachricht.h"

#include <QLocale>

namespace {

constexpr int qpZeilenlaenge = 76;     // longest encoded line, soft break included
// 39 bytes give 52 base64 characters without padding; with 12 characters of frame and the 9 of
// "Subject: " that makes 73. With 40 bytes it would be 77.
constexpr int betreffteilBytes = 39;   // UTF-8 bytes per encoded word: "Subject: " and it fit in 76

bool nurDruckbaresAscii(const QString& text)
{
    for (const QChar z : text)
        if (z.unicode() < 0x20 || z.unicode() > 0x7e)
            return false;
    return true;
}

QString einzeilig(QString text)
{
    // The pair goes first, otherwise a CR LF would leave two blanks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Encoded words of at most `betreffteilBytes` bytes each, never splitting a
// character, joined by folding white space.
QByteArray betreffkodieren(const QString& betreff)
{
    const QString zeile = einzeilig(betreff);
    if (nurDruckbaresAscii(zeile))
        return zeile.toLatin1();
    const QByteArray utf8 = zeile.toUtf8();
    QByteArray ergebnis;
    qsizetype anfang = 0;
    while (anfang < utf8.size()) {
        // Twenty "ä" are 40 bytes: the cut at 39 falls inside the last one and moves back to 38,
        // giving words of 19 and 1 characters. A character has at most three continuation bytes,
        // so `ende` stays beyond `anfang` and the loop moves on.
        qsizetype ende = qMin(anfang + betreffteilBytes, utf8.size());
        while (ende < utf8.size() && (quint8(utf8[ende]) & 0xc0) == 0x80)
            --ende; // a continuation byte belongs to the character before it
        // Readers drop the white space between two neighbouring encoded words, so the fold adds no
        // blank to the subject.
        if (!ergebnis.isEmpty())
            ergebnis += "\n ";
        ergebnis += "=?UTF-8?B?" + utf8.mid(anfang, ende - anfang).toBase64() + "?=";
        anfang = ende;
    }
    return ergebnis;
}

bool woertlichImQp(quint8 byte, qsizetype stelle, qsizetype letzte)
{
    if (byte == '=' || byte > 126)
        return false;
    // Must stand before the test for bytes below 33, which would encode every blank: "a b" stays
    // as it is, "a " becomes "a=20".
    if (byte == ' ' || byte == '\t')
        return stelle != letzte; // white space at a line's end would be lost
    if (byte < 33)
        return false;
    // A line starting with "." or "From " means something to mail programs.
    return !(stelle == 0 && (byte == '.' || byte == 'F'));
}

QByteArray qpZeile(const QByteArray& zeile)
{
    QByteArray ergebnis;
    int spalte = 0;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const quint8 byte = quint8(zeile[i]);
        QByteArray stueck = woertlichImQp(byte, i, zeile.size() - 1)
            ? QByteArray(1, char(byte))
            : "=" + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        // One column is kept for the "=" of the soft break. A piece is one or three characters and
        // is never split: at column 73 an "=C3" would reach 76, so it moves to the next line.
        if (spalte + stueck.size() > qpZeilenlaenge - 1) {
            ergebnis += "=\n";
            spalte = 0;
        }
        ergebnis += stueck;
        spalte += int(stueck.size());
    }
    return ergebnis;
}

QByteArray textkodieren(QString text)
{
    // Line ends are unified before the split, because a CR left in a line would be encoded as
    // "=0D" and not end it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray ergebnis;
    for (const QByteArray& zeile : text.toUtf8().split('\n'))
        ergebnis += qpZeile(zeile) + "\n";
    return ergebnis;
}

} // namespace

// Checks characters only, not the form of an address: a local name without "@" passes.
bool mailadresseVerwendbar(const QString& adresse)
{
    static const QString verboten = QStringLiteral(",;<>\"'()[]\\");
    if (adresse.isEmpty())
        return false;
    for (const QChar z : adresse)
        if (z.unicode() <= 0x20 || z.unicode() > 0x7e || verboten.contains(z))
            return false;
    return true;
}

QByteArray mailquelltextbilden(const Mailnachricht& nachricht, const QDateTime& zeitpunkt)
{
    QByteArray kopf;
    kopf += "To: " + nachricht.empfaenger.join(QStringLiteral(", ")).toLatin1() + "\n";
    kopf += "Subject: " + betreffkodieren(nachricht.betreff) + "\n";
    // This format uses English month names whatever the user's language, as mail headers require.
    kopf += "Date: " + zeitpunkt.toString(Qt::RFC2822Date).toLatin1() + "\n";
    kopf += "MIME-Version: 1.0\n";
    kopf += "Content-Type: text/plain; charset=UTF-8\n";
    kopf += "Content-Transfer-Encoding: quoted-printable\n";
    return kopf + "\n" + textkodieren(nachricht.text);
}
