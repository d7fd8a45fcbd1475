/*
 * Checks the text of the ranking and of the participant list against exact expected tables. Rows
 * are built as tab-separated participant lines, split into cells, put in order of total time and
 * handed to the writer, whose content is then compared. The cases cover shared places, gaps to the
 * winner, relay heads and the choice of classes and columns.
 */
#include "Biathlonumgebung.h"

#include "biathlon/Biathlonberichte.h"
#include "core/Berichtsdatei.h"
#include "support/Utf8text.h"

namespace bb = biathlonberichte;

namespace {

QStringList zellen(const QString& zeile)
{
    return zeile.split(u'\t');
}

class Wertungstest : public Biathlonumgebung
{
protected:
    // The tables the ranking writes for the rows, sorted as the list sorts.
    QString liste(const QStringList& zeilen, const QStringList& klassen, const bb::Wertungswahl& wahl)
    {
        // nachGesamtzeit returns row indexes, not rows, so the sorted list is put together here.
        // The writer gets its rows already in order.
        QVector<QStringList> alle;
        for (const QString& z : zeilen)
            alle << zellen(z);
        QVector<QStringList> geordnet;
        for (const int i : bb::nachGesamtzeit(alle))
            geordnet << alle[i];
        Berichtsdatei datei(q("x.txt"));
        bb::wertungslisteSchreiben(datei, geordnet, klassen, wahl);
        return datei.inhalt();
    }
    // Ticks just the given boxes, counted from 0; the others stay off.
    static bb::Wertungswahl nur(std::initializer_list<int> kaestchen)
    {
        bb::Wertungswahl wahl{};
        for (const int k : kaestchen)
            wahl[std::size_t(k)] = true;
        return wahl;
    }
};

// A participant belongs to this class when column 7 holds its first two cells joined by two
// blanks, "Einzelwettkampf  Herren".
const QString herren = q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20");
const QString staffel = q("Staffelwettkampf\tHerren\t21\t99\t3x2,5\tLS\t20");

TEST_F(Wertungstest, EqualTotalsShareAPlaceAndGapsFollowTheWinner)
{
    // Dora, the slowest, stands first, so the expected order can only come from sorting.
    const QStringList zeilen{
        teilnehmer({{1, "4"}, {2, "Dora"}, {7, "Einzelwettkampf  Herren"}, {24, "021:00:00"}}),
        teilnehmer({{1, "1"}, {2, "Anna"}, {7, "Einzelwettkampf  Herren"}, {24, "020:00:05"}}),
        teilnehmer({{1, "2"}, {2, "Bert"}, {7, "Einzelwettkampf  Herren"}, {24, "020:20:05"}}),
        teilnehmer({{1, "3"}, {2, "Carl"}, {7, "Einzelwettkampf  Herren"}, {24, "020:20:05"}}),
        // never listed: disqualified, no total, another class in case or blanks
        teilnehmer({{1, "5"}, {2, "Disq"}, {7, "Einzelwettkampf  Herren"}, {15, "X"}, {24, "001:00:00"}}),
        teilnehmer({{1, "6"}, {2, "Ohne"}, {7, "Einzelwettkampf  Herren"}}),
        teilnehmer({{1, "7"}, {2, "Klein"}, {7, "einzelwettkampf  Herren"}, {24, "001:00:00"}}),
        teilnehmer({{1, "8"}, {2, "Blank"}, {7, "Einzelwettkampf Herren"}, {24, "001:00:00"}}),
    };
    // Bert and Carl tie at 020:20:05: Bert shows place 2, Carl's place stays blank, and Dora gets
    // 4, not 3, because the tie uses up two places.
    EXPECT_EQ(liste(zeilen, {herren}, nur({0, 1, 2, 3})),
              q("Einzelwettkampf  Herren - Strecke: 5 - Schießen: LSL\r\n#t#\r\n>LNr|>Gesamtzeit|>StNr|<Nachname|\r\n"
                "#s#\r\n1|020:00:05|1|Anna|\r\n2|020:20:05|2|Bert|\r\n|020:20:05|3|Carl|\r\n4|021:00:00|4|Dora|\r\n"
                "#e#\r\n\r\n\r\n"));
    // Box 16 turns the total into the gap behind the winner, who keeps the full time. The last
    // field is hundredths: 020:20:05 less 020:00:05 is 20:00, and 021:00:00 less 020:00:05 is
    // 59:95.
    const QString abstand = liste(zeilen, {herren}, nur({0, 1, 16}));
    EXPECT_TRUE(abstand.contains(q("1|020:00:05|\r\n2|+     20:00|\r\n|+     20:00|\r\n4|+     59:95|\r\n")))
        << abstand.toStdString();
    // The gap option alone is no column choice, and without the total time
    // column it changes nothing.
    EXPECT_EQ(bb::wertungsfehler(nur({16}), true), QStringList{bb::spaltenfehler});
    // Both faults are reported together, the column fault first.
    EXPECT_EQ(bb::wertungsfehler(nur({}), false), (QStringList{bb::spaltenfehler, bb::klassenfehler}));
    EXPECT_EQ(liste(zeilen, {herren}, nur({2, 16})), liste(zeilen, {herren}, nur({2})));
}

TEST_F(Wertungstest, RanksByTheValueOfTheTotalSoNoGapIsNegative)
{
    // A total copied from a typed run time with 75 seconds is 1:15: it
    // ranks after 1:10, though its text sorts first.
    const QStringList zeilen{
        teilnehmer({{1, "1"}, {2, "Spaet"}, {7, "Einzelwettkampf  Herren"}, {24, "000:75:00"}}),
        teilnehmer({{1, "2"}, {2, "Schnell"}, {7, "Einzelwettkampf  Herren"}, {24, "001:10:00"}}),
        teilnehmer({{1, "3"}, {2, "Gleich"}, {7, "Einzelwettkampf  Herren"}, {24, "001:15:00"}}),
    };
    // 000:75:00 and 001:15:00 are the same value, so Spaet and Gleich share place 2, each 5:00
    // behind 001:10:00. Sorted as text, Spaet would lead and the gap to it would come out wrong.
    const QString text = liste(zeilen, {herren}, nur({0, 1, 3, 16}));
    EXPECT_TRUE(text.contains(q("#s#\r\n1|001:10:00|Schnell|\r\n2|+      5:00|Spaet|\r\n|+      5:00|Gleich|\r\n#e#")))
        << text.toStdString();
}

TEST_F(Wertungstest, RelayHeadersMissColumnsAndOneBlockPerChosenClass)
{
    // The eight cells from column 25 on all differ, so a wrongly picked one shows. Boxes 12 to 15
    // must bring columns 25, 27, 29 and 31; the cells between them do not appear.
    const QStringList zeilen{teilnehmer({{1, "9"}, {2, "Team Nord"}, {3, "Ann, Ben, Cid"}, {7, "Staffelwettkampf  Herren"},
                                         {24, "030:00:00"}, {25, "X----"}, {26, "XX---"}, {27, "-X---"},
                                         {28, "--X--"}, {29, "---X-"}, {30, "----X"}, {31, "XXXXX"}, {32, "X-X-X"}})};
    const QString text = liste(zeilen, {staffel, staffel}, nur({3, 4, 12, 13, 14, 15}));
    const QString block = q("Staffelwettkampf  Herren - Strecke: 3x2,5 - Schießen: LS\r\n#t#\r\n"
                            "<Staffel|<Teilnehmer|<Fehl1|<Fehl2|<Fehl3|<Fehl4|\r\n#s#\r\n"
                            "Team Nord|Ann, Ben, Cid|X----|-X---|---X-|XXXXX|\r\n#e#\r\n\r\n\r\n");
    // The same class chosen twice gives its block twice: blocks follow the chosen list, not the
    // distinct classes. Each block ends with two empty lines.
    EXPECT_EQ(text, block + block);
    // A class of none of the chosen gets no block.
    EXPECT_TRUE(liste(zeilen, {herren}, nur({3})).isEmpty());
    // Lower case "staffel" is no relay class.
    const QString klein = q("staffelwettkampf\tHerren\t21\t99\t5\tLS\t20");
    const QStringList kleinzeilen{teilnehmer({{2, "X"}, {7, "staffelwettkampf  Herren"}, {24, "001:00:00"}})};
    // The head "<Nachname|" instead of "<Staffel|" shows that the class was treated as an
    // individual one.
    EXPECT_TRUE(liste(kleinzeilen, {klein}, nur({3})).contains(q("<Nachname|")));
}

TEST_F(Wertungstest, ParticipantListWritesTheTickedColumnsWithTheirAlignment)
{
    std::array<bool, 32> spalten{};
    // The flags count from 0 while teilnehmer counts columns from 1, so flag 3 is column 4, the
    // "Startbahn".
    spalten[0] = spalten[1] = spalten[3] = true;
    Berichtsdatei datei(q("y.txt"));
    bb::teilnehmerlisteSchreiben(datei, {zellen(teilnehmer({{1, "1"}, {2, "Müller"}, {4, "3"}})),
                                         zellen(teilnehmer({{1, "2"}, {2, ""}, {4, "4"}}))},
                                 spalten);
    // The empty name still gets its "|", giving "2||4|"; without it the 4 would slide under the
    // name. Unlike a ranking block, this table has no class line and no empty lines at the end.
    EXPECT_EQ(datei.inhalt(), q("#t#\r\n<Start-Nr.|<Nachname|>Startbahn|\r\n#s#\r\n1|Müller|3|\r\n2||4|\r\n#e#\r\n"));
}

} // namespace
