/*
 * Tests the display that evaluates and draws the received shots. It does not own the records: it
 * reads the list through one function and writes a changed one back through another, both supplied
 * by the fixture. schusszeichnen() reads the list, fills the texts, lists and schussringe, and
 * places the markers for the asked range. Buttons, range boxes and the choice of target trigger
 * the same work, so most tests change an input and compare texts and picture afterwards.
 */
#include "shotcapture/scheibe/Schussanzeige.h"

#include "core/Schussuebergabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/Scheibenbild.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "support/Testumgebung.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

QStringList zeilen(const QListWidget& liste)
{
    QStringList texte;
    for (int i = 0; i < liste.count(); ++i)
        texte << liste.item(i)->text();
    return texte;
}

} // namespace

class Schussanzeigetest : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // The first function hands out the current list, the second replaces it. A change to
        // empfang therefore shows up at the next drawing without being set again.
        anzeige.empfangsetzen({[this] { return empfang; }, [this](const QStringList& neu) { empfang = neu; }});
        anzeige.ausschussregelsetzen({false, QStringLiteral("31"), QStringLiteral("40")});
    }

    // Shots of the given rings in tenths, the n-th at x = n mm, y = -n mm.
    void empfangen(std::initializer_list<int> zehntel)
    {
        for (int z : zehntel) {
            // Counts on from the records already there, so several calls give one continuous
            // numbering.
            const int n = int(empfang.size()) + 1;
            empfang << Schussdatensatz::bilden(z, 500, 100 * n, -100 * n);
        }
    }

    // Declared before anzeige and so destroyed after it, because the functions given to anzeige
    // refer to this list.
    QStringList empfang;
    Schussanzeige anzeige;
};

TEST_F(Schussanzeigetest, BekannteSerieMitZahlenUndMarken)
{
    // Ten shots give 10 + 9 + 8 + 10 + 7 + 9 + 10 + 0 + 6 + 9 = 78 whole rings, or 81.9 in tenths.
    // Three times that plus 10.2 and 5.0 is 260.9.
    for (int i = 0; i < 3; ++i)
        empfangen({104, 98, 80, 100, 75, 91, 109, 0, 63, 99});
    empfangen({102, 50});
    anzeige.schusszeichnen(1, 60);

    EXPECT_EQ(anzeige.bezerg->text(), QStringLiteral("249")); // 3 × 78 + 15
    EXPECT_EQ(anzeige.bezaus->text(), QStringLiteral("15"));  // shots 31 and 32 of the range 31 to 40
    EXPECT_EQ(anzeige.bezkomma->text(), QStringLiteral("260.9"));
    // The counts run from ring 10 down to ring 0.
    EXPECT_EQ(anzeige.bezanzahl->text(), QStringLiteral("Anzahl: 10  9  3  3  3  1  0  0  0  0  3"));
    // A series needs ten shots, so the last two appear in lischuss but get no sum here.
    EXPECT_EQ(zeilen(*anzeige.li10erserie), QStringList(3, QStringLiteral(" 78")));
    EXPECT_EQ(zeilen(*anzeige.lischuss).size(), 4);
    EXPECT_EQ(zeilen(*anzeige.lischuss).last(), QStringLiteral(" 10  5"));
    EXPECT_EQ(schussringe[30], 10);
    EXPECT_EQ(schussringe[31], 5);
    EXPECT_EQ(schussringe[32], 0);

    // Markers: shot n at n mm right and n mm down from the centre.
    const auto& bild = anzeige.Picture1->bild();
    const float mm = 56.7f * 1.67f;
    EXPECT_FLOAT_EQ(bild.schuesse[0].links, 2208 + mm);
    EXPECT_FLOAT_EQ(bild.schuesse[0].oben, 2208 + mm);
    EXPECT_TRUE(bild.schuesse[31].sichtbar);
    EXPECT_FALSE(bild.schuesse[32].sichtbar);
    // The mean of 1 to 32 is 16.5, so the mean point lies 16.5 mm to the right.
    EXPECT_NEAR(bild.schnitt.links, 2208 + 16.5f * mm, 0.05);
}

TEST_F(Schussanzeigetest, LeereListeNachEinemErgebnisZeigtNull)
{
    empfangen({100, 90});
    anzeige.schusszeichnen(1, 60);
    ASSERT_EQ(anzeige.bezerg->text(), QStringLiteral("19"));
    // The earlier result of 19 must not survive in a text, a list, schussringe or a marker.
    empfang.clear();
    anzeige.schusszeichnen(1, 60);
    EXPECT_EQ(anzeige.bezerg->text(), QStringLiteral("0"));
    EXPECT_EQ(anzeige.bezaus->text(), QStringLiteral("0"));
    EXPECT_EQ(anzeige.bezkomma->text(), QStringLiteral("0.0"));
    EXPECT_EQ(anzeige.lischuss->count(), 0);
    EXPECT_EQ(schussringe[0], 0);
    EXPECT_FALSE(anzeige.Picture1->bild().schuesse[0].sichtbar);
    EXPECT_FALSE(anzeige.Picture1->bild().schnitt.sichtbar);
}

TEST_F(Schussanzeigetest, MehrAlsSechzigSchuesseMeldetUndZaehltSechzig)
{
    for (int i = 0; i < 61; ++i)
        empfangen({100});
    anzeige.wahl->schusszeigen[6]->click();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList({Schussauswertung::mehralssechzigtext}));
    EXPECT_EQ(anzeige.bezerg->text(), QStringLiteral("600"));
    EXPECT_EQ(anzeige.lischuss->count(), 6);
    EXPECT_EQ(anzeige.li10erserie->count(), 6);
}

TEST_F(Schussanzeigetest, BereichsknopfZeigtNurSeineSchuesse)
{
    for (int i = 0; i < 4; ++i)
        empfangen({90, 90, 90, 90, 90, 90, 90, 90, 90, 90});
    anzeige.wahl->schusszeigen[5]->click(); // "51 - 60"
    // The reference is kept across both clicks, so the checks further down rely on bild()
    // returning the display's own picture and not a copy.
    const auto& bild = anzeige.Picture1->bild();
    for (const auto& marke : bild.schuesse)
        EXPECT_FALSE(marke.sichtbar);
    // With shots received but none in the chosen range the mean point stays visible at the origin;
    // with an empty list it is hidden. The result still counts all 40 shots: 40 × 9 = 360.
    EXPECT_TRUE(bild.schnitt.sichtbar);
    EXPECT_FLOAT_EQ(bild.schnitt.oben, 2208);
    EXPECT_EQ(anzeige.bezerg->text(), QStringLiteral("360"));
    anzeige.wahl->schusszeigen[1]->click(); // "11 - 20"
    EXPECT_FALSE(bild.schuesse[9].sichtbar);
    EXPECT_TRUE(bild.schuesse[10].sichtbar);
    EXPECT_TRUE(bild.schuesse[19].sichtbar);
    EXPECT_FALSE(bild.schuesse[20].sichtbar);
}

TEST_F(Schussanzeigetest, NeuerBereichZaehltSofort)
{
    // Each ten shots end with a 10, so shots 31 to 40 give 9 × 9 + 10 = 91. A range from 40 to 40
    // leaves the single 10, and counting tens gives 4.
    for (int i = 0; i < 4; ++i)
        empfangen({90, 90, 90, 90, 90, 90, 90, 90, 90, 100});
    anzeige.schusszeichnen(1, 60);
    ASSERT_EQ(anzeige.bezaus->text(), QStringLiteral("91"));
    anzeige.t[0]->setText(QStringLiteral("40"));
    EXPECT_EQ(anzeige.bezaus->text(), QStringLiteral("10"));
    EXPECT_EQ(anzeige.ausschussregel().von, QStringLiteral("40"));
    anzeige.opti[1]->click();
    EXPECT_EQ(anzeige.bezaus->text(), QStringLiteral("4"));
}

TEST_F(Schussanzeigetest, ScheibenartWechselSetztZurueckUndZeichnetNeu)
{
    empfangen({100, 95});
    anzeige.schusszeichnen(1, 60);
    anzeige.wahl->optidiszi[3]->click(); // Zimmerstutzen
    EXPECT_FALSE(anzeige.Picture1->scheibe().kreise[10].sichtbar);
    EXPECT_EQ(anzeige.Picture1->scheibe().ursprungoben, 2288);
    EXPECT_EQ(anzeige.bezerg->text(), QStringLiteral("19"));
    anzeige.wahl->artsetzen(1);
    EXPECT_TRUE(anzeige.Picture1->scheibe().kreise[10].sichtbar);
    // The first shot lies 1 mm to the right. This target uses the factor 0.5 where the first kind
    // uses 1.67, so the same shot lands nearer to the origin.
    EXPECT_FLOAT_EQ(anzeige.Picture1->bild().schuesse[0].links, 2348 + 56.7f * 0.5f);

    // Called directly, this draws an empty target: texts, rings and markers are reset although
    // empfang still holds two records.
    anzeige.scheibezeichnen(2);
    EXPECT_EQ(anzeige.lischuss->count(), 0);
    EXPECT_EQ(anzeige.bezanzahl->text(), QStringLiteral("Anzahl:"));
    EXPECT_EQ(anzeige.bezkomma->text(), QStringLiteral("0.0"));
    EXPECT_EQ(schussringe[0], 0);
    EXPECT_FALSE(anzeige.Picture1->bild().schuesse[0].sichtbar);
}

TEST_F(Schussanzeigetest, VierteldrehungAendertDieEmpfangenenSaetze)
{
    empfang << QStringLiteral("10300123+01000+00000");
    anzeige.Command1->click();
    EXPECT_EQ(empfang, QStringList({QStringLiteral("10300123+00000-01000")}));
    // The shot was 10 mm to the right and is now 10 mm below the centre, hence the larger top
    // value.
    EXPECT_FLOAT_EQ(anzeige.Picture1->bild().schuesse[0].oben, 2208 + 10 * 56.7f * 1.67f);
    // Four quarter turns give the first record back, signs included. On the way the zero
    // coordinate carries a minus, as in -01000-00000.
    for (int i = 0; i < 3; ++i)
        anzeige.Command1->click();
    EXPECT_EQ(empfang, QStringList({QStringLiteral("10300123+01000+00000")}));
}

TEST_F(Schussanzeigetest, DruckenOhneDruckerSagtWarum)
{
    // With a printer present no message may appear, so the single one counted below comes from the
    // second click.
    anzeige.bilddruckenknopf->click();
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
    druckablage.vorhanden = false;
    anzeige.bilddruckenknopf->click();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.protokoll.back().symbol, Symbol::Warnung);
}
