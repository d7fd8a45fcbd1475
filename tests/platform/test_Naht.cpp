#include <gtest/gtest.h>

#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/Naht.h"

#include <memory>

namespace {

struct Dienst
{
    virtual ~Dienst() = default;
    virtual int wert() = 0;
};

struct Festwert : Dienst
{
    explicit Festwert(int w) : m_wert(w) {}
    int wert() override { return m_wert; }
    int m_wert;
};

Dienst& echterDienst()
{
    // Static, so the reference handed out stays valid after the return.
    static Festwert echt(0);
    return echt;
}

TEST(Naht, ErsatzGiltSolangeErLebtUndGibtDenVorigenZurueck)
{
    Naht<Dienst> naht(echterDienst);
    Festwert eins(1), zwei(2);
    EXPECT_EQ(naht.aktuell().wert(), 0);
    {
        const Nahtersatz<Dienst> erster(naht, eins);
        EXPECT_EQ(naht.aktuell().wert(), 1);
        {
            const Nahtersatz<Dienst> zweiter(naht, zwei);
            EXPECT_EQ(naht.aktuell().wert(), 2);
        }
        EXPECT_EQ(naht.aktuell().wert(), 1);
    }
    EXPECT_EQ(naht.aktuell().wert(), 0);
    EXPECT_FALSE(naht.ersetzt());
}

TEST(Naht, EndetEinAelteresErsatzstueckZuerstBleibtDasJuengere)
{
    Naht<Dienst> naht(echterDienst);
    Festwert eins(1), zwei(2);
    // Held by pointer because nested scopes could only end the younger one first.
    auto erster = std::make_unique<Nahtersatz<Dienst>>(naht, eins);
    auto zweiter = std::make_unique<Nahtersatz<Dienst>>(naht, zwei);
    erster.reset();
    EXPECT_EQ(naht.aktuell().wert(), 2);
    zweiter.reset();
    // The younger one was installed over eins, which is gone by now, so the result must be 0 and
    // not 1.
    EXPECT_EQ(naht.aktuell().wert(), 0);
}

// The doubles of the two program seams install themselves for their lifetime
// and give the seam back to the one before them.
TEST(Naht, TestdoppelDerProgrammnaehteSetzenSichEinUndZurueck)
{
    GeskripteteDialoge aussen;
    AufzeichnendesBetriebssystem osAussen;
    {
        GeskripteteDialoge innen;
        AufzeichnendesBetriebssystem osInnen;
        meldung(QStringLiteral("innen"));
        betriebssystem().pause(5);
        EXPECT_EQ(innen.meldungstexte(), QStringList{QStringLiteral("innen")});
        EXPECT_EQ(osInnen.aufrufe, QStringList{QStringLiteral("pause:5")});
    }
    meldung(QStringLiteral("aussen"));
    betriebssystem().pause(7);
    // The whole list is compared, so this also shows that "innen" never reached the outer double.
    EXPECT_EQ(aussen.meldungstexte(), QStringList{QStringLiteral("aussen")});
    EXPECT_EQ(osAussen.aufrufe, QStringList{QStringLiteral("pause:7")});
    EXPECT_TRUE(dialognaht().ersetzt());
}

// A scripted answer the real box could not give does not reach the program:
// a Yes/No question is never cancelled.
TEST(GeskripteteDialoge, FrageOhneAbbrechenWirdNieAbgebrochen)
{
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Abbrechen, Antwort::Abbrechen, Antwort::Ja};
    // Each question uses up one scripted answer, even one it cannot give: the first Abbrechen
    // comes out as Nein, the second is allowed through, the third question gets Ja.
    EXPECT_EQ(frage(QStringLiteral("Speichern?")), Antwort::Nein);
    EXPECT_EQ(frage(QStringLiteral("Speichern?"), Antwort::Nein, true), Antwort::Abbrechen);
    EXPECT_EQ(frage(QStringLiteral("Speichern?")), Antwort::Ja);
    // Stops the test here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(dialoge.protokoll.size(), 3u);
    EXPECT_FALSE(dialoge.protokoll[0].mitAbbrechen);
    EXPECT_TRUE(dialoge.protokoll[1].mitAbbrechen);
    EXPECT_EQ(dialoge.protokoll[1].vorbelegt, Antwort::Nein);
}

} // namespace
