/*
 * Checks typed periods, generates weekly or monthly ones and totals their compulsory units, all on
 * plain row texts. The fault lists are meant to be asked first: an empty list means the input can
 * be used, and the generators do no checking of their own. Dates pass through the regional reader
 * and writer, so generated rows look like typed ones.
 */
#include "training/plan/Trainingsplan.h"

#include "core/Datumprozeduren.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

#include <QDate>

#include <cmath>

namespace Trainingsplan {

namespace {

const QString tab = QStringLiteral("\t");

bool pflichtfehlt(const QString& pflicht)
{
    return pflicht.trimmed().isEmpty() || zahllesen(QVariant(pflicht)) == 0.0f;
}

const QString pflichtfehler = QStringLiteral("...die Anzahl der Pflichtserien größer 0 sein muß.");

} // namespace

QString zeile(const QString& von, const QString& bis, const QString& pflicht)
{
    return von + tab + bis + tab + pflicht;
}

QStringList zeitraumfehler(const QString& von, const QString& bis, const QString& pflicht)
{
    QStringList fehler;
    const QDate erster = regionaldatumlesen(von);
    const QDate letzter = regionaldatumlesen(bis);
    // The order is compared only when both dates are valid; equal dates pass as a period of one
    // day.
    if (!erster.isValid() || !letzter.isValid())
        fehler << QStringLiteral("...die Datumeingaben unkorrekt sind.");
    else if (erster > letzter)
        fehler << QStringLiteral("...die linke Datumeingabe nicht später sein darf als die rechte Datumeingabe.");
    if (pflichtfehlt(pflicht))
        fehler << pflichtfehler;
    return fehler;
}

QStringList generatorfehler(const QString& von, const QString& pflicht)
{
    QStringList fehler;
    if (!regionaldatumlesen(von).isValid())
        fehler << QStringLiteral("...die Datumeingabe 'Datum von:' unkorrekt ist. Dies ist zwingend erforderlich, "
                                 "um den Trainingsplan automatisch erstellen zu lassen.");
    if (pflichtfehlt(pflicht))
        fehler << pflichtfehler;
    return fehler;
}

QStringList wochenplan(const QString& von, const QString& pflicht)
{
    QStringList zeilen;
    QDate erster = regionaldatumlesen(von);
    const int jahr = erster.year();
    // Needs a date that generatorfehler accepts, because the loop ends when a valid date leaves
    // the year. From 20 December it yields 20 to 26 only, as the next week would end on 2 January.
    for (QDate letzter = erster.addDays(6); letzter.year() == jahr; letzter = erster.addDays(6)) {
        zeilen << zeile(datumtextbilden(erster), datumtextbilden(letzter), pflicht);
        erster = letzter.addDays(1);
    }
    return zeilen;
}

QStringList monatsplan(const QString& von, const QString& pflicht)
{
    QStringList zeilen;
    const int jahr = regionaldatumlesen(von).year();
    for (int monat = 1; monat <= 12; ++monat) {
        const QDate erster(jahr, monat, 1);
        // One day before the next month's first is the month's last day, leap years and December
        // included.
        zeilen << zeile(datumtextbilden(erster), datumtextbilden(erster.addMonths(1).addDays(-1)), pflicht);
    }
    return zeilen;
}

qint32 pflichtsumme(const QStringList& zeilen)
{
    double summe = 0;
    // Halves go to the even number in the default rounding mode, so rows of 0.5 and 0.5 total 0.
    for (const QString& z : zeilen)
        summe = std::nearbyint(summe + zahllesen(QVariant(z.section(tab, 2, 2))));
    // Limited before the cast, since converting a double outside the range of qint32 is undefined.
    return qint32(std::clamp(summe, -2147483648.0, 2147483647.0));
}

bool lesen(const QString& pfad, QStringList& zeilen)
{
    return Textdatei::lesen(pfad, zeilen);
}

bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen, fehler, Textdatei::Kodierung::utf8);
}

} // namespace Trainingsplan
