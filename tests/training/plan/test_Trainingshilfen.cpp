/*
 * Checks the training hints at two levels: first the functions that yield causes, suggestions and
 * wrapped lines, then the window that turns them into the report file TTRHILFE.TXT. The window
 * test calls the handlers directly and reads the file back after each report. Its steps build on
 * one another, since the edited field and the chosen rows stay in place from one report to the
 * next.
 */
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/controls/roCommand.h"
#include "training/plan/Dokumentumgebung.h"
#include "training/plan/T_Trainingshilfen.h"
#include "training/plan/Trainingshilfe.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Reduces each entry to its first two characters, the zero-padded cause number, so "01
// Fußstellung ..." becomes "01".
QStringList nummern(const QStringList& eintraege)
{
    QStringList n;
    for (const QString& e : eintraege)
        n << e.left(2);
    return n;
}

} // namespace

// Every fault lists the causes of its mask; causes that share a mask
// share their exercises; the texts keep the given shape.
TEST(Trainingshilfe, UrsachenVorschlaegeUndTexte)
{
    EXPECT_EQ(nummern(Trainingshilfe::ursacheneintraege(0)),
              QString("01 03 04 06 07 08 09 10 11 13 17").split(QLatin1Char(' ')));
    EXPECT_EQ(nummern(Trainingshilfe::ursacheneintraege(4)), QString("11 12 14 15 16 19").split(QLatin1Char(' ')));
    const QStringList alle = Trainingshilfe::ursacheneintraege(7);
    ASSERT_EQ(alle.size(), 19);
    EXPECT_EQ(alle.first(), QStringLiteral("01  Fußstellung / Winkel zur Schußlinie"));
    EXPECT_EQ(alle.last(), QStringLiteral("19  Abziehen / Schieß-Rhytmus"));

    EXPECT_EQ(Trainingshilfe::vorschlaege(1), Trainingshilfe::vorschlaege(3));
    EXPECT_EQ(Trainingshilfe::vorschlaege(9), Trainingshilfe::vorschlaege(19));
    EXPECT_EQ(Trainingshilfe::vorschlaege(14), Trainingshilfe::vorschlaege(16));
    EXPECT_TRUE(Trainingshilfe::vorschlaege(1).startsWith(QStringLiteral("STRICHSCHEIBE: ")));
    EXPECT_TRUE(Trainingshilfe::vorschlaege(1).contains(QStringLiteral("\r\n\r\nMIT GESCHLOSSENEN AUGEN")));
    EXPECT_TRUE(Trainingshilfe::vorschlaege(4).endsWith(QStringLiteral("\r\n\r\n")));
    EXPECT_FALSE(Trainingshilfe::vorschlaege(1).endsWith(QStringLiteral("\n")));

    // Expected paragraphs per cause, index 0 for cause 1. They are counted as double line breaks
    // plus one; cause 1 gets one more because one of its paragraphs follows a single break,
    // checked below. Its 5 thus means 3 + 1 + 1, while cause 12 reaches 5 with four double breaks.
    const int absaetze[] = {5, 1, 1, 1, 1, 3, 1, 2, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1};
    for (int n = 1; n <= 19; ++n) {
        const QString text = Trainingshilfe::ursachentext(n);
        EXPECT_FALSE(text.endsWith(QLatin1Char('\n'))) << n;
        EXPECT_EQ(text.count(QStringLiteral("\r\n\r\n")) + (n == 1 ? 1 : 0) + 1, absaetze[n - 1]) << n;
    }
    EXPECT_TRUE(Trainingshilfe::ursachentext(1).contains(QStringLiteral("wie folgt einpendeln:\r\nDer Schütze nimmt")));
    EXPECT_TRUE(Trainingshilfe::ursachentext(1).startsWith(
        QStringLiteral("Der Winkel zur Schußlienie sollte etwa 90 Grad betragen.")));
    // Text 13 alone lacks the closing blank line; the others bring the gap that separates them
    // from what follows.
    for (int v = 1; v <= 13; ++v)
        EXPECT_EQ(Trainingshilfe::vorschlagtext(v).endsWith(QStringLiteral("\r\n\r\n")), v < 13) << v;
}

// Lines end before the first blank from the 61st character on; a line
// break ends its line and leaves an empty one; a run of characters
// without blanks is written whole in lines of at most 100.
TEST(Trainingshilfe, Textumbruch)
{
    // The blank comes after 62 characters, past the 60 mark, so the line ends there and the blank
    // is dropped. The two empty entries at the end belong to the result.
    const QString wort60 = QString(60, QLatin1Char('a'));
    EXPECT_EQ(Trainingshilfe::textumbrechen(wort60 + QStringLiteral("bc de")),
              (QStringList{wort60 + QStringLiteral("bc"), QStringLiteral("de"), QString(), QString()}));
    // The first break stays inside its entry and the second adds no entry; written out as lines,
    // the kept break shows as the empty line.
    EXPECT_EQ(Trainingshilfe::textumbrechen(QStringLiteral("eins\r\n\r\nzwei")),
              (QStringList{QStringLiteral("eins\r\n"), QStringLiteral("zwei"), QString(), QString()}));
    EXPECT_EQ(Trainingshilfe::textumbrechen(QStringLiteral("  kurz  \n")),
              (QStringList{QStringLiteral("kurz  \r\n"), QString(), QString()}));

    // Forty words of six characters make 240 without a blank: lines of 100, 100 and 40, and two
    // closing entries bring the count to 5.
    QStringList woerter;
    for (int i = 0; i < 40; ++i)
        woerter << QStringLiteral("Wort%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString ohneBlank = woerter.join(QString());
    const QStringList zeilen = Trainingshilfe::textumbrechen(ohneBlank);
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[0].size(), 100);
    EXPECT_EQ(zeilen.mid(0, 3).join(QString()), ohneBlank);
}

class Trainingshilfenfenster : public Dokumentumgebung
{
};

// The window opens on the first fault and cause; each option writes its
// report, the first two with what the fields hold.
TEST_F(Trainingshilfenfenster, FensterUndBerichte)
{
    T_Trainingshilfen fenster;
    fenster.aktivieren();
    EXPECT_EQ(fenster.li1->count(), 8);
    EXPECT_EQ(fenster.li2->count(), 11);
    // The edit field returns plain \n breaks, so the expected text is converted before the
    // comparison.
    EXPECT_EQ(fenster.t[0]->toPlainText(), Trainingshilfe::ursachentext(1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Row 7 is the entry for all faults, which makes row 18 cause 19. The causes must be filtered
    // before one is picked, because with the first fault the list has only 11 rows.
    fenster.li1->setCurrentRow(7);
    fenster.ursachenfiltern();
    fenster.li2->setCurrentRow(18);
    fenster.ursacheanzeigen();
    fenster.t[0]->setPlainText(QStringLiteral("Eigene Notiz"));
    fenster.druckenKlick();
    QStringList bericht;
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("TTRHILFE.TXT"), bericht));
    EXPECT_EQ(bericht.mid(0, 10),
              (QStringList{QStringLiteral("Fehler:  Alle Fehler"), QString(),
                           QStringLiteral("Ursache:  Abziehen / Schieß-Rhytmus"), QString(), QString(),
                           QStringLiteral("Ursachen-Information"), QString(20, QLatin1Char('-')),
                           QStringLiteral("Eigene Notiz"), QString(), QString()}));
    EXPECT_EQ(bericht[10], QStringLiteral("Trainingsvorschläge"));
    EXPECT_TRUE(bericht[12].startsWith(QStringLiteral("TROCKEN ABZIEHEN: ")));
    EXPECT_EQ(dialoge.protokoll.back().text, QStringLiteral("A_Textausgabe"));

    // The exact match also proves that the file is replaced, not extended: nothing of the earlier,
    // longer report remains.
    fenster.opti[1]->setChecked(true);
    fenster.druckenKlick();
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("TTRHILFE.TXT"), bericht));
    EXPECT_EQ(bericht, (QStringList{QStringLiteral("Ursachen-Information"), QString(20, QLatin1Char('-')),
                                    QStringLiteral("Eigene Notiz"), QString(), QString()}));

    fenster.opti[2]->setChecked(true);
    fenster.druckenKlick();
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("TTRHILFE.TXT"), bericht));
    EXPECT_EQ(bericht.mid(0, 3), (QStringList{QStringLiteral("Alle Trainingsvorschläge"), QString(), QString()}));
    // Counts lines that open with a title in capitals and a colon, one for each of the 13
    // suggestions; the anchor ignores colons further inside a line.
    EXPECT_EQ(bericht.filter(QRegularExpression(QStringLiteral("^[A-ZÄÖÜ /-]+: "))).size(), 13);

    fenster.opti[3]->setChecked(true);
    fenster.druckenKlick();
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("TTRHILFE.TXT"), bericht));
    EXPECT_EQ(bericht[3], QStringLiteral("Fußstellung / Winkel zur Schußlinie"));
    EXPECT_EQ(bericht[4], QString(35, QLatin1Char('-')));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Abziehen / Schieß-Rhytmus")));
}
