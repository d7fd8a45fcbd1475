/*
 * Builds the attendance report in one pass over the main list, from data read up front. The
 * database is read first: members go into a hash by ID, and the dates of the chosen results into
 * one shared array in which each member owns a slice. The plan's lines become periods with numeric
 * date keys, so counting is plain integer comparison. For each active member the slice is counted
 * against the periods, and the counts go out as two lines or one summary row. Counts, cells and
 * head entries all follow the order of the plan's lines.
 */
#include "training/plan/Trainingsuebersicht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "platform/Vorwaertsabfrage.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace Trainingsuebersicht {

namespace {

const QString tabulator = QStringLiteral("\t");

// A period with its date keys yyyymmdd. A date that cannot be read makes
// a period no result falls into.
struct Zeitraum
{
    QString von;
    QString bis;
    QString pflichttext;
    // Starting bounds form an empty range, since no date is both at least the largest int and at
    // most the smallest.
    int vonSchluessel = std::numeric_limits<int>::max();
    int bisSchluessel = std::numeric_limits<int>::min();
    float pflicht = 0;
};

// Gives -1 when the sort form is not a whole number, which zeitraeume takes as unreadable.
int datumsschluessel(const QString& datum)
{
    bool ok = false;
    const int schluessel = sortierdatumbilden(jahrergaenzen(datum)).toInt(&ok);
    return ok ? schluessel : -1;
}

QVector<Zeitraum> zeitraeume(const QStringList& planzeilen)
{
    QVector<Zeitraum> liste;
    for (const QString& zeile : planzeilen) {
        Zeitraum z;
        z.von = zeile.section(tabulator, 0, 0);
        z.bis = zeile.section(tabulator, 1, 1);
        z.pflichttext = zeile.section(tabulator, 2, 2);
        z.pflicht = zahllesen(QVariant(z.pflichttext));
        const int von = datumsschluessel(z.von);
        const int bis = datumsschluessel(z.bis);
        // Both bounds are set or neither. A -1 taken over as the first date would let every result
        // up to the last date count.
        if (von >= 0 && bis >= 0) {
            z.vonSchluessel = von;
            z.bisSchluessel = bis;
        }
        // An unreadable period is kept as well: it still has its column, counts 0 results and
        // shows its whole PTE as missing.
        liste.append(z);
    }
    return liste;
}

// A member without results keeps 0 and 0, an empty slice, and so is still reported with everything
// missing.
struct Mitglied
{
    QString nachname;
    QString vorname;
    bool aktiv = false;
    qsizetype erstes = 0; // their dates in Bestand::daten
    qsizetype anzahl = 0;
};

QString textspalte(const Vorwaertsabfrage& abfrage, int spalte)
{
    const std::string_view text = abfrage.text(spalte);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The stored date "yyyy-mm-dd…" as yyyymmdd; -1 for none.
int gespeichertesDatum(const Vorwaertsabfrage& abfrage, int spalte)
{
    if (abfrage.art(spalte) != Vorwaertsabfrage::Art::Text)
        return -1;
    const std::string_view t = abfrage.text(spalte);
    // Only the first ten characters matter; a time of day after them is ignored.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return -1;
    int schluessel = 0;
    // Skips positions 4 and 7, the hyphens: "2024-03-09 18:30" becomes 20240309, the same form as
    // the bounds of a period.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (t[i] < '0' || t[i] > '9')
            return -1;
        schluessel = schluessel * 10 + (t[i] - '0');
    }
    return schluessel;
}

struct Bestand
{
    QHash<int, Mitglied> mitglieder;
    QVector<int> daten; // the dates of the results, each member's together
};

// The results' member IDs and dates, one number each (the ID above, the
// date below), sorted so that each member's dates lie together: a club's
// million results then need no list per member.
void datenzuordnen(QVector<quint64>& ergebnisse, Bestand& bestand)
{
    // With the ID in the upper half, plain number order sorts by member first and by date within
    // the member.
    std::sort(ergebnisse.begin(), ergebnisse.end());
    bestand.daten.resize(ergebnisse.size());
    for (qsizetype i = 0; i < ergebnisse.size(); ++i)
        bestand.daten[i] = int(quint32(ergebnisse[i]));
    // Each pass handles one run of equal IDs, from i up to but not including j. With the IDs 3, 3,
    // 7, member 3 gets start 0 and count 2, member 7 start 2 and count 1.
    for (qsizetype i = 0; i < ergebnisse.size();) {
        const quint32 kennung = quint32(ergebnisse[i] >> 32);
        qsizetype j = i;
        while (j < ergebnisse.size() && quint32(ergebnisse[j] >> 32) == kennung)
            ++j;
        // Results whose ID has no member stay in the array, but no slice points to them.
        const auto m = bestand.mitglieder.find(int(kennung));
        if (m != bestand.mitglieder.end()) {
            m->erstes = i;
            m->anzahl = j - i;
        }
        i = j;
    }
}

// Members must be in the hash before datenzuordnen runs, because it only looks them up and adds
// none. When both queries fail, the text of the member query is reported.
bool bestandlesen(Datenbank& db, const QVector<Ergebnisart>& arten, Bestand& bestand, QString* fehler)
{
    Vorwaertsabfrage m(db, QStringLiteral("select ID, Nachname, Vorname, Aktiv from Mitglieder"));
    while (m.naechste())
        bestand.mitglieder.insert(int(m.ganz(0)), {textspalte(m, 1), textspalte(m, 2), textspalte(m, 3) == QLatin1String("A")});
    const Ergebnisarten::Bedingung bedingung = Ergebnisarten::bedingung(arten);
    Vorwaertsabfrage e(db, QStringLiteral("select Kennung, Datum from Ergebnisse where ") + bedingung.sql,
                       bedingung.parameter);
    QVector<quint64> ergebnisse;
    while (e.naechste()) {
        const int datum = gespeichertesDatum(e, 1);
        // A date of -1 must be kept out: as an unsigned lower half it would be stored like a real
        // entry.
        if (e.art(0) != Vorwaertsabfrage::Art::Null && datum >= 0)
            ergebnisse.append((quint64(quint32(int(e.ganz(0)))) << 32) | quint32(datum));
    }
    datenzuordnen(ergebnisse, bestand);
    if (fehler)
        *fehler = !m.ok() ? m.fehler() : e.fehler();
    return m.ok() && e.ok();
}

QString zweistellig(qint32 zahl)
{
    return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
}

// A count of at least two digits (a leading zero below 10) and a blank:
// the cell of one period, written into the line in place.
void zelleanhaengen(QString& ziel, qint32 zahl)
{
    // Two digits can be computed directly, 47 giving "4", "7" and a blank. From 100 on, the tens
    // would run past the character "9", so longer numbers go through zweistellig.
    if (zahl >= 0 && zahl < 100) {
        const char16_t zelle[3] = {char16_t(u'0' + zahl / 10), char16_t(u'0' + zahl % 10), u' '};
        ziel.append(QStringView(zelle, 3));
        return;
    }
    ziel.append(zweistellig(zahl));
    ziel.append(QLatin1Char(' '));
}

const char* const hinweise[] = {
    "Listings-Hinweise:",
    "Als Überschrift werden Ihnen die Zeiträume nach dem aktuellen Trainingsplan ausgegeben.",
    "Unter den Zeiträumen ist die Anzahl der Pflicht-Trainingseinheiten in den jeweiligen Zeiträumen notiert.",
    "Für jedes aktive Mitglied werden zwei Zeilen geschrieben.",
    "Die erste Zeile gibt die Anzahl der absolvierten Trainingseinheiten in den entsprechenden Zeiträumen aus.",
    "Die zweite Zeile berechnet die Anzahl der fehlenden Trainingseinheiten zu den Pflicht-Trainingseinheiten.",
    "Abkürzungen:",
    "PTE=Pflicht-Trainingseinheiten",
    "ATE=Absolvierte Trainingseinheiten",
    "FTE=Fehlende Trainingseinheiten",
};

void kopfschreiben(Berichtsdatei& datei, const QString& planpfad)
{
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Trainings-Übersicht nach dem Trainingsplan ") + planpfad);
    datei.zeile();
    for (const char* hinweis : hinweise)
        datei.zeile(QString::fromUtf8(hinweis));
    datei.zeile();
    datei.zeile();
}

// One head line of the full layout: its label, then one entry per period.
void kopfzeile(Berichtsdatei& datei, const QString& beschriftung, const QVector<Zeitraum>& plan,
               const std::function<QString(const Zeitraum&)>& eintrag)
{
    QString zeile = beschriftung;
    for (const Zeitraum& z : plan)
        zeile += eintrag(z);
    // The bar comes only after the last period, so all periods share one table column and line up
    // by character position alone.
    datei.zeile(zeile + QLatin1Char('|'));
}

// Dates are written downwards, one part per head line: 05.03.2024 appears as 05, 03 and 24 below
// each other. The fixed positions require the form dd.mm.yyyy. Each part plus its blank is three
// characters wide, like a two-digit cell from zelleanhaengen.
void tabellenkopfUmfangreich(Berichtsdatei& datei, const QVector<Zeitraum>& plan)
{
    datei.zeile(QStringLiteral("#t#"));
    const auto teil = [](const QString& datum, int ab, int laenge) { return datum.mid(ab, laenge) + QLatin1Char(' '); };
    kopfzeile(datei, QStringLiteral("<Tag|<"), plan, [&](const Zeitraum& z) { return teil(z.von, 0, 2); });
    kopfzeile(datei, QStringLiteral("Monat|"), plan, [&](const Zeitraum& z) { return teil(z.von, 3, 2); });
    kopfzeile(datei, QStringLiteral("Jahr|"), plan, [&](const Zeitraum& z) { return teil(z.von, 8, 2); });
    kopfzeile(datei, QStringLiteral("bis|"), plan, [](const Zeitraum&) { return QStringLiteral("-  "); });
    kopfzeile(datei, QStringLiteral("Tag|"), plan, [&](const Zeitraum& z) { return teil(z.bis, 0, 2); });
    kopfzeile(datei, QStringLiteral("Monat|"), plan, [&](const Zeitraum& z) { return teil(z.bis, 3, 2); });
    kopfzeile(datei, QStringLiteral("Jahr|"), plan, [&](const Zeitraum& z) { return teil(z.bis, 8, 2); });
    kopfzeile(datei, QStringLiteral("Anzahl Pflicht-TE|"), plan,
              [](const Zeitraum& z) { return textrechtsausrichten(z.pflichttext, 2) + QLatin1Char(' '); });
    datei.zeile(QStringLiteral("#s#"));
}

// Index k in both lists belongs to period k of the plan. Where periods overlap, ateSumme counts a
// result once for each period that holds it.
struct Zaehlung
{
    QVector<qint32> ate;
    QVector<qint32> fte;
    qint32 ateSumme = 0;
    qint32 fteSumme = 0;
};

// Missing units are worked out per period, so a surplus in one does not make up for another. With
// 8 compulsory units in each of two periods and 10 and 5 results, FTE is 0 and 3; the sums are ATE
// 15 and FTE 3, although 16 - 15 is 1.
Zaehlung zaehlen(const QVector<Zeitraum>& plan, std::span<const int> daten)
{
    Zaehlung z;
    z.ate.fill(0, plan.size());
    z.fte.fill(0, plan.size());
    for (const int datum : daten)
        for (int k = 0; k < plan.size(); ++k)
            if (datum >= plan[k].vonSchluessel && datum <= plan[k].bisSchluessel)
                ++z.ate[k];
    for (int k = 0; k < plan.size(); ++k) {
        // The compulsory number may have a fraction. In the default rounding mode halves go to the
        // even number: 7.5 - 5 = 2.5 gives 2.
        const double fehlend = std::nearbyint(double(plan[k].pflicht) - z.ate[k]);
        // Capped before the cast, because converting a double beyond the int range is undefined.
        z.fte[k] = fehlend > 0 ? qint32(std::min(fehlend, 2147483647.0)) : 0;
        z.ateSumme += z.ate[k];
        z.fteSumme += z.fte[k];
    }
    return z;
}

void mitgliedUmfangreich(Berichtsdatei& datei, const Mitglied& m, const Zaehlung& z, const QString& pflichttext)
{
    QString ate = berichtszeile({m.nachname + QStringLiteral(", ") + m.vorname});
    // Room for three characters per period and the closing "ATE|".
    ate.reserve(ate.size() + 3 * z.ate.size() + 4);
    for (const qint32 n : z.ate)
        zelleanhaengen(ate, n);
    ate.append(QLatin1StringView("ATE|"));
    datei.zeile(ate);
    // The PTE total is printed as the caller passed it, not summed from the periods.
    QString fte = QStringLiteral("PTE: ") + pflichttext + QStringLiteral("   ATE: ") + zweistellig(z.ateSumme)
                  + QStringLiteral("   FTE: ") + zweistellig(z.fteSumme) + QLatin1Char('|');
    fte.reserve(fte.size() + 3 * z.fte.size() + 4);
    for (const qint32 n : z.fte) {
        // Zero becomes three blanks, as wide as a two-digit cell, so later periods stay under
        // their heads.
        if (n != 0)
            zelleanhaengen(fte, n);
        else
            fte.append(QLatin1StringView("   "));
    }
    fte.append(QLatin1StringView("FTE|"));
    datei.zeile(fte);
    datei.zeile(QStringLiteral("#s#"));
}

// The order of the five cells must match the summary head written in schreiben.
void mitgliedZusammengefasst(Berichtsdatei& datei, const Mitglied& m, const Zaehlung& z, const QString& pflichttext)
{
    datei.zeile(berichtszeile({m.nachname, m.vorname, pflichttext, QString::number(z.ateSumme),
                               QString::number(z.fteSumme)}));
}

} // namespace

bool schreiben(Datenbank& db, const Mitgliederlistenzugriff& liste, const Auftrag& auftrag, Berichtsdatei& datei,
               const std::function<void(int)>& fortschritt, QString* fehler)
{
    Bestand bestand;
    // Read before anything is written, so a failed read leaves the report without a single line.
    if (!bestandlesen(db, auftrag.arten, bestand, fehler))
        return false;
    const QVector<Zeitraum> plan = zeitraeume(auftrag.planzeilen);
    kopfschreiben(datei, auftrag.planpfad);
    if (auftrag.zusammenfassung) {
        datei.zeile(QStringLiteral("#t#"));
        datei.zeile(QStringLiteral("<Nachname|<Vorname|>PTE|>ATE|>FTE|"));
        datei.zeile(QStringLiteral("#s#"));
    } else {
        tabellenkopfUmfangreich(datei, plan);
    }
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
        // Called before the filter below, so progress also moves on for rows that get no output.
        if (fortschritt)
            fortschritt(zeile);
        const auto m = bestand.mitglieder.constFind(liste.mitgliedsnummer(zeile));
        if (m == bestand.mitglieder.constEnd() || !m->aktiv)
            continue;
        // The span points into bestand.daten, which must not change while the loop runs.
        const Zaehlung z = zaehlen(plan, std::span<const int>(bestand.daten.constData() + m->erstes, std::size_t(m->anzahl)));
        if (auftrag.zusammenfassung)
            mitgliedZusammengefasst(datei, *m, z, auftrag.pflichttext);
        else
            mitgliedUmfangreich(datei, *m, z, auftrag.pflichttext);
    }
    datei.zeile(QStringLiteral("#e#"));
    return true;
}

} // namespace Trainingsuebersicht
