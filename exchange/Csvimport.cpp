/*
 * Turns the lines of a member file into rows of `Mitglieder`. A field is known by its row number
 * throughout: the target list, the width table, the conversion rules and the caller's mapping all
 * share that index. For each line with content, `importieren` splits it, has `mitgliedswerte`
 * convert the mapped fields and append the fixed values, and runs one insert statement reused for
 * the whole import. It also keeps a set of name keys, which reports repeated names but does not
 * hold them back.
 */
#include "exchange/Csvimport.h"

#include "exchange/Csvdatei.h"

#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QDate>
#include <QSet>

namespace Csvimport {

// The order is binding: `breiten`, the cases of `wertVon` and each `Zuordnung` address these
// entries by position, so a field inserted in the middle shifts the rules of those after it.
const std::array<Zielfeld, feldanzahl>& zielfelder()
{
    static const std::array<Zielfeld, feldanzahl> liste{{
        {"Nachname", ""}, {"Vorname", ""}, {"Mitgliedsnr", ""}, {"Strasse", ""}, {"PLZ", ""}, {"Ort", ""},
        {"Tel_Privat", ""}, {"Tel_Gesch", ""}, {"FAX", ""}, {"Tel_Funk", ""}, {"Sportpassnr", ""},
        {"Wettkampfpassnr", ""}, {"Beitrag", "Jahresbeitrag in Euro"}, {"Geschlecht", "Geschlecht (M oder W)"},
        {"Vorstand", "In Vorstandschaft (J oder N)"}, {"Aktiv", "(A)kiv, (P)assiv oder (V)erstorben"}, {"Titel", ""},
        {"Rang", ""}, {"Abteilung", ""}, {"Eintrittsdatum", ""}, {"Geburtsdatum", ""}, {"Hochzeitsdatum", ""},
        {"Anrede", ""}, {"Kontoinhaber", ""}, {"Bank", ""}, {"BLZ", ""}, {"Kontonr", ""}, {"Mail", ""},
        {"Geburtsort", ""}, {"Beruf", ""}, {"Zahlungsart", "1=Bar, Sonst 0"}, {"Waffenkarte_gelb", ""},
        {"Waffenkarte_gruen", "Grüne Waffenbesitzkarte (J oder N)"}, {"IBAN", ""}, {"BIC", ""},
    }};
    return liste;
}

namespace {

// Widths of the text fields by row; 0 for the rows with a rule of their own.
constexpr std::array<int, feldanzahl> breiten{40, 40, 15, 40, 7, 40, 15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 40, 40,
                                              40, 0, 0, 0, 15, 25, 40, 0, 0, 80, 40, 30, 0, 0, 0, 30, 11};

// An empty text stays empty and so matches no letter; the callers then take their fallback.
QString ersterGross(const QString& text)
{
    return text.left(1).toUpper();
}

// Converts by row and never rejects a line: what does not fit becomes the rule's fallback.
QVariant wertVon(int zeile, const QString& text)
{
    switch (zeile) {
    case 12: { // an amount; what is no number gives 0
        const auto betrag = Betrag::lesen(text);
        return QVariant::fromValue(betrag ? *betrag : Betrag());
    }
    case 13:
        // Only the first letter counts: "weiblich" gives W, while an empty field gives M.
        return ersterGross(text) == QLatin1String("W") ? QStringLiteral("W") : QStringLiteral("M");
    case 14:
        return ersterGross(text) == QLatin1String("J") ? QStringLiteral("X") : QString();
    case 15: {
        const QString s = ersterGross(text);
        // "passiv" gives P; an empty field or any other letter gives A.
        return s == QLatin1String("P") || s == QLatin1String("V") ? s : QStringLiteral("A");
    }
    case 19:
    case 20:
    case 21: {
        const QDate datum = regionaldatumlesen(text);
        // A date that does not read is stored as Null, and the member is still added.
        return datum.isValid() ? QVariant(datum) : QVariant();
    }
    case 25:
        // Kept whole or dropped, never cut: seven digits give an empty text.
        return ziffernpruefen(text) == 1 && text.size() == 8 ? text : QString();
    case 26:
        return ziffernpruefen(text) == 1 ? text.left(10) : QString();
    case 30:
        return text == QLatin1String("1") ? 1 : 0;
    case 31:
    case 32:
        return text == QLatin1String("J") ? QStringLiteral("X") : QString();
    default:
        return text.left(breiten[std::size_t(zeile)]);
    }
}

// Appended to every new member. A name here must not also stand in `zielfelder`, or a mapped field
// would name its column twice in the insert.
const std::vector<std::pair<QString, QVariant>>& festwerte()
{
    static const std::vector<std::pair<QString, QVariant>> liste{
        {QStringLiteral("Beitragsatz"), 0},
        {QStringLiteral("Pflichtstunden"), 0},
        {QStringLiteral("Ersatzleistung"), QVariant::fromValue(Betrag())},
        {QStringLiteral("Standgeld"), QVariant::fromValue(Betrag())},
        {QStringLiteral("Klasse"), 0},
        {QStringLiteral("Pfand_1"), 0},
        {QStringLiteral("Pfand_2"), 0},
        {QStringLiteral("Ehrenmitglied"), QString()},
        {QStringLiteral("MtgNrKreis"), QString()},
        {QStringLiteral("MtgNrVerband"), QString()},
        {QStringLiteral("MtgNrBund"), QString()},
        {QStringLiteral("Zweitmitglied"), QString()},
        {QStringLiteral("Pfandart_1"), QString()},
        {QStringLiteral("Pfandart_2"), QString()},
        {QStringLiteral("Postsperre"), QString()},
        {QStringLiteral("Passwort"), QString()},
    };
    return liste;
}

// Surname and first name as the database compares them.
QString namensschluessel(const QVariant& nachname, const QVariant& vorname)
{
    // The TAB keeps the two parts apart, so that "Ab" + "c" and "a" + "bc" give different keys.
    return nachname.toString().toCaseFolded() + QLatin1Char('\t') + vorname.toString().toCaseFolded();
}

QString text(const Vorwaertsabfrage& abfrage, int spalte)
{
    const auto t = abfrage.text(spalte);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

} // namespace

QStringList felder(const QString& zeile)
{
    return Csvdatei::felder(zeile);
}

QString feld(const QStringList& liste, int spalte)
{
    // The mapping counts from 1, the list from 0: column 3 is `at(2)`. Column 0, an unmapped
    // field, reads as empty.
    return spalte >= 1 && spalte <= liste.size() ? liste.at(spalte - 1) : QString();
}

bool istLeer(const QString& zeile)
{
    for (const QChar z : zeile)
        if (z != QLatin1Char(';') && !z.isSpace())
            return false;
    return true;
}

std::vector<std::pair<QString, QVariant>> mitgliedswerte(const QStringList& liste, const Zuordnung& zuordnung)
{
    std::vector<std::pair<QString, QVariant>> werte;
    // An unmapped field is left out altogether, not written as empty, so its column gets whatever
    // the table gives by default.
    for (int i = 0; i < feldanzahl; ++i)
        if (zuordnung[std::size_t(i)] > 0)
            werte.emplace_back(QString::fromUtf8(zielfelder()[std::size_t(i)].name),
                               wertVon(i, feld(liste, zuordnung[std::size_t(i)])));
    for (const auto& w : festwerte())
        werte.push_back(w);
    return werte;
}

std::optional<Ergebnis> importieren(Datenbank& db, const QStringList& zeilen, const Zuordnung& zuordnung,
                                    const std::function<void(int, const QString&, const QString&)>& fortschritt,
                                    QString* fehler)
{
    // An empty `grund` means the database holds the message. It is fetched here, before the return
    // destroys `transaktion`, which is still unconfirmed.
    const auto scheitern = [&](const QString& grund) -> std::optional<Ergebnis> {
        if (fehler) {
            const auto f = db.letzterFehler();
            *fehler = grund.isEmpty() && f ? f->meldung : grund;
        }
        return std::nullopt;
    };
    // Declared before the transaction and therefore destroyed after it.
    const Seitenspeichervorgabe seitenspeicher(db);
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return scheitern(QString());
    // The names stored so far, those of earlier lines included.
    QSet<QString> namen;
    {
        // The block ends the query before the first insert into the same table.
        Vorwaertsabfrage abfrage(db, QStringLiteral("select Nachname, Vorname from Mitglieder"));
        while (abfrage.naechste())
            namen.insert(namensschluessel(text(abfrage, 0), text(abfrage, 1)));
        // The loop also stops on a read error; without this check the set of names could be
        // incomplete unnoticed.
        if (!abfrage.ok())
            return scheitern(abfrage.fehler());
    }
    std::unique_ptr<Serienanweisung> einfuegen;
    Ergebnis ergebnis;
    int nummer = 0;
    for (const QString& zeile : zeilen) {
        if (istLeer(zeile))
            continue;
        const auto werte = mitgliedswerte(felder(zeile), zuordnung);
        // Built from the first line with content. The columns depend only on the mapping, so the
        // statement fits every later line too.
        if (!einfuegen) {
            QStringList spalten;
            for (const auto& [name, wert] : werte)
                spalten << name;
            einfuegen = std::make_unique<Serienanweisung>(
                db, QStringLiteral("insert into Mitglieder (") + spalten.join(QStringLiteral(", "))
                        + QStringLiteral(") values (")
                        + QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        QVariantList parameter;
        QVariant nachname, vorname;
        // The parameters follow the order in which `spalten` was filled. A name field that is not
        // mapped stays null and counts as an empty text in the key.
        for (const auto& [name, wert] : werte) {
            parameter << wert;
            if (name == QLatin1String("Nachname"))
                nachname = wert;
            else if (name == QLatin1String("Vorname"))
                vorname = wert;
        }
        ++nummer;
        // Called before the insert, so the count includes the member about to be added; blank
        // lines are not counted.
        if (fortschritt)
            fortschritt(nummer, feldtextlesen(nachname), feldtextlesen(vorname));
        const QString schluessel = namensschluessel(nachname, vorname);
        // A repeated name is only reported, the member is added all the same. With "Maier Anna" on
        // two lines and not yet stored, the second line is listed and both are added.
        if (namen.contains(schluessel))
            ergebnis.doppelte << feldtextlesen(nachname) + QLatin1Char(' ') + feldtextlesen(vorname);
        if (!einfuegen->ausfuehren(parameter))
            return scheitern(QString());
        namen.insert(schluessel);
        ++ergebnis.hinzugefuegt;
    }
    // The result goes out only once the transaction is confirmed; until then the counts are
    // provisional.
    if (!transaktion.bestaetigen())
        return scheitern(QString());
    return ergebnis;
}

} // namespace Csvimport
