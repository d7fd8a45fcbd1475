#include "members/infoblatt/Infoblatttabellen.h"

#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int betragsbreite = 10;
constexpr int namensbreite = 21;

QString leer(int breite)
{
    return QString(breite, QLatin1Char(' '));
}

class Zeile
{
public:
    explicit Zeile(const Recordset& satz) : m_satz(satz) {}

    QVariant wert(const char* feld) const { return m_satz.feld(QString::fromLatin1(feld)); }
    QString text(const char* feld) const { return feldtextlesen(wert(feld)); }

    Zeile& zelle(const char* feld, int breite) { return zelle(text(feld), breite); }
    Zeile& zelle(const QString& inhalt, int breite)
    {
        m_zeile += textlinksausrichten(inhalt, breite);
        return *this;
    }
    Zeile& betrag(const char* feld)
    {
        m_zeile += betragausrichten(wert(feld), betragsbreite);
        return *this;
    }
    // The last cell, written whole.
    QString rest(const char* feld) const { return m_zeile + text(feld); }
    QString rest(const QString& inhalt) const { return m_zeile + inhalt; }
    const QString& fertig() const { return m_zeile; }

private:
    const Recordset& m_satz;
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

QString buchung(const Recordset& satz)
{
    Zeile z(satz);
    const QString art = z.text("ART");
    const QString artText = art == QLatin1String("S")   ? QStringLiteral("Stunden ")
                            : art == QLatin1String("K") ? QStringLiteral("Kosten  ")
                                                        : QStringLiteral("Beitrag ");
    return z.zelle("Datum", 11).zelle(artText, 8).betrag("Zugang").zelle(QString(), 1).betrag("Abgang")
        .zelle(QString(), 2).rest("Bemerkung");
}

QString ehrung(const Recordset& satz)
{
    return Zeile(satz).zelle("Datum", 11).zelle("Art", 21).rest("Ehrung");
}

QString laufbahn(const Recordset& satz)
{
    return Zeile(satz).zelle("Datum", 11).zelle("Datum_bis", 11).rest("Laufbahn");
}

QString waffe(const Recordset& satz)
{
    return Zeile(satz)
        .zelle("Waffennr", 14)
        .zelle("Waffenart", 21)
        .zelle("Kaliber", 16)
        .zelle("Erwerbsdatum", 11)
        .zelle("Verkaufsdatum", 11)
        .zelle("VorNachbesitzer", 51)
        .zelle("WBK", 21)
        .rest("Bemerkung");
}

QString mannschaft(const Recordset& satz)
{
    Zeile z(satz);
    return z.zelle("Jahr_von", 5)
        .zelle("Jahr_bis", 5)
        .zelle(disziplinzelle(z.wert("Disziplin")), namensbreite)
        .zelle(klassenzelle(z.wert("Klasse")), namensbreite)
        .zelle(zahlzelle(z.wert("MS_Nr"), 4), 4)
        .rest("Bereich");
}

QString nadel(const Recordset& satz)
{
    Zeile z(satz);
    return z.zelle("Datum", 11)
        .zelle("Schuetzenverband", 21)
        .zelle("Disziplin", 21)
        .zelle("Klasse", 21)
        .zelle(zahlzelle(z.wert("Ringe"), 6), 6)
        .zelle("Nadel", 15)
        .fertig();
}

QString ergebnis(const Recordset& satz)
{
    Zeile z(satz);
    const QString art = z.text("Art") == QLatin1String("Training") ? QStringLiteral("Training")
                                                                   : QStringLiteral("Wettkampf");
    return z.zelle("Datum", 11).zelle("Ergebnis", 6).zelle(disziplinzelle(z.wert("Disziplin")), namensbreite).rest(art);
}

struct Tabelle
{
    const char* titel;
    QString kopf;
    const char* tabelle;
    const char* ordnung; // the order the sheet shows a member's rows in
    QString (*zeile)(const Recordset&);
    bool finanzdaten;
};

const std::vector<Tabelle>& tabellen()
{
    static const std::vector<Tabelle> liste{
        {"Finanzbuchungen", QStringLiteral("Datum      Art         Zugang     Abgang  Bemerkung") + leer(21),
         "finanzen", "art, datum", buchung, true},
        {"Ehrungen", QStringLiteral("Datum      Ehrungsart           Ehrung") + leer(34),
         "ehrungen", "art, datum", ehrung, false},
        {"Laufbahn/Funktionen", QStringLiteral("Am/Von     Bis        Laufbahn/Funktion") + leer(33),
         "laufbahnen", "datum", laufbahn, false},
        {"Sportgeräte (Waffen)",
         QStringLiteral("Waffennummer  Waffenart") + leer(12) + QStringLiteral("Kaliber") + leer(9) +
             QStringLiteral("Erwerbsdat Verkaufdat Vor-/Nachbesitzer") + leer(34) + QStringLiteral("WBK") +
             leer(18) + QStringLiteral("Bemerkung"),
         "waffen", "waffennr", waffe, false},
        {"Mannschaften",
         QStringLiteral("Von  Bis  Disziplin") + leer(12) + QStringLiteral("Klasse") + leer(15) +
             QStringLiteral("Nr. Bereich"),
         "mannschaften", "jahr_von", mannschaft, false},
        {"Leistungsnadeln",
         QStringLiteral("Datum      Schützenverband      Disziplin") + leer(12) + QStringLiteral("Klasse") +
             leer(15) + QStringLiteral("Ringe Nadel"),
         "leistungsnadeln", "datum", nadel, false},
        {"Trainings- und Wettkampfergebnisse",
         QStringLiteral("Datum      Ringe Disziplin") + leer(12) + QStringLiteral("Art") + leer(6),
         "ergebnisse", "art, disziplin, datum", ergebnis, false},
    };
    return liste;
}

// The rows of the member `kennung` (by a bound query), or of all members
// (by one pass over the table), in the order of the sheet.
std::unique_ptr<Recordset> zeilenabfrage(Datenbank& db, const Tabelle& tabelle, std::optional<int> kennung)
{
    const QString von = QStringLiteral("select * from ") + QString::fromLatin1(tabelle.tabelle);
    const QString ordnung = QStringLiteral(" order by ") + QString::fromLatin1(tabelle.ordnung);
    if (kennung)
        return db.oeffnenRecordset(von + QStringLiteral(" where kennung = ?") + ordnung, {*kennung});
    return db.oeffnenRecordset(von + ordnung);
}

} // namespace

Infoblatttabellen::Infoblatttabellen(Datenbank& db, const QSet<int>& mitglieder, bool finanzenZeigen)
{
    // A few members are looked up one by one, many in one pass per table.
    std::vector<std::optional<int>> abfragen;
    if (mitglieder.size() <= einzelabfragenBis)
        abfragen.assign(mitglieder.begin(), mitglieder.end());
    else
        abfragen.push_back(std::nullopt);
    for (const Tabelle& tabelle : tabellen()) {
        QHash<int, QStringList>& zeilen = m_zeilen.emplace_back();
        if (tabelle.finanzdaten && !finanzenZeigen)
            continue;
        for (const std::optional<int>& kennung : abfragen) {
            auto satz = zeilenabfrage(db, tabelle, kennung);
            if (!satz) {
                m_fehler = db.letzterFehler() ? db.letzterFehler()->meldung : QString();
                return;
            }
            for (; !satz->eof(); satz->moveNext()) {
                const int k = satz->feld(QStringLiteral("Kennung")).toInt();
                if (mitglieder.contains(k))
                    zeilen[k] << tabelle.zeile(*satz);
            }
        }
    }
}

QStringList Infoblatttabellen::zeilen(int mitglied) const
{
    QStringList ergebnis;
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const auto gefunden = m_zeilen[i].constFind(mitglied);
        if (gefunden == m_zeilen[i].constEnd())
            continue;
        const Tabelle& tabelle = tabellen()[i];
        ergebnis << QString::fromUtf8(tabelle.titel) << tabelle.kopf << QString(tabelle.kopf.size(), QLatin1Char('-'))
                 << *gefunden << QString();
    }
    return ergebnis;
}
