/*
 * Ranks the participants of each discipline and writes the result as report sections and
 * certificate rows. werten sorts the rows into disciplines, turns them into entries and lets the
 * mode choose one of three paths: teams (2 to 4), every entry by itself (5 to 8) or entries
 * gathered per person (0, 1, 9, 10, 11). Each path builds ranked rows with a key, and the section
 * function orders them by that key, derives the ranks from the key texts and prints them. Team
 * rows refer to their members by position, so the entries must keep their order from
 * mannschaftsraenge until the section is written.
 */
#include "competitions/Turnierwertung.h"

#include "competitions/Rangschluessel.h"
#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Deutschfolge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace turnierwertung {

namespace {

// One entry of the discipline that takes part (liteil).
struct Eintrag
{
    QString nachname, vorname, startnr, ringetext, teilertext, verein;
    float ringe = 0, teiler = 0;
    QString person{}; // Nachname, Vorname and Verein/Ort joined
    QString ordnung{}; // the text the current sort compares, folded once
};

// One ranked row (liew, limw).
struct Rangzeile
{
    QString nachname, vorname, startnr, verein;
    Rangschluessel schluessel;
    QVector<int> mitglieder; // team modes: positions in the entries
};

// Of the modes that personenwertung handles, this separates those that add or list rings (0, 1,
// 11) from those that add Teiler (9, 10).
bool nachRingen(int modus)
{
    return modus <= 7 || modus == 11;
}

// A value of 0 counts as no result. Modes 5 and 6 combine both values and so need both; the team
// modes need rings only, even when the Teiler later breaks ties.
bool nimmtTeil(int modus, const Eintrag& e)
{
    if (modus == 5 || modus == 6)
        return e.ringe != 0 && e.teiler != 0;
    if (modus >= 8 && modus <= 10)
        return e.teiler != 0;
    return e.ringe != 0;
}

// In these modes the smaller value is the better one; mode 6 belongs here because it measures the
// distance from the maximum ring count.
bool aufsteigend(int modus)
{
    return modus == 6 || modus == 8 || modus == 9 || modus == 10;
}

QString zeilenfeld(const QStringList& z, int spalte)
{
    return spalte <= z.size() ? z[spalte - 1] : QString();
}

// The rows of each discipline cell in list order, gathered in one pass, so
// that a discipline takes its rows without walking the whole list.
QHash<QString, QVector<qsizetype>> zeilenJeDisziplin(const QVector<QStringList>& zeilen)
{
    QHash<QString, QVector<qsizetype>> gruppen;
    // Rows without a seventh cell gather under the empty name. Only row numbers are stored, and
    // they stay valid as long as the row list is unchanged.
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        gruppen[zeilenfeld(zeilen[i], 7)] << i;
    return gruppen;
}

QVector<Eintrag> eintraegeDerDisziplin(const QVector<QStringList>& zeilen, const QVector<qsizetype>& nummern, int modus)
{
    QVector<Eintrag> liste;
    for (const qsizetype i : nummern) {
        const QStringList& z = zeilen[i];
        // The typed texts are kept beside the numbers: the numbers decide who takes part and how
        // entries are sorted, while the texts go into the lists.
        Eintrag e{zeilenfeld(z, 1), zeilenfeld(z, 2), zeilenfeld(z, 3), zeilenfeld(z, 4), zeilenfeld(z, 5), zeilenfeld(z, 6)};
        e.ringe = zahllesen(e.ringetext);
        e.teiler = zahllesen(e.teilertext);
        if (nimmtTeil(modus, e))
            liste << e;
    }
    return liste;
}

// The key starts empty; the caller must append at least the result field before the row is ordered
// or printed.
Rangzeile rangzeile(const Eintrag& e)
{
    return Rangzeile{e.nachname, e.vorname, e.startnr, e.verein, {}, {}};
}

// Turns a Teiler, where small is good, into a field where large is good, so that it fits the
// descending order of the ring rankings. 12.5 becomes 99987.5 and beats 20, which becomes 99980. A
// sum of 0 means no Teiler was shot and stays 0, behind every real one. ergebniszellen undoes the
// subtraction for display.
QString tiebreakfeld(float teilersumme)
{
    if (teilersumme == 0)
        return QStringLiteral("0,0");
    QString wert = QString::number(double(100000.0f - teilersumme), 'f', 1);
    return zahlformatieren(&wert, 1);
}

QVector<Rangzeile> eintragswertung(const QVector<Eintrag>& eintraege, const Turnieroptionen& o)
{
    QVector<Rangzeile> liew;
    for (const Eintrag& e : eintraege) {
        Rangzeile r = rangzeile(e);
        // With 95 rings and a Teiler of 12.5, mode 5 gives 95 - 12.5 = 82.5, where more is better.
        // Mode 6 with a maximum of 100 gives 100 - 95 + 12.5 = 17.5, where less is better.
        switch (o.modus) {
        case 5: r.schluessel.feldAnhaengen(einestelle(e.ringe - e.teiler), 6, double(e.ringe - e.teiler)); break;
        case 6: {
            const float wert = zahllesen(o.te[3]) - e.ringe + e.teiler;
            r.schluessel.feldAnhaengen(einestelle(wert), 6, double(wert));
            break;
        }
        case 7:
            r.schluessel.feldAnhaengen(e.ringetext, 6, double(e.ringe));
            if (o.teilerEntscheidet)
                r.schluessel.feldAnhaengen(tiebreakfeld(e.teiler), 8, e.teiler == 0 ? 0.0 : double(100000.0f - e.teiler));
            break;
        // Of the modes werten sends here only 8 is left for this case; it ranks by the Teiler as
        // typed.
        default: r.schluessel.feldAnhaengen(e.teilertext, 6, double(e.teiler)); break;
        }
        liew << r;
    }
    return liew;
}

// A stable sort by a text in the German order of the lists; each text is
// folded once before the sort, not at every comparison.
void nachTextOrdnen(QVector<Eintrag>& eintraege, QString Eintrag::*text, bool absteigend)
{
    for (Eintrag& e : eintraege)
        e.ordnung = Deutschfolge::schluessel(e.*text);
    // Stability matters here: entries with the same text keep the order of the sort before, which
    // is how callers get the best value first within each person or club.
    std::stable_sort(eintraege.begin(), eintraege.end(), [absteigend](const Eintrag& a, const Eintrag& b) {
        const int v = a.ordnung.compare(b.ordnung);
        return absteigend ? v > 0 : v < 0;
    });
}

// Only the modes that rank or count persons need the person key.
void personenSetzen(QVector<Eintrag>& eintraege)
{
    for (Eintrag& e : eintraege)
        e.person = e.nachname + e.vorname + e.verein;
}

// Each person's entries together, best first: by value, then by person key.
void nachPersonOrdnen(QVector<Eintrag>& eintraege, bool ringe)
{
    // The person key must be set before the sort by text at the end, which reads it.
    personenSetzen(eintraege);
    auto wert = [ringe](const Eintrag& e) { return ringe ? e.ringe : e.teiler; };
    std::stable_sort(eintraege.begin(), eintraege.end(), [&](const Eintrag& a, const Eintrag& b) {
        return ringe ? wert(a) > wert(b) : wert(a) < wert(b);
    });
    // The text sort has to come last, or the entries of one person would not stand side by side.
    // Its direction also settles how persons with equal results are listed, because ordnen keeps
    // the order of ties.
    nachTextOrdnen(eintraege, &Eintrag::person, ringe);
}

// Walks the sorted entries once and closes a row whenever the next entry belongs to someone else.
// The entries are taken by value because they are re-sorted here. Modes 0 and 9 add up everything,
// modes 1 and 10 only the first n, which are the best ones: with n = 2, the rings 95, 93 and 90
// give 188.
QVector<Rangzeile> personenwertung(QVector<Eintrag> eintraege, const Turnieroptionen& o, int n)
{
    const bool ringe = nachRingen(o.modus);
    nachPersonOrdnen(eintraege, ringe);
    QVector<Rangzeile> liew;
    float summe = 0;
    int zahl = 0;
    Rangschluessel deckserien;
    for (int i = 0; i < eintraege.size(); ++i) {
        const Eintrag& e = eintraege[i];
        ++zahl;
        const float wert = ringe ? e.ringe : e.teiler;
        // Mode 11 adds nothing up; each result becomes a field of its own in the key, the best one
        // first and the cover series after it.
        if (o.modus == 11)
            deckserien.feldAnhaengen(e.ringetext, 6, double(e.ringe));
        else if (o.modus == 0 || o.modus == 9 || zahl <= n)
            summe += wert;
        // The look-ahead also ends the group at the last entry, so no row is left over after the
        // loop.
        if (i + 1 < eintraege.size() && eintraege[i + 1].person == e.person)
            continue;
        // Names and start number come from the last entry of the group, which is the person's
        // weakest result.
        Rangzeile r = rangzeile(e);
        if (o.modus == 11) {
            // Someone with a single result gets a filler, so every key has at least two fields.
            // deckserienabschnitt removes it again before printing.
            if (deckserien.felder.size() == 1)
                deckserien.feldAnhaengen(QStringLiteral("0.0"), 6, 0);
            r.schluessel = deckserien;
        } else {
            r.schluessel.feldAnhaengen(einestelle(summe), 6, double(summe));
        }
        liew << r;
        // Sum, count and key all start afresh, otherwise the next person would inherit results.
        summe = 0;
        zahl = 0;
        deckserien = Rangschluessel();
    }
    return liew;
}

void ordnen(QVector<Rangzeile>& liew, bool steigend)
{
    // Rows with equal keys stay in the order in which they were built.
    std::stable_sort(liew.begin(), liew.end(), [steigend](const Rangzeile& a, const Rangzeile& b) {
        const int v = rangvergleich(a.schluessel, b.schluessel);
        return steigend ? v < 0 : v > 0;
    });
}

QStringList schluesseltexte(const QVector<Rangzeile>& liste)
{
    QStringList texte;
    for (const Rangzeile& r : liste)
        texte << r.schluessel.text();
    return texte;
}

// A shared rank is printed once: ranks 1, 2, 2 show as 1, 2 and an empty cell. The list must
// already be in rank order, since only the neighbour above is compared.
QString rangzelle(const QVector<int>& raenge, int i)
{
    return (i > 0 && raenge[i] == raenge[i - 1]) ? QString() : QString::number(raenge[i]);
}

// Certificate rows have eight fields in a fixed order; the fifth and sixth are left empty but must
// stay, so that discipline and club keep their places.
QString urkundenzeile(int rang, const QString& nachname, const QString& vorname, const QString& ergebnis,
                      const QString& disziplin, const QString& verein)
{
    return QStringList{QString::number(rang), nachname, vorname, ergebnis, QString(), QString(), disziplin, verein}
        .join(QLatin1Char('\t'));
}

QString einzeltitel(int modus)
{
    switch (modus) {
    case 5: return QStringLiteral("Spezialwertung (Ringe-Teiler)  ");
    case 6: return QStringLiteral("Spezialwertung (Max.Ringzahl-Ringe+Teiler)  ");
    case 8: case 9: case 10: return QStringLiteral("Einzelwertung Teiler  ");
    default: return QStringLiteral("Einzelwertung  ");
    }
}

// Rank, result and, with the Teiler tie-break, the Teiler the key holds.
QStringList ergebniszellen(const Rangzeile& r, const QVector<int>& raenge, int i, bool teilerspalte)
{
    // value() gives an empty text or 0 when the key lacks the field, so a key without a tie-break
    // does no harm.
    QStringList zellen{rangzelle(raenge, i), r.schluessel.felder.value(0)};
    if (teilerspalte) {
        // Reverses tiebreakfeld: 99987.5 is shown as 12.5, while 0 stays the sign for no Teiler.
        const double tie = r.schluessel.werte.value(1);
        zellen << (tie == 0 ? QStringLiteral("0,0") : einestelle(double(100000.0f - float(tie))));
    }
    return zellen;
}

void einzelabschnitt(QVector<Rangzeile> liew, const QString& disziplin, const Turnieroptionen& o,
                     Berichtsdatei& bericht, QStringList& urkunde)
{
    // The order must be settled before the ranks are formed, because raenge[i] belongs to the row
    // at position i from here on.
    ordnen(liew, aufsteigend(o.modus));
    const bool teilerspalte = o.modus == 7 && o.teilerEntscheidet;
    bericht.zeile(einzeltitel(o.modus) + disziplin);
    bericht.zeile(QStringLiteral("#t#"));
    // Heading and rows must have the same columns in the same order. The Teiler and start number
    // columns are optional, and each hangs on one condition that is used for both.
    bericht.zeile(QStringLiteral(">Nr.|>Ergebnis|") + (teilerspalte ? QStringLiteral(">Teiler|") : QString())
                  + QStringLiteral("<Nachname|<Vorname|") + (o.startnrListen ? QStringLiteral(">Startnr|") : QString())
                  + QStringLiteral("<Verein/Ort|"));
    bericht.zeile(QStringLiteral("#s#"));
    const QVector<int> raenge = raengeBilden(schluesseltexte(liew));
    for (int i = 0; i < liew.size(); ++i) {
        const Rangzeile& r = liew[i];
        QStringList zellen = ergebniszellen(r, raenge, i, teilerspalte);
        zellen << r.nachname << r.vorname;
        if (o.startnrListen)
            zellen << r.startnr;
        zellen << r.verein;
        bericht.zeile(berichtszeile(zellen));
        // The certificate gets the rank as a number even where the report leaves a shared rank
        // blank.
        urkunde << urkundenzeile(raenge[i], r.nachname, r.vorname, r.schluessel.text(), disziplin, r.verein);
    }
    bericht.zeile(QStringLiteral("#e#"));
    bericht.zeile();
    bericht.zeile();
}

void deckserienabschnitt(QVector<Rangzeile> liew, const QString& disziplin, const Turnieroptionen& o,
                         Berichtsdatei& bericht)
{
    // Descending order, as more rings are better. Unlike the other sections, this one yields no
    // certificate rows.
    ordnen(liew, false);
    bericht.zeile(QStringLiteral("Einzelwertung (mit Deckserien)  ") + disziplin);
    bericht.zeile(QStringLiteral("#t#"));
    bericht.zeile(QStringLiteral(">Nr.|<Nachname|<Vorname|") + (o.startnrListen ? QStringLiteral(">Startnr|") : QString())
                  + QStringLiteral("<Verein/Ort|<Ergebnis|"));
    bericht.zeile(QStringLiteral("#s#"));
    const QVector<int> raenge = raengeBilden(schluesseltexte(liew));
    for (int i = 0; i < liew.size(); ++i) {
        const Rangzeile& r = liew[i];
        QString ergebnis = r.schluessel.text();
        // Takes off the filler that personenwertung gave to a single result; the text cut is
        // exactly six characters long. A real second result cannot be meant, because entries with
        // 0 rings do not take part in this mode.
        if (ergebnis.endsWith(QStringLiteral("   0.0")) && r.schluessel.felder.size() == 2)
            ergebnis.chop(6);
        QStringList zellen{rangzelle(raenge, i), r.nachname, r.vorname};
        if (o.startnrListen)
            zellen << r.startnr;
        zellen << r.verein << ergebnis;
        bericht.zeile(berichtszeile(zellen));
    }
    bericht.zeile(QStringLiteral("#e#"));
    bericht.zeile();
    bericht.zeile();
}

// ---- team modes ----

QVector<Rangzeile> mannschaftsraenge(QVector<Eintrag>& eintraege, const Turnieroptionen& o, int n)
{
    // Rings first, club second: the stable second sort leaves each club's shooters together with
    // the best in front. Both sorts change the caller's list, and the member positions stored
    // below refer to that new order.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.ringe > b.ringe; });
    nachTextOrdnen(eintraege, &Eintrag::verein, true);
    // Set after sorting and only for mode 3, the one team mode that compares persons.
    if (o.modus == 3)
        personenSetzen(eintraege);
    QVector<Rangzeile> limw;
    QSet<QString> gewertet; // lidoppelt: persons already counted
    float ringsumme = 0, teilersumme = 0;
    int zahl = 0, nummer = 1;
    QVector<int> mitglieder;
    for (int g = 0; g < eintraege.size(); ++g) {
        const Eintrag& e = eintraege[g];
        ++zahl;
        if (o.modus == 2) {
            ringsumme += e.ringe;
            teilersumme += e.teiler;
            mitglieder << g;
        } else if (o.modus == 3) {
            // A person already counted gives the place back, so the next shooter moves up. The set
            // is kept across the whole discipline, and the key contains the club, so someone
            // shooting for two clubs counts in both.
            if (o.nurEinmal && gewertet.contains(e.person)) {
                --zahl;
            } else {
                // Only the best n go into the sum, but the others become members too and appear in
                // the list of shooters. With n = 3, the rings 95, 93, 90 and 88 give 278 and four
                // members.
                if (zahl <= n)
                    ringsumme += e.ringe;
                gewertet.insert(e.person);
                mitglieder << g;
            }
        } else if (zahl <= n) {
            ringsumme += e.ringe;
            mitglieder << g;
        }
        // Looked at after the entry has been handled, so a club is closed even when its last entry
        // was skipped as a repeat.
        const bool vereinsende = g + 1 == eintraege.size() || eintraege[g + 1].verein != e.verein;
        // Mode 4 also closes a team as soon as it is full. With n = 3, a club of seven shooters
        // gets teams (1) and (2) with three each and team (3) with one; with six, the last entry
        // fills the team and ends the club in a single step.
        if (!vereinsende && !(o.modus == 4 && zahl == n))
            continue;
        Rangzeile r;
        r.verein = o.modus == 4 ? e.verein + QStringLiteral(" (") + QString::number(nummer) + u')' : e.verein;
        r.schluessel.feldAnhaengen(einestelle(ringsumme), 7, double(ringsumme));
        if (o.modus == 2 && o.teilerMannschaft)
            r.schluessel.feldAnhaengen(tiebreakfeld(teilersumme), 8,
                                       teilersumme == 0 ? 0.0 : double(100000.0f - teilersumme));
        r.mitglieder = mitglieder;
        limw << r;
        ringsumme = teilersumme = 0;
        mitglieder.clear();
        zahl = 0;
        // Team numbers count on within a club and begin at 1 for the next.
        nummer = vereinsende ? 1 : nummer + 1;
    }
    return limw;
}

QString mannschaftstitel(const Turnieroptionen& o)
{
    // The count appears in the title as it was typed, not as the rounded number used for the
    // ranking.
    if (o.modus == 2)
        return QStringLiteral("Mannschaftswertung (alle Schützen)  ");
    if (o.modus == 3)
        return QStringLiteral("Mannschaftswertung (die besten ") + o.te[1] + QStringLiteral(" Schützen je MS)  ");
    return QStringLiteral("Mannschaftswertung (") + o.te[2] + QStringLiteral("er-Gruppen)  ");
}

void mannschaftsabschnitt(QVector<Rangzeile> limw, const QVector<Eintrag>& eintraege, const QString& disziplin,
                          const Turnieroptionen& o, Berichtsdatei& bericht, QStringList& urkunde)
{
    if (limw.isEmpty())
        return;
    ordnen(limw, false);
    const bool teilerspalte = o.modus == 2 && o.teilerMannschaft;
    bericht.zeile(mannschaftstitel(o) + disziplin);
    bericht.zeile(QStringLiteral("#t#"));
    bericht.zeile(QStringLiteral(">Nr.|>Ergebnis|") + (teilerspalte ? QStringLiteral(">Teiler|") : QString())
                  + (o.einzelschuetzen ? QStringLiteral("<Mannschaft/Schützen|>Einzelerg|") : QStringLiteral("<Mannschaft|")));
    bericht.zeile(QStringLiteral("#s#"));
    const QVector<int> raenge = raengeBilden(schluesseltexte(limw));
    for (int i = 0; i < limw.size(); ++i) {
        const Rangzeile& r = limw[i];
        QStringList zellen = ergebniszellen(r, raenge, i, teilerspalte);
        zellen << r.verein;
        // The team's own row has no single result; the empty cell keeps the column count equal to
        // the heading.
        if (o.einzelschuetzen)
            zellen << QString();
        bericht.zeile(berichtszeile(zellen));
        if (o.einzelschuetzen) {
            // One bar for each column before the names, so rank, result and, if shown, Teiler stay
            // empty and the shooter stands under the team.
            const QString leer = teilerspalte ? QStringLiteral("|||") : QStringLiteral("||");
            for (int g : r.mitglieder)
                bericht.zeile(leer + berichtszeile({eintraege[g].nachname + QStringLiteral(", ") + eintraege[g].vorname,
                                                    eintraege[g].ringetext}));
            bericht.zeile(QStringLiteral("#s#"));
        }
        urkunde << urkundenzeile(raenge[i], QString(), QString(), r.schluessel.text(), disziplin, r.verein);
    }
    bericht.zeile(QStringLiteral("#e#"));
    bericht.zeile();
    bericht.zeile();
}

} // namespace

int anzahl(const Turnieroptionen& o)
{
    // Picks the field that holds the count for the mode. te[3] is missing on purpose: in mode 6 it
    // is the maximum ring count, which eintragswertung reads itself.
    const int feld = o.modus == 1 ? 0 : o.modus == 3 ? 1 : o.modus == 4 ? 2 : o.modus == 10 ? 4 : -1;
    return feld < 0 ? 0 : int(std::lround(zahllesen(o.te[feld])));
}

QString anzahlfehler(const Turnieroptionen& o)
{
    // Checked on the rounded value, so 0.4 is refused just like 0.
    const bool braucht = o.modus == 1 || o.modus == 3 || o.modus == 4 || o.modus == 10;
    if (braucht && anzahl(o) < 1)
        return QStringLiteral("Bitte geben Sie an, die wieviel besten Schützen bzw. Ergebnisse bewertet werden sollen!");
    return QString();
}

void werten(const QVector<QStringList>& zeilen, const QStringList& disziplinen, const Turnieroptionen& o,
            Berichtsdatei& bericht, QStringList& urkunde)
{
    // Relies on anzahlfehler having been asked first: with a count of 0, mode 1 would give every
    // person the sum 0.
    const int n = anzahl(o);
    const QHash<QString, QVector<qsizetype>> gruppen = zeilenJeDisziplin(zeilen);
    for (const QString& disziplin : disziplinen) {
        // The sections follow the order of the given disciplines. One without rows, or whose rows
        // all lack the needed result, is left out entirely, heading included.
        QVector<Eintrag> eintraege = eintraegeDerDisziplin(zeilen, gruppen.value(disziplin), o.modus);
        if (eintraege.isEmpty())
            continue;
        if (o.modus >= 2 && o.modus <= 4) {
            const QVector<Rangzeile> limw = mannschaftsraenge(eintraege, o, n);
            mannschaftsabschnitt(limw, eintraege, disziplin, o, bericht, urkunde);
        } else if (o.modus >= 5 && o.modus <= 8) {
            einzelabschnitt(eintragswertung(eintraege, o), disziplin, o, bericht, urkunde);
        } else if (o.modus == 11) {
            deckserienabschnitt(personenwertung(eintraege, o, n), disziplin, o, bericht);
        } else {
            einzelabschnitt(personenwertung(eintraege, o, n), disziplin, o, bericht, urkunde);
        }
    }
}

} // namespace turnierwertung
