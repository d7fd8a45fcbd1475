/*
 * Holds the descriptions of the member editor's detail tabs as constant data, one function per
 * tab, each filling a Detailart in the order of its fields. Two ways of counting meet here: an
 * input names its list column from 1, while a check names its input by position from 0. Moving or
 * inserting an input therefore means renumbering the checks, and moving a list column means
 * renumbering the inputs. alle() builds the table once, and fuerReiter hands out pointers into it.
 */
#include "members/details/Detailarten.h"

namespace Detailarten {

namespace {

constexpr Qt::Alignment links = Qt::AlignLeft;
constexpr Qt::Alignment rechts = Qt::AlignRight;
constexpr Qt::Alignment mitte = Qt::AlignHCenter;

using E = Eingabeart;
using V = Vorbelegung;
using R = Regel;

// The inputs do not follow the order of the list: the list shows Datum, Art, Ehrung, but Ehrung is
// the second input and names column 3, and Art is the third and names column 2. The checks go by
// input, so position 1 is Ehrung and position 2 is Art.
Detailart ehrungen()
{
    return {2, "Ehrungen", "li2", "buchenehr", "anzehrungen", "Anzahl Ehrungen:", "comlisten_ehrungen", true, true,
            {{{"Datum", 1500, Sortierart::Datum, links}, "Datum"},
             {{"Art", 3000, Sortierart::Text, links}, "Art"},
             {{"Ehrung", 4500, Sortierart::Text, links}, "Ehrung"},
             {{"ID", 1000, Sortierart::Text, links}, "ID"}},
            {{"td", 1, E::Datum, 1, "Datum", Wert::Datum, 10, V::GueltigesDatum},
             {"te", 1, E::Vorschlag, 3, "Ehrung", Wert::Text, 50},
             {"komb", 0, E::Vorschlag, 2, "Art", Wert::Text, 20}},
            {{R::DatumUngueltig, 0, "...das Buchungsdatum nicht korrekt ist."},
             {R::Leer, 1, "...kein Ehrungstext eingetragen ist."},
             {R::Leer, 2, "...keine Ehrungsart ausgewählt ist."}}};
}

// The end date may stay blank, since its rule only rejects a filled text that is no date; a blank
// one is stored as Null. The reset empties it, whereas a valid start date is kept for the next
// booking.
Detailart laufbahnen()
{
    return {3, "Laufbahnen", "li3", "buchenlaufbahn", "anzlaufbahnen", "Anzahl Einträge:", "comlisten_laufbahnen",
            true, true,
            {{{"Datum", 1500, Sortierart::Datum, links}, "Datum"},
             {{"Datum bis", 1500, Sortierart::Datum, links}, "Datum_bis"},
             {{"Laufbahn", 6000, Sortierart::Text, links}, "Laufbahn"},
             {{"ID", 1000, Sortierart::Text, links}, "ID"}},
            {{"td", 2, E::Datum, 1, "Datum", Wert::Datum, 10, V::GueltigesDatum},
             {"td", 8, E::Datum, 2, "Datum_bis", Wert::Datum, 10, V::Leeren},
             {"te", 2, E::Vorschlag, 3, "Laufbahn", Wert::Text, 50}},
            {{R::DatumUngueltig, 0, "...das Datum nicht korrekt ist."},
             {R::DatumGefuelltUngueltig, 1, "...das Datum bis nicht korrekt ist."},
             {R::Leer, 2, "...kein Laufbahntext eingetragen ist."}}};
}

// A sale date that is no date could not be stored; it is refused like the
// acquisition date.
Detailart waffen()
{
    // Bemerkung is the fourth input although it is list column 8, which puts Erwerbsdatum at
    // position 4 and Verkaufsdatum at position 5 for the checks. Each input is emptied by the
    // reset, so nothing of one weapon carries over to the next.
    return {4, "Waffen", "li4", "buchenwaffen", "anzwaffen", "Anzahl Einträge:", "comlisten_sportgeraete", false, false,
            {{{"Waffen-Nummer", 1200, Sortierart::Text, links}, "Waffennr"},
             {{"Waffenart", 1500, Sortierart::Text, links}, "Waffenart"},
             {{"Kaliber", 1200, Sortierart::Text, links}, "Kaliber"},
             {{"Erwerbsdatum", 1200, Sortierart::Datum, links}, "Erwerbsdatum"},
             {{"Verkaufsdatum", 1200, Sortierart::Datum, links}, "Verkaufsdatum"},
             {{"Vor-/Nachbesitzer", 1500, Sortierart::Text, links}, "VorNachbesitzer"},
             {{"WBK", 1200, Sortierart::Text, links}, "WBK"},
             {{"Bemerkung", 1500, Sortierart::Text, links}, "Bemerkung"},
             {{"ID", 650, Sortierart::Text, links}, "ID"}},
            {{"t", 16, E::Text, 1, "Waffennr", Wert::Text, 13, V::Leeren},
             {"te", 3, E::Vorschlag, 2, "Waffenart", Wert::Text, 20, V::Leeren},
             {"te", 4, E::Vorschlag, 3, "Kaliber", Wert::Text, 15, V::Leeren},
             {"te", 5, E::Vorschlag, 8, "Bemerkung", Wert::Text, 50, V::Leeren},
             {"td", 3, E::Datum, 4, "Erwerbsdatum", Wert::Datum, 10, V::Leeren},
             {"td", 7, E::Datum, 5, "Verkaufsdatum", Wert::Datum, 10, V::Leeren},
             {"te", 11, E::Vorschlag, 6, "VorNachbesitzer", Wert::Text, 50, V::Leeren},
             {"te", 12, E::Vorschlag, 7, "WBK", Wert::Text, 20, V::Leeren}},
            {{R::Leer, 0, "...die Waffen-Nummer fehlt."},
             {R::DatumUngueltig, 4, "...das Buchungsdatum nicht korrekt ist."},
             {R::DatumGefuelltUngueltig, 5, "...das Verkaufsdatum nicht korrekt ist."}}};
}

// No input is reset here, so after a booking the texts stay for the next one; V::Behalten is
// written out for the shots only because the range 1 to 999 follows it. No check names position 3,
// hence the step from 2 to 4. The column name with "ß" takes two bytes for that letter in UTF-8,
// so field names must be read with fromUtf8; as Latin-1 the name would not match.
Detailart nadeln()
{
    return {7, "Leistungsnadeln", "li7", "buchennadeln", "anznadeln", "Anzahl Einträge:", "comlisten_nadeln", false,
            false,
            {{{"Datum", 1500, Sortierart::Datum, links}, "Datum"},
             {{"Schützenverband", 2000, Sortierart::Text, links}, "Schuetzenverband"},
             {{"Disziplin", 1650, Sortierart::Text, links}, "Disziplin"},
             {{"Anz.Sch.", 900, Sortierart::Zahl, rechts}, "Anzahl_Schuß"},
             {{"Klasse", 1650, Sortierart::Text, links}, "Klasse"},
             {{"Ringe", 1000, Sortierart::Zahl, rechts}, "Ringe"},
             {{"Leistungsnadel", 1500, Sortierart::Text, links}, "Nadel"},
             {{"ID", 1000, Sortierart::Text, links}, "ID"}},
            {{"td", 6, E::Datum, 1, "Datum", Wert::Datum, 10},
             {"te", 6, E::Vorschlag, 2, "Schuetzenverband", Wert::Text, 40},
             {"te", 7, E::Vorschlag, 3, "Disziplin", Wert::Text, 25},
             {"t", 20, E::Zahl, 4, "Anzahl_Schuß", Wert::Zahl, 3, V::Behalten, 1, 999},
             {"te", 8, E::Vorschlag, 5, "Klasse", Wert::Text, 25},
             {"t", 21, E::Zahl, 6, "Ringe", Wert::Zahl, 3},
             {"te", 9, E::Vorschlag, 7, "Nadel", Wert::Text, 15}},
            {{R::DatumUngueltig, 0, "...das Datum nicht korrekt ist."},
             {R::Leer, 1, "...der Schützenverband fehlt."},
             {R::Leer, 2, "...die Disziplin fehlt."},
             {R::Leer, 4, "...der Klasse (Schützenklasse) fehlt."},
             {R::Leer, 5, "...die Ringe fehlen."},
             {R::Leer, 6, "...Nadel (Gold - Silber - Broce etc) fehlt."}}};
}

// The years are typed as numbers but stored as texts, so the checks can count characters and an
// empty Jahr_bis stays possible. BisVorVon looks at input 1 and compares it with input 0, its last
// value: "2021" after "2023" is refused. Klasse and Disziplin store the index of the chosen slot,
// and a free slot, whose name is empty, counts as nothing chosen.
Detailart mannschaften()
{
    return {8, "Mannschaften", "li8", "buchenmannschaften", "anzmannschaften", "Anzahl Einträge:",
            "comlisten_mannschaften", false, false,
            {{{"Jahr von", 1000, Sortierart::Zahl, links}, "Jahr_von"},
             {{"Jahr bis", 1000, Sortierart::Zahl, mitte}, "Jahr_bis"},
             {{"Klasse", 2000, Sortierart::Text, links}, "Klasse", Zelle::Klassenslot},
             {{"Disziplin", 2000, Sortierart::Text, links}, "Disziplin", Zelle::Disziplinslot},
             {{"Bereich (Verein, Kreis, Land...)", 3000, Sortierart::Text, links}, "Bereich"},
             {{"MS-Nr.", 800, Sortierart::Zahl, mitte}, "MS_Nr"},
             {{"ID", 1000, Sortierart::Text, links}, "ID"}},
            {{"t", 32, E::Zahl, 1, "Jahr_von", Wert::Text, 4, V::Jahr, 1901, 2099},
             {"t", 33, E::Zahl, 2, "Jahr_bis", Wert::Text, 4, V::Jahr, 1901, 2099},
             {"komb", 3, E::Klassenwahl, 3, "Klasse", Wert::Slot},
             {"komb", 4, E::Disziplinwahl, 4, "Disziplin", Wert::Slot},
             {"te", 10, E::Vorschlag, 5, "Bereich", Wert::Text, 20},
             {"t", 34, E::Zahl, 6, "MS_Nr", Wert::Zahl, 2, V::Leeren, 1, 99}},
            {{R::NichtVierstellig, 0, "...Jahr von immer 4-stellig eingegeben muß."},
             {R::GefuelltNichtVierstellig, 1, "...Jahr bis entweder 4-stellig oder leer sein muß."},
             {R::BisVorVon, 1, "...das Jahr bis nicht kleiner sein darf als das Jahr von.", 0},
             {R::NichtsGewaehlt, 2, "...die Klasse fehlt."},
             {R::NichtsGewaehlt, 3, "...die Disziplin fehlt."},
             {R::NullWert, 5, "...die Mannschaftsnummer größer 0 sein muß."}}};
}

} // namespace

const std::vector<Detailart>& alle()
{
    // Built on the first call and constant from then on, so references and pointers into it stay
    // valid until the program ends.
    static const std::vector<Detailart> arten{ehrungen(), laufbahnen(), waffen(), nadeln(), mannschaften()};
    return arten;
}

// The page numbers have gaps (2, 3, 4, 7, 8), so a page is searched for and cannot serve as an
// index into alle(). Page 5, for instance, gives nullptr, which the caller must test.
const Detailart* fuerReiter(int reiter)
{
    for (const Detailart& art : alle())
        if (art.reiter == reiter)
            return &art;
    return nullptr;
}

} // namespace Detailarten
