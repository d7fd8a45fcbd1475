/*
 * Builds the club's statistics report from one run through the member table. That run fills the
 * counters and, for the report list, each age group's head count and ready-made table lines with
 * their group numbers. The writing functions then format what was gathered, except for the growth
 * table, which asks the database for counts of its own. Report head and master data come first,
 * and a run that counted nobody besides the deceased ends there; the averages rely on this because
 * they divide by that count. The choices live in shared setting slots, which loading and storing
 * have to address alike.
 */
#include "lists/Vereinsstatistik.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Deutschfolge.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/roListBoxModell.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace {

const QString waehrung = QStringLiteral("€");

// `spalte` counts from 1 and is where the value begins: for column 25, "Bezirk:" with its 7
// characters is followed by 17 blanks. A label longer than that is not cut but pushes the value to
// the right.
QString wertzeile(const QString& beschriftung, int spalte, const QString& wert)
{
    return beschriftung.leftJustified(spalte - 1, QLatin1Char(' ')) + wert;
}

// A blank takes the place of the minus sign, so 5 gives " 5" and -5 gives "-5", and the digits
// line up.
QString anzahl(qint64 n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

bool leer(const QString& text)
{
    return text.trimmed().isEmpty();
}

// `gesamt` leaves out the deceased and is counted whichever parts are chosen, as is `zweit`; the
// remaining fields stay 0 unless the statistics block is wanted.
struct Zaehler
{
    int gesamt = 0, zweit = 0, verstorben = 0, maennlich = 0, weiblich = 0, aktiv = 0, passiv = 0, vorstand = 0,
        ehren = 0, ohneGeburt = 0, ohneEintritt = 0, verheiratet = 0;
    // Hours are summed as floating point, whereas the fees stay in `Betrag`, so that their sum
    // carries no binary rounding.
    double stunden = 0;
    Betrag beitraege;
};

// The members of the report list: how many fall into each age group and,
// for the lines under the groups, each member's line once with the groups
// it falls into (a member may fall into several groups).
struct Meldestand
{
    // One count per age group, under the same index as in the `gruppen` passed to the run. It is
    // kept even when no lines are gathered.
    QVector<int> anzahl;
    QStringList zeilen;
    std::vector<int> gruppen;         // the groups of all lines, line after line
    std::vector<int> gruppenAb{0};    // where each line's groups begin in `gruppen`

    explicit Meldestand(qsizetype gruppenanzahl) : anzahl(gruppenanzahl, 0) {}
};

// The lines' numbers in the order of the program's sorted lists (German,
// blind to case), equal lines in the order they were read. The key of each
// line's first 48 characters is kept beside its number, a byte a character,
// and compared as six numbers; the start ends at the first character that
// needs more than a byte, which counts as the highest byte, and a missing
// character counts 0: a line that is less never gets the greater start.
// Only lines that begin alike are compared in full; a report list's lines
// seldom do, as the member number follows the names.
std::vector<int> meldefolge(const QStringList& zeilen)
{
    constexpr int worte = 6, zeichenJeWort = 8, zeichen = worte * zeichenJeWort;
    struct Eintrag
    {
        std::array<quint64, worte> anfang;
        int zeile;
    };
    std::vector<Eintrag> folge;
    folge.reserve(std::size_t(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i) {
        // Each character folds on its own: the key of the start is the start of the key.
        const QString k = Deutschfolge::schluessel(QStringView(zeilen[i]).left(zeichen));
        Eintrag e{{}, i};
        bool weiter = true;
        for (int j = 0; j < zeichen; ++j) {
            unsigned byte = 0;
            if (weiter && j < k.size()) {
                byte = std::min(k[j].unicode(), char16_t(0xFF));
                // From the first character that does not fit, the remaining bytes stay 0. Two
                // lines with such a character at the same place and the same start before it
                // compare equal here and are decided by the full comparison.
                weiter = byte < 0xFF;
            }
            quint64& wort = e.anfang[std::size_t(j / zeichenJeWort)];
            // The shift leaves the first character in the highest byte, so comparing the words as
            // numbers compares the characters from the left. A key of just "ab" gives
            // 0x6162000000000000 as its first word.
            wort = (wort << 8) | byte;
        }
        folge.push_back(e);
    }
    std::sort(folge.begin(), folge.end(), [&zeilen](const Eintrag& a, const Eintrag& b) {
        if (a.anfang != b.anfang)
            return a.anfang < b.anfang;
        const int v = steuerelemente::textVergleich(zeilen[a.zeile], zeilen[b.zeile]);
        // `std::sort` does not keep equal elements in order by itself; the line number as the last
        // criterion does that and makes the result the same on each run.
        return v != 0 ? v < 0 : a.zeile < b.zeile;
    });
    std::vector<int> zeilennummern;
    zeilennummern.reserve(folge.size());
    for (const Eintrag& e : folge)
        zeilennummern.push_back(e.zeile);
    return zeilennummern;
}

// Each group's lines in the sorted order: one sort for all lines, then
// dealt out to their groups, instead of a sort for each group.
QVector<QVector<int>> gruppenzeilen(const Meldestand& stand)
{
    QVector<QVector<int>> jeGruppe(stand.anzahl.size());
    // The head count equals the number of lines when lines were gathered, so each list is
    // allocated once.
    for (int g = 0; g < stand.anzahl.size(); ++g)
        jeGruppe[g].reserve(stand.anzahl[g]);
    // As the lines come in sorted order, appending each to all its groups leaves every group
    // sorted as well.
    for (const int zeile : meldefolge(stand.zeilen))
        for (int i = stand.gruppenAb[std::size_t(zeile)]; i < stand.gruppenAb[std::size_t(zeile) + 1]; ++i)
            jeGruppe[stand.gruppen[std::size_t(i)]].append(zeile);
    return jeGruppe;
}

// Goes by position in `t`: 0 to 6 are the labelled lines, 7 and 8 as well as 9 and 10 are two
// lines under one label, and 11 to 19 are three lines for each of three offices.
void stammdatenschreiben(Berichtsdatei& datei, const QStringList& t)
{
    static const char* const namen[] = {"Zugehör. Sportbund:", "Bezirk:",      "Gau (Sektion):", "Kreis:",
                                        "Vereinskennummer:",   "Vereinsname:", "Landkreis:"};
    // `value` gives the empty text for a place past the end, so a list that is too short merely
    // prints less.
    const auto text = [&t](int i) { return t.value(i); };
    for (int i = 0; i < 7; ++i)
        if (!leer(text(i)))
            datei.zeile(wertzeile(QString::fromUtf8(namen[i]), 25, text(i)));
    // The label is printed even when only the second line is filled. It is 25 characters long, so
    // the 25 blanks put the second text directly under the first.
    if (!leer(text(7)) || !leer(text(8))) {
        datei.zeile(QStringLiteral("Schießstände mit Anzahl: ") + text(7));
        if (!leer(text(8)))
            datei.zeile(QString(25, QLatin1Char(' ')) + text(8));
    }
    if (!leer(text(9)) || !leer(text(10))) {
        datei.zeile(wertzeile(QStringLiteral("Waffenarten:"), 25, text(9)));
        if (!leer(text(10)))
            datei.zeile(QString(25, QLatin1Char(' ')) + text(10));
    }
    const char* const koepfe[] = {"1. Vorsitzender", "Sportleiter", "Jugendleiter"};
    for (int k = 0; k < 3; ++k) {
        datei.zeile();
        datei.zeile(QString::fromLatin1(koepfe[k]));
        // Three lines per office: k = 1 covers the places 14 to 16. The office's title is printed
        // even when all three are empty.
        for (int i = 11 + 3 * k; i < 14 + 3 * k; ++i)
            if (!leer(text(i)))
                datei.zeile(text(i));
    }
    datei.zeile();
    datei.zeile();
}

// Requires `z.gesamt` to be other than 0, since both averages divide by it; `statistikschreiben`
// returns before calling this when it is 0.
void statistikblockschreiben(Berichtsdatei& datei, const Zaehler& z, const Statistikwahl& wahl)
{
    if (z.verstorben != 0) {
        datei.zeile(wertzeile(QStringLiteral("Verstorbene Mitglieder:"), 40, anzahl(z.verstorben)));
        datei.zeile(QStringLiteral("Diese wurden in der folgenden Statistik nicht berücksichtigt."));
        datei.zeile();
    }
    datei.zeile(QStringLiteral("Vereinsstatistik"));
    datei.zeile();
    // The labels contain umlauts and are therefore read as UTF-8, not Latin-1.
    const auto zeile = [&datei](const char* text, const QString& wert) {
        datei.zeile(wertzeile(QString::fromUtf8(text), 40, wert));
    };
    zeile("Gesamtzahl Mitglieder:", anzahl(z.gesamt));
    if (wahl.zweitmitglieder)
        zeile("Davon Zweitmitglieder:", anzahl(z.zweit));
    zeile("Männliche Mitglieder:", anzahl(z.maennlich));
    zeile("Weibliche Mitglieder:", anzahl(z.weiblich));
    zeile("Aktive Mitglieder:", anzahl(z.aktiv));
    zeile("Passive Mitglieder:", anzahl(z.passiv));
    zeile("Vorstandsmitglieder:", anzahl(z.vorstand));
    zeile("Ehrenmitglieder:", anzahl(z.ehren));
    zeile("Fehlende Geburtsdaten:", anzahl(z.ohneGeburt));
    zeile("Fehlende Eintrittsdaten:", anzahl(z.ohneEintritt));
    zeile("Verheiratete Mitglieder:", anzahl(z.verheiratet));
    // `QString::number` writes a decimal point whatever the system's language, so the comma is put
    // in afterwards.
    zeile("Durchschnittliche Pflichtstunden:", QString::number(z.stunden / z.gesamt, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    // Exact: the fee sum's units divided by the count, rounded half away from zero.
    const qint64 einheiten = z.beitraege.einheiten();
    // Integer division cuts towards zero, so half the count is first added in the direction of the
    // sign. For 2 members, 1001 units give (1001 + 1) / 2 = 501 and -1001 units give -501.
    const qint64 halb = z.gesamt / 2;
    const qint64 schnitt = (einheiten >= 0 ? einheiten + halb : einheiten - halb) / z.gesamt;
    zeile("Durchschnittliche Beiträge:", Betrag::ausEinheiten(schnitt).text(2));
    datei.zeile();
    datei.zeile();
    datei.zeile();
}

bool zaehlen(Datenbank& db, const QString& bedingung, const QVariantList& werte, qint64& ergebnis, QString& fehler)
{
    const QVariant wert = db.wert(QStringLiteral("select count(*) as summe from Mitglieder")
                                      + (bedingung.isEmpty() ? QString() : QStringLiteral(" where ") + bedingung),
                                  werte);
    // A missing value alone is not a failure: only together with a recorded database error does it
    // end the count. Otherwise it is taken as 0.
    if (!wert.isValid() && db.letzterFehler()) {
        fehler = db.letzterFehler()->meldung;
        return false;
    }
    ergebnis = wert.toLongLong();
    return true;
}

bool zuwachsschreiben(Berichtsdatei& datei, Datenbank& db, const QString& ab, int bezugsjahr, QString& fehler)
{
    const int start = ab.trimmed().toInt();
    // A starting year after the reference year leaves no year to list; the table is left out and
    // the run goes on.
    if (bezugsjahr < start)
        return true;
    datei.zeile(QStringLiteral("Mitgliederzuwächse zwischen ") + ab + QStringLiteral(" und ")
                + QString::number(bezugsjahr));
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Jahr|>Bestand|>Zuwachs|"));
    datei.zeile(QStringLiteral("#s#"));
    qint64 bestand = 0;
    // Members without an entry date go into the opening figure, as they cannot be assigned to a
    // year by their entry.
    if (!zaehlen(db, QStringLiteral("Eintrittsdatum is null or Eintrittsdatum < ?"), {QDate(start, 1, 1)}, bestand,
                 fehler))
        return false;
    datei.zeile(QStringLiteral("Vor ") + ab + QLatin1Char('|') + QString::number(bestand) + QStringLiteral("||"));
    for (int jahr = start; jahr <= bezugsjahr; ++jahr) {
        const QDate erster(jahr, 1, 1), letzter(jahr, 12, 31);
        qint64 dazu = 0, weg = 0;
        // Both conditions stand in one count, so a member who joins and rejoins in the same year
        // adds 1, not 2. The two dates are passed twice because the text has four placeholders.
        // First and last day are both included.
        if (!zaehlen(db,
                     QStringLiteral("(Eintrittsdatum >= ? and Eintrittsdatum <= ?) or (Wiedereintrittsdatum >= ? and "
                                    "Wiedereintrittsdatum <= ?)"),
                     {erster, letzter, erster, letzter}, dazu, fehler)
            || !zaehlen(db, QStringLiteral("Austrittsdatum >= ? and Austrittsdatum <= ?"), {erster, letzter}, weg,
                        fehler))
            return false;
        // The stock runs on from year to year: from 100, a year with 8 arrivals and 3 departures
        // shows 105 and a growth of 5.
        bestand += dazu - weg;
        datei.zeile(QString::number(jahr) + QLatin1Char('|') + anzahl(bestand) + QLatin1Char('|') + anzahl(dazu - weg)
                    + QLatin1Char('|'));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    datei.zeile();
    return true;
}

// `gruppen` has to be the same list, in the same order, that the counting run was given, because
// `stand` knows the groups only by index.
void meldelisteschreiben(Berichtsdatei& datei, const QVector<Altersgruppe>& gruppen, const Meldestand& stand,
                         const Statistikwahl& wahl)
{
    datei.zeile(QStringLiteral("Melde-Liste"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Altersbereich/Klasse|<Geschl.|>JahrVon|>JahrBis|>Anzahl|>Beitrag|>Summe|"));
    datei.zeile(QStringLiteral("#s#"));
    Betrag gesamt;
    for (int i = 0; i < gruppen.size(); ++i) {
        const Altersgruppe& g = gruppen[i];
        const Betrag je = betraglesen(g.beitrag);
        // The group's fee times its head count: 12 members at 3.50 make 42.00. A member in several
        // groups is charged in each of them, and so also in the total.
        const Betrag summe = je * stand.anzahl[i];
        gesamt += summe;
        datei.zeile(g.name + QLatin1Char('|') + g.geschlecht + QLatin1Char('|') + g.jahrVon + QLatin1Char('|')
                    + g.jahrBis + QLatin1Char('|') + QString::number(stand.anzahl[i]) + QLatin1Char('|')
                    + je.anzeige(waehrung) + QLatin1Char('|') + summe.anzeige(waehrung) + QLatin1Char('|'));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile(QStringLiteral("Gesamtsumme (Summe Betrag): ") + gesamt.anzeige(waehrung));
    datei.zeile();
    datei.zeile();
    // With this choice the counting run has gathered no lines, so there is nothing to list below
    // the sums.
    if (wahl.nurSummen)
        return;
    const QVector<QVector<int>> jeGruppe = gruppenzeilen(stand);
    for (int i = 0; i < gruppen.size(); ++i) {
        // A group nobody falls into appears in the table of sums above but gets no table of its
        // own.
        if (jeGruppe[i].isEmpty())
            continue;
        const QString& g = gruppen[i].geschlecht;
        const char* wort = g == QLatin1String("M") ? "Männlich" : g == QLatin1String("W") ? "Weiblich" : "Egal";
        datei.zeile(gruppen[i].name + QLatin1Char(' ') + QString::fromUtf8(wort));
        datei.zeile(QStringLiteral("#t#"));
        // These columns must match the cells that `mitgliederzaehlen` puts into each line: four,
        // and three more with the address. The lines are written unchanged, so a change on one
        // side needs the same on the other.
        datei.zeile(QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<GebDatum|")
                    + (wahl.mitAnschrift ? QStringLiteral("<Straße|<PLZ|<Wohnort|") : QString()));
        datei.zeile(QStringLiteral("#s#"));
        // The lines lie in the order they were read: each is asked for some lines ahead.
        const QVector<int>& folge = jeGruppe[i];
        constexpr int voraus = 8;
        for (int k = 0; k < folge.size(); ++k) {
            if (k + voraus < folge.size())
                __builtin_prefetch(stand.zeilen[folge[k + voraus]].constData());
            datei.zeile(stand.zeilen[folge[k]]);
        }
        datei.zeile(QStringLiteral("#e#"));
        datei.zeile();
    }
}

// Counts the members the choices take and gathers the report list's lines,
// row by row as the engine gives them: a large club's table is never held
// in memory. The rows are counted first only for someone watching the
// progress. False when the members could not be read; `fehler` says why.
bool mitgliederzaehlen(Datenbank& db, const Statistikwahl& wahl, const QVector<Altersgruppe>& gruppen, Zaehler& z,
                       Meldestand& melde, QString& fehler, const std::function<void(int, int)>& fortschritt)
{
    const QStringList felder{QStringLiteral("Selektiert"),    QStringLiteral("Aktiv"),
                             QStringLiteral("Zweitmitglied"), QStringLiteral("Geschlecht"),
                             QStringLiteral("Vorstand"),      QStringLiteral("Ehrenmitglied"),
                             QStringLiteral("Geburtsdatum"),  QStringLiteral("Eintrittsdatum"),
                             QStringLiteral("Hochzeitsdatum"), QStringLiteral("Pflichtstunden"),
                             QStringLiteral("Beitrag"),       QStringLiteral("Nachname"),
                             QStringLiteral("Vorname"),       QStringLiteral("Mitgliedsnr"),
                             QStringLiteral("Strasse"),       QStringLiteral("PLZ"),
                             QStringLiteral("Ort")};
    // The numbers are the positions in `felder`, and so also the query's columns and the indexes
    // of `info`; a field added or moved in one list has to be added or moved in the other.
    enum { Sel, Akt, Zweit, Geschl, Vorst, Ehren, Geb, Eintr, Hochz, Stunden, Beitrag, Name, Vorname, Nr, Str, Plz, Ort };
    // A member whose mark was never set (Null) belongs to no other club.
    const QString auswahl =
        wahl.zweitmitglieder ? QString() : QStringLiteral("Zweitmitglied is null or Zweitmitglied <> 'X'");
    QVector<Feldinfo> info;
    if (!felderfinden(db, QStringLiteral("Mitglieder"), felder, info, fehler))
        return false;
    qint64 zeilen = 0;
    // Uses the same condition as the query below, so that the total reported matches the rows that
    // will come.
    if (fortschritt && !zaehlen(db, auswahl, {}, zeilen, fehler))
        return false;
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + felder.join(QStringLiteral(", "))
                                     + QStringLiteral(" from Mitglieder")
                                     + (auswahl.isEmpty() ? QString() : QStringLiteral(" where ") + auswahl));
    // The program's value as its text, a Null as the empty one; the marks
    // ("X", "M") compared as they are stored.
    const auto code = [&](int s) {
        const QVariant v = abfrage.programmwert(s, &info[s]);
        return v.isNull() ? QString() : v.toString();
    };
    const auto text = [&](int s) { return zellentextlesen(abfrage, s, info[s]); };
    const auto ist = [&](int s, const char* kennung) {
        return zellentextgleich(abfrage, s, info[s], QLatin1String(kennung));
    };
    int gelesen = 0;
    while (abfrage.naechste()) {
        // Told before any row is skipped, so the progress counts the rows read, not the members
        // taken.
        if (fortschritt)
            fortschritt(++gelesen, int(zeilen));
        // The selection is tested on the stored mark first, which spares making any texts for rows
        // that are not wanted.
        if (wahl.mitglieder.selektierte && !ist(Sel, "X"))
            continue;
        const QString aktiv = code(Akt);
        if (!wahl.mitglieder.statuspasst(aktiv))
            continue;
        const bool tot = aktiv == QLatin1String("V");
        if (!tot)
            ++z.gesamt;
        if (ist(Zweit, "X"))
            ++z.zweit;
        const QString geburt = text(Geb);
        if (wahl.statistik) {
            if (tot) {
                ++z.verstorben;
            } else {
                // Whatever is not "M" goes to the second sum, and below whatever is not "A"
                // likewise, so each pair adds up to `gesamt`.
                ++(ist(Geschl, "M") ? z.maennlich : z.weiblich);
                ++(aktiv == QLatin1String("A") ? z.aktiv : z.passiv);
                // The comparison's result adds 1 or 0, here and in the following sums.
                z.vorstand += ist(Vorst, "X");
                z.ehren += ist(Ehren, "X");
                z.ohneGeburt += geburt.isEmpty();
                z.ohneEintritt += text(Eintr).isEmpty();
                z.verheiratet += !text(Hochz).isEmpty();
                z.stunden += zahllesen(text(Stunden));
                z.beitraege += betraglesen(abfrage.programmwert(Beitrag, &info[Beitrag]));
            }
        }
        // Without a birth date there is no year to assign a group by, so such a member appears
        // only in the statistics.
        if (!wahl.meldeliste || geburt.isEmpty())
            continue;
        // The date's text has the form "dd.mm.yyyy", so its last four characters are the year.
        const QString jahr = geburt.right(4);
        const QString geschlecht = code(Geschl);
        // Remembers where this member's groups begin, both to see whether any was found and to
        // take them back.
        const std::size_t vorher = melde.gruppen.size();
        for (int g = 0; g < gruppen.size(); ++g) {
            const Altersgruppe& gr = gruppen[g];
            // The years are compared as texts, which agrees with their numeric order as long as
            // all have four digits. Both bounds belong to the group: "1990" to "2005" takes in
            // 1990 and 2005. A group marked "E" accepts every value of the member's field.
            if ((gr.geschlecht == geschlecht || gr.geschlecht == QLatin1String("E")) && gr.jahrVon <= jahr
                && gr.jahrBis >= jahr) {
                ++melde.anzahl[g];
                melde.gruppen.push_back(g);
            }
        }
        // A member in no group, or when only the sums are listed, needs no line.
        if (wahl.nurSummen || melde.gruppen.size() == vorher) {
            // Without a line the group numbers must go again, or the next line would take them as
            // its own. The head counts in `melde.anzahl` remain, as the sums need them.
            melde.gruppen.resize(vorher);
            continue;
        }
        QString zeile = text(Name) + QLatin1Char('|') + text(Vorname) + QLatin1Char('|') + text(Nr)
                        + QLatin1Char('|') + geburt + QLatin1Char('|');
        if (wahl.mitAnschrift)
            zeile += text(Str) + QLatin1Char('|') + text(Plz) + QLatin1Char('|') + text(Ort) + QLatin1Char('|');
        melde.zeilen << zeile;
        // Closes this line's groups and marks where the next line's begin; it has to follow every
        // line added to `melde.zeilen`.
        melde.gruppenAb.push_back(int(melde.gruppen.size()));
    }
    // The loop also ends on an error. The counts up to then are incomplete, and the caller drops
    // them.
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        return false;
    }
    return true;
}

} // namespace

// The five parts lie in consecutive slots from `t` on, in the order that `merken` writes them. A
// slot counts as chosen when it is not 0, but the address only when it is exactly 1.
Statistikwahl Statistikwahl::gemerkte()
{
    Statistikwahl w;
    w.mitglieder = Listenmitgliederwahl::gemerkte();
    const int t = Einstellslot::statistikTeile;
    w.statistik = einstellwerte[t] != 0;
    w.meldeliste = einstellwerte[t + 1] != 0;
    w.nurSummen = einstellwerte[t + 2] != 0;
    w.stammdaten = einstellwerte[t + 3] != 0;
    w.mitAnschrift = einstellwerte[t + 4] == 1;
    w.zweitmitglieder = einstellwerte[Einstellslot::statistikZweitmitglieder] != 0;
    w.zuwachs = einstellwerte[Einstellslot::statistikZuwachs] != 0;
    // A stored year below 1901, such as 0, is raised to 1901, the lowest that `statistikpruefen`
    // accepts.
    w.zuwachsAb = QString::number(std::max(einstellwerte[Einstellslot::statistikZuwachs + 1], 1901));
    return w;
}

void Statistikwahl::merken() const
{
    mitglieder.merken();
    const int t = Einstellslot::statistikTeile;
    einstellwerte[t] = statistik ? 1 : 0;
    einstellwerte[t + 1] = meldeliste ? 1 : 0;
    einstellwerte[t + 2] = nurSummen ? 1 : 0;
    einstellwerte[t + 3] = stammdaten ? 1 : 0;
    einstellwerte[t + 4] = mitAnschrift ? 1 : 0;
    einstellwerte[Einstellslot::statistikZweitmitglieder] = zweitmitglieder ? 1 : 0;
    einstellwerte[Einstellslot::statistikZuwachs] = zuwachs ? 1 : 0;
    // The year is kept as a number in the slot after its switch, even while the switch is off.
    einstellwerte[Einstellslot::statistikZuwachs + 1] = int(zahllesen(zuwachsAb));
}

// Gathers all objections instead of stopping at the first. Each text begins with "..." as the
// continuation of a sentence the caller supplies; an empty list means the report can be made.
QStringList statistikpruefen(const Statistikwahl& wahl, int gruppenanzahl)
{
    QStringList fehler;
    if (gruppenanzahl == 0 && (wahl.statistik || wahl.meldeliste))
        fehler << QStringLiteral("...erst Altersgruppen definiert werden müßen.");
    if (!wahl.statistik && !wahl.meldeliste && !wahl.stammdaten && !wahl.zuwachs)
        fehler << QStringLiteral("...keine zu erstellende Statistik gewählt wurde.");
    if (wahl.zuwachs) {
        bool ganz = false;
        // `ganz` becomes false for anything that is not wholly a number, such as "19x9" or an
        // empty text. The year is looked at only when the growth table is chosen.
        const int jahr = wahl.zuwachsAb.trimmed().toInt(&ganz);
        if (!ganz || jahr < 1901 || jahr > 2099)
            fehler << QStringLiteral("...das Jahr für den Mitgliederzuwachs zwischen 1901 und 2099 liegen muß.");
    }
    return fehler;
}

Statistiklauf statistikschreiben(Berichtsdatei& datei, Datenbank& db, const Statistikwahl& wahl,
                                 const QVector<Altersgruppe>& gruppen, const QStringList& stammdaten,
                                 int bezugsjahr, QString& fehler, const std::function<void(int, int)>& fortschritt)
{
    Zaehler z;
    Meldestand melde(gruppen.size());
    // Counting comes before the first line is written, so an error here leaves `datei` untouched.
    if (!mitgliederzaehlen(db, wahl, gruppen, z, melde, fehler, fortschritt))
        return Statistiklauf::Lesefehler;

    listenkopfschreiben(datei);
    datei.zeile();
    datei.zeile();
    if (wahl.stammdaten)
        stammdatenschreiben(datei, stammdaten);
    // Head and, if chosen, master data are already in the report at this point. Stopping here
    // keeps the averages from dividing by 0 and also leaves out the growth table and the report
    // list.
    if (z.gesamt == 0)
        return Statistiklauf::KeineMitglieder;
    if (wahl.statistik)
        statistikblockschreiben(datei, z, wahl);
    // Unlike the error above, a failure here comes when parts of the report are already in
    // `datei`, so the caller has to go by the result and not by whether `datei` has content.
    if (wahl.zuwachs && !zuwachsschreiben(datei, db, wahl.zuwachsAb.trimmed(), bezugsjahr, fehler))
        return Statistiklauf::Lesefehler;
    if (wahl.meldeliste)
        meldelisteschreiben(datei, gruppen, melde, wahl);
    return Statistiklauf::Geschrieben;
}
