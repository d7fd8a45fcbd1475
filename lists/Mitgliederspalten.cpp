#include "lists/Mitgliederspalten.h"

#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"

#include <optional>

namespace {

using Art = Mitgliederspalte::Art;
using Rahmen = Spaltenrahmen;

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

bool istX(const QVariant& wert)
{
    return feldtextlesen(wert) == QLatin1String("X");
}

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

int zellenanzahl(const Mitgliederspalte& spalte)
{
    return int(QString::fromUtf8(spalte.kopf).count(QLatin1Char('|')));
}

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

void mitgliederzellen(QString& zeile, const Mitgliederspalte& spalte, std::span<const QVariant* const> felder,
                      const Spaltenumfeld& umfeld)
{
    const auto feld = [&](int i) -> const QVariant& { return *felder[std::size_t(i)]; };
    const auto zelle = [&](const QString& text) {
        zeile += text;
        zeile += u'|';
    };
    switch (spalte.art) {
    case Art::Text:
        for (int i = 0; i < 4 && spalte.felder[std::size_t(i)]; ++i)
            zelle(feldtextlesen(feld(i)));
        return;
    case Art::Betrag: zelle(dezimaltextbilden(feld(0), 2, 0)); return;
    case Art::JaNein: zeile += istX(feld(0)) ? QStringLiteral("Ja|") : QStringLiteral("Nein|"); return;
    case Art::Beitragsatz: zelle(beitragsatzzelle(feld(0), umfeld.beitragsatzzeilen)); return;
    case Art::Klasse: zelle(klassenzelle(feld(0), umfeld.klassen)); return;
    case Art::Status: {
        const QString aktiv = feldtextlesen(feld(0));
        if (aktiv == QLatin1String("A"))
            zeile += QStringLiteral("Aktiv|");
        else if (aktiv == QLatin1String("P"))
            zeile += QStringLiteral("Passiv|");
        else if (aktiv == QLatin1String("V"))
            zeile += QStringLiteral("Verst.|");
        else if (aktiv == QLatin1String("Z"))
            zeile += QStringLiteral("Ausgetr.|");
        else
            zeile += u'|';
        return;
    }
    case Art::Waffenkarten:
        if (istX(feld(0)))
            zeile += QStringLiteral("Gelb");
        if (istX(feld(1)))
            zeile += QStringLiteral("Grün");
        zeile += u'|';
        return;
    case Art::Zahlungsart: zeile += ganzzahl(feld(0)) == 1 ? QStringLiteral("Bar|") : QStringLiteral("Einzug|"); return;
    case Art::Pfand:
        zelle(dezimaltextbilden(feld(0), 2, 0));
        zelle(feldtextlesen(feld(1)));
        zelle(dezimaltextbilden(feld(2), 2, 0));
        zelle(feldtextlesen(feld(3)));
        return;
    }
    zeile += u'|';
}
