/*
 * Exercises the transfer of unpaid range fees from the results table into the costs journal. The
 * fixture seeds three members with deliberately mismatched stored balances and shows the first
 * one's cost account on the form. Each test queues a dialog answer, clicks the transfer button and
 * then reads the journal, the stored open costs, the paid marks and the dialog log. Together the
 * tests cover nothing to book, a refusal, a full run with a repeat, and a database fault midway.
 */
#include "Finanzreiterumgebung.h"

#include "core/Laufzustand.h"
#include "core/Textprozeduren.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"

#include <QRadioButton>
#include <QSignalSpy>

namespace {

// Expected both when no result was ever marked unpaid and on a repeat run after everything has
// been booked.
const QString keineoffenen = QStringLiteral("Es liegen keine offenen Standgebühren vor.");

} // namespace

class Standgeldumbuchen : public Finanzreiterumgebung
{
protected:
    void SetUp() override
    {
        Finanzreiterumgebung::SetUp();
        schuetze = mitglied(QStringLiteral("Adam"));
        ohneKosten = mitglied(QStringLiteral("Berg"));
        bezahlt = mitglied(QStringLiteral("Cramer"));
        // This cost row of 10 equals the open costs stored below, so journal and stored value
        // agree for this member from the start.
        buchunganlegen(schuetze, QStringLiteral("K"), QStringLiteral("01.01.2024"), QStringLiteral("10"),
                       QStringLiteral("0"));
        // Only a B and an S row, no K row. With the row above, the journal starts at three rows,
        // the baseline for the later counts.
        buchunganlegen(ohneKosten, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"),
                       QStringLiteral("0"));
        buchunganlegen(ohneKosten, QStringLiteral("S"), QStringLiteral("01.01.2024"), QStringLiteral("4"),
                       QStringLiteral("0"));
        // Open costs that the journal does not bear out.
        db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = 10 where ID = ?"), {schuetze});
        // The 60 and 4 match the two rows above, but nothing in the journal explains the 99.
        // Recomputing every member's costs from the journal would wipe it, which is how the tests
        // notice a change to an unbooked member.
        db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = 99, Beitrag_offen = 60, Stunden_offen = 4 "
                                     "where ID = ?"),
                      {ohneKosten});
        // Neither a J mark nor an empty mark counts as unpaid; only N does. These two fees of 4
        // must therefore stay out of every count and booking.
        ergebnisanlegen(bezahlt, QStringLiteral("01.03.2024"), QStringLiteral("4"), QStringLiteral("J"));
        ergebnisanlegen(bezahlt, QStringLiteral("02.03.2024"), QStringLiteral("4"), QString());
        reiter.mitgliedZeigen(schuetze);
        // Puts the cost account on view, so that li1 holds this member's cost rows when the
        // transfer test reads it.
        reiter.optibuchart1[Finanzkonto::kosten]->click();
    }

    void umbuchen(Antwort antwort)
    {
        // Has to be set before the click, because the question is asked while the click is being
        // handled. One answer is enough even where a closing message follows.
        dialoge.antworten = {antwort};
        reiter.standgeldumbuchen->click();
    }

    QStringList bezahltmarken()
    {
        QStringList marken;
        // Ordering by ID gives the marks in the order the results were inserted, so the two from
        // SetUp come first. An empty mark is read back as an empty string.
        auto rs = db.oeffnenRecordset(QStringLiteral("select Bezahlt from Ergebnisse order by ID"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            marken << rs->feld(0).toString();
        return marken;
    }

    int schuetze = 0, ohneKosten = 0, bezahlt = 0;
    // Constructed along with the fixture, before SetUp runs and therefore before the rows exist;
    // mitgliedZeigen later points it at a member.
    Finanzbuchungen reiter{db, liste};
};

TEST_F(Standgeldumbuchen, OhneOffeneStandgebuehrenAendertSichNichts)
{
    // Yes is queued, yet the notice must be the only message: with nothing unpaid the question is
    // not asked at all.
    umbuchen(Antwort::Ja);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{keineoffenen});
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 3);
    EXPECT_EQ(betraglesen(spalten(ohneKosten).value(QStringLiteral("Kosten_offen"))), betrag("99"));
}

TEST_F(Standgeldumbuchen, NeinAendertNichts)
{
    ergebnisanlegen(schuetze, QStringLiteral("03.03.2024"), QStringLiteral("2,5"), QStringLiteral("N"));
    umbuchen(Antwort::Nein);
    // The 1 counts only the N result just added, not the two results from SetUp. The text is
    // compared in full, line breaks included.
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Sollen die 1 offenen Standbegührendatensätze wirklich bei allen Schützen in "
                                         "die Kostenverwaltung umgebucht werden?\r\n\r\nAlle offenen Standgebühren "
                                         "werden im Trainingsmodul auf 'Bezahlt' gesetzt und in der Kostenverwaltung "
                                         "als offen gebucht.")});
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 3);
    EXPECT_EQ(bezahltmarken(), QStringList({"J", "", "N"}));
}

// Run twice on the same data, the second run finds nothing left to book.
// Only the booked members' open costs change, each from its stored value:
// open costs without journal rows behind them stay owed.
TEST_F(Standgeldumbuchen, BuchtUnbezahlteAlsKostenUndAendertNurDieGebuchtenMitglieder)
{
    // Three unpaid results for two members: 2,5 for one, 0 and 1,25 for the other. The zero fee
    // shows that the mark decides what is booked, not the amount.
    ergebnisanlegen(schuetze, QStringLiteral("03.03.2024"), QStringLiteral("2,5"), QStringLiteral("N"));
    ergebnisanlegen(bezahlt, QStringLiteral("04.03.2024"), QStringLiteral("0"), QStringLiteral("N"));
    ergebnisanlegen(bezahlt, QStringLiteral("05.03.2024"), QStringLiteral("1,25"), QStringLiteral("N"));
    // Stored costs with no journal row behind them. Adding the fees gives 7 + 0 + 1,25 = 8,25,
    // whereas a sum over the journal would give just 1,25.
    db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = 7 where ID = ?"), {bezahlt});
    // The spy records from its construction on, so it has to exist before the click.
    QSignalSpy umgebucht(&reiter, &Finanzbuchungen::standgelderUmgebucht);
    umbuchen(Antwort::Ja);
    ASSERT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Sollen die 3 offenen")));
    EXPECT_EQ(dialoge.meldungstexte()[1], QStringLiteral("Die Standgebühren wurden umgebucht."));
    EXPECT_EQ(umgebucht.count(), 1);
    // Three fees for two members still leave this counter at one.
    EXPECT_EQ(listenaktualisierung, 1);

    // The remark singles out the rows written by the transfer; the total of six at the end
    // confirms that they came on top of the three seeded ones.
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Finanzen where Bemerkung = 'Standgebühr' order by ID"));
    ASSERT_EQ(rs->recordCount(), 3);
    rs->moveFirst();
    // The booking carries the date of the result, not the day of the transfer, and the fee goes
    // into Zugang with Abgang at zero.
    EXPECT_EQ(rs->feld(QStringLiteral("Datum")).toDate(), QDate(2024, 3, 3));
    EXPECT_EQ(rs->feld(QStringLiteral("Zugang")).value<Betrag>(), betrag("2,5"));
    EXPECT_EQ(rs->feld(QStringLiteral("Abgang")).value<Betrag>(), Betrag());
    EXPECT_EQ(rs->feld(QStringLiteral("ART")).toString(), QStringLiteral("K"));
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")).toInt(), schuetze);
    rs->moveNext();
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")).toInt(), bezahlt) << "a fee of 0 is booked too";

    // 10 + 2,5. The K rows add up to the same figure, so the comparison with the journal holds for
    // this member too.
    EXPECT_EQ(betraglesen(spalten(schuetze).value(QStringLiteral("Kosten_offen"))), betrag("12,5"));
    EXPECT_TRUE(offenWieJournal(schuetze));
    EXPECT_EQ(betraglesen(spalten(bezahlt).value(QStringLiteral("Kosten_offen"))), betrag("8,25"));
    EXPECT_EQ(betraglesen(spalten(ohneKosten).value(QStringLiteral("Kosten_offen"))), betrag("99"))
        << "a member without unpaid fees is not touched";
    // The three N marks became J, while the empty mark in second place stays empty.
    EXPECT_EQ(bezahltmarken(), QStringList({"J", "", "J", "J", "J"}));
    // The list on the form follows without another click: the seeded 10 and the new 2,5, with
    // 12,50 in the second row. The assert stops the test before a missing row is read.
    ASSERT_EQ(reiter.li1->zeilenanzahl(), 2);
    EXPECT_EQ(reiter.li1->zelltext(2, 4), QStringLiteral("12,50"));

    // Without clearing, the messages of the first run would still be in the log and the comparison
    // would fail.
    dialoge.protokoll.clear();
    umbuchen(Antwort::Ja);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{keineoffenen});
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 6);
}

// A fault on the way leaves the results unpaid and the journal and the
// open costs as they were, so the transfer can be run again.
TEST_F(Standgeldumbuchen, FehlerUnterwegsLaesstAllesWieEsWar)
{
    ergebnisanlegen(schuetze, QStringLiteral("03.03.2024"), QStringLiteral("2,5"), QStringLiteral("N"));
    // In SQLite, raise(abort) undoes just the failing statement. Journal rows or balances already
    // written in the same run disappear only if the transfer as a whole is rolled back, and that
    // is what the checks below establish.
    roh("create trigger gesperrt before update of Bezahlt on Ergebnisse begin select raise(abort, 'gesperrt'); end");
    umbuchen(Antwort::Ja);
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 3);
    EXPECT_EQ(bezahltmarken(), QStringList({"J", "", "N"}));
    EXPECT_EQ(betraglesen(spalten(ohneKosten).value(QStringLiteral("Kosten_offen"))), betrag("99"));
    // The question comes first, then the error. The size is asserted because the next line reads
    // the second entry.
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].symbol, Symbol::Kritisch);
}
