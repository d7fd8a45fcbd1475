/*
 * Fills one settings record per kind of competition and hands it out read-only. Each builder
 * starts from a default record and sets columns, file names, input rules, questions and settings
 * slots; the matching accessor runs its builder on the first call and returns the same object from
 * then on. A field that a builder leaves out keeps the header's default. The column order is
 * binding, because gruppenspalte() and disziplinspalte() give fixed positions for both kinds.
 */
#include "competitions/Wettkampfart.h"

#include "core/Einstellslots.h"

namespace {

// With two arguments a column sorts as text and is left-aligned. The title's bytes are decoded as
// UTF-8, so a title with an umlaut needs a source saved in that encoding.
Listenspalte spalte(const char* titel, int twips, Sortierart art = Sortierart::Text,
                    Qt::Alignment ausrichtung = Qt::AlignLeft)
{
    return Listenspalte{QString::fromUtf8(titel), twips, art, ausrichtung};
}

Wettkampfart turnierBauen()
{
    Wettkampfart a;
    a.turnier = true;
    a.fenstername = QStringLiteral("S_Wettschiessen");
    a.titel = QStringLiteral("Wettschießen (Vereins- und Ortschaftsturniere)");
    // The result columns hold their entry field with the expected form
    // beside it; names, clubs and disciplines are seldom short.
    a.spalten = {spalte("Nachname", 2400), spalte("Vorname", 1900),
                 spalte("Startnr", 800, Sortierart::Zahl, Qt::AlignHCenter),
                 spalte("Ringe", 1700, Sortierart::Betrag, Qt::AlignRight),
                 spalte("Teiler", 1700, Sortierart::Betrag, Qt::AlignRight), spalte("Verein/Ort", 3000),
                 spalte("Diszplin", 2600), spalte("Startgeld", 1100, Sortierart::Betrag, Qt::AlignRight)};
    // doppelpruefung() walks kon(2) to kon(5) without a null check, so each of these boxes must
    // exist in the tournament's window.
    a.letzteDoppelpruefung = 5;
    a.endung = QStringLiteral(".WE7");
    a.berichtsdatei = QStringLiteral("SWETTSCH.TXT");
    a.urkundendatei = QStringLiteral("Wettschiessen.urk");
    a.dateiwort = QStringLiteral("Wettschießdateien");
    a.startnrZeichen = QStringLiteral("0123456789");
    a.ringeZeichen = QStringLiteral("0123456789.,");
    a.ringeLaenge = 6;
    a.ringeForm = QStringLiteral("EEEE.E");
    a.anpassungsfrage = QStringLiteral(
        "Durch die Vereins- und Disziplinanpassung werden alle Vereine und Disziplinen, die noch nicht in der "
        "aktuell geladenen Datei enthalten sind, gelöscht. Soll diese Aktion wirklich ausgeführt werden?");
    a.uebernahmefrage = QStringLiteral(
        "Die Mitgliederübernahme legt eine neue Datei an und lädt die selektierten Mitglieder in diese Datei "
        "(ohne Ergebnisdaten, Ort- und Disziplinangabe). Das einlesen in eine geöffnete Datei ist nicht möglich. "
        "Soll die Aktion jetzt ausgeführt werden?");
    a.erstesEinstellslot = Einstellslot::wettkampfTurnierkaestchen;
    a.kontrollkaestchen = Einstellslot::wettkampfTurnierkaestchenAnzahl;
    return a;
}

Wettkampfart meisterschaftBauen()
{
    Wettkampfart a;
    a.turnier = false;
    a.fenstername = QStringLiteral("S_Vereinsmeister");
    a.titel = QStringLiteral("Vereinsmeisterschaft");
    // Seven columns, with no Startgeld at the end; Klasse stands sixth, where the tournament has
    // Verein/Ort. Startnr and Ringe sort as text here, and only Teiler sorts as an amount.
    a.spalten = {spalte("Nachname", 2400), spalte("Vorname", 1900),
                 spalte("Startnr", 1000, Sortierart::Text, Qt::AlignHCenter),
                 spalte("Ringe", 1950, Sortierart::Text, Qt::AlignRight),
                 spalte("Teiler", 1700, Sortierart::Betrag, Qt::AlignRight), spalte("Klasse", 2400),
                 spalte("Diszplin", 2600)};
    a.letzteDoppelpruefung = 4;
    a.endung = QStringLiteral(".VT7");
    a.berichtsdatei = QStringLiteral("VERMEIST.TXT");
    a.urkundendatei = QStringLiteral("Vereinsmeister.urk");
    a.dateiwort = QStringLiteral("Vereinsmeisterschaftsdateien");
    // startnrZeichen is not set in this builder and stays empty, so start numbers may hold letters
    // here.
    a.ringeZeichen = QStringLiteral("0123456789");
    a.ringeLaenge = 7; // an eighth digit had no meaning and was dropped silently
    a.ringeForm = QStringLiteral("EEEEAAA");
    a.anpassungsfrage = QStringLiteral(
        "Durch die Klassen- und Disziplinanpassung werden alle Klassen und Disziplinen, die noch nicht in der "
        "aktuell geladenen Datei enthalten sind, gelöscht. Soll diese Aktion wirklich ausgeführt werden?");
    a.uebernahmefrage = QStringLiteral(
        "Die Mitgliederübernahme legt eine neue Datei an und lädt die aktiven/selektierten Mitglieder in diese "
        "Datei (ohne Ergebnisdaten, Klassen- und Disziplinangabe). Das einlesen in eine geöffnete Datei ist nicht "
        "möglich. Soll die Aktion jetzt ausgeführt werden?");
    a.erstesEinstellslot = Einstellslot::wettkampfMeisterschaftskaestchen;
    a.kontrollkaestchen = Einstellslot::wettkampfMeisterschaftskaestchenAnzahl;
    return a;
}

} // namespace

// The local static lives until the program ends, so a caller may keep the reference, as
// Wertungsreiter does in m_art.
const Wettkampfart& turnierart()
{
    static const Wettkampfart art = turnierBauen();
    return art;
}

const Wettkampfart& meisterschaftsart()
{
    static const Wettkampfart art = meisterschaftBauen();
    return art;
}
