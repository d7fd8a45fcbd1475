/*
 * Turns typed dates and clock times into fixed-width texts, from which the sort key, the SQL
 * literal and the seconds are then cut by character position. Two readers of years work side by
 * side: short forms are completed around the reference date, while regionaldatumlesen uses a fixed
 * span of years and gives a QDate that datumtextbilden writes back. The pointer forms repair the
 * caller's text first and then cut it, so padding must come before cutting. The only state read
 * from outside is berechnungsdatum, besides the system clock.
 */
#include "core/Datumprozeduren.h"

#include "core/Berechnungsdatum.h"
#include "core/Textprozeduren.h"

#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// `anzahl` characters from the 1-based position `von`, as the date rules
// count them; positions past the end give fewer or no characters.
QString teil(const QString& text, int von, int anzahl)
{
    return text.mid(von - 1, anzahl);
}

bool nurZiffern(const QString& text)
{
    // An empty text has no wrong character and would pass the loop, so it is refused first;
    // callers rely on this before toInt.
    if (text.isEmpty())
        return false;
    for (const QChar zeichen : text)
        if (zeichen < QLatin1Char('0') || zeichen > QLatin1Char('9'))
            return false;
    return true;
}

QString bezugsdatum()
{
    // The length is tested as well as the date, because callers cut month and year from fixed
    // positions; "1.2.2003" is a valid date but too short for that.
    if (berechnungsdatum.size() == 10 && regionaldatumlesen(berechnungsdatum).isValid())
        return berechnungsdatum;
    return datumtextbilden(QDate::currentDate());
}

QString vierstellig(int jahr)
{
    return QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0'));
}

// The four-digit year of a typed two-digit year: the year ending in those
// digits within (reference year - 90, reference year + 10]. Characters that
// are no digits get the reference century in front, as typed.
QString jahrhundertergaenzen(const QString& zweistellig, const QString& bezug)
{
    if (zweistellig.size() != 2 || !nurZiffern(zweistellig))
        return teil(bezug, 7, 2) + zweistellig;
    const int obergrenze = teil(bezug, 7, 4).toInt() + 10;
    // Distance back from the upper limit to the nearest year with these digits, 0 to 99. Reference
    // year 2025 and "36": the limit is 2035, 1999 % 100 is 99, and 2035 - 99 gives 1936. Adding
    // 100 before the second remainder keeps the distance from going negative.
    const int abstand = ((obergrenze - zweistellig.toInt()) % 100 + 100) % 100;
    return vierstellig(obergrenze - abstand);
}

// Reference month and year as they follow a day: ".mm.yyyy".
QString bezugsmonatundjahr(const QString& bezug)
{
    return teil(bezug, 3, 8);
}

QString ohnepunktergaenzen(const QString& text, const QString& bezug)
{
    const QString jahr = teil(bezug, 7, 4);
    // The number of characters alone decides the form; lengths 3, 5 and 7 could be split in more
    // than one way and give the empty text.
    switch (text.size()) {
    case 1:
        return QLatin1Char('0') + text + bezugsmonatundjahr(bezug);
    case 2:
        if (zahllesen(text) <= 31.0f)
            return text + bezugsmonatundjahr(bezug);
        // Two digits above 31 cannot be a day, so they are taken as one-digit day and month: "45"
        // becomes the 4th of May, "04.05." and the reference year.
        return QLatin1Char('0') + text.left(1) + QLatin1String(".0") + text.mid(1) + QLatin1Char('.') + jahr;
    case 4:
        return teil(text, 1, 2) + QLatin1Char('.') + teil(text, 3, 2) + QLatin1Char('.') + jahr;
    case 6:
        return teil(text, 1, 2) + QLatin1Char('.') + teil(text, 3, 2) + QLatin1Char('.')
               + jahrhundertergaenzen(teil(text, 5, 2), bezug);
    case 8:
        return teil(text, 1, 2) + QLatin1Char('.') + teil(text, 3, 2) + QLatin1Char('.') + teil(text, 5, 4);
    default:
        return {};
    }
}

QString zweistelligvorne(const QString& text)
{
    // Keeps the last two characters: "7" gives "07", an empty part gives "00", and "123" loses its
    // first digit.
    return (QStringLiteral("00") + text).right(2);
}

QString tagundmonatergaenzen(const QString& text, const QString& bezug)
{
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    return zweistelligvorne(text.left(punkt)) + QLatin1Char('.') + zweistelligvorne(text.mid(punkt + 1))
           + QLatin1Char('.') + teil(bezug, 7, 4);
}

// Pads a one-digit day and month with zeros: "1.2.03" becomes "01.02.03".
QString tagundmonatauffuellen(QString text)
{
    // The day must be padded first: only then does a one-digit month have its point at position 5.
    // "1.2.03" becomes "01.2.03" and then "01.02.03".
    if (teil(text, 2, 1) == QLatin1String("."))
        text.prepend(QLatin1Char('0'));
    if (teil(text, 5, 1) == QLatin1String("."))
        text.insert(3, QLatin1Char('0'));
    return text;
}

QString mitpunktenergaenzen(const QString& eingabe, const QString& bezug)
{
    const QString text = tagundmonatauffuellen(eingabe);
    if (text.size() == 8)
        return text.left(6) + jahrhundertergaenzen(text.right(2), bezug);
    if (text.size() == 10)
        return text;
    return {};
}

bool uhrzeitgueltig(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(':'));
    if (teile.size() < 2 || teile.size() > 3)
        return false;
    for (const QString& zahl : teile)
        if (!nurZiffern(zahl) || zahl.size() > 2)
            return false;
    // QTime does the range check, so "24:00" and "12:60" fail while "8:5" passes.
    return QTime(teile[0].toInt(), teile[1].toInt(), teile.size() == 3 ? teile[2].toInt() : 0).isValid();
}

// The year of a date text: missing gives the current year, one or two
// digits lie in 1930 to 2029, three or four digits stand as they are.
int regionaljahrlesen(const QString& text)
{
    if (text.isEmpty())
        return QDate::currentDate().year();
    // 0 stands for an unreadable year; datumsteilelesen turns it into an invalid date.
    if (!nurZiffern(text) || text.size() > 4)
        return 0;
    const int jahr = text.toInt();
    // The number of digits typed decides, not the value: "03" gives 2003, but "003" falls through
    // to the last line and is refused as below 100.
    if (text.size() <= 2)
        return jahr < 30 ? 2000 + jahr : 1900 + jahr;
    return jahr >= 100 ? jahr : 0;
}

bool tagodermonat(const QString& text)
{
    return nurZiffern(text) && text.size() <= 2;
}

QDate datumsteilelesen(const QStringList& teile)
{
    // Only a first part of exactly four digits selects the order year, month, day; otherwise the
    // day comes first.
    if (teile.size() == 3 && teile[0].size() == 4 && nurZiffern(teile[0])
        && tagodermonat(teile[1]) && tagodermonat(teile[2]))
        return QDate(teile[0].toInt(), teile[1].toInt(), teile[2].toInt());
    if (teile.size() < 2 || teile.size() > 3 || !tagodermonat(teile[0]) || !tagodermonat(teile[1]))
        return {};
    // "1.2" has no third part and "1.2." an empty one; both reach the year reader as an empty text
    // and get the current year.
    const int jahr = regionaljahrlesen(teile.size() == 3 ? teile[2] : QString());
    return jahr == 0 ? QDate() : QDate(jahr, teile[1].toInt(), teile[0].toInt());
}

qint32 ganzzahlrunden(double wert)
{
    constexpr double kleinste = std::numeric_limits<qint32>::min();
    constexpr double groesste = std::numeric_limits<qint32>::max();
    // Clamping comes before rounding, since a value beyond the 32-bit range could not be converted
    // meaningfully. Halves round away from zero.
    return qint32(std::lround(std::clamp(wert, kleinste, groesste)));
}

double teillesen(const QString& text)
{
    return double(zahllesen(text));
}

} // namespace

QString datumtextbilden(const QDate& datum)
{
    if (!datum.isValid())
        return {};
    // Built by hand: reports format tens of thousands of dates.
    const auto ziffer = [](int n) { return QChar(char16_t(u'0' + n)); };
    const QChar tagmonat[6]{ziffer(datum.day() / 10), ziffer(datum.day() % 10), QLatin1Char('.'),
                            ziffer(datum.month() / 10), ziffer(datum.month() % 10), QLatin1Char('.')};
    const int jahr = datum.year();
    // The digit lambda handles only 0 to 9, so a year such as 10000 would yield a wrong character
    // in the thousands place; such years take the slower route.
    if (jahr < 1000 || jahr > 9999)
        return QString(tagmonat, 6) + vierstellig(jahr);
    const QChar jahrziffern[4]{ziffer(jahr / 1000), ziffer(jahr / 100 % 10), ziffer(jahr / 10 % 10), ziffer(jahr % 10)};
    return QString(tagmonat, 6) + QString(jahrziffern, 4);
}

QDate regionaldatumlesen(const QString& text)
{
    QString datum = text.trimmed();
    const qsizetype blank = datum.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        // A bad time of day makes the whole text invalid; a good one is only checked and then cut
        // off.
        if (!uhrzeitgueltig(datum.mid(blank + 1).trimmed()))
            return {};
        datum.truncate(blank);
    }
    // With one common separator a single split serves all notations, mixed ones included:
    // "2003-02-01" becomes "2003.02.01".
    datum.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('-'), QLatin1Char('.'));
    return datumsteilelesen(datum.split(QLatin1Char('.')));
}

QString datumergaenzen(const QString& eingabe)
{
    const QString text = eingabe.trimmed();
    // A date pattern without digits, "  .  .    ", trims to ".  ." and counts as empty.
    if (text.isEmpty() || text == QLatin1String(".  ."))
        return {};
    if (text.size() == 10)
        return text;
    const QString bezug = bezugsdatum();
    switch (text.count(QLatin1Char('.'))) {
    case 0:
        return ohnepunktergaenzen(text, bezug);
    case 1:
        return tagundmonatergaenzen(text, bezug);
    default:
        return mitpunktenergaenzen(text, bezug);
    }
}

QString jahrergaenzen(const QString& datum)
{
    if (datum.trimmed().isEmpty())
        return {};
    if (datum.size() == 8) {
        // The two-digit year follows the fixed span here, not the reference year: "01.02.35" gives
        // 1935, where datumergaenzen with reference year 2025 gives 2035.
        const QDate gelesen = regionaldatumlesen(datum);
        if (gelesen.isValid())
            return datumtextbilden(gelesen);
    }
    return datum;
}

QString sortierdatumbilden(QString* zeiger)
{
    QString& datum = *zeiger;
    // Each test looks for a point where a padded text has it. "1.2.2003" has "2" at position 3 and
    // becomes "01.2.2003"; position 6 is then no point either, which gives "01.02.2003". Ten
    // characters count as already padded.
    if (datum.size() != 10) {
        if (teil(datum, 3, 1) != QLatin1String("."))
            datum.prepend(QLatin1Char('0'));
        if (teil(datum, 6, 1) != QLatin1String("."))
            datum.insert(std::min<qsizetype>(3, datum.size()), QLatin1Char('0'));
        if (datum.size() == 8)
            datum = datum.left(6) + jahrhundertergaenzen(datum.right(2), bezugsdatum());
    }
    return teil(datum, 7, 4) + teil(datum, 4, 2) + teil(datum, 1, 2);
}

QString sortierdatumbilden(const QString& datum)
{
    // The pointer form writes into its argument, so it gets a copy and the caller's text stays
    // unchanged.
    QString kopie(datum);
    return sortierdatumbilden(&kopie);
}

QString sqldatumbilden(QString* zeiger)
{
    QString& datum = *zeiger;
    const QDate gelesen = regionaldatumlesen(datum);
    // Rewriting a readable date puts its parts where the cuts below expect them: "2003-02-01"
    // becomes "01.02.2003" and then "#02/01/2003#".
    if (gelesen.isValid())
        datum = datumtextbilden(gelesen);
    return QLatin1Char('#') + teil(datum, 4, 2) + QLatin1Char('/') + teil(datum, 1, 2) + QLatin1Char('/')
           + teil(datum, 7, 4) + QLatin1Char('#');
}

QString sqldatumbilden(const QString& datum)
{
    QString kopie(datum);
    return sqldatumbilden(&kopie);
}

QString zeitergaenzen(const QString& eingabe)
{
    QString z = eingabe.trimmed();
    z.remove(QLatin1Char(':'));
    // Digits fill the time from the right, seconds first: "5" gives "00:00:05" and "12345" gives
    // "01:23:45". Since colons are dropped beforehand, "1:2:3" counts as "123" and gives
    // "00:01:23".
    switch (z.size()) {
    case 1: return QStringLiteral("00:00:0") + z;
    case 2: return QStringLiteral("00:00:") + z;
    case 3: return QStringLiteral("00:0") + z.left(1) + QLatin1Char(':') + z.mid(1);
    case 4: return QStringLiteral("00:") + z.left(2) + QLatin1Char(':') + z.mid(2);
    case 5: return QLatin1Char('0') + z.left(1) + QLatin1Char(':') + z.mid(1, 2) + QLatin1Char(':') + z.mid(3);
    case 6: return z.left(2) + QLatin1Char(':') + z.mid(2, 2) + QLatin1Char(':') + z.mid(4);
    default: return {};
    }
}

qint32 uhrzeitumrechnen(const QString& uhrzeit)
{
    // Reads fixed positions, so each part needs two digits, as zeitergaenzen delivers them:
    // "01:02:03" gives 3600 + 120 + 3 = 3723.
    return ganzzahlrunden(teillesen(teil(uhrzeit, 1, 2)) * 3600 + teillesen(teil(uhrzeit, 4, 2)) * 60
                          + teillesen(teil(uhrzeit, 7, 2)));
}

QString laufzeitformatieren(qint32 hundertstel)
{
    // Widened first, because the smallest qint32 has no positive counterpart in 32 bits. 75432
    // splits into 12 minutes, 34 seconds and 32 hundredths: "012:34:32".
    const qint64 wert = hundertstel;
    const qint64 absolut = wert < 0 ? -wert : wert;
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(absolut / 6000, 3, 10, QLatin1Char('0'))
                             .arg(absolut % 6000 / 100, 2, 10, QLatin1Char('0'))
                             .arg(absolut % 100, 2, 10, QLatin1Char('0'));
    return wert < 0 ? QLatin1Char('-') + text : text;
}

qint32 laufzeitumrechnen(const QString& laufzeit)
{
    const qsizetype doppelpunkt = laufzeit.indexOf(QLatin1Char(':'));
    // Without a colon after at least one character, three minute digits are assumed. The seconds
    // start just behind the separator, hence the + 2 in the 1-based count below.
    const int minutenstellen = doppelpunkt > 0 ? int(doppelpunkt) : 3;
    const double minuten = teillesen(laufzeit.left(minutenstellen));
    const double sekunden = teillesen(teil(laufzeit, minutenstellen + 2, 2));
    const double rest = teillesen(laufzeit.right(2));
    return ganzzahlrunden(minuten * 6000 + sekunden * 100 + rest);
}
