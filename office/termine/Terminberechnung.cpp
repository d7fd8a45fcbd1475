/*
 * Finds the dates due in a window of days around a reference date. termineberechnen checks the
 * inputs, fixes the window and collects rows in two passes: terminezeilen takes the planner's rows
 * through termindaten, then a Mitgliedslauf is handed to the member source, which calls it for
 * each member and lets jubilaeen find the anniversaries. Both passes append to the same row
 * vector, so the order of the passes is the order of the result. The caller's values are changed
 * in one place only, the filter box.
 */
#include "office/termine/Terminberechnung.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "office/Kalenderdatum.h"

#include <cmath>
#include <limits>

namespace {

// The calendar the program's dates keep to; a window or an occurrence
// beyond it is a failure of the computation, never a wrapped date.
constexpr int erstesJahr = 100;
constexpr int letztesJahr = 9999;

bool imKalender(const QDate& datum)
{
    return datum.isValid() && datum.year() >= erstesJahr && datum.year() <= letztesJahr;
}

int monatsschritt(Wiederholung art)
{
    switch (art) {
    case Wiederholung::Jaehrlich: return 12;
    case Wiederholung::Halbjaehrlich: return 6;
    case Wiederholung::Vierteljaehrlich: return 3;
    case Wiederholung::Monatlich: return 1;
    default: return 0;
    }
}

int tagesschritt(Wiederholung art)
{
    switch (art) {
    case Wiederholung::Zweiwoechentlich: return 14;
    case Wiederholung::Woechentlich: return 7;
    default: return 0;
    }
}

// The smallest n whose occurrence might reach the window's start: counted
// from the months or days between, one step early, so that the month ends
// that calendar addition shortens cannot make it skip one.
qint64 ersterSchritt(const QDate& gespeichert, Wiederholung art, const QDate& beginn)
{
    if (gespeichert >= beginn)
        return 0;
    // Rounded down, so the step lies on or before the window's start: weekly from 01.01.2024 to a
    // start on 20.01.2024 is 19 / 7 = 2, the 15.01., which termindaten drops before it takes the
    // 22.01.
    if (const int tage = tagesschritt(art); tage > 0)
        return gespeichert.daysTo(beginn) / tage;
    // Einmalig must not get here, since its month step is 0 and is divided by below. Example for
    // quarterly: from 15.01.2023 to 01.08.2023 are 7 months, 7 / 3 - 1 = 1, so the search starts
    // at 15.04.2023 and first hits on 15.10.2023.
    const int monate = (beginn.year() - gespeichert.year()) * 12 + beginn.month() - gespeichert.month();
    return std::max<qint64>(0, monate / monatsschritt(art) - 1);
}

const std::array<const char*, 4> mitgliedsbezeichnungen{" Geburtstag (", " Vereinseintrittsjubiläum (",
                                                        " Hochzeitsjubiläum (", " Verstorben seit ("};

// Holds references only, so the copy kept in a std::function still appends to the rows of the
// running termineberechnen. It must not outlive that call.
struct Mitgliedslauf
{
    const Terminkaesten& kaesten;
    const Terminfenster& fenster;
    QVector<Fundzeile>& zeilen;

    // The member's name is made only for a date that is due: most members
    // have none in the window.
    void art(const Terminmitglied& m, const QDate& datum, int index) const
    {
        if (!kaesten[std::size_t(index)] || !datum.isValid())
            return;
        QString name;
        for (const auto& [jahre, tag] : jubilaeen(datum, fenster)) {
            if (!jubilaeumzulassen(kaesten, jahre))
                continue;
            if (name.isEmpty())
                name = feldtextlesen(m.nachname) + QLatin1Char(' ') + feldtextlesen(m.vorname)
                       + QString::fromUtf8(mitgliedsbezeichnungen[std::size_t(index)]);
            zeilen.append({datumtextbilden(tag), name + QString::number(jahre) + QLatin1Char(')')});
        }
    }

    void operator()(const Terminmitglied& m) const
    {
        // For a deceased member only the date of death counts; birthday, joining and wedding are
        // left out even when their boxes are ticked. For the others the last call returns at once
        // on the invalid date.
        if (!m.verstorbenAm.isValid()) {
            art(m, m.geburtsdatum, 0);
            art(m, m.eintrittsdatum, 1);
            art(m, m.hochzeitsdatum, 2);
        }
        art(m, m.verstorbenAm, 3);
    }
};

// The planner's rows; false when a repeating row's date is no date.
bool terminezeilen(const QVector<QStringList>& termine, const Terminfenster& fenster, QVector<Fundzeile>& zeilen)
{
    for (const QStringList& termin : termine) {
        const std::optional<Wiederholung> art = wiederholunglesen(termin.value(2));
        if (!art)
            continue;
        const QDate gespeichert = kalendertag(termin.value(1));
        if (!gespeichert.isValid()) {
            // An unreadable date merely skips a one-time appointment, but with a repeating one it
            // ends the whole computation, which then reports Rechenfehler.
            if (*art == Wiederholung::Einmalig)
                continue;
            return false;
        }
        for (const QDate& tag : termindaten(gespeichert, *art, fenster))
            zeilen.append({datumtextbilden(tag), termin.value(0)});
    }
    return true;
}

} // namespace

const QStringList& wiederholungsnamen()
{
    static const QStringList namen{QStringLiteral("Einmalig"),        QStringLiteral("Jährlich"),
                                   QStringLiteral("Halbjährlich"),    QStringLiteral("Vierteljährlich"),
                                   QStringLiteral("Monatlich"),       QStringLiteral("Zweiwöchentlich"),
                                   QStringLiteral("Wöchentlich")};
    return namen;
}

std::optional<Wiederholung> wiederholunglesen(const QString& name)
{
    const qsizetype index = wiederholungsnamen().indexOf(name);
    if (index < 0)
        return std::nullopt;
    // The position in the list becomes the enum value, so names and enumerators must keep the same
    // order.
    return Wiederholung(index);
}

QDate terminvorkommen(const QDate& gespeichert, Wiederholung art, qint64 n)
{
    if (art == Wiederholung::Einmalig)
        return n == 0 ? gespeichert : QDate();
    if (const int tage = tagesschritt(art); tage > 0)
        return gespeichert.addDays(n * tage);
    const qint64 monate = n * monatsschritt(art);
    if (monate > std::numeric_limits<int>::max())
        return {};
    return gespeichert.addMonths(int(monate));
}

std::optional<int> tagelesen(const QString& text)
{
    const double wert = std::nearbyint(double(zahllesen(QVariant(text))));
    // isfinite comes first because NaN fails neither range comparison and would reach the
    // conversion to int.
    if (!std::isfinite(wert) || wert < std::numeric_limits<qint16>::min() || wert > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(wert);
}

QVector<QDate> termindaten(const QDate& gespeichert, Wiederholung art, const Terminfenster& fenster)
{
    QVector<QDate> daten;
    if (art == Wiederholung::Einmalig) {
        if (fenster.enthaelt(gespeichert))
            daten.append(gespeichert);
        return daten;
    }
    for (qint64 n = ersterSchritt(gespeichert, art, fenster.beginn);; ++n) {
        const QDate tag = terminvorkommen(gespeichert, art, n);
        // Dates rise with n, so the first one past the end finishes the search. The validity test
        // is needed as well: an invalid QDate compares less than a valid one and would never pass
        // the end.
        if (!tag.isValid() || tag > fenster.ende)
            break;
        if (tag >= fenster.beginn)
            daten.append(tag);
    }
    return daten;
}

QVector<QDate> termindatenSchrittweise(const QDate& gespeichert, Wiederholung art, const Terminfenster& fenster)
{
    QVector<QDate> daten;
    for (qint64 n = 0;; ++n) {
        const QDate tag = terminvorkommen(gespeichert, art, n);
        if (!tag.isValid())
            break;
        if (fenster.enthaelt(tag))
            daten.append(tag);
        if (art == Wiederholung::Einmalig || tag >= fenster.ende)
            break;
    }
    return daten;
}

QVector<std::pair<int, QDate>> jubilaeen(const QDate& gespeichert, const Terminfenster& fenster)
{
    QVector<std::pair<int, QDate>> ergebnis;
    // The stored year itself is no anniversary, hence the start one year later at the earliest. A
    // window from 20.12.2023 to 10.01.2024 touches two years: for 05.01.2000 the 23rd falls on
    // 05.01.2023, outside, and the 24th on 05.01.2024, inside.
    for (int jahr = std::max(fenster.beginn.year(), gespeichert.year() + 1); jahr <= fenster.ende.year(); ++jahr) {
        const int jahre = jahr - gespeichert.year();
        const QDate tag = gespeichert.addYears(jahre);
        if (fenster.enthaelt(tag))
            ergebnis.append({jahre, tag});
    }
    return ergebnis;
}

QVector<std::pair<int, QDate>> jubilaeenSchrittweise(const QDate& gespeichert, const Terminfenster& fenster)
{
    QVector<std::pair<int, QDate>> ergebnis;
    for (int jahre = 1;; ++jahre) {
        const QDate tag = gespeichert.addYears(jahre);
        if (fenster.enthaelt(tag))
            ergebnis.append({jahre, tag});
        if (tag >= fenster.ende)
            break;
    }
    return ergebnis;
}

bool jubilaeumzulassen(const Terminkaesten& kaesten, int jahre)
{
    const QString y = QString::number(jahre);
    const QString letzte = y.right(1);
    const QString letzteZwei = y.right(2);
    // The filters look at the last digits, and one match is enough. 50 passes boxes 5, 6 and 7; 30
    // passes 5 and 6; 100 ends in 00 and so fails box 7, while 125 passes it.
    return kaesten[4] || (kaesten[5] && (letzte == u"5" || letzte == u"0")) || (kaesten[6] && letzte == u"0")
           || (kaesten[7] && (letzteZwei == u"25" || letzteZwei == u"50" || letzteZwei == u"75"));
}

Terminergebnis termineberechnen(Terminplanerwerte& werte, const QDate& bezugsdatum, const Mitgliederquelle& mitglieder)
{
    Terminergebnis ergebnis;
    const std::optional<int> nach = tagelesen(werte.tageNach);
    if (!nach || *nach <= 0) {
        ergebnis.art = Terminergebnis::Art::ZeitraumUngueltig;
        return ergebnis;
    }
    // Without a filter jubilaeumzulassen would refuse every anniversary, and ticked member dates
    // would yield nothing.
    if (!werte.kontermin[4] && !werte.kontermin[5] && !werte.kontermin[6] && !werte.kontermin[7])
        werte.kontermin[4] = true;
    const std::optional<int> vor = tagelesen(werte.tageVor);
    // Set in advance: every early return from here on reports a failure, and only the end of the
    // function changes it to Gefunden. After a failure zeilen may hold a part of the rows.
    ergebnis.art = Terminergebnis::Art::Rechenfehler;
    if (!vor || !imKalender(bezugsdatum))
        return ergebnis;
    ergebnis.beginn = bezugsdatum.addDays(-*vor);
    ergebnis.ende = bezugsdatum.addDays(*nach);
    if (!imKalender(ergebnis.beginn) || !imKalender(ergebnis.ende))
        return ergebnis;
    const Terminfenster fenster{ergebnis.beginn, ergebnis.ende};
    if (!terminezeilen(werte.termine, fenster, ergebnis.zeilen))
        return ergebnis;
    const auto& k = werte.kontermin;
    if ((k[0] || k[1] || k[2] || k[3]) && !mitglieder(Mitgliedslauf{k, fenster, ergebnis.zeilen}))
        return ergebnis;
    ergebnis.art = Terminergebnis::Art::Gefunden;
    return ergebnis;
}

void terminberichtschreiben(Berichtsdatei& datei, const Terminergebnis& ergebnis, const QString& bezugsdatum)
{
    datei.zeile(QStringLiteral("Termine vom ") + bezugsdatum + QStringLiteral(" bis ") + datumtextbilden(ergebnis.ende));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Datum|<Termin|"));
    datei.zeile(QStringLiteral("#s#"));
    // The rows keep the computation's order and are not sorted by date across planner and members.
    for (const Fundzeile& z : ergebnis.zeilen)
        datei.zeile(berichtszeile({z.datum, z.text}));
    datei.zeile(QStringLiteral("#e#"));
}
