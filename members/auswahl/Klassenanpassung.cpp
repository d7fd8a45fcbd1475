/*
 * Decides for one member at a time which class and amounts should change, and collects these
 * decisions along with the rows of the report. A member first passes a check for faults; one that
 * fails gets only a row in the class table. Otherwise the class step and the chosen amount steps
 * fill one Aenderung, which is kept if anything in it is set. The database is not touched here:
 * the caller takes changes and tables from the Lauf after the pass and has berichtszeilen turn the
 * tables into report lines. The options are kept as numbers in einstellwerte between runs.
 */
#include "members/auswahl/Klassenanpassung.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Zeilenzeichen.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"

#include <algorithm>
#include <utility>

namespace Klassenanpassung {

namespace {

constexpr int hoechsteKlasse = klassenanzahl;        // Klasse 1 to 31
constexpr int hoechsterBeitragsatz = anzahlbeitragsaetze + 1; // Beitragsatz 2 to 100 name the rates

Betrag stunden(float wert)
{
    return Betrag::ausDouble(double(wert));
}

// The four amount steps differ only in these.
struct Betragsschritt
{
    // The switch in Optionen that turns this step on, applied to the run's own options in
    // bearbeiten.
    bool Optionen::*box;
    Tabelle tabelle;
    // Plain function pointers, so the lambdas in the table below cannot capture anything. `slot`
    // counts the classes from 0.
    Betrag (*klassenbetrag)(int slot);
    Betrag (*satzbetrag)(const Beitragsatz& satz);
};

// The index is the Betragsart, so the entries must keep the order in which the members' amounts
// are read: Pflichtstunden, Ersatzleistung, Standgeld, Beitrag. The report has another order, with
// Beitrag ahead of the hours, which is why each step names its table.
const std::array<Betragsschritt, betragsarten>& betragsschritte()
{
    static const std::array<Betragsschritt, betragsarten> schritte{{
        {&Optionen::pflichtstunden, Stundentabelle, [](int s) { return stunden(klassenpflichtstunden[s]); },
         [](const Beitragsatz& b) { return stunden(b.stunden); }},
        {&Optionen::ersatzleistung, Ersatztabelle, [](int s) { return klassenersatzleistungen[s]; },
         [](const Beitragsatz& b) { return b.ersatzleistung; }},
        {&Optionen::standgeld, Standgeldtabelle, [](int s) { return klassenstandgelder[s]; },
         [](const Beitragsatz& b) { return b.standgeld; }},
        {&Optionen::beitraege, Beitragstabelle, [](int s) { return klassenbeitraege[s]; },
         [](const Beitragsatz& b) { return b.beitrag; }},
    }};
    return schritte;
}

struct Tabellenkopf
{
    const char* titel;
    // The headings of the last three columns; berichtszeilen puts the three name columns shared by
    // the tables in front.
    const char* kopf;
};

// In the order of the `Tabelle` values, which is the order of the report.
constexpr std::array<Tabellenkopf, tabellenanzahl> tabellenkoepfe{{
    {"Klassendaten", "<Klasse alt|<Klasse neu|<Hinweise|"},
    {"Beiträgen", ">Beitrag alt|>Beitrag neu|<Hinweise|"},
    {"Pflichtstunden", ">Std alt|>Std neu|<Hinweise|"},
    {"Ersatzleistungen für Pflichtstunden", ">Ersatzleistung alt|>Ersatzleistung neu|<Hinweise|"},
    {"Standgelder", ">Standgelt alt|>Standgeld neu|<Hinweise|"},
}};

// Only 1 counts as set; any other number reads as off.
bool slotGesetzt(int slot)
{
    return einstellwerte[slot] == 1;
}

QString rueckfragetext(const Mitglied& m, const QString& alt, const QString& neu)
{
    return QStringList{QStringLiteral("Soll die Klasse des Schützen"), feldtextlesen(m.nachname),
                       feldtextlesen(m.vorname), QStringLiteral("von ") + alt, QStringLiteral("nach ") + neu,
                       QStringLiteral("geändert werden?")}
        .join(zeilenumbruch);
}

} // namespace

Optionen optionenLesen()
{
    namespace S = Einstellslot;
    Optionen o;
    o.nurSelektierte = slotGesetzt(S::mitgliederwahl);
    o.unkorrektheitenListen = slotGesetzt(S::anpassungUnkorrektheiten);
    o.mitRueckfrage = slotGesetzt(S::anpassungRueckfrage);
    o.beitraege = slotGesetzt(S::anpassungBeitraege);
    o.pflichtstunden = slotGesetzt(S::anpassungPflichtstunden);
    o.klasse = slotGesetzt(S::anpassungKlasse);
    o.standgeld = slotGesetzt(S::anpassungStandgeld);
    o.ersatzleistung = slotGesetzt(S::anpassungErsatzleistung);
    return o;
}

// The counterpart of optionenLesen: an option must use the same slot in both, or it comes back as
// another one.
void optionenSpeichern(const Optionen& o)
{
    namespace S = Einstellslot;
    einstellwerte[S::mitgliederwahl] = o.nurSelektierte ? 1 : 0;
    einstellwerte[S::anpassungUnkorrektheiten] = o.unkorrektheitenListen ? 1 : 0;
    einstellwerte[S::anpassungRueckfrage] = o.mitRueckfrage ? 1 : 0;
    einstellwerte[S::anpassungBeitraege] = o.beitraege ? 1 : 0;
    einstellwerte[S::anpassungPflichtstunden] = o.pflichtstunden ? 1 : 0;
    einstellwerte[S::anpassungKlasse] = o.klasse ? 1 : 0;
    einstellwerte[S::anpassungStandgeld] = o.standgeld ? 1 : 0;
    einstellwerte[S::anpassungErsatzleistung] = o.ersatzleistung ? 1 : 0;
}

Lauf::Lauf(const Optionen& optionen, QStringList beitragsatzzeilen, Rueckfrage rueckfrage)
    : m_optionen(optionen), m_rueckfrage(std::move(rueckfrage))
{
    // The order of the lines must be kept, since Beitragsatz 2 means the first of them,
    // m_saetze[0].
    m_saetze.reserve(beitragsatzzeilen.size());
    for (const QString& zeile : beitragsatzzeilen)
        m_saetze.append(beitragsatzlesen(zeile));
    // Slots are one less than the stored class number: m_klassennamen[0] belongs to Klasse 1.
    for (int slot = 0; slot < klassenanzahl; ++slot)
        m_klassennamen[std::size_t(slot)] = klassenname(slot + 1);
}

// False only when the user cancels at the class question. This member's Aenderung is then dropped
// whole, while those of earlier members stay collected. A member with a fault returns true, so the
// pass goes on.
bool Lauf::bearbeiten(const Mitglied& m)
{
    m_klasseAlt = klassennameVon(m.klasse);
    // Without this, a member with a fault, or a run without the class step, would still show the
    // new class of the member before.
    m_klasseNeu.clear();
    int slot = -1;
    const QString fehler = fehlerSuchen(m, &slot);
    // The fault is listed in the class table even when the class step is switched off, and no
    // amount step runs.
    if (!fehler.isEmpty()) {
        zeileAnhaengen(Klassentabelle, m, m_klasseAlt, QString(), fehler);
        return true;
    }
    Aenderung aenderung;
    aenderung.id = m.id;
    if (m_optionen.klasse && !klassenschritt(m, slot, aenderung))
        return false;
    for (int art = 0; art < betragsarten; ++art)
        if (m_optionen.*betragsschritte()[art].box)
            betragsschritt(m, Betragsart(art), slot, aenderung);
    // A declined class change leaves `klasse` empty, so such a member is kept only if an amount
    // changed.
    const bool geaendert = aenderung.klasse
        || std::any_of(aenderung.betraege.begin(), aenderung.betraege.end(), [](const auto& b) { return b.has_value(); });
    if (geaendert)
        m_aenderungen.append(aenderung);
    return true;
}

// The faults of the table and those of the stored numbers; a member with
// any keeps every field. `slot` gets the one class that fits.
QString Lauf::fehlerSuchen(const Mitglied& m, int* slot)
{
    // Year and sex come first because the class search needs both. The first fault ends the check,
    // so a member gets one hint at most.
    if (m.geburtsjahr == 0)
        return QStringLiteral("kein Geburtsdatum, ");
    if (m.geschlecht.isEmpty())
        return QStringLiteral("keine Geschlechtsangabe, ");
    const QVector<int>& passende = passendeKlassen(m);
    if (passende.isEmpty())
        return QStringLiteral("keine passende Klasse, ");
    if (passende.size() > 1)
        return QStringLiteral("mehrere passende Klassen,");
    *slot = passende.first();
    // 0 passes, as it stands for no class.
    if (m.klasse < 0 || m.klasse > hoechsteKlasse)
        return QStringLiteral("Klasse %1 gibt es nicht, ").arg(m.klasse);
    // Keeps the index used in sollbetrag within m_saetze. With three rates, Beitragsatz 4 is index
    // 2 and passes, while 5 would be index 3 and is refused. 0 and 1 give a negative index here
    // and pass even without any rates.
    if (m.beitragsatz < 0 || m.beitragsatz > hoechsterBeitragsatz || m.beitragsatz - 2 >= m_saetze.size())
        return QStringLiteral("Beitragsatz %1 gibt es nicht, ").arg(m.beitragsatz);
    return {};
}

// Members of the same year and sex share one search, kept for the whole run. The reference points
// into that cache, so it should be used before the next call inserts another entry.
const QVector<int>& Lauf::passendeKlassen(const Mitglied& m)
{
    const std::pair<int, QString> schluessel{m.geburtsjahr, m.geschlecht};
    auto gefunden = m_passende.find(schluessel);
    if (gefunden == m_passende.end())
        gefunden = m_passende.insert(schluessel, passendeklassen(m.geburtsjahr, m.geschlecht));
    return *gefunden;
}

// Called before the stored number has been checked, so a number outside the array goes to
// klassenname instead, which answers "Keine Klasse" for 0 and otherwise the bare number.
QString Lauf::klassennameVon(int klasse) const
{
    return klasse >= 1 && klasse <= hoechsteKlasse ? m_klassennamen[std::size_t(klasse - 1)] : klassenname(klasse);
}

// False on Abbrechen. The names decide, not the slot numbers: a class that
// shares its name with the found one stays.
bool Lauf::klassenschritt(const Mitglied& m, int slot, Aenderung& aenderung)
{
    m_klasseNeu = m_klassennamen[std::size_t(slot)];
    if (m_klasseNeu == m_klasseAlt)
        return true;
    if (m_optionen.mitRueckfrage) {
        const Antwort antwort = m_rueckfrage(rueckfragetext(m, m_klasseAlt, m_klasseNeu));
        if (antwort == Antwort::Abbrechen)
            return false;
        // Any answer but Ja and Abbrechen counts as a no: the report notes it, the class stays,
        // and the amount steps still run for this member.
        if (antwort != Antwort::Ja) {
            m_klasseNeu = QStringLiteral("keine Änderung");
            zeileAnhaengen(Klassentabelle, m, m_klasseAlt, m_klasseNeu);
            return true;
        }
    }
    aenderung.klasse = slot + 1;
    zeileAnhaengen(Klassentabelle, m, m_klasseAlt, m_klasseNeu);
    return true;
}

// An empty field stays empty; amounts equal to the cent are equal.
void Lauf::betragsschritt(const Mitglied& m, Betragsart art, int slot, Aenderung& aenderung)
{
    const std::optional<Betrag>& alt = m.betraege[art];
    const std::optional<Betrag> neu = sollbetrag(m, art, slot);
    if (!alt || !neu || alt->gerundet(2) == neu->gerundet(2))
        return;
    // The amount is stored unrounded; rounding serves only the comparison and the report. An old
    // 12,004 against a new 12,00 is no change and gets no row.
    aenderung.betraege[art] = *neu;
    zeileAnhaengen(betragsschritte()[art].tabelle, m, betragstext(*alt), betragstext(*neu));
}

// Rate 1 follows the class found, also when the stored class stays.
std::optional<Betrag> Lauf::sollbetrag(const Mitglied& m, Betragsart art, int slot) const
{
    const Betragsschritt& schritt = betragsschritte()[art];
    if (m.beitragsatz == 1)
        return schritt.klassenbetrag(slot);
    // fehlerSuchen has already refused rates beyond the list. Beitragsatz 0 falls through to no
    // target, so the stored amounts stay.
    if (m.beitragsatz >= 2)
        return schritt.satzbetrag(m_saetze[m.beitragsatz - 2]);
    return std::nullopt;
}

void Lauf::zeileAnhaengen(Tabelle tabelle, const Mitglied& m, const QString& alt, const QString& neu,
                          const QString& hinweis)
{
    // The six texts must stand in the order of the headings: the three name columns, then old, new
    // and hint.
    m_tabellen[tabelle].append(
        {feldtextlesen(m.nachname), feldtextlesen(m.vorname), feldtextlesen(m.mitgliedsnr), alt, neu, hinweis});
}

QString klassenname(int klasse)
{
    if (klasse == 0)
        return QStringLiteral("Keine Klasse");
    if (klasse < 0 || klasse > hoechsteKlasse)
        return QString::number(klasse);
    return klassennamen[klasse - 1].trimmed();
}

QString betragstext(Betrag betrag)
{
    // Pads to five digits before the comma: 12,50 becomes 00012,50. The sign is taken off first so
    // that the zeros go behind it, and -3,00 becomes -00003,00. Longer numbers are left as they
    // are.
    QString text = betrag.gerundet(2).text(2);
    const bool negativ = text.startsWith(QLatin1Char('-'));
    if (negativ)
        text.remove(0, 1);
    const int vorkomma = int(text.indexOf(QLatin1Char(',')));
    if (vorkomma < 5)
        text.prepend(QString(5 - vorkomma, QLatin1Char('0')));
    return negativ ? QLatin1Char('-') + text : text;
}

QStringList berichtszeilen(const std::array<QVector<Berichtszeile>, tabellenanzahl>& tabellen)
{
    const QString gemeinsam = QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|");
    QStringList zeilen;
    // A table without rows is still written with its title, marks and headings, which makes eight
    // lines including the three blank ones at its end.
    for (int t = 0; t < tabellenanzahl; ++t) {
        zeilen << QStringLiteral("Vorgenommene Änderungen an den ") + QString::fromUtf8(tabellenkoepfe[t].titel)
               << QStringLiteral("#t#") << gemeinsam + QString::fromUtf8(tabellenkoepfe[t].kopf)
               << QStringLiteral("#s#");
        for (const Berichtszeile& zeile : tabellen[t]) {
            zeilen << berichtszeile(QStringList(zeile.begin(), zeile.end()));
        }
        zeilen << QStringLiteral("#e#") << QString() << QString() << QString();
    }
    return zeilen;
}

} // namespace Klassenanpassung
