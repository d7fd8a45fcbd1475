/*
 * Holds the catalogue of the member list's columns and turns a member's stored fields into their
 * cells. Each catalogue entry gives the head, the kind of cell, the fields and the frame;
 * mitgliederzellen takes one entry with the current row of the query, picks the conversion by kind
 * and appends the result to the row text. Head and conversion must agree: a head with two bars
 * needs two cells, each ended by a bar, even when the fields are empty.
 */
#include "lists/Mitgliederspalten.h"

#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "lists/Zeichenfolge.h"
#include "platform/Vorwaertsabfrage.h"

#include <cstring>

#include <optional>

namespace {

using Art = Mitgliederspalte::Art;
using Rahmen = Spaltenrahmen;

// The position is the column's identity: ticks, settings slots and the two named column constants
// go by it, so entries cannot be reordered freely. Field places left out are null pointers, and
// the loops skip them or stop there.
constexpr Mitgliederspalte katalog[mitgliederspaltenanzahl] = {
    {"Nachname", "<Nachname|", Art::Text, {"Nachname"}, Rahmen::Persoenlich},
    {"Vorname", "<Vorname|", Art::Text, {"Vorname"}, Rahmen::Persoenlich},
    {"Mitgliedsnummer", "<Mitgliedsnr|", Art::Text, {"Mitgliedsnr"}, Rahmen::Persoenlich},
    {"Straße", "<Straße|", Art::Text, {"Strasse"}, Rahmen::Persoenlich},
    {"Postleitzahl", "<PLZ|", Art::Text, {"PLZ"}, Rahmen::Persoenlich},
    {"Wohnort", "<Wohnort|", Art::Text, {"Ort"}, Rahmen::Persoenlich},
    {"Telefon Privat", "<Tel.Priv.|", Art::Text, {"Tel_Privat"}, Rahmen::Persoenlich},
    {"Telefon Geschäftlich", "<Tel.Gesch.|", Art::Text, {"Tel_Gesch"}, Rahmen::Persoenlich},
    {"Funktelefon", "<Funktel.|", Art::Text, {"Tel_Funk"}, Rahmen::Persoenlich},
    {"FAX", "<FAX|", Art::Text, {"FAX"}, Rahmen::Persoenlich},
    {"Geburtsdatum", "<Geb.Datum|", Art::Text, {"Geburtsdatum"}, Rahmen::Persoenlich},
    {"Geburtsort", "<Geburtsort|", Art::Text, {"Geburtsort"}, Rahmen::Persoenlich},
    {"Hochzeitsdatum", "<Hochz.Datum|", Art::Text, {"Hochzeitsdatum"}, Rahmen::Persoenlich},
    {"Eintrittsdatum", "<Eintr.Datum|", Art::Text, {"Eintrittsdatum"}, Rahmen::Persoenlich},
    {"Aus- und Wiedereintrittsdatum", "<Austr.Datum|<W.Eintr.|", Art::Text,
     {"Austrittsdatum", "Wiedereintrittsdatum"}, Rahmen::Persoenlich},
    {"Verstorben am", "<Verst.am|", Art::Text, {"Verstorben_am"}, Rahmen::Persoenlich},
    {"Beruf", "<Beruf|", Art::Text, {"Beruf"}, Rahmen::Persoenlich},
    {"Geschlecht", "<G|", Art::Text, {"Geschlecht"}, Rahmen::Persoenlich},
    {"E-Mail-Adresse", "<E-Mail|", Art::Text, {"Mail"}, Rahmen::Persoenlich},
    {"Kontonummer und IBAN", "<Konto|<IBAN|", Art::Text, {"Kontonr", "IBAN"}, Rahmen::Finanzen},
    {"Bankleitzahl und BIC", "<BLZ|<BIC|", Art::Text, {"BLZ", "BIC"}, Rahmen::Finanzen},
    {"Bank", "<Bank|", Art::Text, {"Bank"}, Rahmen::Finanzen},
    {"Kontoinhaber", "<Kontoinhaber|", Art::Text, {"Kontoinhaber"}, Rahmen::Finanzen},
    {"Beitragsatz", "<Beitragsatz|", Art::Beitragsatz, {"Beitragsatz"}, Rahmen::Finanzen},
    {"Jahresbeitrag", ">Beitrag|", Art::Betrag, {"Beitrag"}, Rahmen::Finanzen},
    {"Pflichtstunden", ">PflichtStd|", Art::Betrag, {"Pflichtstunden"}, Rahmen::Finanzen},
    {"Ersatzleistung", ">Ersatzleist.|", Art::Betrag, {"Ersatzleistung"}, Rahmen::Finanzen},
    {"Offene Beiträge", ">Offene Betr.|", Art::Betrag, {"Beitrag_offen"}, Rahmen::Finanzen},
    {"Offene Pflichtstunden", ">Offene Std|", Art::Betrag, {"Stunden_offen"}, Rahmen::Finanzen},
    {"Offene Kosten", ">Offene Kosten|", Art::Betrag, {"Kosten_offen"}, Rahmen::Finanzen},
    {"Zahlungsart", "<Zahlungsart|", Art::Zahlungsart, {"Zahlungsart"}, Rahmen::Finanzen},
    {"Pfandauslagen", ">Pfand|<Pfand für|>Pfand|<Pfand für|", Art::Pfand,
     {"Pfand_1", "Pfandart_1", "Pfand_2", "Pfandart_2"}, Rahmen::Finanzen},
    {"Abteilung", "<Abteilung|", Art::Text, {"Abteilung"}, Rahmen::Verein},
    {"Klasse", "<Klasse|", Art::Klasse, {"Klasse"}, Rahmen::Verein},
    {"Rang", "<Rang|", Art::Text, {"Rang"}, Rahmen::Verein},
    {"Aktueller Titel", "<Titel|", Art::Text, {"Titel"}, Rahmen::Verein},
    {"Sportpaßnummer", "<Sportpaß|", Art::Text, {"Sportpassnr"}, Rahmen::Verein},
    {"Wettkampfpassnummer", "<Wettkampfpaß|", Art::Text, {"Wettkampfpassnr"}, Rahmen::Verein},
    {"Vorstand (J/N)", "<Vorstand|", Art::JaNein, {"Vorstand"}, Rahmen::Verein},
    {"Status (Aktiv/Passiv/Verst.)", "<Status|", Art::Status, {"Aktiv"}, Rahmen::Verein},
    {"Waffenbesitzkarten", "<Waffenbesitzkarten|", Art::Waffenkarten, {"Waffenkarte_gelb", "Waffenkarte_gruen"},
     Rahmen::Verein},
    {"Ehrenmitglied (J/N)", "<Ehrenmtg|", Art::JaNein, {"Ehrenmitglied"}, Rahmen::Verein},
    {"Postsperre (J/N)", "<Postsperre|", Art::JaNein, {"Postsperre"}, Rahmen::Verein},
    {"Mitgliedsnummern", "<NrVerein|<NrVerband|<NrBund|", Art::Text, {"MtgNrKreis", "MtgNrVerband", "MtgNrBund"},
     Rahmen::Persoenlich},
    {"Standgeld", ">Standgeld|", Art::Betrag, {"Standgeld"}, Rahmen::Finanzen},
};

// A whole number stored in a SHORT field; nothing for Null.
std::optional<int> ganzzahl(const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return std::nullopt;
    bool ok = false;
    const int zahl = wert.toInt(&ok);
    return ok ? std::optional<int>(zahl) : std::nullopt;
}

} // namespace

std::span<const Mitgliederspalte> mitgliederspalten()
{
    return katalog;
}

// Counted from the head, so it needs no second table: "<Konto|<IBAN|" gives 2, the head of
// Pfandauslagen 4.
int zellenanzahl(const Mitgliederspalte& spalte)
{
    return int(QString::fromUtf8(spalte.kopf).count(QLatin1Char('|')));
}

// Only the member numbers count by their cells; other columns with two or four cells still weigh
// 1.
int gewicht(int index)
{
    return index == mitgliedsnummernspalte ? 3 : 1;
}

QStringList mitgliederspaltenfelder()
{
    QStringList felder;
    for (const Mitgliederspalte& s : katalog)
        for (const char* feld : s.felder)
            if (feld && !felder.contains(QLatin1String(feld)))
                felder << QString::fromLatin1(feld);
    return felder;
}

QString beitragsatzzelle(const QVariant& beitragsatz, const QStringList& beitragsatzzeilen)
{
    const auto wert = ganzzahl(beitragsatz);
    if (!wert || *wert < 1)
        return {};
    if (*wert == 1)
        return QStringLiteral("Klassenabhängig");
    const int eintrag = *wert - 2;
    if (eintrag >= beitragsatzzeilen.size())
        return {};
    return beitragsatzzeilen[eintrag].mid(3, 20).trimmed();
}

// Here 0 is the fixed entry and the names start at 1: with three names, 3 takes the last and 4
// gives an empty text. leftJustified pads short names with blanks and leaves longer ones whole.
QString klassenzelle(const QVariant& klasse, const QStringList& namen)
{
    const auto wert = ganzzahl(klasse);
    if (!wert || *wert < 0)
        return {};
    if (*wert == 0)
        return QStringLiteral("Ohne Klasse");
    if (*wert > namen.size())
        return {};
    return namen[*wert - 1].leftJustified(klassennamenbreite, QLatin1Char(' '));
}

// spalten holds the query's column numbers for this entry's fields, in the entry's order, so the i
// of the helpers means the entry's i-th field and not a query column. It must have a number for
// each field the kind reads.
void mitgliederzellen(Zeichenfolge& zeile, const Mitgliederspalte& spalte, const Vorwaertsabfrage& abfrage,
                      const QVector<Feldinfo>& felder, std::span<const int> spalten, const Spaltenumfeld& umfeld)
{
    const auto wert = [&](int i) {
        const int s = spalten[std::size_t(i)];
        return abfrage.programmwert(s, &felder[s]);
    };
    const auto text = [&](int i) {
        const int s = spalten[std::size_t(i)];
        zellentextanhaengen(abfrage, s, felder[s], zeile);
    };
    const auto ist = [&](int i, const char* erwartet) {
        const int s = spalten[std::size_t(i)];
        return zellentextgleich(abfrage, s, felder[s], QLatin1String(erwartet));
    };
    const auto zelle = [&](const QString& t) {
        zeile.dazu(t);
        zeile.dazu(u'|');
    };
    // Takes the bytes as Latin-1, so only plain ASCII texts may go through here; others need a
    // UTF-16 literal, as for the green card.
    const auto fest = [&](const char* t) { zeile.latin1dazu(t, std::strlen(t)); };
    const auto betrag = [&](int i) {
        // Many amounts of a member are empty: their text is made once.
        static const QString leer = dezimaltextbilden(QVariant(), 2, 0);
        const int s = spalten[std::size_t(i)];
        zelle(abfrage.art(s) == Vorwaertsabfrage::Art::Null ? leer : dezimaltextbilden(wert(i), 2, 0));
    };
    switch (spalte.art) {
    case Art::Text:
        // The bound is tested first so that an entry with four fields does not read past the
        // array. Mitgliedsnummern has three fields and gives three cells.
        for (int i = 0; i < 4 && spalte.felder[std::size_t(i)]; ++i) {
            text(i);
            zeile.dazu(u'|');
        }
        return;
    case Art::Betrag: betrag(0); return;
    case Art::JaNein: fest(ist(0, "X") ? "Ja|" : "Nein|"); return;
    case Art::Beitragsatz: zelle(beitragsatzzelle(wert(0), umfeld.beitragsatzzeilen)); return;
    case Art::Klasse: zelle(klassenzelle(wert(0), umfeld.klassen)); return;
    case Art::Status: {
        static constexpr std::pair<const char*, const char*> status[] = {
            {"A", "Aktiv|"}, {"P", "Passiv|"}, {"V", "Verst.|"}, {"Z", "Ausgetr.|"}};
        for (const auto& [kennung, zellentext] : status)
            if (ist(0, kennung)) {
                fest(zellentext);
                return;
            }
        // An unknown or empty code still gets its bar, or the cells after it would move one column
        // to the left.
        zeile.dazu(u'|');
        return;
    }
    case Art::Waffenkarten:
        // Two fields share one cell: both marks give "GelbGrün|", none gives "|".
        if (ist(0, "X"))
            fest("Gelb");
        if (ist(1, "X"))
            zeile.dazu(QStringView(u"Grün"));
        zeile.dazu(u'|');
        return;
    // An empty optional is unequal to 1, so Null prints Einzug like every number but 1.
    case Art::Zahlungsart: fest(ganzzahl(wert(0)) == 1 ? "Bar|" : "Einzug|"); return;
    case Art::Pfand:
        // betrag ends its cell itself while text does not, hence the bar only after the texts.
        betrag(0);
        text(1);
        zeile.dazu(u'|');
        betrag(2);
        text(3);
        zeile.dazu(u'|');
        return;
    }
    // Reached only by a kind without a case of its own, which gets one empty cell.
    zeile.dazu(u'|');
}
