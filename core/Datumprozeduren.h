#pragma once

#include <QDate>
#include <QString>

// Date and time procedures shared by every window: completing dates and
// clock times typed in short forms, the SQL date literal "#mm/dd/yyyy#", the
// sort key yyyymmdd, and race times "mmm:ss:hh".
//
// Missing parts of a typed date come from the reference date
// `berechnungsdatum` ("dd.mm.yyyy"); only while it does not hold a valid
// date (before the start-up has set it) today's date stands in for it.
//
// A typed two-digit year becomes the one year ending in those digits that
// lies in the ninety years before or the ten years after the reference year
// (reference year 2025: 35 gives 2035, 36 gives 1936), so dates near a
// century change land on the right side of it.

// "dd.mm.yyyy"; the empty text for an invalid date.
QString datumtextbilden(const QDate& datum);

// Reads a text as a date by the German regional rules: day, month and year
// separated by ".", "/" or "-" (or year, month and day when the year comes
// first with four digits), blanks around it, an optional time of day after a
// blank; a missing year is the current year, a two-digit year lies in 1930 to
// 2029. Gives an invalid QDate when the text is no date.
QDate regionaldatumlesen(const QString& text);

// Completes a date typed in a short form ("7", "0112", "010290", "1.2",
// "1.2.03") from the reference date to "dd.mm.yyyy". A ten-character text is
// returned as it is; forms that fit no rule give the empty text. The
// characters are not tested: the result need not be a valid date.
QString datumergaenzen(const QString& eingabe);

// An eight-character text that reads as a date ("01.02.03", "1.2.2003") as
// "dd.mm.yyyy"; a blank text gives ""; every other text comes back as it is.
QString jahrergaenzen(const QString& datum);

// The sort key yyyymmdd of a date text ("1.2.2003" gives "20030201"; a time
// after the date is ignored). The pointer form leaves the repaired date text
// ("01.02.2003") in the caller's variable.
QString sortierdatumbilden(QString* datum);
QString sortierdatumbilden(const QString& datum);

// The SQL date literal "#mm/dd/yyyy#" of a date text. The pointer form
// leaves a valid date as "dd.mm.yyyy" in the caller's variable; a text that is no
// date is used as it is.
QString sqldatumbilden(QString* datum);
QString sqldatumbilden(const QString& datum);

// Completes a clock time typed as digits ("123" gives "00:01:23"; ":" may
// be typed anywhere) to "hh:mm:ss"; more than six digits or an empty text
// give the empty text. The parts are not tested against their ranges.
QString zeitergaenzen(const QString& eingabe);

// Seconds of a clock time "hh:mm:ss".
qint32 uhrzeitumrechnen(const QString& uhrzeit);

// A race time "mmm:ss:hh" (minutes with at least three digits) from
// hundredths of a second; a negative count gets a "-" in front.
QString laufzeitformatieren(qint32 hundertstel);

// Hundredths of a second of a race time "mmm:ss:hh"; the minutes are
// everything before the first ":", so "1000:00:00" reads as 1000 minutes.
qint32 laufzeitumrechnen(const QString& laufzeit);
