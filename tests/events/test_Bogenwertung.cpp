/*
 * Checks the archery reports by writing them to a report file and comparing the lines read back.
 * The fixture builds a small tournament as sorted text lines, has a ranking written for one group
 * of class, bow and distance, and passes the report to a helper that closes it, reads it and
 * strips the common head. Starter list and result sheet take the same way through that helper.
 * Expected rows are put together from padded cells, so a shifted column fails the comparison just
 * as a wrong number does.
 */
#include "events/Bogenumgebung.h"

#include "core/Berichtsdatei.h"
#include "core/Textdatei.h"
#include "events/Bogenwertung.h"
#include "events/Sortierteliste.h"

namespace {

// Pads to the column width and also cuts what is longer, because the last argument of
// leftJustified is true; a cell therefore has exactly this width whatever the text.
QString l(const char* text, int breite)
{
    return QString::fromUtf8(text).leftJustified(breite, QLatin1Char(' '), true);
}

// The report's lines after the report head, which must stand first.
QStringList geschrieben(Berichtsdatei& datei)
{
    // The report is closed before it is read from disk, so a test calls this once, after its last
    // write.
    EXPECT_TRUE(datei.schliessen());
    QStringList zeilen;
    EXPECT_TRUE(Textdatei::lesen(datei.pfad(), zeilen));
    // A second report takes just the head and is compared from memory; its line count tells how
    // many lines to strip, so the tests hold for a head of any length, even none.
    Berichtsdatei kopf(QStringLiteral("KOPF.TXT"));
    listenkopfschreiben(kopf);
    const qsizetype kopfzeilen = kopf.inhalt().count(QStringLiteral("\r\n"));
    // join puts no break after the last line, while the head's own text ends with one; it is added
    // back unless the head is empty.
    EXPECT_EQ(zeilen.mid(0, kopfzeilen).join(QStringLiteral("\r\n")) + (kopfzeilen ? QStringLiteral("\r\n") : QString()),
              kopf.inhalt());
    return zeilen.mid(kopfzeilen);
}

class Bogenwertungtest : public Dokumentumgebung
{
protected:
    // Three of the six form Tell 1, one of them in another class; Kurz has no result, and Fern
    // differs by his bow. The lines go through the sorted insert, so the order of this table is
    // not the order the ranking relies on.
    QStringList turnier() const
    {
        QStringList zeilen;
        const Bogenschuetze schuetzen[] = {
            {"01A", "Müller", "Hans", "SV Tell", "Tell 1", "Schützenklasse", "Recurve", "70", "612", "12", "20"},
            {"01B", "Bauer", "Max", "SV Tell", "Tell 1", "Schützenklasse", "Recurve", "70", "612", "9", "30"},
            {"01C", "Zeller", "Eva", "SV Alp", "", "Schützenklasse", "Recurve", "70", "612", "9", "30"},
            {"02A", "Kurz", "Ute", "SV Alp", "", "Schützenklasse", "Recurve", "70", "", "", ""},
            {"02B", "Roth", "Ina", "SV Tell", "Tell 1", "Damenklasse", "Recurve", "70", "500", "5", "10"},
            {"02C", "Fern", "Udo", "SV Tell", "", "Schützenklasse", "Compound", "70", "600", "1", "1"}};
        for (const auto& s : schuetzen)
            Sortierteliste::einfuegen(zeilen, bogenzeile(s));
        return zeilen;
    }
    // Bow and distance are fixed at Recurve and 70, which keeps Fern with his Compound bow out of
    // the rankings made here.
    QStringList rangliste(const char* klasse, bool einzel, bool mannschaft)
    {
        Berichtsdatei datei(QStringLiteral("BOGEN.TXT"));
        Bogenwertung::ranglisteschreiben(
            datei, turnier(),
            {QString::fromUtf8(klasse), QStringLiteral("Recurve"), QStringLiteral("70"), einzel, mannschaft});
        return geschrieben(datei);
    }
};

const QString einzelspalten =
    QStringLiteral("PLATZ RINGE/GOLD/ZEHN  NACHNAME                  VORNAME               VEREIN                   ");
const QString mannschaftsspalten =
    QStringLiteral("PLATZ  RINGE / GOLD / ZEHN  VEREIN                     MANNSCHAFT          ");

// Ties at every key: more X first, then more tens; all equal, the later
// name first; an empty result last. A team spread over two classes counts
// all its members in each class; archers without a team form their club's
// team; both boxes cleared writes both rankings.
TEST_F(Bogenwertungtest, RankingsOfOneGroup)
{
    const QString kopf = QStringLiteral("Klasse: Schützenklasse (Kennzahl 10)   Bogen: Recurve   Entfernung: 70");
    // Tell 1 adds Müller, Bauer and, from the other class, Roth: 612 + 612 + 500 = 1724, 12 + 9 +
    // 5 = 26 and 20 + 30 + 10 = 60. SV Alp has Zeller's 612 and nothing from Kurz. Three empty
    // lines end each ranking.
    const QStringList erwartet{
        QStringLiteral("Mannschaftswertung"), kopf, mannschaftsspalten, QString(mannschaftsspalten.size(), '='),
        QStringLiteral("   1    1724 /   26 /   60  ") + l("SV Tell", 25) + QStringLiteral("  ") + l("Tell 1", 20),
        QStringLiteral("   2     612 /    9 /   30  ") + l("SV Alp", 25) + QStringLiteral("  ") + l("", 20),
        QString(), QString(), QString(),
        QStringLiteral("Einzelwertung"), kopf, einzelspalten, QString(einzelspalten.size(), '='),
        QStringLiteral("   1   612 / 12 / 20   ") + l("Müller", 25) + " " + l("Hans", 20) + "  " + l("SV Tell", 25),
        QStringLiteral("   2   612 /  9 / 30   ") + l("Zeller", 25) + " " + l("Eva", 20) + "  " + l("SV Alp", 25),
        QStringLiteral("   3   612 /  9 / 30   ") + l("Bauer", 25) + " " + l("Max", 20) + "  " + l("SV Tell", 25),
        QStringLiteral("   4       /    /      ") + l("Kurz", 25) + " " + l("Ute", 20) + "  " + l("SV Alp", 25),
        QString(), QString(), QString()};
    EXPECT_EQ(rangliste("Schützenklasse", false, false), erwartet);

    const QStringList damen = rangliste("Damenklasse", false, true);
    // Title, group, columns, rule, one team and three empty lines make 8; an individual ranking
    // would add more.
    ASSERT_EQ(damen.size(), 8);
    EXPECT_EQ(damen[1], QStringLiteral("Klasse: Damenklasse (Kennzahl 11)   Bogen: Recurve   Entfernung: 70"));
    // Only Roth shoots in this class, yet the team keeps its full 1724 rather than her 500.
    EXPECT_EQ(damen[4], QStringLiteral("   1    1724 /   26 /   60  ") + l("SV Tell", 25) + "  " + l("Tell 1", 20));
}

TEST_F(Bogenwertungtest, EmptyGroupsWriteOnlyTheHead)
{
    EXPECT_EQ(rangliste("Jugendklasse M", true, true), QStringList());
    // A group whose only team has no rings writes no team ranking.
    Berichtsdatei datei(QStringLiteral("BOGEN.TXT"));
    Bogenwertung::ranglisteschreiben(datei, {bogenzeile({"", "Leer", "Lea", "SV", "", "Jugendklasse W"})},
                                     {QStringLiteral("Jugendklasse W"), QStringLiteral("Recurve"),
                                      QStringLiteral("70"), true, true});
    const QStringList zeilen = geschrieben(datei);
    // Four head lines, Lea's row and three empty lines: one ranking alone, although both boxes are
    // set.
    ASSERT_EQ(zeilen.size(), 8);
    EXPECT_EQ(zeilen[0], QStringLiteral("Einzelwertung"));
}

TEST_F(Bogenwertungtest, StarterListInListOrder)
{
    Berichtsdatei datei(QStringLiteral("BOGEN.TXT"));
    // The archer without a start place comes first because the list is written in the order given,
    // with no sorting of its own.
    Bogenwertung::starterlisteschreiben(
        datei, {bogenzeile({"", "Ohne", "Platz", "SV", "", "", "", "", "", "", "", "0"}),
                bogenzeile({"02C", "Fern", "Udo", "SV Tell", "", "Schützenklasse", "Compound", "70", "", "", "", "17"})});
    const QStringList zeilen = geschrieben(datei);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[1], QString(zeilen[0].size(), '-'));
    // Empty fields still take their width: 15 blanks for bow and class number, 20 for the class
    // and three for the distance.
    EXPECT_EQ(zeilen[2], QStringLiteral("        0  ") + l("Ohne", 25) + " " + l("Platz", 20) + " " + l("SV", 25) + " "
                             + l("", 15) + l("", 20) + "   ");
    // The bow cell is 15 wide as well: the name, the class number 110 formed from class and bow,
    // and a blank.
    EXPECT_EQ(zeilen[3], QStringLiteral("02C    17  ") + l("Fern", 25) + " " + l("Udo", 20) + " " + l("SV Tell", 25)
                             + " " + QStringLiteral("Compound   110 ") + l("Schützenklasse", 20) + " 70");
}

TEST_F(Bogenwertungtest, ResultSheetOfTheFields)
{
    Bogenzeile::Schuetze f;
    f.nachname = QStringLiteral("Neu");
    f.vorname = QStringLiteral("Nina");
    f.startplatz = QStringLiteral("05D");
    Pfeilauswertung::Blatt b;
    const char* pfeile[] = {"9", "10", "X", "0", "5", "X"};
    for (int i = 0; i < 6; ++i)
        b.pfeile[std::size_t(i)] = QString::fromUtf8(pfeile[i]);
    // The very last arrow, number 72, so that the second half gets a result too.
    b.pfeile[71] = QStringLiteral("7");
    Pfeilauswertung::berechnen(b);
    Berichtsdatei datei(QStringLiteral("BOGEN.TXT"));
    Bogenwertung::ergebnisblattschreiben(datei, f, b);
    const QStringList zeilen = geschrieben(datei);
    ASSERT_EQ(zeilen.size(), 29);
    EXPECT_EQ(zeilen[0], QString());
    EXPECT_EQ(zeilen[1], QStringLiteral("Nachname:            Neu"));
    EXPECT_EQ(zeilen[7], QStringLiteral("Startblock/Scheibe:  05D"));
    EXPECT_EQ(zeilen[12], QStringLiteral("Ergebnisauswertung"));
    // 9 + 10 + 10 + 0 + 5 + 10 = 44 with two X. The half result 44/ 1/ 2 further down counts the
    // single 10 apart from the X arrows.
    EXPECT_EQ(zeilen[14], QStringLiteral("Pfeil  1 bis   6:   9 10  X  0  5  X     2     44"));
    EXPECT_EQ(zeilen[19], QStringLiteral("Pfeil 31 bis  36:                        0      0   Zwischenergebnis:  44/ 1/ 2"));
    EXPECT_EQ(zeilen[20], QString(79, '-'));
    EXPECT_EQ(zeilen[26], QStringLiteral("Pfeil 67 bis  72:                  7     0      7   Zwischenergebnis:   7/ 0/ 0"));
    // Both halves together: 44 + 7 = 51 rings, one ten and two X.
    EXPECT_EQ(zeilen[28], QString(54, ' ') + QStringLiteral("Gesamtergebnis:  51/ 1/ 2"));
}

} // namespace
