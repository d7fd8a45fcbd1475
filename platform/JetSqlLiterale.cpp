/*
 * Puts two kinds of Jet literal into the form SQLite uses: date text becomes ISO text, and LIKE
 * patterns written with "*" and "?" become patterns with "%" and "_". For dates, jetDatumAlsIso
 * matches the American or ISO form, and the helpers work out century, clock time and output; input
 * that fits neither form or names an impossible date yields no value. likeParameter builds on
 * likeMuster and adjusts its result for a fixed escape character.
 */
#include "platform/JetSql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace JetSql {

namespace {

int jahrAusText(const QString& text)
{
    const int jahr = text.toInt();
    if (text.size() > 2)
        return jahr;
    // "29" becomes 2029 and "30" becomes 1930; a four-digit year has already been returned as it
    // stands.
    return jahr < 30 ? 2000 + jahr : 1900 + jahr; // Jet's century window
}

QString isoText(QDate datum, QTime zeit)
{
    QString t = datum.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight is not written, so a date with 00:00:00 gives the same text as one without a time.
    if (zeit.isValid() && zeit != QTime(0, 0))
        t += zeit.toString(QStringLiteral(" HH:mm:ss"));
    return t;
}

QTime zeitAus(const QRegularExpressionMatch& m, int erste)
{
    if (m.captured(erste).isEmpty())
        return QTime(0, 0);
    int stunde = m.captured(erste).toInt();
    const QString ampm = m.captured(erste + 3).toUpper();
    if (!ampm.isEmpty()) {
        if (stunde < 1 || stunde > 12)
            return {};
        // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15.
        stunde = stunde % 12 + (ampm == u"PM" ? 12 : 0);
    }
    return QTime(stunde, m.captured(erste + 1).toInt(), m.captured(erste + 2).toInt());
}

} // namespace

std::optional<QString> jetDatumAlsIso(const QString& inhalt)
{
    // Both date patterns hold three groups before this tail, so the hour is group 4 in either; a
    // new group in front would shift what zeitAus reads.
    static const QString zeit = QStringLiteral(
        "(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$");
    static const QRegularExpression amerikanisch(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})") + zeit);
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})") + zeit);

    QDate datum;
    QRegularExpressionMatch m = amerikanisch.match(inhalt);
    if (m.hasMatch()) {
        datum = QDate(jahrAusText(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt());
    } else {
        m = iso.match(inhalt);
        if (!m.hasMatch())
            return std::nullopt;
        datum = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    const QTime uhrzeit = zeitAus(m, 4);
    if (!datum.isValid() || !uhrzeit.isValid())
        return std::nullopt;
    return isoText(datum, uhrzeit);
}

QString likeMuster(const QString& jetMuster, bool* brauchtEscape)
{
    // Jet's "[x]" stands for the character x itself.
    QString woertlich; // the pattern with "*"/"?" as wildcards marked
    QVector<bool> platzhalter;
    for (qsizetype i = 0; i < jetMuster.size(); ++i) {
        const QChar c = jetMuster[i];
        // "[*]" yields a literal star marked false; anything longer, such as "[a-z]", is copied
        // character by character. Both lists must grow together, as the loops below use one index
        // for both.
        if (c == QLatin1Char('[') && i + 2 < jetMuster.size() && jetMuster[i + 2] == QLatin1Char(']')) {
            woertlich += jetMuster[i + 1];
            platzhalter.append(false);
            i += 2;
        } else {
            woertlich += c;
            platzhalter.append(c == QLatin1Char('*') || c == QLatin1Char('?'));
        }
    }
    *brauchtEscape = false;
    // This must be known before writing starts, because a backslash is doubled only if an escape
    // is in force: "50%*" becomes "50\%%", while "a\b*" stays "a\b%".
    for (qsizetype i = 0; i < woertlich.size(); ++i)
        if (!platzhalter[i] && (woertlich[i] == QLatin1Char('%') || woertlich[i] == QLatin1Char('_')))
            *brauchtEscape = true;

    QString ergebnis;
    for (qsizetype i = 0; i < woertlich.size(); ++i) {
        const QChar c = woertlich[i];
        if (platzhalter[i])
            ergebnis += c == QLatin1Char('*') ? QLatin1Char('%') : QLatin1Char('_');
        else if (*brauchtEscape && (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')))
            ergebnis += QLatin1Char('\\') + QString(c);
        else
            ergebnis += c;
    }
    return ergebnis;
}

QString likeParameter(const QString& jetMuster)
{
    bool escape = false;
    QString muster = likeMuster(jetMuster, &escape);
    // With escape set, likeMuster has already doubled the backslashes, and a second pass would
    // double them again.
    if (!escape) // the escape is declared in any case: a backslash stands for itself
        muster.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return muster;
}

} // namespace JetSql
