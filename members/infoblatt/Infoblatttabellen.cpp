#include "members/infoblatt/Infoblatttabellen.h"

#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "members/infoblatt/Infoblattleser.h"
#include "platform/Datenbank.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int betragsspaltenbreite = 10;
constexpr int namensbreite = 21;

QString leer(int breite)
{
    return QString(breite, QLatin1Char(' '));
}

// A row of the sheet built cell by cell from the values of the table's
// row; columns by their position in the table's column list.
class Zeile
{
public:
    explicit Zeile(const Infoblattleser& satz) : m_satz(satz) {}

    QVariant wert(int spalte) const { return m_satz.wert(spalte); }
    QString text(int spalte) const { return feldtextlesen(wert(spalte)); }

    Zeile& zelle(int spalte, int breite) { return zelle(text(spalte), breite); }
    Zeile& zelle(const QString& inhalt, int breite)
    {
        m_zeile += textlinksausrichten(inhalt, breite);
        return *this;
    }
    Zeile& betrag(int spalte)
    {
        m_zeile += betragausrichten(wert(spalte), betragsspaltenbreite);
        return *this;
    }
    // The last cell, written whole.
    QString rest(int spalte) const { return m_zeile + text(spalte); }
    QString rest(const QString& inhalt) const { return m_zeile + inhalt; }
    const QString& fertig() const { return m_zeile; }

private:
    const Infoblattleser& m_satz;
    QString m_zeile;
};

// A stored number, or none for an empty field.
std::optional<long> ganzzahl(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull() || feldtextlesen(wert).trimmed().isEmpty())
        return std::nullopt;
    // A half rounds to the even neighbour.
    return std::lrint(zahllesen(wert));
}

// The slot a pick-list field keeps; none when empty or -1 ("nothing chosen").
std::optional<long> platz(const QVariant& wert)
{
    const std::optional<long> zahl = ganzzahl(wert);
    return zahl && *zahl != -1 ? zahl : std::nullopt;
}

// A discipline slot's name cut to 21 characters; blanks for no slot or
// one outside the table.
QString disziplinzelle(const QVariant& wert)
{
    const std::optional<long> slot = platz(wert);
    if (!slot || *slot < 0 || *slot >= disziplinanzahl)
        return leer(namensbreite);
    return textlinksausrichten(disziplinnamen[size_t(*slot)], namensbreite);
}

// A class slot's 20-character name and a blank; blanks for no slot or one
// outside the table.
QString klassenzelle(const QVariant& wert)
{
    const std::optional<long> slot = platz(wert);
    if (!slot || *slot < 0 || *slot >= klassenanzahl)
        return leer(namensbreite);
    return textlinksausrichten(klassennamen[size_t(*slot)], namensbreite - 1) + QLatin1Char(' ');
}

// A whole number typed in (team number, rings) as it is stored; blanks when
// the field is empty.
QString zahlzelle(const QVariant& wert, int breite)
{
    const std::optional<long> zahl = ganzzahl(wert);
    return textlinksausrichten(zahl ? QString::number(*zahl) : QString(), breite);
}

// Each table's columns are read in the order of its `spalten` below, the
// member's key first; the numbers here are those positions.

QString buchung(const Infoblattleser& satz) // Kennung, ART, Datum, Zugang, Abgang, Bemerkung
{
    Zeile z(satz);
    const QString art = z.text(1);
    const QString artText = art == QLatin1String("S")   ? QStringLiteral("Stunden ")
                            : art == QLatin1String("K") ? QStringLiteral("Kosten  ")
                                                        : QStringLiteral("Beitrag ");
    return z.zelle(2, 11).zelle(artText, 8).betrag(3).zelle(QString(), 1).betrag(4).zelle(QString(), 2).rest(5);
}

QString ehrung(const Infoblattleser& satz) // Kennung, Datum, Art, Ehrung
{
    return Zeile(satz).zelle(1, 11).zelle(2, 21).rest(3);
}

QString laufbahn(const Infoblattleser& satz) // Kennung, Datum, Datum_bis, Laufbahn
{
    return Zeile(satz).zelle(1, 11).zelle(2, 11).rest(3);
}

// Kennung, Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum,
// VorNachbesitzer, WBK, Bemerkung
QString waffe(const Infoblattleser& satz)
{
    return Zeile(satz).zelle(1, 14).zelle(2, 21).zelle(3, 16).zelle(4, 11).zelle(5, 11).zelle(6, 51).zelle(7, 21).rest(8);
}

QString mannschaft(const Infoblattleser& satz) // Kennung, Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich
{
    Zeile z(satz);
    return z.zelle(1, 5)
        .zelle(2, 5)
        .zelle(disziplinzelle(z.wert(3)), namensbreite)
        .zelle(klassenzelle(z.wert(4)), namensbreite)
        .zelle(zahlzelle(z.wert(5), 4), 4)
        .rest(6);
}

// Kennung, Datum, Schuetzenverband, Disziplin, Klasse, Ringe, Nadel
QString nadel(const Infoblattleser& satz)
{
    Zeile z(satz);
    return z.zelle(1, 11).zelle(2, 21).zelle(3, 21).zelle(4, 21).zelle(zahlzelle(z.wert(5), 6), 6).zelle(6, 15).fertig();
}

QString ergebnis(const Infoblattleser& satz) // Kennung, Datum, Ergebnis, Disziplin, Art
{
    Zeile z(satz);
    const QString art = z.text(4) == QLatin1String("Training") ? QStringLiteral("Training") : QStringLiteral("Wettkampf");
    return z.zelle(1, 11).zelle(2, 6).zelle(disziplinzelle(z.wert(3)), namensbreite).rest(art);
}

struct Tabelle
{
    const char* titel;
    QString kopf;
    const char* tabelle;
    QStringList spalten; // what `zeile` reads, the member's key first
    const char* ordnung; // the order the sheet shows a member's rows in
    QString (*zeile)(const Infoblattleser&);
    bool finanzdaten;
};

QStringList spalten(const char* liste)
{
    return QString::fromLatin1(liste).split(QStringLiteral(", "));
}

const std::vector<Tabelle>& tabellen()
{
    static const std::vector<Tabelle> liste{
        {"Finanzbuchungen", QStringLiteral("Datum      Art         Zugang     Abgang  Bemerkung") + leer(21),
         "finanzen", spalten("Kennung, ART, Datum, Zugang, Abgang, Bemerkung"), "art, datum", buchung, true},
        {"Ehrungen", QStringLiteral("Datum      Ehrungsart           Ehrung") + leer(34),
         "ehrungen", spalten("Kennung, Datum, Art, Ehrung"), "art, datum", ehrung, false},
        {"Laufbahn/Funktionen", QStringLiteral("Am/Von     Bis        Laufbahn/Funktion") + leer(33),
         "laufbahnen", spalten("Kennung, Datum, Datum_bis, Laufbahn"), "datum", laufbahn, false},
        {"Sportgeräte (Waffen)",
         QStringLiteral("Waffennummer  Waffenart") + leer(12) + QStringLiteral("Kaliber") + leer(9) +
             QStringLiteral("Erwerbsdat Verkaufdat Vor-/Nachbesitzer") + leer(34) + QStringLiteral("WBK") +
             leer(18) + QStringLiteral("Bemerkung"),
         "waffen",
         spalten("Kennung, Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, Bemerkung"),
         "waffennr", waffe, false},
        {"Mannschaften",
         QStringLiteral("Von  Bis  Disziplin") + leer(12) + QStringLiteral("Klasse") + leer(15) +
             QStringLiteral("Nr. Bereich"),
         "mannschaften", spalten("Kennung, Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich"), "jahr_von",
         mannschaft, false},
        {"Leistungsnadeln",
         QStringLiteral("Datum      Schützenverband      Disziplin") + leer(12) + QStringLiteral("Klasse") +
             leer(15) + QStringLiteral("Ringe Nadel"),
         "leistungsnadeln", spalten("Kennung, Datum, Schuetzenverband, Disziplin, Klasse, Ringe, Nadel"), "datum",
         nadel, false},
        {"Trainings- und Wettkampfergebnisse",
         QStringLiteral("Datum      Ringe Disziplin") + leer(12) + QStringLiteral("Art") + leer(6),
         "ergebnisse", spalten("Kennung, Datum, Ergebnis, Disziplin, Art"), "art, disziplin, datum", ergebnis,
         false},
    };
    return liste;
}

} // namespace

Infoblatttabellen::Infoblatttabellen(Datenbank& db, bool finanzenZeigen)
    : m_db(db)
    , m_finanzenZeigen(finanzenZeigen)
{
    m_abfragen.resize(tabellen().size());
}

Infoblatttabellen::~Infoblatttabellen() = default;

std::optional<QStringList> Infoblatttabellen::zeilen(int mitglied)
{
    QStringList ergebnis;
    for (size_t i = 0; i < tabellen().size(); ++i) {
        const Tabelle& tabelle = tabellen()[i];
        if (tabelle.finanzdaten && !m_finanzenZeigen)
            continue;
        std::unique_ptr<Infoblattleser>& satz = m_abfragen[i];
        if (!satz)
            satz = std::make_unique<Infoblattleser>(
                m_db, QString::fromLatin1(tabelle.tabelle), tabelle.spalten,
                QStringLiteral("where kennung = ? order by ") + QString::fromLatin1(tabelle.ordnung),
                QVariantList{mitglied});
        else
            satz->neuBinden({mitglied});
        bool erste = true;
        while (satz->naechste()) {
            if (erste)
                ergebnis << QString::fromUtf8(tabelle.titel) << tabelle.kopf
                         << QString(tabelle.kopf.size(), QLatin1Char('-'));
            erste = false;
            ergebnis << tabelle.zeile(*satz);
        }
        if (satz->fehler()) {
            m_fehler = satz->fehler();
            return std::nullopt;
        }
        if (!erste)
            ergebnis << QString();
    }
    return ergebnis;
}
