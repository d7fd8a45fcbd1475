/*
 * Builds the tables of two club databases that tests write as Jet files, one small and intact, one
 * worn by use. Columns come from the current schema in Datenbankschema, less those that
 * spaltekommtspaeter names, so a change to the schema reaches these tables by itself.
 * jetaltetabelle fetches such a table, and jetzeile then lines up a row's values with its columns
 * by name. Only jetvereinsdateischreiben writes a file; the other functions return plain values
 * that a test can extend or compare with what it reads.
 */
#include "support/Jetvereinsdatei.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankschema.h"
#include "platform/Betrag.h"
#include "support/Jetschreiber.h"

#include <QDate>
#include <QHash>

namespace {

// The TEXT test looks at the start alone because that type carries its length, as in TEXT(50); the
// others must match an entry exactly. COUNTER becomes a plain Long, so nothing numbers the rows
// and they must bring their own IDs.
Jettyp jettypvon(const QString& typ)
{
    if (typ.startsWith(QLatin1String("TEXT")))
        return Jettyp::Text;
    static const QHash<QString, Jettyp> typen = {
        {QStringLiteral("MEMO"), Jettyp::Memo},         {QStringLiteral("DATETIME"), Jettyp::Datum},
        {QStringLiteral("SHORT"), Jettyp::Integer},     {QStringLiteral("LONG"), Jettyp::Long},
        {QStringLiteral("SINGLE"), Jettyp::Single},     {QStringLiteral("CURRENCY"), Jettyp::Waehrung},
        {QStringLiteral("COUNTER"), Jettyp::Long}};
    // A type without an entry above is written as Text, and jetaltetabelle then gives it length 0.
    return typen.value(typ, Jettyp::Text);
}

} // namespace

// Looks the name up with case counting and keeps the columns in schema order. An unknown name
// raises no error: the table comes back without columns, and jetzeile makes empty rows for it.
Jetschreiber::Tabelle jetaltetabelle(const char* name)
{
    Jetschreiber::Tabelle t{QString::fromUtf8(name), {}, {}};
    for (const Datenbankschema::Tabelle& neu : Datenbankschema::tabellen())
        if (qstrcmp(neu.name, name) == 0)
            for (const Datenbankschema::Spalte& s : neu.spalten) {
                const QString spalte = QString::fromUtf8(s.name);
                if (spaltekommtspaeter(t.name, spalte))
                    continue;
                const QString typ = QString::fromUtf8(s.typ);
                // TEXT(50) is cut at the bracket to "50)", loses its last character and gives 50.
                // Other types get 0, as the length matters for text alone.
                const int laenge = typ.startsWith(QLatin1String("TEXT")) ? typ.section(QLatin1Char('('), 1).chopped(1).toInt() : 0;
                t.spalten.append({spalte, jettypvon(typ), laenge});
            }
    return t;
}

// Goes through the columns, not the values, so the order in `werte` does not matter. A column
// without a value gets an invalid QVariant, which is stored as Null; a value whose name matches no
// column is dropped silently, so a misspelt name shows up as Null.
QVariantList jetzeile(const Jetschreiber::Tabelle& t, const QHash<QString, QVariant>& werte)
{
    QVariantList z;
    for (const Jetschreiber::Spalte& s : t.spalten)
        z << werte.value(s.name);
    return z;
}

// Leaves the version at its default, Jet 3, so each row must stay within 256 bytes or this returns
// false. A test for Jet 4 passes jetvereinstabellen() to schreiben itself.
bool jetvereinsdateischreiben(const QString& pfad)
{
    return Jetschreiber::schreiben(pfad, jetvereinstabellen());
}

QVector<Jetschreiber::Tabelle> jetvereinstabellen()
{
    Jetschreiber::Tabelle mitglieder = jetaltetabelle("Mitglieder");
    // Must come before the rows: jetzeile looks at the columns present at that moment and would
    // otherwise lose the Faxnummer2 value.
    mitglieder.spalten.append({QStringLiteral("Faxnummer2"), Jettyp::Text, 15});
    mitglieder.zeilen << jetzeile(mitglieder, {{"Nachname", QStringLiteral("Groß")},
                                            {"Vorname", QStringLiteral("Jörg")},
                                            {"Ort", QStringLiteral("Köln")},
                                            {"Geburtsdatum", QDate(1960, 12, 24)},
                                            {"Eintrittsdatum", QDate(1985, 4, 1)},
                                            {"Aktiv", QStringLiteral("A")},
                                            {"Klasse", 3},
                                            {"BLZ", QStringLiteral("37040044")},
                                            {"Kontonr", QStringLiteral("0532013000")},
                                            {"Beitrag", QVariant::fromValue(Betrag::ausCent(123456789))},
                                            {"Pflichtstunden", 12.5f},
                                            {"Notiz", QStringLiteral("Schießt links")},
                                            {"Faxnummer2", QStringLiteral("0221 1")},
                                            {"ID", 7}});
    // Columns left out here, such as Ort and Eintrittsdatum, are Null in this row.
    mitglieder.zeilen << jetzeile(mitglieder, {{"Nachname", QStringLiteral("Weiß")},
                                            {"Vorname", QStringLiteral("Änne")},
                                            {"Geburtsdatum", QDate(1964, 2, 29)},
                                            {"Aktiv", QStringLiteral("P")},
                                            {"Beitrag", QVariant::fromValue(Betrag::ausCent(1234))},
                                            {"Beitrag_offen", QVariant::fromValue(Betrag::ausCent(-1))},
                                            {"ID", 9}});
    // Kennung repeats a member's ID: 7 here, 9 in the career below. 387.5 has an exact binary
    // form, so it survives storage as a single unchanged.
    Jetschreiber::Tabelle ergebnisse = jetaltetabelle("Ergebnisse");
    ergebnisse.zeilen << jetzeile(ergebnisse, {{"Datum", QDate(2003, 5, 17)}, {"Disziplin", 2}, {"Ergebnis", 387.5f},
                                            {"Standgebühr", QVariant::fromValue(Betrag::ausCent(250))},
                                            {"Kennung", 7}, {"ID", 1}});
    Jetschreiber::Tabelle laufbahnen = jetaltetabelle("Laufbahnen");
    laufbahnen.zeilen << jetzeile(laufbahnen, {{"Datum", QDate(1990, 1, 1)}, {"Laufbahn", QStringLiteral("Kassierer")},
                                            {"Kennung", 9}, {"ID", 1}});
    Jetschreiber::Tabelle alt{QStringLiteral("Einstellungen_alt"), {{QStringLiteral("Wert"), Jettyp::Text, 20}}, {}};
    return {mitglieder, ergebnisse, laufbahnen, alt};
}

// The text depends on the ID alone, so a test can call this again for the value it expects.
QString jettagebucheintrag(int id)
{
    QString eintrag = QStringLiteral("Eintrag %1: ").arg(id);
    // The first entry needs a chain of long-value pages in either version.
    const int laenge = id == 1 ? 9000 : 300;
    // Overshoots by up to one sentence; truncate then cuts to exactly 9000 or 300 characters,
    // perhaps in mid-word. As UCS-2 the long entry takes 18000 bytes.
    while (eintrag.size() < laenge)
        eintrag += QStringLiteral("Königsschießen im „Schützenhof“, Kasse 12 €; ");
    eintrag.truncate(laenge);
    return eintrag;
}

QVector<Jetschreiber::Tabelle> jetgebrauchtevereinstabellen(int anzahl)
{
    using Jetschreiber::Zeilenstand;
    Jetschreiber::Tabelle mitglieder = jetaltetabelle("Mitglieder");
    // Runs one past `anzahl` to make up for the deleted member. With 10, IDs 1 to 11 are written
    // and 10 / 2 + 1 = 6 is deleted, which leaves ten. The other values follow from the ID: member
    // 1 pays 1001 cents.
    for (int id = 1; id <= anzahl + 1; ++id) {
        mitglieder.zeilen << jetzeile(mitglieder, {{"Nachname", QStringLiteral("Nachname %1").arg(id)},
                                                {"Vorname", QStringLiteral("Jörg")},
                                                {"Ort", QStringLiteral("Ort %1").arg(id)},
                                                {"Geburtsdatum", QDate(1960, 1, 1).addDays(id)},
                                                {"Beitrag", QVariant::fromValue(Betrag::ausCent(1000 + id))},
                                                {"Aktiv", QStringLiteral("A")},
                                                {"ID", id}});
        // The member in the middle left the club and was deleted.
        mitglieder.staende << (id == anzahl / 2 + 1 ? Zeilenstand::Geloescht : Zeilenstand::DreimalVerschoben);
    }
    Jetschreiber::Tabelle tagebuch = jetaltetabelle("Tagebuch");
    for (int id = 1; id <= 3; ++id) {
        tagebuch.zeilen << jetzeile(tagebuch, {{"Datum", QDate(2024, 5, id)},
                                              {"Ueberschrift", QStringLiteral("Versammlung %1").arg(id)},
                                              {"Inhalt", jettagebucheintrag(id)},
                                              {"ID", id}});
        tagebuch.staende << Zeilenstand::DreimalVerschoben;
    }
    // Keeps its content although the catalogue entry is deleted, so a reader that wrongly lists
    // the table would find data in it.
    Jetschreiber::Tabelle alt{QStringLiteral("Einstellungen_alt"), {{QStringLiteral("Wert"), Jettyp::Text, 20}}, {{QStringLiteral("x")}}};
    alt.imKatalog = Zeilenstand::Geloescht;
    return {mitglieder, tagebuch, alt};
}
