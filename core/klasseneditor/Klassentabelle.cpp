/*
 * Maps the global class arrays to the texts of the editor and back. An entry should pass
 * `eingabefehler` before it goes to `uebernehmen`: the latter parses the same texts again with the
 * same helpers, but reports nothing and takes an unreadable amount as 0. Changes stay in the
 * arrays until `speichern` is called. The class keeps no data of its own, so each instance sees
 * the same table.
 */
#include "core/klasseneditor/Klassentabelle.h"

#include "core/Betragseingabe.h"
#include "core/Fehlersammlung.h"
#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int betragsspalte = 10; // the amounts' column in the class file

// The amount fields in field order with the words their faults use; the
// duty hours are a count, the others money.
struct Betragsfeld
{
    Klassentabelle::Feld feld;
    const char* bezeichnung;
};

// The order here is the order in which faults of the amounts are listed.
constexpr Betragsfeld betragsfelder[] = {
    {Klassentabelle::Beitrag, "der Mitgliedsbeitrag"},
    {Klassentabelle::Pflichtstunden, "der Arbeits-Pflichtstundensatz"},
    {Klassentabelle::Ersatzleistung, "die Ersatzleistung"},
    {Klassentabelle::Standgeld, "das Standgeld"},
};

Betrag hoechstbetrag()
{
    // The limit is what `spaltenbetrag` makes of a huge amount for a column of 10, so the check
    // and its message both follow `betragsspalte`.
    return spaltenbetrag(Betrag::ausEinheiten(std::numeric_limits<std::int64_t>::max() / 2), betragsspalte);
}

// A blank field counts 0; a text that is no amount (hours: no number) gives nothing.
std::optional<Betrag> feldbetrag(Klassentabelle::Feld feld, const QString& text)
{
    // Money leaves blank texts to `betragvon`; the hours are read by `gelesen` and get their own
    // test for blanks first.
    if (feld != Klassentabelle::Pflichtstunden)
        return Betragseingabe::betragvon(text);
    if (text.trimmed().isEmpty())
        return Betrag();
    return Betragseingabe::gelesen(text);
}

int feldjahr(const QString& text)
{
    // `zahllesen` takes a pointer, so it is given a copy and the caller's text stays as typed. A
    // value read as 1969.6 is rounded to 1970.
    QString kopie = text;
    return int(std::lround(zahllesen(&kopie)));
}

QString jahrtext(int jahr)
{
    // Year 0 means that no year is set and is shown as a blank.
    return jahr == 0 ? QString() : QString::number(jahr);
}

QString stundentext(float stunden)
{
    return Betrag::ausDouble(double(stunden)).text(2);
}

void betragpruefen(Fehlersammlung& fehler, Klassentabelle::Feld feld, const QString& text,
                   const QString& bezeichnung)
{
    const std::optional<Betrag> betrag = feldbetrag(feld, text);
    // Without a value there is nothing to compare, and reading the empty optional below would be
    // undefined, so this fault stands alone.
    if (!betrag) {
        fehler.hinzufuegen(QStringLiteral("...%1 keine Zahl ist.").arg(bezeichnung));
        return;
    }
    fehler.pruefen(*betrag < Betrag(), QStringLiteral("...%1 nicht kleiner 0 sein darf.").arg(bezeichnung));
    fehler.pruefen(*betrag > hoechstbetrag(), QStringLiteral("...%1 nicht größer als %2 sein darf.")
                                                  .arg(bezeichnung, hoechstbetrag().text(2)));
}

void jahrpruefen(Fehlersammlung& fehler, int jahr, const char* welches)
{
    // 0 passes as "not set". 1901 and 2099 are still accepted, 1900 and 2100 are reported.
    fehler.pruefen(jahr != 0 && (jahr < Klassentabelle::erstesJahr || jahr > Klassentabelle::letztesJahr),
                   QStringLiteral("...das Jahr %1 zwischen %2 und %3 liegen muß.")
                       .arg(QString::fromUtf8(welches))
                       .arg(Klassentabelle::erstesJahr)
                       .arg(Klassentabelle::letztesJahr));
}

} // namespace

QStringList Klassentabelle::geschlechter()
{
    return {QStringLiteral("Männlich"), QStringLiteral("Weiblich"), QStringLiteral("Egal")};
}

int Klassentabelle::anzahl() const
{
    return klassenanzahl;
}

QString Klassentabelle::name(int slot) const
{
    return feldbreite(klassennamen[slot], klassennamenbreite);
}

QStringList Klassentabelle::zellen(int slot) const
{
    return {name(slot),
            klassennummern[slot],
            klassengeschlechter[slot],
            jahrtext(klassenjahrgaengevon[slot]),
            jahrtext(klassenjahrgaengebis[slot]),
            klassenbeitraege[slot].text(2),
            stundentext(klassenpflichtstunden[slot]),
            klassenersatzleistungen[slot].text(2),
            klassenstandgelder[slot].text(2)};
}

QStringList Klassentabelle::felder(int slot) const
{
    const QString geschlecht = klassengeschlechter[slot].trimmed();
    // The table holds a letter, the pick list a word: "M" selects index 0, "W" index 1, and
    // everything else, a blank included, index 2, "Egal".
    const int wahl = geschlecht == QLatin1String("M") ? 0 : geschlecht == QLatin1String("W") ? 1 : 2;
    // Years and amounts are taken over just as the list shows them; the three text fields are
    // replaced below.
    QStringList werte = zellen(slot);
    werte[Name] = werte[Name].trimmed();
    werte[Nummer] = werte[Nummer].trimmed();
    werte[Geschlecht] = geschlechter()[wahl];
    return werte;
}

QString Klassentabelle::eingabefehler(const QStringList& felder) const
{
    Fehlersammlung fehler(QStringLiteral("Die Datenübernahme ist nicht möglich weil..."));
    const int von = feldjahr(felder.value(JahrVon));
    const int bis = feldjahr(felder.value(JahrBis));
    fehler.pruefen(felder.value(Name).trimmed().isEmpty(), QStringLiteral("...keine Klasse angegeben wurde."));
    // An unset year takes part as 0: from 0 to 1980 passes, from 1980 to 0 is reported.
    fehler.pruefen(bis < von, QStringLiteral("...das Jahr von nicht höher sein darf als das Jahr bis."));
    jahrpruefen(fehler, von, "von");
    jahrpruefen(fehler, bis, "bis");
    fehler.pruefen(!geschlechter().contains(felder.value(Geschlecht)),
                   QStringLiteral("...das Geschlecht ausgewählt werden muß."));
    for (const Betragsfeld& b : betragsfelder)
        betragpruefen(fehler, b.feld, felder.value(b.feld), QString::fromUtf8(b.bezeichnung));
    return fehler.leer() ? QString() : fehler.meldungstext();
}

void Klassentabelle::uebernehmen(int slot, const QStringList& felder)
{
    // The first letter of the pick list word is stored: "M", "W" or "E". `felder` turns "E" back
    // into "Egal" because it is neither of the other two.
    klassesetzen(slot, felder.value(Name), felder.value(Nummer), felder.value(Geschlecht).left(1),
                 feldjahr(felder.value(JahrVon)), feldjahr(felder.value(JahrBis)));
    // The file keeps two decimals; the table keeps what the file will give back.
    const auto wert = [&felder](Feld feld) { return feldbetrag(feld, felder.value(feld)).value_or(Betrag()).gerundet(2); };
    klassenbeitraege[slot] = wert(Beitrag);
    klassenpflichtstunden[slot] = float(wert(Pflichtstunden).alsDouble());
    klassenersatzleistungen[slot] = wert(Ersatzleistung);
    klassenstandgelder[slot] = wert(Standgeld);
}

void Klassentabelle::leeren(int slot)
{
    klassesetzen(slot, QString(), QString(), QString(), 0, 0);
    klassenbeitraege[slot] = Betrag();
    klassenpflichtstunden[slot] = 0;
    klassenersatzleistungen[slot] = Betrag();
    klassenstandgelder[slot] = Betrag();
}

void Klassentabelle::vorbelegen()
{
    klassenvorbelegen();
}

QString Klassentabelle::dateipfad() const
{
    return klassendateipfad();
}

bool Klassentabelle::speichern(QString* grund, QString* dateifehler)
{
    return klassenspeichern(grund, dateifehler);
}

void Klassentabelle::jahreverschieben(int jahre)
{
    // The list holds pointers so that the loop changes the global arrays themselves. Skipping 0
    // keeps an unset year from turning into 1 or -1.
    for (auto* jahrgaenge : {&klassenjahrgaengevon, &klassenjahrgaengebis})
        for (int& jahr : *jahrgaenge)
            if (jahr != 0)
                jahr += jahre;
}

void Klassentabelle::betraegeleeren()
{
    klassenbetraegeleeren();
}
