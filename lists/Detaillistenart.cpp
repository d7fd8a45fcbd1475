/*
 * Describes four detail lists as data: each builder fills a Detaillistenart with window texts,
 * setting slots, a query and small functions for heads, lines and sort cells. The shared report
 * code reads the rows with abfragerest and abfragewerte, filters them by zeitraumfelder and then
 * lets either the block or the overview functions write them. Nearly everything is tied together
 * by position: the numbers used in these functions are places in `felder`, and a sort choice is a
 * place in `sortierungen`. The last functions carry a user's choices to and from the global
 * setting slots, several of which the lists share.
 */
#include "lists/Detaillistenart.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"

namespace {

// The cells put at the end of `text`, each ended by "|".
void bar(Zeichenfolge& text, std::initializer_list<QStringView> zellen)
{
    // The text is only added to, never emptied: overview lines of all rows collect in one buffer,
    // and the caller measures where each begins.
    for (QStringView z : zellen) {
        text.dazu(z);
        text.dazu(u'|');
    }
}

// All cells of a detail row, each ended by "|".
void alleZellen(const Textzeile& z, const Detaillistenwahl&, Zeichenfolge& text)
{
    // The cells come in the order of `felder`, so a list using this function needs its head
    // captions in that same order. The unused choices parameter is there to fit the signature of
    // `blockzeile`.
    for (int i = 0; i < z.size(); ++i) {
        text.dazu(z[i]);
        text.dazu(u'|');
    }
}

// An overview line: all cells of the row, then the member's surname and
// first name, each ended by "|".
void mitNamenAmEnde(const Textzeile& z, QStringView nachname, QStringView vorname, const Detaillistenwahl& w,
                    Zeichenfolge& linie)
{
    alleZellen(z, w, linie);
    bar(linie, {nachname, vorname});
}

// A sort by one date field. With a single field and without the names the report hands the bare
// cell to the key maker; otherwise it would join the cells with "|" into one text, which is no
// longer a plain date.
Uebersichtssortierung nachDatum(int feld)
{
    return {{feld}, false, Sortierart::Datum};
}

// The order clause for lists with two sort choices: 0 takes the date order, any other number the
// text order. Blocks keep this order within each member; the overview sorts again by its own key
// and falls back on it only for a member's rows with equal keys.
QString datumsreihenfolge(const Detaillistenwahl& w, const char* nachDatum, const char* nachText)
{
    return QStringLiteral(" order by ") + QString::fromLatin1(w.sortierung == 0 ? nachDatum : nachText);
}

// "(Art = ? or Art = ?)": one bound value per marked entry.
QString oderbedingung(const char* feld, qsizetype anzahl)
{
    // Two entries for Art give "( Art = ? or  Art = ?)". With none the result would be "()", which
    // is no valid condition; the report therefore skips the query when either marked list is
    // empty.
    QStringList teile;
    for (qsizetype i = 0; i < anzahl; ++i)
        teile << QStringLiteral(" ") + QString::fromLatin1(feld) + QStringLiteral(" = ?");
    return QLatin1Char('(') + teile.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

Detaillistenart ehrungen()
{
    Detaillistenart a;
    a.fenstername = QStringLiteral("L_Ehrungenlisten");
    a.fenstertitel = QStringLiteral("Ehrungen listen");
    a.sortierungen = {QStringLiteral("Datum"), QStringLiteral("Ehrungsart und Ehrungstext")};
    // laufbahnen() uses the same slot, so a choice made in one list is preselected in the other.
    // That fits as long as both offer two choices with the date first.
    a.sortierslot = Einstellslot::detaillisteSortierung;
    a.zeitraumrahmen = QStringLiteral("Zeitraum (Ehrungsdatum)");
    a.zeitraumalle = QStringLiteral("Alle Ehrungen");
    a.mitAuswahllisten = true;
    a.fehlerueberschrift = QStringLiteral("Die Ehrungen können nicht gelistet werden weil...");
    a.berichtsdatei = QStringLiteral("EHRLIST.TXT");
    a.berichtstitel = QStringLiteral("Ehrungen");
    a.blockpraefix = QStringLiteral("Ehrungen von ");
    a.zaehlbeschriftung = QStringLiteral("Anzahl Ehrungen:");
    a.summenbeschriftung = QStringLiteral("Summe der gelisteten Ehrungen:");
    a.tabelle = QStringLiteral("Ehrungen");
    // Datum is 0, Art 1, Ehrung 2: the period test, the overview's sort and both heads count on
    // these places. A field put in between means changing them all.
    a.felder = {QStringLiteral("Datum"), QStringLiteral("Art"), QStringLiteral("Ehrung")};
    a.abfragerest = [](const Detaillistenwahl& w) {
        return QStringLiteral(" where ") + oderbedingung("Art", w.artwerte.size()) + QStringLiteral(" and ")
               + oderbedingung("Ehrung", w.ehrungswerte.size())
               + datumsreihenfolge(w, "datum, art, ehrung", "art, ehrung, datum");
    };
    // The values are bound by position, so they must follow the question marks of abfragerest:
    // first all of artwerte, then all of ehrungswerte. The stored forms are used here, not the
    // entries as shown.
    a.abfragewerte = [](const Detaillistenwahl& w) {
        QVariantList werte;
        for (const QString& t : w.artwerte)
            werte << t;
        for (const QString& t : w.ehrungswerte)
            werte << t;
        return werte;
    };
    a.zeitraumfelder = {0};
    a.blockkopf = [](const Detaillistenwahl&) { return QStringLiteral("<Datum|<Art|<Ehrung|"); };
    a.blockzeile = alleZellen;
    // By date, equal days fall back to the main list's order. Otherwise the key is one text of
    // kind, honour, surname and first name, so members with the same honour stand by name.
    a.uebersichtssortierung = [](const Detaillistenwahl& w) {
        return w.sortierung == 0 ? nachDatum(0) : Uebersichtssortierung{{1, 2}, true};
    };
    a.uebersichtskopf = [](const Detaillistenwahl&) {
        return QStringLiteral("<Datum|<Art|<Ehrung|<Nachname|<Vorname|");
    };
    a.uebersichtslinie = mitNamenAmEnde;
    return a;
}

Detaillistenart laufbahnen()
{
    Detaillistenart a;
    a.fenstername = QStringLiteral("L_Laufbahnlisten");
    a.fenstertitel = QStringLiteral("Laufbahnen / Funktionen listen");
    a.sortierungen = {QStringLiteral("Datum"), QStringLiteral("Laufbahn/Funktion")};
    a.sortierslot = Einstellslot::detaillisteSortierung;
    a.zeitraumrahmen = QStringLiteral("Zeitraum (Laufbahndatum)");
    a.zeitraumalle = QStringLiteral("Alle Laufbahnen/Funktionen");
    a.fehlerueberschrift = QStringLiteral("Die Laufbahnen/Funktionen können nicht gelistet werden weil...");
    a.berichtsdatei = QStringLiteral("LAUFBAHN.TXT");
    a.berichtstitel = QStringLiteral("Laufbahnen/Funktionen");
    a.blockpraefix = QStringLiteral("Laufbahn/Funktionen von ");
    a.zaehlbeschriftung = QStringLiteral("Anzahl Einträge:");
    a.summenbeschriftung = QStringLiteral("Summe der gelisteten Einträge:");
    a.tabelle = QStringLiteral("Laufbahnen");
    a.felder = {QStringLiteral("Datum"), QStringLiteral("Datum_bis"), QStringLiteral("Laufbahn")};
    a.abfragerest = [](const Detaillistenwahl& w) { return datumsreihenfolge(w, "datum, laufbahn", "laufbahn, datum"); };
    a.abfragewerte = [](const Detaillistenwahl&) { return QVariantList(); };
    // Both the start and the end date are tested, and one of them in the period is enough: an
    // entry from 2005 to 2011 is listed for the period 2010 to 2012.
    a.zeitraumfelder = {0, 1};
    a.blockkopf = [](const Detaillistenwahl&) { return QStringLiteral("<Am/Von|<Bis|<Laufbahn/Funktion|"); };
    a.blockzeile = alleZellen;
    // The second choice sorts by the career text, field 2, and then by the member's names; the two
    // date fields play no part in that key.
    a.uebersichtssortierung = [](const Detaillistenwahl& w) {
        return w.sortierung == 0 ? nachDatum(0) : Uebersichtssortierung{{2}, true};
    };
    a.uebersichtskopf = [](const Detaillistenwahl&) {
        return QStringLiteral("<Am/Von|<Bis|<Laufbahn/Funktion|<Nachname|<Vorname|");
    };
    a.uebersichtslinie = mitNamenAmEnde;
    return a;
}

// A weapon's cells as listed, each ended by "|": number, kind, calibre,
// acquisition and WBK, then as the boxes ask the sale date and the
// previous or next owner, in the overview the member's surname and first
// name, and the remark.
void waffenzeile(Zeichenfolge& zeile, const Textzeile& z, const Detaillistenwahl& w,
                 std::initializer_list<QStringView> name = {})
{
    bar(zeile, {z[0], z[1], z[2], z[3], z[6]});
    // Pairs of box and field: box 2 brings the sale date, field 4, and box 0 the owner, field 5.
    // The order of the pairs is the order of the columns and must match `kopf` in waffen(), or
    // cells land under the wrong caption.
    for (const auto& [zusatz, feld] : {std::pair{2, 4}, std::pair{0, 5}})
        if (w.zusatz[std::size_t(zusatz)])
            bar(zeile, {z[feld]});
    // Empty for a block, whose heading already names the member. The names go before the remark,
    // so the remark stays the last column in both forms.
    bar(zeile, name);
    if (w.zusatz[1])
        bar(zeile, {z[7]});
}

// Weapons: the boxes kon(4) "Vor-/Nachbesitzer", kon(5) "Bemerkung",
// kon(6) "verkaufte Waffen" are zusatz[0..2].
Detaillistenart waffen()
{
    Detaillistenart a;
    a.fenstername = QStringLiteral("L_Sportgeräte");
    a.fenstertitel = QStringLiteral("Sportgeräte (Waffen) listen");
    // These eight choices stand in the same order as `felder` and as the sort keys in abfragerest.
    // The overview uses the number of the choice directly as the field number, so all three must
    // be changed together.
    a.sortierungen = {QStringLiteral("Waffennummer"),      QStringLiteral("Waffenart"),
                      QStringLiteral("Kaliber"),           QStringLiteral("Erwerbsdatum"),
                      QStringLiteral("Verkaufsdatum"),     QStringLiteral("Vor-/Nachbesitzer"),
                      QStringLiteral("Waffenbesitzkarte WBK"), QStringLiteral("Bemerkung")};
    a.sortierslot = Einstellslot::waffenlisteSortierung;
    a.zeitraumrahmen = QStringLiteral("Zeitraum (Erwerbsdatum)");
    a.zeitraumalle = QStringLiteral("Gesamter Erwerbszeitraum");
    // This list's own three boxes take kon(4) to kon(6), which moves the exited-members box from
    // its usual 4 to 7.
    a.ausgetreteneKasten = 7;
    a.zusatztexte = {QStringLiteral("Vor-/Nachbesitzer mit listen"), QStringLiteral("Bemerkung mit listen"),
                     QStringLiteral("Auch die verkauften Waffen listen")};
    a.zusatzslot = Einstellslot::waffenlisteSpalten;
    a.fehlerueberschrift = QStringLiteral("Die Sportgeräte können nicht gelistet werden weil...");
    a.berichtsdatei = QStringLiteral("WAFFELIS.TXT");
    a.berichtstitel = QStringLiteral("Sportgeräte (Waffen)");
    a.blockpraefix = QStringLiteral("Sportgeräte (Waffen) von ");
    a.zaehlbeschriftung = QStringLiteral("Anzahl Einträge:");
    a.summenbeschriftung = QStringLiteral("Summe der gelisteten Einträge:");
    a.tabelle = QStringLiteral("Waffen");
    a.felder = {QStringLiteral("Waffennr"),     QStringLiteral("Waffenart"),       QStringLiteral("Kaliber"),
                QStringLiteral("Erwerbsdatum"), QStringLiteral("Verkaufsdatum"),   QStringLiteral("VorNachbesitzer"),
                QStringLiteral("WBK"),          QStringLiteral("Bemerkung")};
    a.abfragerest = [](const Detaillistenwahl& w) {
        static const char* const schluessel[] = {
            "waffennr, waffenart",       "waffenart, waffennr",
            "kaliber, waffenart, waffennr", "erwerbsdatum, waffenart, waffennr",
            "verkaufsdatum, waffenart, waffennr", "vornachbesitzer, waffenart, waffennr",
            "wbk, waffenart, waffennr",  "bemerkung, waffenart, waffennr"};
        // A choice outside 0 to 7 falls back to the weapon number, so the array is never read past
        // its ends.
        const int s = w.sortierung >= 0 && w.sortierung < 8 ? w.sortierung : 0;
        // Without the box for sold weapons only rows with no sale date are read: " where
        // verkaufsdatum is null order by waffennr, waffenart" for choice 0. The blanks at the
        // joints keep the words of the query apart.
        return QString(w.zusatz[2] ? QStringLiteral(" ") : QStringLiteral(" where verkaufsdatum is null "))
               + QStringLiteral("order by ") + QString::fromLatin1(schluessel[s]);
    };
    a.abfragewerte = [](const Detaillistenwahl&) { return QVariantList(); };
    a.zeitraumfelder = {3};
    // Builds the head for both forms, column by column under the same conditions as waffenzeile.
    // With all three boxes set the overview has ten columns, without any it has seven.
    const auto kopf = [](const Detaillistenwahl& w, bool mitName) {
        QString k = QStringLiteral("<Waffennr|<Waffenart|<Kaliber|<Erwerbsdatum|<WBK|");
        if (w.zusatz[2])
            k += QStringLiteral("<Verk.Datum|");
        if (w.zusatz[0])
            k += QStringLiteral("<Vor-/Nachbesitzer|");
        if (mitName)
            k += QStringLiteral("<Nachname|<Vorname|");
        if (w.zusatz[1])
            k += QStringLiteral("<Bemerkung|");
        return k;
    };
    // `kopf` is captured by value because it is a local of waffen(), while the function stored
    // here lives on with the finished list.
    a.blockkopf = [kopf](const Detaillistenwahl& w) { return kopf(w, false); };
    a.blockzeile = [](const Textzeile& z, const Detaillistenwahl& w, Zeichenfolge& zeile) { waffenzeile(zeile, z, w); };
    a.uebersichtssortierung = [](const Detaillistenwahl& w) {
        const int feld = w.sortierung >= 0 && w.sortierung < 8 ? w.sortierung : 0;
        // Fields 3 and 4, acquisition and sale date, are compared as dates and the others as text.
        // Weapons of different members with equal cells follow the main list, not the further keys
        // of the query.
        return feld == 3 || feld == 4 ? nachDatum(feld) : Uebersichtssortierung{{feld}};
    };
    a.uebersichtskopf = [kopf](const Detaillistenwahl& w) { return kopf(w, true); };
    a.uebersichtslinie = [](const Textzeile& z, QStringView nachname, QStringView vorname, const Detaillistenwahl& w,
                            Zeichenfolge& linie) { waffenzeile(linie, z, w, {nachname, vorname}); };
    return a;
}

Detaillistenart nadeln()
{
    Detaillistenart a;
    a.fenstername = QStringLiteral("L_Leistungsnadeln");
    a.fenstertitel = QStringLiteral("Leistungsnadeln listen");
    a.festeGroesse = true;
    // Six choices for seven fields: the number of shots can't be sorted by. Choice and field
    // numbers therefore part after Disziplin, which the table in uebersichtssortierung makes up
    // for.
    a.sortierungen = {QStringLiteral("Datum"),  QStringLiteral("Schützenverband"), QStringLiteral("Disziplin"),
                      QStringLiteral("Klasse"), QStringLiteral("Ringe"),           QStringLiteral("Nadel")};
    a.sortierslot = Einstellslot::nadellisteSortierung;
    a.zeitraumrahmen = QStringLiteral("Zeitraum (Datum)");
    a.zeitraumalle = QStringLiteral("Gesamter Zeitraum");
    a.fehlerueberschrift = QStringLiteral("Die Leistungsnadeln können nicht gelistet werden weil...");
    a.berichtsdatei = QStringLiteral("M_NADLIST.TXT");
    a.berichtstitel = QStringLiteral("Leistungsnadeln");
    a.blockpraefix = QStringLiteral("Leistungsnadeln von ");
    a.zaehlbeschriftung = QStringLiteral("Anzahl Leistungsnadeln:");
    a.summenbeschriftung = QStringLiteral("Summe der gelisteten Leistungsnadeln:");
    a.tabelle = QStringLiteral("Leistungsnadeln");
    // Datum, Verband, Disziplin, Anzahl_Schuß, Klasse, Ringe, Nadel.
    a.felder = {QStringLiteral("Datum"),  QStringLiteral("Schuetzenverband"), QStringLiteral("Disziplin"),
                QStringLiteral("Anzahl_Schuß"), QStringLiteral("Klasse"), QStringLiteral("Ringe"),
                QStringLiteral("Nadel")};
    a.abfragerest = [](const Detaillistenwahl& w) {
        static const char* const schluessel[] = {"datum, schuetzenverband, disziplin, klasse",
                                                 "schuetzenverband, disziplin, klasse, datum",
                                                 "disziplin, klasse, datum",
                                                 "klasse, disziplin, datum",
                                                 "ringe, disziplin, klasse",
                                                 "nadel, disziplin, klasse, ringe"};
        // The same guard as for the weapons, here with six keys: anything outside 0 to 5 sorts by
        // date.
        const int s = w.sortierung >= 0 && w.sortierung < 6 ? w.sortierung : 0;
        return QStringLiteral(" order by ") + QString::fromLatin1(schluessel[s]);
    };
    a.abfragewerte = [](const Detaillistenwahl&) { return QVariantList(); };
    a.zeitraumfelder = {0};
    a.blockkopf = [](const Detaillistenwahl&) {
        return QStringLiteral("<Datum|<Schützenverband|<Disziplin|>Anz.Schuß|<Klasse|>Ringe|<Nadel|");
    };
    a.blockzeile = alleZellen;
    // The sort choices' fields: date, association, discipline, class,
    // rings (by value), pin.
    a.uebersichtssortierung = [](const Detaillistenwahl& w) {
        // Translates a choice to its field, leaving out field 3, the shots. Choice 4, "Ringe",
        // gives field 5, which is compared as a number, so 95 comes before 100; as text 100 would
        // come first.
        static const int felder[] = {0, 1, 2, 4, 5, 6};
        const int feld = felder[w.sortierung >= 0 && w.sortierung < 6 ? w.sortierung : 0];
        if (feld == 0)
            return nachDatum(0);
        return Uebersichtssortierung{{feld}, false, feld == 5 ? Sortierart::Zahl : Sortierart::Text};
    };
    a.uebersichtskopf = [](const Detaillistenwahl&) {
        return QStringLiteral("<Datum|<Schützenverband|<Disziplin|<Anz.Schuß|<Klasse|>Ringe|<Nadel|<Nachname|<Vorname|");
    };
    a.uebersichtslinie = mitNamenAmEnde;
    return a;
}

} // namespace

const Detaillistenart& ehrungsliste()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference. The other three lists work the same way.
    static const Detaillistenart art = ehrungen();
    return art;
}

const Detaillistenart& laufbahnliste()
{
    static const Detaillistenart art = laufbahnen();
    return art;
}

const Detaillistenart& waffenliste()
{
    static const Detaillistenart art = waffen();
    return art;
}

const Detaillistenart& nadelliste()
{
    static const Detaillistenart art = nadeln();
    return art;
}

// Fills everything but the marked kinds and honours; those lists stay empty here and have to be
// set separately before the honours list can find a row.
Detaillistenwahl detaillistenwahlgemerkt(const Detaillistenart& art)
{
    Detaillistenwahl w;
    w.mitglieder = Listenmitgliederwahl::gemerkte();
    // The overview box and the period are kept in slots common to all detail lists, so they carry
    // over from one list to the next.
    w.uebersicht = einstellwerte[Einstellslot::detaillisteUebersicht] != 0;
    const int sortierung = einstellwerte[std::size_t(art.sortierslot)];
    // A remembered number is checked against this list's own choices, since the slot may hold one
    // that doesn't fit: 5 in a list of two choices becomes 0.
    w.sortierung = sortierung >= 0 && sortierung < art.sortierungen.size() ? sortierung : 0;
    w.zeitraum = einstellwerte[Einstellslot::ergebniszeitraum] != 0;
    w.von = einstelltexte[Einstelltextslot::ergebnisvom];
    w.bis = einstelltexte[Einstelltextslot::ergebnisbis];
    // Lists without boxes of their own have no zusatztexte, so the loop doesn't run and their
    // zusatzslot of 0 is never used. `zusatz` holds three entries, which limits a list to three
    // such boxes.
    for (int i = 0; i < art.zusatztexte.size(); ++i)
        w.zusatz[std::size_t(i)] = einstellwerte[std::size_t(art.zusatzslot + i)] != 0;
    return w;
}

void detaillistenwahlmerken(const Detaillistenart& art, const Detaillistenwahl& w)
{
    // Each box goes to the slot it is read from, zusatzslot plus its number; the two loops have to
    // stay alike.
    for (int i = 0; i < art.zusatztexte.size(); ++i)
        einstellwerte[std::size_t(art.zusatzslot + i)] = w.zusatz[std::size_t(i)] ? 1 : 0;
    w.mitglieder.merken();
    einstellwerte[Einstellslot::detaillisteUebersicht] = w.uebersicht ? 1 : 0;
    einstellwerte[std::size_t(art.sortierslot)] = w.sortierung;
    einstellwerte[Einstellslot::ergebniszeitraum] = w.zeitraum ? 1 : 0;
    einstelltexte[Einstelltextslot::ergebnisvom] = w.von;
    einstelltexte[Einstelltextslot::ergebnisbis] = w.bis;
    // If the pick lists could not be read, the marks in `w` aren't the user's, and storing them
    // would overwrite the remembered selection. The entries are kept as shown, not in their stored
    // form.
    if (art.mitAuswahllisten && w.auswahllistenGelesen) {
        einstelltexte[Einstelltextslot::ehrungsarten] = auswahltextbilden(w.arten);
        einstelltexte[Einstelltextslot::ehrungstexte] = auswahltextbilden(w.ehrungen);
    }
}

QString auswahltextbilden(const QStringList& markiert)
{
    // The leading separator gives each entry one on both sides, which inAuswahltext relies on. No
    // marks at all give ";".
    QString text = QStringLiteral(";");
    for (const QString& eintrag : markiert)
        text += eintrag + QLatin1Char(';');
    return text;
}

bool inAuswahltext(const QString& auswahltext, const QString& eintrag)
{
    // Searching with both separators finds whole entries only: "Gold" is not found in
    // ";Goldnadel;". Upper and lower case must match too.
    return auswahltext.contains(QLatin1Char(';') + eintrag + QLatin1Char(';'), Qt::CaseSensitive);
}
