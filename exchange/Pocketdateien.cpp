/*
 * Describes the exchange files through fixed tables and converts between slots, names and numbers
 * in their text. dateien() ties each file to its table, order and fields, and auswahllisten() does
 * so for the choice lists. disziplinname and klassenname turn a slot into text of fixed width,
 * disziplinslot and klassenslot find the slot for a name again, and klartextzahl reads a number.
 * No file or database is touched here.
 */
#include "exchange/Pocketdateien.h"

#include "core/KlassenDisziplinen.h"
#include "platform/Zeichensatz.h"

#include <cmath>

namespace Pocketdateien {

const std::array<Datei, dateianzahl>& dateien()
{
    using F = Form;
    // The filter and order texts begin with a space so that they can follow a table name directly.
    // Only the members are filtered: whoever has a leaving date is left out unless a re-entry date
    // is set as well. The other tables sort by Kennung first, which keeps the rows of one member
    // together.
    static const std::array<Datei, dateianzahl> liste{{
        {"ZEB_P_Namen.Z6P", "ZEB_P_Namen.Z6P", "", "Mitglieder",
         " where Austrittsdatum IS NULL or Wiedereintrittsdatum IS NOT NULL", " order by Nachname, Vorname, Mitgliedsnr",
         {{"Nachname", F::Text, 40}, {"Vorname", F::Text, 40}, {"Mitgliedsnr", F::Text, 15, true}, {"Strasse", F::Text, 40},
          {"PLZ", F::Text, 7}, {"Ort", F::Text, 40}, {"Tel_Privat", F::Text, 15}, {"FAX", F::Text, 15},
          {"Geburtsdatum", F::DatumOderNull}, {"Eintrittsdatum", F::DatumOderNull},
          {"Hochzeitsdatum", F::DatumOderNull}, {"Mail", F::Text, 80}, {"Aktiv", F::Status}, {"ID", F::Id}}},
        {"ZEB_P_Ergebnis.Z6P", "ZEB_P_Ergebnis.Z6P", "", "Ergebnisse", "", " order by Kennung, Datum",
         {{"Datum", F::Datum}, {"Disziplin", F::Disziplin}, {"Ergebnis", F::Dezimal}, {"Ausschuss", F::Dezimal},
          {"Art", F::Text, 20}, {"Standgebühr", F::Betrag}, {"Bezahlt", F::Bezahlt}, {"Kennung", F::Ganz, 0, true},
          {"ID", F::Id}}},
        {"ZEB_P_Ehrung.Z6P", "ZEB_P_Ehrung.Z6P", "", "Ehrungen", "", " order by Kennung, Datum",
         {{"Datum", F::Datum}, {"Ehrung", F::Text, 50}, {"Art", F::Text, 20}, {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
        {"ZEB_P_Laufbahn.Z6P", "ZEB_P_Laufbahn.Z6P", "", "Laufbahnen", "", " order by Kennung, Datum",
         {{"Datum", F::Datum}, {"Laufbahn", F::Text, 50}, {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
        // The companion hands its weapons back as "ZEB_P_Waffen.Z6P"; a
        // file under the export's own name is read when that is absent.
        {"ZEB_P_Waffe.Z6P", "ZEB_P_Waffen.Z6P", "ZEB_P_Waffe.Z6P", "Waffen", "", " order by Kennung, Waffennr",
         {{"Waffennr", F::Text, 13}, {"Waffenart", F::Text, 20}, {"Kaliber", F::Text, 15},
          {"Erwerbsdatum", F::DatumOderNull}, {"Verkaufsdatum", F::DatumOderNull}, {"VorNachbesitzer", F::Text, 50},
          {"WBK", F::Text, 20}, {"Bemerkung", F::Text, 50}, {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
        {"ZEB_P_Finanzen.Z6P", "ZEB_P_Finanzen.Z6P", "", "Finanzen", "", " order by Kennung, Datum",
         {{"Datum", F::Datum}, {"Zugang", F::Betrag}, {"Abgang", F::Betrag}, {"ART", F::Buchungsart},
          {"Bemerkung", F::Text, 30}, {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
        {"ZEB_P_Nadel.Z6P", "ZEB_P_Nadel.Z6P", "", "Leistungsnadeln", "", " order by Kennung, Datum",
         {{"Datum", F::Datum}, {"Schuetzenverband", F::Text, 40}, {"Disziplin", F::Text, 25},
          {"Anzahl_Schuß", F::Ganz}, {"Klasse", F::Text, 25}, {"Ringe", F::Ganz}, {"Nadel", F::Text, 15},
          {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
        {"ZEB_P_Mannschaft.Z6P", "ZEB_P_Mannschaft.Z6P", "", "Mannschaften", "", " order by Kennung, Jahr_von, Jahr_bis",
         {{"Jahr_von", F::Text, 4}, {"Jahr_bis", F::Text, 4}, {"Klasse", F::Klasse}, {"Disziplin", F::Disziplin},
          {"Bereich", F::Text, 40}, {"MS_Nr", F::Ganz}, {"Kennung", F::Ganz, 0, true}, {"ID", F::Id}}},
    }};
    return liste;
}

const std::array<Auswahlliste, auswahllistenanzahl>& auswahllisten()
{
    static const std::array<Auswahlliste, auswahllistenanzahl> liste{{
        {"ZEB_P_S_PLZ.Z6P", "PLZ", "Mitglieder"},
        {"ZEB_P_S_Ort.Z6P", "Ort", "Mitglieder"},
        {"ZEB_P_S_Klasse.Z6P", "", "Klassen"},
        {"ZEB_P_S_Diszi.Z6P", "", "Disziplinen"},
        {"ZEB_P_S_Arterg.Z6P", "Art", "Ergebnisse"},
        {"ZEB_P_S_Ehrung.Z6P", "Ehrung", "Ehrungen"},
        {"ZEB_P_S_Artehr.Z6P", "Art", "Ehrungen"},
        {"ZEB_P_S_Laufbahn.Z6P", "Laufbahn", "Laufbahnen"},
        {"ZEB_P_S_Artwaffe.Z6P", "Waffenart", "Waffen"},
        {"ZEB_P_S_Kaliber.Z6P", "Kaliber", "Waffen"},
        {"ZEB_P_S_WBK.Z6P", "WBK", "Waffen"},
        {"ZEB_P_S_Verband.Z6P", "Schuetzenverband", "Leistungsnadeln"},
        {"ZEB_P_S_Diszinadel.Z6P", "Disziplin", "Leistungsnadeln"},
        {"ZEB_P_S_Klassenadel.Z6P", "Klasse", "Leistungsnadeln"},
        {"ZEB_P_S_Nadel.Z6P", "Nadel", "Leistungsnadeln"},
    }};
    return liste;
}

// A slot outside the table gives blanks in the full width, so the field keeps its length.
QString disziplinname(int slot)
{
    if (slot < 0 || slot >= disziplinanzahl)
        return QString(disziplinnamenbreite, QLatin1Char(' '));
    return feldbreite(disziplinnamen[std::size_t(slot)], disziplinnamenbreite);
}

// Follows the same rule as disziplinname, with the width of the class names.
QString klassenname(int slot)
{
    if (slot < 0 || slot >= klassenanzahl)
        return QString(klassennamenbreite, QLatin1Char(' '));
    return feldbreite(klassennamen[std::size_t(slot)], klassennamenbreite);
}

namespace {

// The slots' names as stored and in the form the 8-bit file holds them.
// An import asks once a line, the table changes only in its editor: the
// forms are made again only when a name differs from the last call's.
template <std::size_t anzahl>
struct Slotformen
{
    std::array<QString, anzahl> namen;
    std::array<QString, anzahl> eigene; // trimmed
    std::array<QString, anzahl> formen;

    // Compares all names by value, so a change to one of them renews every form, and an unchanged
    // table costs no more than the comparison.
    void auffrischen(const std::array<QString, anzahl>& aktuell)
    {
        if (aktuell == namen)
            return;
        namen = aktuell;
        for (std::size_t i = 0; i < anzahl; ++i) {
            eigene[i] = namen[i].trimmed();
            formen[i] = windows1252::gehalten(eigene[i]);
        }
    }
};

// Both sides are compared in the 8-bit form, because a name with letters the file cannot hold
// comes back altered and would not equal the stored one. The stored names are trimmed for this,
// while name is taken as it was passed.
template <std::size_t anzahl>
Slottreffer slotsuchen(const std::array<QString, anzahl>& namen, const QString& name)
{
    // Each thread has its own table, so no lock is needed for it. The template depends on the
    // length alone: two name arrays of equal length would share a table, and auffrischen would
    // renew it at each change between them.
    thread_local Slotformen<anzahl> tabelle;
    tabelle.auffrischen(namen);
    Slottreffer treffer;
    QStringList passende; // the names that fit, each once
    const QString form = windows1252::gehalten(name);
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (tabelle.formen[i] != form)
            continue;
        const QString& eigener = tabelle.eigene[i];
        // A later slot replaces an earlier one, so a name stored twice gives the higher slot.
        treffer.slot = int(i);
        if (!passende.contains(eigener))
            passende << eigener;
    }
    // Different names with the same 8-bit form cannot be told apart, so no slot is picked and the
    // caller gets the names instead.
    if (passende.size() > 1)
        treffer = Slottreffer{0, passende};
    return treffer;
}

} // namespace

Slottreffer disziplinslot(const QString& name)
{
    return slotsuchen(disziplinnamen, name);
}

Slottreffer klassenslot(const QString& name)
{
    return slotsuchen(klassennamen, name);
}

// Reads the number at the start of the text, skipping blanks and tabs wherever they stand. "1 234"
// gives 1234 and counts as wholly read, "12.5 kg" gives 12.5 and does not. An empty text gives 0
// and counts as wholly read.
double klartextzahl(const QString& text, bool* ganzgelesen)
{
    QString zahl;
    bool ziffer = false, punkt = false, exponent = false, angehalten = false;
    for (const QChar z : text) {
        if (z == QLatin1Char(' ') || z == QLatin1Char('\t'))
            continue;
        // A sign may stand only at the start or right after the "e", so "5-3" stops after the 5.
        const QChar letztes = zahl.isEmpty() ? QChar() : zahl.back();
        if (z.isDigit() && z.unicode() < 128) {
            ziffer = true;
        } else if ((z == QLatin1Char('+') || z == QLatin1Char('-'))
                   && (zahl.isEmpty() || letztes == QLatin1Char('e'))) {
        } else if (z == QLatin1Char('.') && !punkt && !exponent) {
            punkt = true;
        } else if ((z == QLatin1Char('e') || z == QLatin1Char('E')) && ziffer && !exponent) {
            exponent = true;
            // A capital "E" is stored small as well, so the tests for the last character need to
            // know one letter only.
            zahl += QLatin1Char('e');
            continue;
        } else {
            // A decimal comma ends the number too: "3,5" gives 3, not wholly read.
            angehalten = true;
            break;
        }
        zahl += z;
    }
    if (zahl.endsWith(QLatin1Char('e')) || zahl.endsWith(QLatin1String("e+")) || zahl.endsWith(QLatin1String("e-"))) {
        zahl.truncate(zahl.lastIndexOf(QLatin1Char('e')));
        angehalten = true;
    }
    if (ganzgelesen)
        *ganzgelesen = !angehalten && (ziffer || zahl.isEmpty());
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    // Past the range of a double the conversion fails with an infinity: a
    // number too large for any column, never one to read as 0.
    return ok || std::isinf(wert) ? wert : 0.0;
}

} // namespace Pocketdateien
