/*
 * Drives the evaluation window with results stored in a test database and checks its lists,
 * labels, ring counts and drawn markers. The fixture creates two members, a test stores their
 * results with ergebnis(), and oeffnen() builds the window on the member list. Choosing a member
 * in kom fills lidat, and ergebnisGeklickt() loads one result, by its row counted from 1. The last
 * test needs no window and calls static memo functions directly.
 */
#include "members/Mitgliederumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/Grafikauswertung.h"
#include "shotcapture/scheibe/Scheibenbild.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "shotcapture/scheibe/T_Grafikauswertung.h"

#include <QLabel>
#include <QRadioButton>

#include <memory>
#include <numeric>

namespace {

// Builds the 120 characters that stand before the shot records in a memo.
QString ringblock(const char* anfang)
{
    return QString::fromLatin1(anfang).leftJustified(120, QLatin1Char(' '));
}

QStringList spalte(const roListBox& liste, int nummer)
{
    QStringList texte;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        texte << liste.zelltext(z, nummer);
    return texte;
}

} // namespace

class Grafikauswertungtest : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Blanking every name first leaves index 3 as 25 spaces instead of a name set earlier.
        for (QString& name : disziplinnamen)
            name = QString(25, QLatin1Char(' '));
        disziplinnamen[0] = QStringLiteral("Luftgewehr").leftJustified(25);
        disziplinnamen[1] = QStringLiteral("Luftpistole").leftJustified(25);
        disziplinnamen[2] = QStringLiteral("KK 100m").leftJustified(25);
        disziplinnamen[4] = QStringLiteral("Kyffhäuser").leftJustified(25);
        adam = mitgliedanlegen({{"Nachname", QStringLiteral("Adam")}, {"Vorname", QStringLiteral("Eva")}});
        berg = mitgliedanlegen({{"Nachname", QStringLiteral("Berg")}, {"Vorname", QStringLiteral("Udo")}});
        listefuellen();
    }
    void TearDown() override
    {
        // The window was built on liste, so it is destroyed before the base class tears down, not
        // after it in the fixture's destructor.
        fenster.reset();
        Mitgliederumgebung::TearDown();
    }

    // Fields missing from werte are not set, which gives a result without a discipline. A failed
    // ASSERT leaves only this helper; the test runs on.
    void ergebnis(int kennung, const Spalten& werte)
    {
        auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse"));
        ASSERT_TRUE(rs && rs->addNew());
        rs->setzeFeld(QStringLiteral("Kennung"), kennung);
        for (const auto& [name, wert] : werte)
            rs->setzeFeld(name, wert);
        ASSERT_TRUE(rs->update());
    }

    T_Grafikauswertung& oeffnen()
    {
        fenster = std::make_unique<T_Grafikauswertung>(liste);
        fenster->resize(1100, 700);
        fenster->show();
        return *fenster;
    }

    int adam = 0;
    int berg = 0;
    std::unique_ptr<T_Grafikauswertung> fenster;
};

TEST_F(Grafikauswertungtest, ErgebnisseNachDisziplinDatumUndErgebnis)
{
    // After the block each shot takes 20 characters: "105" is read as ring 10.5, and the last
    // twelve are two signed values, here +00100 and -00200.
    const QString schuesse = ringblock("10 9") + QStringLiteral("10501234+00100-00200") + QStringLiteral("09500888-00300+00400");
    ergebnis(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 1}, {"Ergebnis", 95}, {"Auswertemaschine", ringblock(" 9")}});
    ergebnis(adam, {{"Datum", "03.02.2024"}, {"Disziplin", 1}, {"Ergebnis", 90}});
    ergebnis(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 1}, {"Ergebnis", 97.5}, {"Auswertemaschine", schuesse}});
    ergebnis(adam, {{"Datum", "05.05.2024"}, {"Disziplin", 0}, {"Ergebnis", 380}});
    ergebnis(adam, {{"Datum", "06.05.2024"}, {"Ergebnis", 380}}); // no discipline: left out
    ergebnis(adam, {{"Datum", "06.05.2024"}, {"Disziplin", 0}});   // no result: left out
    ergebnis(berg, {{"Datum", "06.05.2024"}, {"Disziplin", 0}, {"Ergebnis", 1}});

    T_Grafikauswertung& f = oeffnen();
    EXPECT_EQ(f.kom->eintragsanzahl(), 2);
    EXPECT_EQ(f.kom->eintrag(0), QStringLiteral("Adam Eva %1").arg(adam));
    f.kom->setIndex(0);
    // Order is by discipline number, then newest date, then highest result: 90 from 03.02. comes
    // before 97,5 and 95 from 01.02.
    EXPECT_EQ(spalte(*f.lidat, 1), QStringList({"Luftgewehr", "Luftpistole", "Luftpistole", "Luftpistole"}));
    EXPECT_EQ(spalte(*f.lidat, 2), QStringList({"380", "90", "97,5", "95"}));
    EXPECT_EQ(spalte(*f.lidat, 3), QStringList({"05.05.2024", "03.02.2024", "01.02.2024", "01.02.2024"}));
    // Only the memo with records after its block counts as having shots; the bare block in row 4
    // gives "Nein".
    EXPECT_EQ(spalte(*f.lidat, 5), QStringList({"Nein", "Nein", "Ja", "Nein"}));
    EXPECT_EQ(f.lidat->zelltext(4, 4), ringblock(" 9"));

    f.ergebnisGeklickt(3);
    EXPECT_EQ(f.wahl->art(), 1) << "Luftpistole follows the discipline";
    EXPECT_EQ(spalte(*f.li, 2), QStringList({"10.5", "09.5"}));
    EXPECT_EQ(spalte(*f.li, 3), QStringList({"+00100", "-00300"}));
    EXPECT_EQ(spalte(*f.li, 4), QStringList({"-00200", "+00400"}));
    EXPECT_EQ(f.Label1[0]->text(), QStringLiteral("Luftpistole"));
    EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(f.Label1[2]->text(), QStringLiteral("97,5 Ringe"));
    // 10.5 + 9.5 = 20.0. The 9.5 counts as a nine, so the labels for 9 and 10 show and the one for
    // 8 is hidden.
    EXPECT_EQ(f.Label1[3]->text(), QStringLiteral("20,0 10tel"));
    EXPECT_FALSE(f.beztreffer[8]->isVisibleTo(&f));
    EXPECT_EQ(f.beztreffer[10]->text(), QStringLiteral("10er =  1"));
    EXPECT_TRUE(f.beztreffer[10]->isVisibleTo(&f));
    EXPECT_TRUE(f.beztreffer[9]->isVisibleTo(&f));

    // Markers on the pistol target, 0.5 to the twip-millimetre.
    const auto& bild = f.Picture1->bild();
    // The values are hundredths and the vertical one is turned round: +00100 moves the marker
    // 28.35 right of 2348, -00200 moves it 56.7 down.
    EXPECT_FLOAT_EQ(bild.schuesse[0].links, 2348 + 1 * 56.7f * 0.5f);
    EXPECT_FLOAT_EQ(bild.schuesse[0].oben, 2348 + 2 * 56.7f * 0.5f);
    EXPECT_TRUE(bild.schuesse[1].sichtbar);
    EXPECT_FALSE(bild.schuesse[2].sichtbar);
    // The mean of +100 and -300 is -100, one unit left of 2348, so 2319.65.
    EXPECT_NEAR(bild.schnitt.links, 2348 - 1 * 56.7f * 0.5f, 0.01);

    // Another member empties the lists and labels; the target stays.
    f.kom->setIndex(1);
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    EXPECT_EQ(f.Label1[0]->text(), QString());
    EXPECT_TRUE(f.Picture1->bild().schuesse[0].sichtbar);
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Grafikauswertungtest, BereichUndScheibenartWechsel)
{
    QString memo = ringblock("");
    // Ten shots of 10.0 and thirty of 8.5 add up to the 355,0 expected below.
    for (int i = 0; i < 40; ++i)
        memo += Schussdatensatz::bilden(i < 10 ? 100 : 85, 0, 10 * i, 0);
    ergebnis(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 2}, {"Ergebnis", 370}, {"Auswertemaschine", memo}});
    ergebnis(adam, {{"Datum", "01.03.2024"}, {"Disziplin", 4}, {"Ergebnis", 370}, {"Auswertemaschine", memo}});
    ergebnis(adam, {{"Datum", "01.01.2024"}, {"Disziplin", 0}, {"Ergebnis", 370}, {"Auswertemaschine", memo}});

    T_Grafikauswertung& f = oeffnen();
    f.kom->setIndex(0);
    ASSERT_EQ(spalte(*f.lidat, 1), QStringList({"Luftgewehr", "KK 100m", "Kyffhäuser"}));
    // Type 4 is chosen by hand because it differs from this result's discipline number 2; an
    // unchanged 4 then proves that the result left it alone.
    f.wahl->optidiszi[4]->click();
    f.ergebnisGeklickt(2); // "KK 100m" keeps the type
    EXPECT_EQ(f.wahl->art(), 4);
    f.wahl->optidiszi[3]->click();
    f.ergebnisGeklickt(3); // nor does "Kyffhäuser" choose one
    EXPECT_EQ(f.wahl->art(), 3);
    EXPECT_EQ(f.Label1[3]->text(), QStringLiteral("355,0 10tel"));
    f.ergebnisGeklickt(1);
    EXPECT_EQ(f.wahl->art(), 0);

    // Only 40 shots exist, so this range is empty: no marker and no ring count shows, while the
    // total still covers all shots.
    f.wahl->schusszeigen[5]->click(); // "51 - 60"
    for (const auto& marke : f.Picture1->bild().schuesse)
        EXPECT_FALSE(marke.sichtbar);
    EXPECT_FLOAT_EQ(f.Picture1->bild().schnitt.links, 2208);
    for (QLabel* label : f.beztreffer)
        EXPECT_FALSE(label->isVisibleTo(&f));
    EXPECT_EQ(f.Label1[3]->text(), QStringLiteral("355,0 10tel"));

    f.wahl->schusszeigen[1]->click(); // "11 - 20": eights only
    EXPECT_EQ(f.beztreffer[8]->text(), QStringLiteral(" 8er = 10"));
    EXPECT_FALSE(f.beztreffer[10]->isVisibleTo(&f));

    // The small-bore rings are closer here; the centre is the import window's.
    f.wahl->optidiszi[2]->click();
    EXPECT_EQ(f.Picture1->scheibe().kreise[9].durchmesser, 266);
    EXPECT_EQ(f.Picture1->scheibe().ursprungoben, 2342);
}

TEST_F(Grafikauswertungtest, VorherigerUndNaechsterLaufenUm)
{
    T_Grafikauswertung& f = oeffnen();
    // With two members, 0 steps back and 1 steps forward, wrapping at both ends. The final click
    // checks that the button takes the same step.
    f.vorherigerKlick(0);
    EXPECT_EQ(f.kom->index(), 1) << "back from no choice goes to the last";
    f.vorherigerKlick(1);
    EXPECT_EQ(f.kom->index(), 0);
    f.vorherigerKlick(0);
    EXPECT_EQ(f.kom->index(), 1);
    f.vorheriger[1]->click();
    EXPECT_EQ(f.kom->index(), 0);
}

TEST(Grafikauswertung, MemoMitVerlorenemLeerzeichenUndKurzemRest)
{
    const QString satz = QStringLiteral("09800000+00100+00200");
    // The block is one character short, its leading space lost. Read from a fixed offset of 120,
    // the first shot would start with "980" instead of "098". The trailing "104" has a ring but no
    // values, so two columns stay empty.
    const QString memo = QStringLiteral("9").leftJustified(119, QLatin1Char(' ')) + satz + QStringLiteral("104");
    const auto zeilen = Grafikauswertung::schusszeilen(memo);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringList({"1", "09.8", "+00100", "+00200"}));
    EXPECT_EQ(zeilen[1], QStringList({"2", "10.4", "", ""}));
    EXPECT_TRUE(Grafikauswertung::schusszeilen(ringblock("10")).isEmpty());
    EXPECT_EQ(Grafikauswertung::zehntelsumme({}), QStringLiteral("0,0 10tel"));

    // A ring that reads 12 has no count of its own.
    const auto treffer = Grafikauswertung::treffer({{"1", "12.0", "", ""}, {"2", "07.5", "", ""}}, 1, 60);
    EXPECT_EQ(treffer[7], 1);
    // The sum over all counts is 1, so the 12.0 was not added to another ring either.
    EXPECT_EQ(std::accumulate(treffer.begin(), treffer.end(), 0), 1);
}
