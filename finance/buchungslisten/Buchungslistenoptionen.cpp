/*
 * Holds the fixed captions and column definitions of the list choices, judges a set of choices,
 * and carries it to and from the shared arrays `einstellwerte` and `einstelltexte`. Reading and
 * remembering are mirror images: both must use the same slots in the same order, or a choice comes
 * back as a different one. The check touches no shared state and looks only at the struct it is
 * given, so it can run before anything is remembered.
 */
#include "finance/buchungslisten/Buchungslistenoptionen.h"

#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"

namespace {

using Form = Stammdatenspalte::Form;

// The position in this table is also the index into `spalten` and the offset of the remembered
// tick, so moving an entry gives old ticks to other columns. The name columns must stay in front,
// because the check splits the ticks at `namensspaltenanzahl`.
const std::array<Stammdatenspalte, stammdatenspaltenanzahl> spaltentabelle{{
    {"Nachname", "<Nachname", "Nachname", Form::Text},
    {"Vorname", "<Vorname", "Vorname", Form::Text},
    {"Mitgliedsnummer", "<Mtg-Nummer", "Mitgliedsnr", Form::Text},
    {"Bank", "<Bank", "Bank", Form::Text},
    {"Bankleitzahl (BLZ)", "<BLZ", "BLZ", Form::Text},
    {"Kontonummer", "<Konto", "Kontonr", Form::Text},
    {"Beitragsatz", "<Beitragsatz", "Beitragsatz", Form::Beitragsatz},
    {"Kontoinhaber", "<Kontoinhaber", "Kontoinhaber", Form::Text},
    {"Jahresbeitrag", ">J-Beitrag", "Beitrag", Form::Betrag},
    {"Offene Beiträge", ">Off-Beitr.", "Beitrag_offen", Form::Betrag},
    {"Jahrespflichtstunden", ">Pflichtstd", "Pflichtstunden", Form::Betrag},
    {"Stundenersatzleistung", ">Ersatzleist", "Ersatzleistung", Form::Betrag},
    {"Offene Stunden", ">Off-Std.", "Stunden_offen", Form::Betrag},
    {"Offene Kosten", ">Off-Kosten", "Kosten_offen", Form::Betrag},
}};

// Indexed by the value of `Buchungslistenart`, so the order must follow the enum.
const std::array<const char*, buchungslistenartenanzahl> artbeschriftungen{
    "Folgende Bank-, Stunden-, Kosten- und Beitragsdaten",
    "Alle Beitragsbuchungen",
    "Alle Stundenbuchungen",
    "Alle Kostenbuchungen",
    "Alle Beitragsbuchungen im angegebenen Zeitraum",
    "Alle Stundenbuchungen im angegebenen Zeitraum",
    "Alle Kostenbuchungen im angegebenen Zeitraum",
};

// The range is half open: 0 and 3 test the indexes 0, 1 and 2, while 3 and 14 test 3 to 13.
bool einerAngekreuzt(const Buchungslistenoptionen& o, int von, int bis)
{
    for (int i = von; i < bis; ++i)
        if (o.spalten[std::size_t(i)])
            return true;
    return false;
}

bool istDatum(const QString& text)
{
    return regionaldatumlesen(text).isValid();
}

} // namespace

const std::array<Stammdatenspalte, stammdatenspaltenanzahl>& stammdatenspalten()
{
    return spaltentabelle;
}

QString buchungslistenartbeschriftung(Buchungslistenart art)
{
    return QString::fromUtf8(artbeschriftungen[std::size_t(art)]);
}

QString buchungslistenoptionenpruefen(const Buchungslistenoptionen& o)
{
    if (o.mitglieder.ohneStatus())
        return QStringLiteral("Die gewünschten Daten können nicht gelistet werden. Bitte überprüfen Sie, ob Sie "
                              "die Daten der aktiven/passiven/verstorbenen Mitglieder listen möchten!");
    if (!einerAngekreuzt(o, 0, namensspaltenanzahl))
        return QStringLiteral("Bitte geben Sie an, welche Mitgliedsdaten (Nachname, Vorname, Mitgliedsnummer) von "
                              "den Mitgliedern gelistet werden soll!");
    // With only "Nachname" ticked, the master-data list stops here, while a list of bookings
    // passes, since it does not need the other columns.
    if (o.art == Buchungslistenart::Stammdaten && !einerAngekreuzt(o, namensspaltenanzahl, stammdatenspaltenanzahl))
        return QStringLiteral("Bitte geben Sie an, welche Datenfelder der Bank-, Kosten- und Beitragsdaten gelistet "
                              "werden sollen!");
    // The dates count only for the kinds with a period; for the others, unreadable text in these
    // fields is no fault.
    if (o.zeitraum() && (!istDatum(o.von) || !istDatum(o.bis)))
        return QStringLiteral("Die Datumangaben (Zeitraum von...bis) nicht korrekt ist!");
    return {};
}

Buchungslistenoptionen buchungslistenoptionenlesen()
{
    Buchungslistenoptionen o;
    o.mitglieder = Mitgliederauswahl::gemerkte();
    const int art = einstellwerte[Einstellslot::buchungslistenart];
    // The range is tested before the cast because the kind later serves as an array index. A
    // stored 7 or -1 becomes `Stammdaten`.
    o.art = art >= 0 && art < buchungslistenartenanzahl ? Buchungslistenart(art) : Buchungslistenart::Stammdaten;
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        o.spalten[std::size_t(i)] = einstellwerte[Einstellslot::buchungslistenspalten + i] != 0;
    o.von = einstelltexte[Einstelltextslot::ergebnisvom];
    o.bis = einstelltexte[Einstelltextslot::ergebnisbis];
    return o;
}

void buchungslistenoptionenmerken(const Buchungslistenoptionen& o)
{
    o.mitglieder.merken();
    einstellwerte[Einstellslot::buchungslistenart] = int(o.art);
    // Takes 14 consecutive slots from `buchungslistenspalten` on. Ticks are stored as 1 or 0, and
    // reading accepts any other number than 0 as ticked.
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        einstellwerte[Einstellslot::buchungslistenspalten + i] = o.spalten[std::size_t(i)] ? 1 : 0;
    einstelltexte[Einstelltextslot::ergebnisvom] = o.von;
    einstelltexte[Einstelltextslot::ergebnisbis] = o.bis;
}
