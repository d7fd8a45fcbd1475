/*
 * Carries a member between a row of the table Mitglieder and the editor's mask, driven by one
 * table that gives each column a kind and a field number. Loading, comparing and writing walk this
 * table and switch on the kind, so a kind's conversions have to agree in all three. Storing checks
 * a new member's key for duplicates first, then writes inside a transaction, for an existing
 * member only the columns that differ from the loaded mask. Lookups return no value when the read
 * failed, whereas storing returns no value on success.
 */
#include "members/Mitgliedsdaten.h"

#include "core/Betragseingabe.h"
#include "core/Datenbankschema.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "core/Zeilenzeichen.h"
#include "core/Mitgliedervorgaben.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "platform/Datenbank.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace Mitgliedsdaten {

namespace {

constexpr int klasseneintraege = 32;       // "Keine Klasse" and 31 slots
constexpr int beitragsatzeintraege = 101;  // empty, "Klassenabhängig" and 99 rates
constexpr int zahlungsarteintraege = 2;
// The position of a letter is the status number in the mask, so P is 1. Loading and storing both
// rely on it; another order would give stored members a different status.
const QString statusbuchstaben = QStringLiteral("APVZ");

// The width of a text column of Mitglieder, from the schema.
int spaltenlaenge(const char* spalte)
{
    // A type of "TEXT (50)" gives 50. A column of another type, or one the schema lacks, gives 0,
    // which feldtextladen() takes as no limit.
    static const QRegularExpression textspalte(QStringLiteral("^TEXT \\((\\d+)\\)$"));
    for (const Datenbankschema::Tabelle& tabelle : Datenbankschema::tabellen()) {
        if (qstrcmp(tabelle.name, "Mitglieder") != 0)
            continue;
        for (const Datenbankschema::Spalte& s : tabelle.spalten)
            if (qstrcmp(s.name, spalte) == 0)
                return textspalte.match(QString::fromLatin1(s.typ)).captured(1).toInt();
    }
    return 0;
}

Feld text(const char* spalte, int t)
{
    return {spalte, Art::Text, t, spaltenlaenge(spalte)};
}

Feld auswahltext(const char* spalte, int kom)
{
    return {spalte, Art::Auswahltext, kom, spaltenlaenge(spalte)};
}

// What a number means depends on the kind: it indexes t for Text, Betrag and Zahl, kom for
// Auswahltext and Geschlecht, komindex for Code and Zahlungsart, tdat for Datum, and names a flag
// for Kennzeichen. So 0 is the surname, the salutation and the birth date alike. Text numbers 16
// to 21 and 32 to 35 have no column here.
std::vector<Feld> feldtabelle()
{
    using A = Art;
    return {
        text("Mitgliedsnr", 2), auswahltext("Anrede", 0), text("Nachname", 0), text("Vorname", 1),
        text("Strasse", 3), text("PLZ", 4), text("Ort", 5), text("Tel_Privat", 6), text("Tel_Gesch", 23),
        text("FAX", 22), text("Tel_Funk", 24), auswahltext("Abteilung", 4), auswahltext("Rang", 5),
        text("Kontonr", 7), text("BLZ", 8), auswahltext("Bank", 1), text("Kontoinhaber", 9),
        {"Beitragsatz", A::Code, 3, 0, beitragsatzeintraege}, {"Beitrag", A::Betrag, 10},
        {"Pflichtstunden", A::Zahl, 11}, {"Ersatzleistung", A::Betrag, 12}, {"Standgeld", A::Betrag, 36},
        {"Zweitmitglied", A::Kennzeichen, stammverein}, text("MtgNrKreis", 37), text("MtgNrVerband", 38),
        text("MtgNrBund", 39), text("IBAN", 40), text("BIC", 41), text("Titel", 13),
        {"Ehrenmitglied", A::Kennzeichen, ehrenmitglied}, {"Vorstand", A::Kennzeichen, vorstand},
        {"Aktiv", A::Status, 0}, {"Geschlecht", A::Geschlecht, 7}, {"Geburtsdatum", A::Datum, 0},
        {"Eintrittsdatum", A::Datum, 1}, {"Austrittsdatum", A::Datum, 2}, {"Hochzeitsdatum", A::Datum, 3},
        {"Verstorben_am", A::Datum, 4}, {"Wiedereintrittsdatum", A::Datum, 5}, {"Mandatsdatum", A::Datum, 6},
        text("Sportpassnr", 14), text("Wettkampfpassnr", 15), {"Klasse", A::Code, 2, 0, klasseneintraege},
        text("Mail", 25), text("Geburtsort", 26), text("Beruf", 27), {"Pfand_1", A::Betrag, 28},
        {"Pfand_2", A::Betrag, 29}, text("Pfandart_1", 30), text("Pfandart_2", 31),
        {"Zahlungsart", A::Zahlungsart, 6, 0, zahlungsarteintraege},
        {"Waffenkarte_gelb", A::Kennzeichen, kartegelb}, {"Waffenkarte_gruen", A::Kennzeichen, kartegruen},
        {"Postsperre", A::Kennzeichen, postsperre},
    };
}

QString& textquelle(const Feld& feld, Mitgliedsmaske& maske)
{
    return feld.art == Art::Auswahltext ? maske.kom[feld.nummer] : maske.t[feld.nummer];
}

const QString& textquelle(const Feld& feld, const Mitgliedsmaske& maske)
{
    // The cast selects the overload above; without it this function would call itself. The result
    // is const again, so callers cannot change the mask through it.
    return textquelle(feld, const_cast<Mitgliedsmaske&>(maske));
}

// A further flag needs its own case, since a number not listed ends at postsperre.
bool& kennzeichen(int nummer, Mitgliedsmaske& maske)
{
    switch (nummer) {
    case vorstand: return maske.vorstand;
    case stammverein: return maske.stammverein;
    case ehrenmitglied: return maske.ehrenmitglied;
    case kartegelb: return maske.karte[0];
    case kartegruen: return maske.karte[1];
    default: return maske.postsperre;
    }
}

bool kennzeichen(int nummer, const Mitgliedsmaske& maske)
{
    return kennzeichen(nummer, const_cast<Mitgliedsmaske&>(maske));
}

// A text that is never Null in the database.
QString nichtnull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The stored number of a coded column when it names an entry, else -1.
int codeladen(const QVariant& wert, int eintraege)
{
    if (wert.isNull() || !wert.isValid())
        return -1;
    bool zahl = false;
    // With 32 entries "31" gives 31, while "32", "-1" and "2.5" give -1.
    const int n = regionaltextbilden(wert).toInt(&zahl);
    return zahl && n >= 0 && n < eintraege ? n : -1;
}

// A stored text longer than its field (" cobadeffxxx " from another
// program) loses its end blanks before the field would cut a character.
QString feldtextladen(const Feld& feld, const QVariant& wert)
{
    const QString text = regionaltextbilden(wert);
    // With a length of 5, " abcd " has 6 characters and becomes "abcd", but " abc " fits and keeps
    // its blanks. A text still too long after trimming is returned whole.
    return feld.laenge > 0 && text.size() > feld.laenge ? text.trimmed() : text;
}

void feldladen(const Feld& feld, const QVariant& wert, Mitgliedsmaske& maske)
{
    switch (feld.art) {
    case Art::Text:
    case Art::Auswahltext: textquelle(feld, maske) = feldtextladen(feld, wert); break;
    case Art::Datum: maske.tdat[feld.nummer] = datumladen(wert); break;
    case Art::Betrag:
    case Art::Zahl: maske.t[feld.nummer] = zahlformatieren(wert, 2); break;
    case Art::Kennzeichen: kennzeichen(feld.nummer, maske) = regionaltextbilden(wert) == QLatin1String("X"); break;
    case Art::Code: maske.komindex[feld.nummer] = codeladen(wert, feld.eintraege); break;
    case Art::Zahlungsart:
        maske.komindex[feld.nummer] = regionaltextbilden(wert) == QLatin1String("0") ? 0 : 1;
        break;
    case Art::Status: {
        const QString buchstabe = regionaltextbilden(wert);
        // The length test matters: indexOf() finds an empty text at 0, which would read as A, and
        // "PV" at 1. An unknown letter keeps the status the mask already had.
        const qsizetype status = buchstabe.size() == 1 ? statusbuchstaben.indexOf(buchstabe) : -1;
        if (status >= 0)
            maske.status = int(status);
        break;
    }
    case Art::Geschlecht:
        maske.kom[feld.nummer] = regionaltextbilden(wert) == QLatin1String("W") ? QStringLiteral("W")
                                                                                  : QStringLiteral("M");
        break;
    }
}

QVariant datumspeichern(const QString& text)
{
    // An emptied date becomes an empty QVariant, which stands for Null, and not an empty text.
    if (text.trimmed().isEmpty())
        return QVariant();
    const QDate datum = regionaldatumlesen(text);
    return datum.isValid() ? QVariant(datum) : QVariant(text); // the database refuses what is no date
}

// An index read from a default text, or -1 when it names no entry.
int vorgabeindex(const QString& vorgabe, int eintraege)
{
    // A default that reads as 2.6 names entry 3; 32 is refused where there are 32 entries, because
    // the last one is 31.
    const long n = std::lround(zahllesen(vorgabe));
    return n >= 0 && n < eintraege ? int(n) : -1;
}

} // namespace

// The value may arrive as a date, as a date with time or as something else; the time is dropped,
// and the rest goes through jahrergaenzen() as text.
QString datumladen(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return datumtextbilden(wert.toDate());
    if (wert.typeId() == QMetaType::QDateTime)
        return datumtextbilden(wert.toDateTime().date());
    return jahrergaenzen(regionaltextbilden(wert));
}

// Built on the first call and not changed afterwards, so the pointers that textfeld() and
// auswahlfeld() hand out stay valid.
const std::vector<Feld>& felder()
{
    static const std::vector<Feld> tabelle = feldtabelle();
    return tabelle;
}

const Feld* textfeld(int t)
{
    // Number 0 alone would also match the salutation and the birth date, so the kind is tested
    // too. A number without a column, such as 16, gives nullptr.
    for (const Feld& feld : felder())
        if (feld.nummer == t && (feld.art == Art::Text || feld.art == Art::Betrag || feld.art == Art::Zahl))
            return &feld;
    return nullptr;
}

const Feld* auswahlfeld(int kom)
{
    for (const Feld& feld : felder()) {
        const bool auswahl = feld.art == Art::Auswahltext || feld.art == Art::Code
                             || feld.art == Art::Zahlungsart || feld.art == Art::Geschlecht;
        if (auswahl && feld.nummer == kom)
            return &feld;
    }
    return nullptr;
}

Mitgliedsmaske laden(const Recordset& mitglieder, const Mitgliedsmaske& vorher)
{
    // Starting from the previous mask decides what remains where the row sets nothing, as with an
    // unknown status letter.
    Mitgliedsmaske maske = vorher;
    for (const Feld& feld : felder())
        feldladen(feld, mitglieder.feld(QString::fromLatin1(feld.spalte)), maske);
    return maske;
}

Mitgliedsmaske neuesmitglied(const Mitgliedsmaske& vorher)
{
    namespace F = Maskenfeld;
    Mitgliedsmaske maske;
    // Quick entry of a family keeps the payment kind; a mandate (its date)
    // is given by one member and never passes to the next.
    maske.komindex[F::zahlungsart] = vorher.komindex[F::zahlungsart];
    for (int i : {F::pfand1, F::pfand2})
        maske.t[i] = QStringLiteral("0,00");
    maske.kom[F::anrede] = vorgabeanrede.trimmed();
    maske.kom[F::rang] = vorgaberang.trimmed();
    maske.kom[F::abteilung] = vorgabeabteilung.trimmed();
    maske.komindex[F::beitragsatz] = vorgabeindex(vorgabebeitragsatz, beitragsatzeintraege);
    maske.t[F::pflichtstunden] = vorgabepflichtstunden;
    maske.t[F::ersatzleistung] = vorgabeersatzleistung;
    maske.t[F::standgeld] = vorgabestandgeld;
    maske.t[F::plz] = vorgabeplz;
    maske.t[F::ort] = vorgabeort;
    maske.t[F::bankleitzahl] = vorgabeblz;
    maske.kom[F::bank] = vorgabebank;
    maske.t[F::jahresbeitrag] = vorgabebeitrag;
    maske.vorstand = vorgabevorstand == QLatin1String("J");
    maske.stammverein = vorgabezweitmitglied == QLatin1String("J");
    maske.t[37] = vorgabemtgnrkreis;
    maske.t[38] = vorgabemtgnrverband;
    maske.t[39] = vorgabemtgnrbund;
    maske.t[F::iban] = vorgabeiban;
    maske.t[F::bic] = vorgabebic;
    // A default other than P or V, an empty one included, gives the active status.
    maske.status = vorgabestatus == QLatin1String("P")   ? F::passiv
                   : vorgabestatus == QLatin1String("V") ? F::verstorbenstatus
                                                         : F::aktiv;
    maske.kom[F::geschlecht] = vorgabegeschlecht == QLatin1String("W") ? QStringLiteral("W") : QStringLiteral("M");
    maske.komindex[F::klasse] = vorgabeindex(vorgabeklasse, klasseneintraege);
    return maske;
}

// No value tells schreiben() to leave the column as it is, while an empty QVariant, as from a
// blank date, is a value and gets stored.
std::optional<QVariant> spaltenwert(const Feld& feld, const Mitgliedsmaske& maske)
{
    switch (feld.art) {
    case Art::Text:
    case Art::Auswahltext: return QVariant(nichtnull(textquelle(feld, maske)));
    case Art::Datum: return datumspeichern(maske.tdat[feld.nummer]);
    case Art::Betrag: return QVariant::fromValue(Betragseingabe::centbetrag(maske.t[feld.nummer]));
    case Art::Zahl: return QVariant(zahllesen(maske.t[feld.nummer]));
    case Art::Kennzeichen:
        return QVariant(kennzeichen(feld.nummer, maske) ? QStringLiteral("X") : QStringLiteral(""));
    case Art::Code:
    case Art::Zahlungsart: return QVariant(maske.komindex[feld.nummer]);
    case Art::Status:
        // at() needs a valid position, and the mask holds -1 when no status button is chosen.
        if (maske.status < 0 || maske.status >= statusbuchstaben.size())
            return std::nullopt;
        return QVariant(QString(statusbuchstaben.at(maske.status)));
    case Art::Geschlecht:
        return QVariant(maske.kom[feld.nummer] == QLatin1String("W") ? QStringLiteral("W") : QStringLiteral("M"));
    }
    return std::nullopt;
}

// Compares the mask's forms, not the column values. A stored value the mask cannot show, say code
// 40 among 32 entries, is -1 on both sides, counts as unchanged and so stays in the database as it
// was.
bool feldgleich(const Feld& feld, const Mitgliedsmaske& a, const Mitgliedsmaske& b)
{
    switch (feld.art) {
    case Art::Text:
    case Art::Auswahltext: return textquelle(feld, a) == textquelle(feld, b);
    case Art::Datum: return a.tdat[feld.nummer] == b.tdat[feld.nummer];
    case Art::Betrag:
    case Art::Zahl: return a.t[feld.nummer] == b.t[feld.nummer];
    case Art::Kennzeichen: return kennzeichen(feld.nummer, a) == kennzeichen(feld.nummer, b);
    case Art::Code:
    case Art::Zahlungsart: return a.komindex[feld.nummer] == b.komindex[feld.nummer];
    case Art::Status: return a.status == b.status;
    case Art::Geschlecht: return a.kom[feld.nummer] == b.kom[feld.nummer];
    }
    return false;
}

// Without geladen no column is skipped as unchanged, which a new member needs. The result counts
// the columns set; a status without a value is not among them.
int schreiben(Recordset& mitglieder, const Mitgliedsmaske& maske, const Mitgliedsmaske* geladen)
{
    int gesetzt = 0;
    for (const Feld& feld : felder()) {
        if (geladen && feldgleich(feld, maske, *geladen))
            continue;
        if (const auto wert = spaltenwert(feld, maske)) {
            mitglieder.setzeFeld(QString::fromLatin1(feld.spalte), *wert);
            ++gesetzt;
        }
    }
    return gesetzt;
}

// " A ", "B" and "7" give "A:B:7". Blanks at the ends make no different key, but upper and lower
// case do.
QString schluessel(const QString& nachname, const QString& vorname, const QString& mitgliedsnr)
{
    return nachname.trimmed() + QLatin1Char(':') + vorname.trimmed() + QLatin1Char(':') + mitgliedsnr.trimmed();
}

QString schluessel(const Mitgliedsmaske& maske)
{
    namespace F = Maskenfeld;
    return schluessel(maske.t[F::nachname], maske.t[F::vorname], maske.t[F::mitgliedsnr]);
}

// Only the members whose surname begins with the searched one (the index
// on the surname finds them) or with a blank or control character (a
// surname stored untrimmed) are read; the key then decides exactly.
std::optional<bool> schluesselvorhanden(Datenbank& db, const Mitgliedsmaske& werte)
{
    const QString gesucht = schluessel(werte);
    const QString nachname = werte.t[Maskenfeld::nachname].trimmed();
    // In character order '!' follows the blank, so "Abel" and "Abel " lie in the range while
    // "Abels" lies beyond "Abel!". The last condition also picks up empty surnames.
    auto rs = db.oeffnenRecordset(QStringLiteral("select Nachname, Vorname, Mitgliedsnr from Mitglieder "
                                                 "where (Nachname >= ? and Nachname < ?) or Nachname < '!'"),
                                  {nachname, nachname + QLatin1Char('!')});
    // A failed read must not pass for "no duplicate", hence no value instead of false.
    if (!rs)
        return std::nullopt;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString gespeichert = schluessel(regionaltextbilden(rs->feld(0)), regionaltextbilden(rs->feld(1)),
                                               regionaltextbilden(rs->feld(2)));
        if (gespeichert == gesucht)
            return true;
    }
    return false;
}

// speichern() passes 0 for a new member, the number it uses for "not stored yet", to get a
// recordset on which addNew() can work.
std::unique_ptr<Recordset> mitgliedoeffnen(Datenbank& db, int id)
{
    return db.oeffnenRecordset(QStringLiteral("select * from Mitglieder where ID = ?"), {id});
}

std::optional<bool> mitgliedvorhanden(Datenbank& db, int id)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder where ID = ?"), {id});
    if (!rs)
        return std::nullopt;
    return !rs->eof();
}

std::optional<int> erstesmitglied(Datenbank& db)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select min(ID) from Mitglieder"));
    if (!rs)
        return std::nullopt;
    // min() over an empty table still yields one row, holding Null, which toInt() turns into 0. So
    // 0 means there are no members.
    return rs->eof() ? 0 : rs->feld(0).toInt();
}

namespace {

// A failing recordset leaves its fault with the database too.
Speicherfehler datenbankfehler(const QString& schritt, const Datenbank& db)
{
    QString text = schritt;
    if (const auto fehler = db.letzterFehler())
        text += zeilenumbruch + fehler->meldung;
    // The true marks a database fault; the duplicate key in speichern() carries false.
    return {text, true};
}

const QString nichtgespeichert = QStringLiteral("Das Mitglied kann nicht gespeichert werden.");

} // namespace

// id goes in and out: 0 asks for a new member and is replaced by the number the database gave,
// another id is edited in place. For an existing member a null geladen writes the columns without
// comparing.
std::optional<Speicherfehler> speichern(Datenbank& db, int& id, const Mitgliedsmaske& werte,
                                        const Mitgliedsmaske* geladen)
{
    const bool neu = id == 0;
    if (neu) {
        const auto vorhanden = schluesselvorhanden(db, werte);
        if (!vorhanden)
            return datenbankfehler(QStringLiteral("Die gespeicherten Mitglieder können nicht gelesen werden."),
                                   db);
        if (*vorhanden)
            return Speicherfehler{QStringLiteral("Die Eingabe kann nicht übernommen werden, weil der Nachname + "
                                                 "Vorname + Mitgliedsnummer bereits existiert!"),
                                  false};
    }
    // From here on an early return leaves the transaction unconfirmed; bestaetigen() is reached
    // only after update() has succeeded.
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return datenbankfehler(nichtgespeichert, db);
    auto rs = mitgliedoeffnen(db, neu ? 0 : id);
    if (!rs)
        return datenbankfehler(nichtgespeichert, db);
    // The recordset must be in adding or editing state before schreiben() sets fields; update()
    // then stores them.
    if (!(neu ? rs->addNew() : rs->edit()))
        return datenbankfehler(nichtgespeichert, db);
    schreiben(*rs, werte, neu ? nullptr : geladen);
    if (!rs->update() || !transaktion.bestaetigen())
        return datenbankfehler(nichtgespeichert, db);
    // The recordset has to move to the row just written before its ID can be read. id changes only
    // after the confirmation, so a failed attempt leaves it at 0 and can be repeated as new.
    if (neu) {
        rs->setBookmark(rs->lastModified());
        id = rs->feld(QStringLiteral("ID")).toInt();
    }
    return std::nullopt;
}

} // namespace Mitgliedsdaten
