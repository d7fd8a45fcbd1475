/*
 * Turns the chosen results into a text report, either as blocks per member and discipline or as
 * one ranking of single shots. Members and results are read into memory first; then one walk over
 * the main list filters the members, and for each chosen discipline a capped selection of results
 * goes either straight to the file or, shot by shot, into the ranking, which is written after the
 * walk. Item texts are cached across the whole run. The ranking refers to results by index and to
 * members by pointer, so both stocks must outlive it.
 */
#include "training/ergebnislisten/Ergebnisliste.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"
#include "training/ergebnislisten/Teilerrangfolge.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <bit>
#include <span>

namespace Ergebnisliste {

// The kind starts at column 62, matching a row of the ranking: 6 for the Teiler, 2 blanks, 12 for
// the date, 40 for the name, 2 blanks. A changed width there needs the same change here.
const QString ranglistenueberschrift =
    QStringLiteral("TEILER  DATUM       SCHÜTZE") + QString(35, QLatin1Char(' ')) + QStringLiteral("SCHIESSART");

namespace {

// The texts the items repeat, made once per value: the result and the
// Ausschuss with one decimal, the shooting date.
class Zelltexte
{
public:
    // The reference holds only until the next call: that call may overwrite `m_frei` or make the
    // hash move its entries. Use or copy the text at once, as `eintrag` does by appending it.
    const QString& einstellig(const QVariant& wert)
    {
        const int typ = wert.typeId();
        if (typ != QMetaType::Float && typ != QMetaType::Double) {
            m_frei = zahlen.einstellig(zahllesen(QVariant(feldtextlesen(wert))));
            return m_frei;
        }
        // The type belongs to the key, so a Float and a Double of equal value keep separate texts.
        // Comparing bits makes the look-up exact, without rounding.
        const QPair<int, quint64> schluessel{typ, std::bit_cast<quint64>(wert.toDouble())};
        auto it = m_werte.find(schluessel);
        if (it == m_werte.end())
            it = m_werte.insert(schluessel, zahlen.einstellig(zahllesen(QVariant(feldtextlesen(wert)))));
        return *it;
    }

    const QString& datum(const QVariant& wert)
    {
        // A null or invalid date has no day number to serve as a key, so its text is made afresh
        // each time.
        if (wert.typeId() != QMetaType::QDate || wert.isNull() || !wert.toDate().isValid()) {
            m_frei = feldtextlesen(wert);
            return m_frei;
        }
        const qint64 tag = wert.toDate().toJulianDay();
        auto it = m_daten.find(tag);
        if (it == m_daten.end())
            it = m_daten.insert(tag, feldtextlesen(wert));
        return *it;
    }

    // Also handed to `Schussbewertung::bewerten`, so that the evaluation of all results works with
    // this one object.
    Schussbewertung::Zahltexte zahlen;

private:
    QHash<QPair<int, quint64>, QString> m_werte;
    QHash<qint64, QString> m_daten;
    QString m_frei;
};

void kopfschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, const Optionen& o)
{
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Ergebnislisten mit folgenden Kriterien:"));
    datei.zeile(auswahl.zeitraum ? QStringLiteral("Ergebnisse vom ") + auswahl.vom + QStringLiteral(" bis ") + auswahl.bis
                                 : QStringLiteral("Gesamter Zeitbereich (alles)"));
    // Only the exact text "0" reads as "Alle"; anything else is printed as typed, while the
    // selection itself goes by `o.serien`.
    datei.zeile(QStringLiteral("Max. zu listende Serien je Disziplin: ")
                + (o.serientext == QLatin1String("0") ? QStringLiteral("Alle") : o.serientext));
    datei.zeile(QStringLiteral("Sortierung nach ") + (o.nachDatum ? QStringLiteral("Datum") : QStringLiteral("Ergebnis")));
    datei.zeile();
    datei.zeile();
}

// One result as an item of its line, into `ziel` (emptied first).
void eintrag(const Ergebnisbestand& ergebnisse, int index, const Optionen& o, Zelltexte& texte, QString& ziel)
{
    const Ergebniszeile& z = ergebnisse.zeile(index);
    // Keeps the allocated buffer, so the one string `disziplinschreiben` passes in serves result
    // after result.
    ziel.resize(0);
    if (o.datum)
        ziel.append(texte.datum(*z.datum));
    textrechtsanhaengen(ziel, texte.einstellig(*z.ergebnis), 7);
    if (o.ausschuss) {
        ziel.append(QLatin1StringView(" /"));
        textrechtsanhaengen(ziel, texte.einstellig(*z.ausschuss), 7);
    }
    ziel.append(QLatin1StringView("    "));
    if (o.art)
        textlinksanhaengen(ziel, feldtextlesen(*z.art), 22);
    Schussbewertung::bewerten(ergebnisse.schuesse(index), o.bewertung, texte.zahlen, ziel);
}

void unterstrichen(Berichtsdatei& datei, const QString& zeile, QChar strich)
{
    datei.zeile(zeile);
    datei.zeile(QString(zeile.size(), strich));
}

// One discipline's results: C to a line, the last line ended after the
// last result.
void disziplinschreiben(Berichtsdatei& datei, const QString& disziplin, const Ergebnisbestand& ergebnisse,
                        const QVector<int>& genommen, const Optionen& o, Zelltexte& texte)
{
    unterstrichen(datei, QStringLiteral("Disziplin: ") + disziplin, QLatin1Char('-'));
    // A count of 0 or less gives one result to a line.
    const int spalten = std::max(o.spalten, 1);
    QString text;
    int aufDerZeile = 0;
    for (int i = 0; i < genommen.size(); ++i) {
        eintrag(ergebnisse, genommen[i], o, texte, text);
        datei.text(text);
        ++aufDerZeile;
        const bool letzter = i == genommen.size() - 1;
        // One condition for both cases, so that a full last line is ended once: with 4 columns, 10
        // results give lines of 4, 4 and 2, and 8 results give two lines with no empty one from
        // here.
        if (letzter || aufDerZeile >= spalten) {
            datei.zeile();
            aufDerZeile = 0;
        }
    }
    datei.zeile();
}

// The best L shots, as far as they are shown.
void ranglisteschreiben(Berichtsdatei& datei, const Ergebnisbestand& ergebnisse, Teilerrangfolge& rangfolge)
{
    datei.zeile(ranglistenueberschrift);
    datei.zeile(QString(72, QLatin1Char('=')));
    for (const Teilerplatz& p : rangfolge.geordnet()) {
        const Ergebniszeile& z = ergebnisse.zeile(p.zeile);
        datei.zeile(Schussbewertung::teilertext(p.teiler) + QStringLiteral("  ")
                    + textlinksausrichten(feldtextlesen(*z.datum), 12)
                    + textlinksausrichten(p.mitglied->nachname + QLatin1Char(' ') + p.mitglied->vorname, 40)
                    + QStringLiteral("  ") + feldtextlesen(*z.art));
    }
}

// The results of a member and discipline that the walk takes: those with
// a result, at most N of them, in the statement's order.
void nehmen(const Ergebnisbestand& ergebnisse, std::span<const int> gruppe, int serien, QVector<int>& genommen)
{
    genommen.resize(0);
    for (const int i : gruppe) {
        const Ergebniszeile& z = ergebnisse.zeile(i);
        // Skipped before the limit is tested, so a row without a result uses up none of the N
        // places: with N = 3, the rows 95, null, 94, 93, 92 give 95, 94, 93.
        if (z.ergebnis->isNull() || !z.ergebnis->isValid())
            continue;
        if (serien != 0 && genommen.size() >= serien)
            break;
        genommen.append(i);
    }
}

} // namespace

QString schreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& o, const std::function<void(int)>& fortschritt)
{
    Mitgliederbestand mitglieder;
    Ergebnisbestand ergebnisse;
    // Decides whether the shot records are read along with the results, and below whether shots
    // enter the ranking.
    const bool mitSchuessen = o.bewertung.irgendeine();
    // Both reads come before the first write, so a failure leaves the file without even a head. If
    // the members fail, the results are not read at all, and an empty fault text then leads to the
    // message about the members.
    if (!mitglieder.lesen(db)
        || !ergebnisse.lesen(db, auswahl,
                             o.nachDatum ? Ergebnisbestand::Reihenfolge::Datum : Ergebnisbestand::Reihenfolge::Ergebnis,
                             Ergebnisbestand::Gruppierung::MitgliedUndDisziplin, mitSchuessen))
        return ergebnisse.fehler().isEmpty() ? QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                                             : ergebnisse.fehler();
    kopfschreiben(datei, auswahl, o);

    const int spalte = Mitgliederlauf::selektionsspalte(liste);
    const QVector<int> disziplinen = auswahl.gewaehlteDisziplinen();
    Zelltexte texte;
    Teilerrangfolge rangfolge(o.ranglistenzeilen);
    QVector<int> genommen;
    for (int k = 1; k <= liste.zeilenanzahl(); ++k) {
        // Called before the member is filtered, so the count also advances over rows that are left
        // out: 200 rows and 3 disciplines end at 600. An empty function must not be called, hence
        // the test.
        if (fortschritt)
            fortschritt(k * int(disziplinen.size()));
        const Mitgliedseintrag* m = Mitgliederlauf::zugelassen(liste, k, spalte, auswahl, mitglieder);
        if (!m)
            continue;
        const int kennung = m->id;
        // The member's heading waits for the first discipline with a result, so a member without
        // any leaves no trace in the report.
        bool kopfGeschrieben = false;
        for (const int d : disziplinen) {
            nehmen(ergebnisse, ergebnisse.gruppe(kennung, d), o.serien, genommen);
            // The ranking draws on the same capped selection as the blocks, so shots from results
            // beyond the first N do not compete.
            if (o.teilerrangliste) {
                if (mitSchuessen)
                    for (const int i : std::as_const(genommen))
                        for (const qint32 teiler : Schussbewertung::teilerbis50(ergebnisse.schuesse(i)))
                            rangfolge.hinzufuegen(teiler, i, m);
                continue;
            }
            if (genommen.isEmpty())
                continue;
            if (!kopfGeschrieben)
                unterstrichen(datei, QStringLiteral("Ergebnisse von ") + m->nachname + QLatin1Char(' ') + m->vorname,
                              QLatin1Char('='));
            kopfGeschrieben = true;
            disziplinschreiben(datei, disziplinnamen[std::size_t(d)].trimmed(), ergebnisse, genommen, o, texte);
        }
        if (kopfGeschrieben) {
            datei.zeile();
            datei.zeile();
        }
    }
    if (o.teilerrangliste)
        ranglisteschreiben(datei, ergebnisse, rangfolge);
    return {};
}

} // namespace Ergebnisliste
