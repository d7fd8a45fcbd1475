/*
 * Checks the text sheet that infoblattschreiben produces for members. Each test stores members,
 * refills the list, has the sheet written and reads the file back from Infoblatt::pfad() to
 * compare its lines. Mode 0 yields the sheet of a single member, mode 1 the sheets of the selected
 * ones, joined by lines holding "#". One test pins a complete sheet, one varies single values and
 * user rights, and one covers the selection.
 */
#include "core/KlassenDisziplinen.h"
#include "core/Anmeldung.h"
#include "core/Textdatei.h"
#include "members/Mitgliederumgebung.h"
#include "members/infoblatt/Infoblatt.h"
#include "platform/Betrag.h"

#include <QDate>

namespace {

class Infoblatt_Test : public Mitgliederumgebung
{
protected:
    // The list must be refilled before the call, since the sheet is written from it. EXPECT is
    // used because the ASSERT macros return without a value and so cannot stand in a function that
    // returns a list.
    QStringList blatt(int modus)
    {
        EXPECT_EQ(infoblattschreiben(modus, liste), std::nullopt);
        QStringList zeilen;
        EXPECT_TRUE(Textdatei::lesen(Infoblatt::pfad(), zeilen));
        return zeilen;
    }
    // Builds one expected line, with the value starting in column 26. The label is decoded from
    // UTF-8 before padding, so an umlaut counts as one character: "Straße:" has 7 and gets 18
    // blanks. With an empty value the trailing blanks remain part of the line.
    static QString z(const char* beschriftung, const QString& wert)
    {
        return QString::fromUtf8(beschriftung).leftJustified(25, QLatin1Char(' ')) + wert;
    }
};

} // namespace

// A member without note or detail rows: the three blocks, each closed by
// an empty line, then two empty lines.
TEST_F(Infoblatt_Test, BlattEinesMitglieds)
{
    // Member class 31 reads entry 30, as the numbers in the member record start at one. The name
    // is padded to 20 characters and the sheet keeps those blanks.
    klassennamen[30] = QStringLiteral("Senioren C").leftJustified(20, QLatin1Char(' '));
    // The values probe special cases: an apostrophe in the name, an upper-case X that counts as
    // yes against a lower-case x that counts as no, a payment kind of 1 for BAR, and a negative
    // open fee.
    mitgliedanlegen({{"Nachname", "O'Neill"}, {"Vorname", "Eva"}, {"PLZ", "12345"}, {"Ort", "Dorf"},
                     {"Geburtsdatum", QDate(1970, 3, 9)}, {"Zahlungsart", 1}, {"Beitrag", "12,5"},
                     {"Beitrag_offen", "-1"}, {"Kosten_offen", "0"}, {"Zweitmitglied", "X"}, {"Vorstand", "x"},
                     {"Aktiv", "P"}, {"Klasse", 31}, {"Postsperre", "X"}});
    listefuellen();
    // Fields never set still get their line, with nothing after the label. Amounts are
    // right-aligned to ten characters with a decimal point, so the stored "12,5" appears as five
    // blanks and 12.50.
    const QStringList erwartet{
        "Persönliche Daten:", "==================", z("Nachname:", "O'Neill"), z("Vorname:", "Eva"),
        z("Mitgliedsnr:", ""), z("Straße:", ""), z("PLZ + Wohnort:", "12345 Dorf"), z("Telefon Privat:", ""),
        z("Telefon Geschäft:", ""), z("Funktelefon:", ""), z("FAX:", ""), z("E-Mail:", ""), z("Geschlecht:", ""),
        z("Geburtsdatum:", "09.03.1970"), z("Geburtsort:", ""), z("Eintrittsdatum:", ""), z("Austrittsdatum:", ""),
        z("Wiedereintrittsdatum:", ""), z("Hochzeitsdatum:", ""), z("Verstorben am:", ""), z("Beruf:", ""), "",
        "Finanzdaten:", "============", z("Kontonummer:", ""), z("BLZ:", ""), z("Bank:", ""), z("IBAN:", ""),
        z("BIC:", ""), z("Kontoinhaber:", ""), z("Zahlungsart:", "BAR"), z("Mitgliedsbeitrag:", "     12.50"),
        z("Beitrag offen:", "     -1.00"), z("Kosten offen:", "      0.00"), "",
        "Vereinsdaten:", "=============", z("Anderer Stammverein:", "Ja"), z("Vorstand:", "Nein"),
        z("MtgNr Verein:", ""), z("MtgNr Verband:", ""), z("MtgNr Bund:", ""), z("Status:", "Passiv"),
        z("Klasse:", klassennamen[30]), z("Abteilung:", ""), z("Rang:", ""), z("Titel:", ""),
        z("Ehrenmitglied:", "Nein"), z("Waffenkarte Gelb:", "Nein"), z("Waffenkarte Grün:", "Nein"),
        z("Sportpassnummer:", ""), z("Wettkampfpassnummer:", ""), z("Postsperre:", "Ja"), "", "", ""};
    EXPECT_EQ(blatt(0), erwartet);
}

// A missing payment kind and a 0 both read as Bankeinzug. Class 0 prints "Ohne Klasse", whereas
// class 32 or no class drops the line altogether, and so does an open fee that was never set.
TEST_F(Infoblatt_Test, WerteDieEineZeileAendernOderWeglassen)
{
    const struct
    {
        const char* name;
        Spalten spalten;
        // "01" hides the whole finance block, "10" shows it.
        QString rechte;
        // Complete lines, each of which must match a line of the sheet exactly, padding included.
        QStringList enthalten;
        // Fragments that may occur nowhere in the sheet, not even inside a longer line.
        QStringList fehlen;
    } faelle[] = {
        {"Bankeinzug ohne Zahlungsart, Klasse 0", {{"Klasse", 0}}, {},
         {z("Zahlungsart:", "Bankeinzug"), z("Klasse:", "Ohne Klasse"), z("Status:", "")}, {}},
        {"Klasse ausserhalb der Tabelle", {{"Klasse", 32}, {"Zahlungsart", 0}}, {},
         {z("Zahlungsart:", "Bankeinzug")}, {"Klasse:"}},
        {"Ohne Klasse und Betrag", {}, {}, {}, {"Klasse:", "Beitrag offen:"}},
        {"Finanzen verborgen", {{"Beitrag_offen", "3"}}, QStringLiteral("01"), {}, {"Finanzdaten:", "Beitrag offen:", "Kontonummer:"}},
        {"Finanzen sichtbar für andere Rechte", {{"Beitrag_offen", "3"}}, QStringLiteral("10"),
         {z("Beitrag offen:", "      3.00")}, {}},
        {"Notiz mit drei Zeilen",
         {{"Notiz", "eins\r\nzwei\r\ndrei"}, {"Notizdatum", QDate(2024, 5, 6)}},
         {},
         {"Notizen", "Letzter Eintrag: 06.05.2024", "eins", "zwei", "drei"},
         {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Leaves the member of this case as the only one, so mode 0 cannot pick up one from the
        // case before.
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder")));
        Spalten spalten = fall.spalten;
        spalten.push_back({"Nachname", "Test"});
        mitgliedanlegen(spalten);
        listefuellen();
        // Assigned in every pass, so the rights of one case do not leak into the next, and before
        // blatt, which writes the sheet under them.
        benutzerrechte = fall.rechte;
        const QStringList zeilen = blatt(0);
        for (const QString& z : fall.enthalten)
            EXPECT_TRUE(zeilen.contains(z)) << z.toStdString();
        // Searches the joined text, since a label is only the beginning of its line and a
        // comparison of whole lines would never find it.
        for (const QString& f : fall.fehlen)
            EXPECT_FALSE(zeilen.join(QLatin1Char('\n')).contains(f)) << f.toStdString();
    }
}

TEST_F(Infoblatt_Test, SelektierteMitgliederMitSeitenwechsel)
{
    // Created in alphabetical order, so the indexes used below fit whether the list sorts by name
    // or by creation.
    for (const char* name : {"Abel", "Brandt", "Cordes", "Dahl"})
        mitgliedanlegen({{"Nachname", name}});
    listefuellen();
    // An empty selection is no error: the file is still written, with this notice as its single
    // line.
    EXPECT_EQ(blatt(1), QStringList{QStringLiteral("Es waren keine Mitglieder selektiert!")});

    liste.zeilen[0].selektiert = liste.zeilen[2].selektiert = liste.zeilen[3].selektiert = true;
    liste.zeilen[3].id = 999; // no longer in the database: no block, but counted
    const QStringList zeilen = blatt(1);
    // Three rows are selected, so two separators: Abel, "#", Cordes, "#", and then nothing for the
    // row whose member is gone. That is why "#" is also the last line.
    EXPECT_EQ(zeilen.count(QStringLiteral("#")), 2);
    EXPECT_EQ(zeilen.count(z("Nachname:", "Abel")), 1);
    EXPECT_EQ(zeilen.count(z("Nachname:", "Cordes")), 1);
    EXPECT_FALSE(zeilen.contains(z("Nachname:", "Brandt")));
    EXPECT_EQ(zeilen.first(), QStringLiteral("Persönliche Daten:"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("#"));
    // The surname is the third line of a block, after the heading and its underline. Three lines
    // up is therefore the line just before the block, which has to be the first separator.
    EXPECT_EQ(zeilen.indexOf(z("Nachname:", "Cordes")) - 3, zeilen.indexOf(QStringLiteral("#")));
}
