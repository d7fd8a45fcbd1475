/*
 * Feeds mail texts to Mailtext and versandplanen and compares what comes out with texts written by
 * hand. A table of rows checks the two steps behind a member's letter: bloeckeVon picks block
 * indexes by number, name and address, and textFuer joins those blocks with the lines outside. A
 * second test passes index lists straight to textFuer. The last two go through versandplanen,
 * where marked and listed members meet the blocks, and read the planned messages and notices.
 */
#include <gtest/gtest.h>

#include "output/mail/Mailausgaberegeln.h"
#include "output/mail/Mailuebergabe.h"

// What each member receives of a mail text with member blocks: the lines
// outside every block in their place and the text of the member's own
// blocks, however many blocks there are and wherever they stand.

namespace {

// Rows fill the fields by position, so a new field belongs at the end with a default, as nummer
// has; anywhere else the values of the existing rows would shift.
struct Fall
{
    const char* was;
    const char* text;
    const char* name;
    const char* adresse;
    // Indexes count from 0 in the order the blocks stand in the text, across the blocks of all
    // members, not per member.
    QVector<int> bloecke;
    const char* erhaelt;
    int nummer = 0; // the member's ID
};

// In the first row A1, C1 and A2 are blocks 0, 1 and 2. A B owns 0 and 2, so C1 drops out while
// Kopf, Zwischen and Ende keep their places. Marker, name, address and the closing '#' do not
// reach the result.
const Fall faelle[] = {
    {"two blocks of one member, text between and after the blocks",
     "Kopf\n###Mailinfo###\nA B\na@x.de\nA1\n#\nZwischen\n###Mailinfo###\nC D\nc@x.de\nC1\n#\n"
     "###Mailinfo###\nA B\na@x.de\nA2\n#\nEnde",
     "A B", "a@x.de", {0, 2}, "Kopf\nA1\nZwischen\nA2\nEnde"},
    {"the other member of that text",
     "Kopf\n###Mailinfo###\nA B\na@x.de\nA1\n#\nZwischen\n###Mailinfo###\nC D\nc@x.de\nC1\n#\n"
     "###Mailinfo###\nA B\na@x.de\nA2\n#\nEnde",
     "C D", "c@x.de", {1}, "Kopf\nZwischen\nC1\nEnde"},
    {"a member in no block gets the text outside them",
     "Kopf\n###Mailinfo###\nA B\na@x.de\nA1\n#\nEnde", "E F", "e@x.de", {}, "Kopf\nEnde"},
    {"umlauts and blanks compared case-blind",
     "###Mailinfo###\n  ÄRGER ÖDE \nÄ@X.DE\nText\n#\n", " ärger öde", "ä@x.de ", {0}, "Text\n"},
    {"a sharp s is no double s", "###Mailinfo###\nGROSS A\ng@x.de\nText\n#\n", "Groß A", "g@x.de", {}, ""},
    {"'#' lines of the member's own text stay, the last one closes",
     "###Mailinfo###\nA B\na@x.de\nZeile\n#\nNoch\n#\n###Mailinfo###\nC D\nc@x.de\nC1\n#", "A B", "a@x.de", {0},
     "Zeile\n#\nNoch"},
    {"a block cut off after its marker", "Text\n###Mailinfo###\nA B", "A B", "", {0}, "Text"},
    {"a text without blocks goes out whole, its line ends as '\\n'", "Hallo\r\nWelt\rund\n", "A B", "a@x.de", {},
     "Hallo\nWelt\nund\n"},
    {"a numbered block is its member's, whatever the 8-bit file made of the name",
     "###Mailinfo### 17\n?ukasz ?ó?w\nl@x.pl\nText\n#\n", "Żółw Łukasz", "l@x.pl", {0}, "Text\n", 17},
    {"a numbered block is no other member's, even of the same name and address",
     "###Mailinfo### 17\nA B\na@x.de\nText\n#\n", "A B", "a@x.de", {}, "", 18},
    {"blocks with and without a number, in text order",
     "###Mailinfo###\nA B\na@x.de\nA1\n#\n ###Mailinfo###5 \nX\nx@x.de\nA2\n#\n###Mailinfo### 6\nA B\na@x.de\nB\n#",
     "A B", "a@x.de", {0, 1}, "A1\nA2", 5},
    {"a marker followed by anything but a number opens no block", "###Mailinfo### 2a\nA B\na@x.de\nText\n#",
     "A B", "a@x.de", {}, "###Mailinfo### 2a\nA B\na@x.de\nText\n#", 2},
    {"a '#' right after the address: a block without text of its own",
     "K\n###Mailinfo###\nA B\na@x.de\n#\nE", "A B", "a@x.de", {0}, "K\nE"},
    {"an empty line of the member's and a '#' between blanks",
     "###Mailinfo###\nA B\na@x.de\n\n \t#  \nDanach\n", "A B", "a@x.de", {0}, "\nDanach\n"},
    {"the two lines after a marker are name and address, even a marker",
     "###Mailinfo### 4\n###Mailinfo### 5\n#\nText\n#\nE", "X", "", {0}, "Text\nE", 4},
    {"a marker after blanks, a block after lines outside, CR LF and CR",
     "Kopf\r\n\t###Mailinfo### 3\rA B\r\na@x.de\r\nT\r\n#\r\nMitte\r\n###Mailinfo### 9\nC\nc\nU\n#",
     "A B", "a@x.de", {0}, "Kopf\nT\nMitte", 3},
    {"blanks of other kinds before a marker and around a '#'",
     "K\n\u00a0###Mailinfo### 3\nA B\na@x.de\nT\n\u2003#\u00a0\nE", "A B", "a@x.de", {0}, "K\nT\nE", 3},
};

} // namespace

TEST(Mailtextbloecke, JedesMitgliedErhaeltSeineBloeckeUndDenGemeinsamenText)
{
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const Mailtext text(QString::fromUtf8(fall.text));
        const QVector<int> eigene = text.bloeckeVon(fall.nummer, QString::fromUtf8(fall.name), QString::fromUtf8(fall.adresse));
        // EXPECT lets the remaining rows run after a mismatch. textFuer then gets the indexes
        // found here, not the expected ones, so the text check covers both steps together.
        EXPECT_EQ(eigene, fall.bloecke);
        EXPECT_EQ(text.textFuer(eigene).toStdString(), std::string(fall.erhaelt));
    }
}

TEST(Mailtextbloecke, ReihenfolgeUndWiederholungDerBlocknummernZaehlenNicht)
{
    const Mailtext text(QStringLiteral("K\n###Mailinfo###\nA B\na@x.de\nA1\n#\nM\n###Mailinfo###\nA B\na@x.de\nA2\n#\nE"));
    // Index 1 is named twice and ahead of 0, yet A1 comes before A2 and A2 comes once: the text's
    // own order decides, and the list serves as a set.
    EXPECT_EQ(text.textFuer({1, 0, 1}), QStringLiteral("K\nA1\nM\nA2\nE"));
    EXPECT_EQ(text.textFuer({7}), QStringLiteral("K\nM\nE")) << "a number of no block";
}

// Thousands of members in one text: each receives exactly its own block,
// and a block whose member is not listed is named.
TEST(Mailtextbloecke, VersandplanFuerVieleMitglieder)
{
    QString text = QStringLiteral("Liebe Mitglieder,\n");
    QVector<Mailmitglied> mitglieder;
    for (int i = 0; i < 3000; ++i) {
        Mailmitglied m;
        m.id = i;
        m.nachname = QStringLiteral("Name%1").arg(i);
        m.vorname = QStringLiteral("Vor");
        m.mail = QStringLiteral("m%1@verein.de").arg(i);
        // The two-argument arg fills %1 and %2 in one pass, and the second arg then fills %3. A
        // "%1" inside a name would be taken by that second call, so the names made here hold no
        // percent signs.
        text += QStringLiteral("###Mailinfo###\n%1\n%2\nIhr Beitrag: %3\n#\n").arg(m.name(), m.mail).arg(i);
        mitglieder.append(m);
    }
    // This name and address match no member, so the block has to turn up in fehler. Gruß stands
    // behind the closing '#', outside the blocks, and so ends the other members' letters.
    text += QStringLiteral("###Mailinfo###\nNiemand X\nn@verein.de\nText\n#\nGruß\n");
    const Versandplan plan = versandplanen(QStringLiteral("Beitrag"), text, mitglieder, mitglieder);
    ASSERT_EQ(plan.auftraege.size(), 3000);
    for (const int i : {0, 1234, 2999}) {
        EXPECT_EQ(plan.auftraege[i].nachricht.text,
                  QStringLiteral("Liebe Mitglieder,\nIhr Beitrag: %1\nGruß\n").arg(i));
        EXPECT_EQ(plan.auftraege[i].nachricht.empfaenger, QStringList{QStringLiteral("m%1@verein.de").arg(i)});
    }
    EXPECT_EQ(plan.fehler,
              QStringList{QStringLiteral("Der Abschnitt für Niemand X (n@verein.de) gehört zu keinem Mitglied der Liste.")});
}

// Members listed in another order than their blocks stand, and a marked
// member that shares its number with a listed one of another name and
// address: each gets the blocks of its own name and address.
TEST(Mailtextbloecke, VersandplanInAndererFolgeUndMarkierteOhneListenzeile)
{
    const QString text = QStringLiteral("###Mailinfo###\nA X\na@x.de\nA1\n#\n###Mailinfo###\nB X\nb@x.de\nB1\n#\n"
                                         "###Mailinfo###\nA X\na@x.de\nA2\n#\n###Mailinfo###\nC X\nc@x.de\nC1\n#\n");
    const auto mitglied = [](int id, const char* nachname, const char* mail) {
        Mailmitglied m;
        m.id = id;
        m.nachname = QString::fromLatin1(nachname);
        m.vorname = QStringLiteral("X");
        m.mail = QString::fromLatin1(mail);
        return m;
    };
    const QVector<Mailmitglied> gelistete{mitglied(3, "C", "c@x.de"), mitglied(2, "B", "b@x.de"),
                                          mitglied(1, "A", "a@x.de")};
    // C is marked with ID 2, which in the list belongs to B, while the listed C has ID 3. Going by
    // the ID alone would give C the text B1 instead of C1.
    const QVector<Mailmitglied> markierte{mitglied(1, "A", "a@x.de"), mitglied(2, "C", "c@x.de")};
    const Versandplan plan = versandplanen(QStringLiteral("Brief"), text, markierte, gelistete);
    ASSERT_EQ(plan.auftraege.size(), 2);
    // The orders follow the marked members, A then C, not the list's C, B, A.
    EXPECT_EQ(plan.auftraege[0].nachricht.text, QStringLiteral("A1\nA2\n"));
    EXPECT_EQ(plan.auftraege[1].nachricht.text, QStringLiteral("C1\n"));
    EXPECT_EQ(plan.ohneMail, QStringList{QStringLiteral("C X")});
    // B1 goes into no message, but B is in the list, so its block is not reported as belonging to
    // nobody.
    EXPECT_TRUE(plan.fehler.isEmpty());
}
