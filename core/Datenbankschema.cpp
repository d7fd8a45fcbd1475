/*
 * Describes the tables of the club database as data, derives the SQL statements from it and
 * creates a new database with them. `datenbankanlegen` passes the statements to `tabellenanlegen`,
 * which runs them in one transaction on a file with a temporary name. The class and discipline
 * files are written next, and only then does the database get its final name. Each step reports a
 * failure as text, and the empty text means success.
 */
#include "core/Datenbankschema.h"

#include "core/Textdatei.h"

#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"


namespace Datenbankschema {

namespace {

// Each entry holds a table's name, its columns in the order they are created, and its indexes as
// pairs of index name and column. An index name such as "id" recurs under several tables, so it
// identifies an index only together with its table. It may also differ from its column, as
// "ergebnis1" on "Ergebnis" does. "Finanzen" declares "ART" but indexes "Art", which works because
// SQL compares column names without regard to case.
const std::vector<Tabelle> alleTabellen = {
    {"Mitglieder",
     {{"Nachname", "TEXT (40)"}, {"Vorname", "TEXT (40)"}, {"Mitgliedsnr", "TEXT (15)"},
      {"Strasse", "TEXT (40)"}, {"PLZ", "TEXT (7)"}, {"Ort", "TEXT (40)"},
      {"Tel_Privat", "TEXT (15)"}, {"Tel_Gesch", "TEXT (15)"}, {"Tel_Funk", "TEXT (15)"},
      {"FAX", "TEXT (15)"}, {"Geburtsdatum", "DATETIME"}, {"Geburtsort", "TEXT (40)"},
      {"Eintrittsdatum", "DATETIME"}, {"Austrittsdatum", "DATETIME"},
      {"Wiedereintrittsdatum", "DATETIME"}, {"Hochzeitsdatum", "DATETIME"},
      {"Verstorben_am", "DATETIME"}, {"Sportpassnr", "TEXT (15)"},
      {"Wettkampfpassnr", "TEXT (15)"}, {"Zweitmitglied", "TEXT (1)"},
      {"MtgNrKreis", "TEXT (20)"}, {"MtgNrVerband", "TEXT (20)"}, {"MtgNrBund", "TEXT (20)"},
      {"Ehrenmitglied", "TEXT (1)"}, {"Geschlecht", "TEXT (1)"}, {"Aktiv", "TEXT (1)"},
      {"Vorstand", "TEXT (1)"}, {"Rang", "TEXT (40)"}, {"Abteilung", "TEXT (40)"},
      {"Titel", "TEXT (40)"}, {"Beruf", "TEXT (30)"}, {"Klasse", "SHORT"},
      {"Mail", "TEXT (80)"}, {"Anrede", "TEXT (15)"}, {"Kontonr", "TEXT (10)"},
      {"BLZ", "TEXT (8)"}, {"IBAN", "TEXT (30)"}, {"BIC", "TEXT (11)"},
      {"Mandatsdatum", "DATETIME"}, {"Bank", "TEXT (40)"}, {"Beitragsatz", "SHORT"},
      {"Beitrag", "CURRENCY"}, {"Kontoinhaber", "TEXT (25)"}, {"Zahlungsart", "SHORT"},
      {"Beitrag_offen", "CURRENCY"}, {"Stunden_offen", "SINGLE"}, {"Kosten_offen", "CURRENCY"},
      {"Pflichtstunden", "SINGLE"}, {"Ersatzleistung", "CURRENCY"}, {"Standgeld", "CURRENCY"},
      {"Pfand_1", "SINGLE"}, {"Pfandart_1", "TEXT (30)"}, {"Pfand_2", "SINGLE"},
      {"Pfandart_2", "TEXT (30)"}, {"Waffenkarte_gelb", "TEXT (1)"},
      {"Waffenkarte_gruen", "TEXT (1)"}, {"Postsperre", "TEXT (1)"}, {"Passwort", "TEXT (34)"},
      {"Selektiert", "TEXT (1)"}, {"Notizdatum", "DATETIME"}, {"Notiz", "MEMO"},
      {"ID", "COUNTER"}},
     {{"nachname", "Nachname"}, {"vorname", "Vorname"}, {"mitgliedsnr", "Mitgliedsnr"},
      {"plz", "PLZ"}, {"ort", "Ort"}, {"geburtsdatum", "Geburtsdatum"},
      {"eintrittsdatum", "Eintrittsdatum"}, {"austrittsdatum", "Austrittsdatum"},
      {"hochzeitsdatum", "Hochzeitsdatum"}, {"verstorben_am", "Verstorben_am"},
      {"ehrenmitglied", "Ehrenmitglied"}, {"geschlecht", "Geschlecht"}, {"aktiv", "Aktiv"},
      {"vorstand", "Vorstand"}, {"id", "ID"}}},
    {"Ergebnisse",
     {{"Datum", "DATETIME"}, {"Disziplin", "SHORT"}, {"Ergebnis", "SINGLE"},
      {"Ausschuss", "SINGLE"}, {"Art", "TEXT (20)"}, {"Standgebühr", "CURRENCY"},
      {"Bezahlt", "TEXT (1)"}, {"Kennung", "LONG"}, {"Auswertemaschine", "MEMO"},
      {"ID", "COUNTER"}},
     {{"ergebnis1", "Ergebnis"}, {"art", "Art"}, {"disziplin", "Disziplin"}, {"datum", "Datum"},
      {"bezahlt", "Bezahlt"}, {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Ehrungen",
     {{"Datum", "DATETIME"}, {"Ehrung", "TEXT (50)"}, {"Art", "TEXT (20)"}, {"Kennung", "LONG"},
      {"ID", "COUNTER"}},
     {{"datum", "Datum"}, {"art", "Art"}, {"ehrung", "Ehrung"}, {"kennung", "Kennung"},
      {"id", "ID"}}},
    {"Laufbahnen",
     {{"Datum", "DATETIME"}, {"Datum_bis", "DATETIME"}, {"Laufbahn", "TEXT (50)"},
      {"Kennung", "LONG"}, {"ID", "COUNTER"}},
     {{"datum", "Datum"}, {"laufbahn", "Laufbahn"}, {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Waffen",
     {{"Waffennr", "TEXT (13)"}, {"Waffenart", "TEXT (20)"}, {"Kaliber", "TEXT (15)"},
      {"Erwerbsdatum", "DATETIME"}, {"Verkaufsdatum", "DATETIME"},
      {"VorNachbesitzer", "TEXT (50)"}, {"WBK", "TEXT (20)"}, {"Bemerkung", "TEXT (50)"},
      {"Kennung", "LONG"}, {"ID", "COUNTER"}},
     {{"waffennr", "Waffennr"}, {"waffenart", "Waffenart"}, {"kaliber", "Kaliber"},
      {"erwerbsdatum", "Erwerbsdatum"}, {"verkaufsdatum", "Verkaufsdatum"},
      {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Finanzen",
     {{"Datum", "DATETIME"}, {"Zugang", "CURRENCY"}, {"Abgang", "CURRENCY"}, {"ART", "TEXT (1)"},
      {"Bemerkung", "TEXT (30)"}, {"Kennung", "LONG"}, {"ID", "COUNTER"}},
     {{"datum", "Datum"}, {"zugang", "Zugang"}, {"abgang", "Abgang"}, {"art", "Art"},
      {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Leistungsnadeln",
     {{"Datum", "DATETIME"}, {"Schuetzenverband", "TEXT (40)"}, {"Disziplin", "TEXT (25)"},
      {"Anzahl_Schuß", "SHORT"}, {"Klasse", "TEXT (25)"}, {"Ringe", "SHORT"},
      {"Nadel", "TEXT (15)"}, {"Kennung", "LONG"}, {"ID", "COUNTER"}},
     {{"datum", "Datum"}, {"schuetzenverband", "Schuetzenverband"}, {"disziplin", "Disziplin"},
      {"klasse", "Klasse"}, {"nadel", "Nadel"}, {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Mannschaften",
     {{"Jahr_von", "TEXT (4)"}, {"Jahr_bis", "TEXT (4)"}, {"Klasse", "SHORT"},
      {"Disziplin", "SHORT"}, {"Bereich", "TEXT (40)"}, {"MS_Nr", "SHORT"}, {"Kennung", "LONG"},
      {"ID", "COUNTER"}},
     {{"jahr_von", "Jahr_von"}, {"jahr_bis", "Jahr_bis"}, {"klasse", "Klasse"},
      {"disziplin", "Disziplin"}, {"bereich", "Bereich"}, {"ms_nr", "MS_Nr"},
      {"kennung", "Kennung"}, {"id", "ID"}}},
    {"Tagebuch",
     {{"Datum", "DATETIME"}, {"Ueberschrift", "TEXT (50)"}, {"Inhalt", "MEMO"}, {"ID", "COUNTER"}},
     {{"datum", "Datum"}, {"id", "ID"}}},
};

} // namespace

// Hands out the list itself, not a copy; the reference stays valid for the whole run.
const std::vector<Tabelle>& tabellen()
{
    return alleTabellen;
}

// "Tagebuch" becomes "create table Tagebuch(Datum DATETIME, Ueberschrift TEXT (50), Inhalt MEMO,
// ID COUNTER)". Names go in without quotes, so a new one must be a plain SQL identifier. Names
// such as "Standgebühr" are not ASCII, hence the conversion from UTF-8.
QString tabellenanweisung(const Tabelle& tabelle)
{
    QStringList spalten;
    for (const Spalte& s : tabelle.spalten)
        spalten << QString::fromUtf8(s.name) + QLatin1Char(' ') + QString::fromUtf8(s.typ);
    return QStringLiteral("create table %1(%2)").arg(QString::fromUtf8(tabelle.name), spalten.join(QStringLiteral(", ")));
}

// An index covers one column: the entry "ms_nr" of "Mannschaften" gives "create index ms_nr on
// Mannschaften(MS_Nr)".
QString indexanweisung(const Tabelle& tabelle, const Index& index)
{
    return QStringLiteral("create index %1 on %2(%3)")
        .arg(QString::fromUtf8(index.name), QString::fromUtf8(tabelle.name), QString::fromUtf8(index.spalte));
}

QStringList anlegeanweisungen()
{
    QStringList anweisungen;
    // A table comes directly before its indexes, since an index cannot be created on a table that
    // does not exist yet. "Tagebuch" yields three statements: the table, then its two indexes.
    for (const Tabelle& t : alleTabellen) {
        anweisungen << tabellenanweisung(t);
        for (const Index& i : t.indexe)
            anweisungen << indexanweisung(t, i);
    }
    return anweisungen;
}

} // namespace Datenbankschema

namespace {

// Names the final path even when the failure occurred under the temporary name. Both values go
// into one `arg` call, so a "%2" inside the path is not taken for the place of the reason.
QString anlegefehler(const QString& grund)
{
    return QStringLiteral("Die Datenbank\r\n\r\n%1\r\n\r\nkonnte nicht angelegt werden:\r\n%2")
        .arg(datenbankpfad, grund);
}

// Runs every creation statement in one transaction; the fault's text or empty.
QString tabellenanlegen(const QString& pfad, const QStringList& anweisungen)
{
    // `db` is local and thus destroyed before the caller renames or removes the file.
    // `transaktion`, declared after it, is destroyed first, on an early return as well.
    Datenbank db;
    if (!db.anlegen(pfad)) {
        const auto fehler = db.letzterFehler();
        return fehler ? fehler->meldung : QStringLiteral("Die Datei konnte nicht angelegt werden.");
    }
    Transaktion transaktion(db);
    for (const QString& anweisung : anweisungen) {
        // The first failing statement ends the run. Its text leads the message, so the result is
        // not empty even when the engine gives no reason; the caller would take an empty text for
        // success.
        if (!db.ausfuehren(anweisung)) {
            const auto fehler = db.letzterFehler();
            return anweisung + QStringLiteral(":\r\n") + (fehler ? fehler->meldung : QString());
        }
    }
    // The tables count as created only once this commit succeeds, so its failure is reported like
    // that of a statement.
    if (!transaktion.bestaetigen())
        return QStringLiteral("Die Tabellen konnten nicht gespeichert werden.");
    return QString();
}

} // namespace

QString datenbankanlegen()
{
    return datenbankanlegen(Datenbankschema::anlegeanweisungen());
}

// The database is built under a name of its own and takes its final name
// last, after the class and discipline files are in place: a start that is
// killed on the way leaves no `zeb7.mdb`, and the next start builds all
// three anew. A half-made database never carries the final name, so the
// next start cannot take it for a whole one.
QString datenbankanlegen(const QStringList& anweisungen)
{
    const QString neu = Dateiersetzung::zwischenname(datenbankpfad);
    // The journal has to go along with the database: SQLite could take one left by a killed run
    // for that of the new file with the same name and roll it back into it.
    const auto verwerfen = [&neu] {
        Dateiersetzung::entfernen(neu + QStringLiteral("-journal"));
        Dateiersetzung::entfernen(neu);
    };
    // Clears what an earlier, interrupted attempt left under the temporary name before the new
    // file is created there.
    verwerfen();
    QString fehler = tabellenanlegen(neu, anweisungen);
    if (!fehler.isEmpty()) {
        verwerfen();
        return anlegefehler(fehler);
    }
    // The class and discipline lists get their initial content here, before the two save calls
    // below write them to their files.
    klassenvorbelegen();
    klassenbetraegeleeren();
    disziplinenvorbelegen();
    QString dateifehler;
    // If the class file fails, the discipline file is not tried, so `dateifehler` belongs to the
    // save that failed. The finished tables are discarded as well, because a database without
    // these files would look complete to the next start.
    if (!klassenspeichern(nullptr, &dateifehler) || !disziplinenspeichern(&dateifehler)) {
        verwerfen();
        return Textdatei::schreibfehlermeldung(
            QStringLiteral("Die Klassen- und Disziplindateien konnten nicht in\r\n%1\r\ngeschrieben werden.")
                .arg(datenordner),
            dateifehler);
    }
    // `fehler` is still empty at this point, so the text reported here comes from this last step
    // alone.
    if (!Dateiersetzung::neueinsetzen(neu, datenbankpfad, &fehler))
        return anlegefehler(fehler);
    return QString();
}
