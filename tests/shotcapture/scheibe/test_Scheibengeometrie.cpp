/*
 * Checks the numbers from which a target and its shots are drawn. zeichnen() turns a kind of
 * target and a window into circles, an origin and a marker size; platzieren() then puts shots on
 * that target, hides those outside the asked range or without a position, and computes the mean
 * point. Lengths are in drawing units and positions in hundredths of a millimetre, with y pointing
 * up while the drawing's top values grow downwards.
 */
#include "shotcapture/scheibe/Scheibengeometrie.h"
#include "shotcapture/scheibe/Schussbild.h"

#include <gtest/gtest.h>

using namespace Scheibengeometrie;

namespace {

// One kind of target in one window with its expected geometry. kreise and ringe run in parallel:
// kreise[i] describes ring number ringe[i].
struct Ringfall
{
    int art;
    Fenster fenster;
    std::vector<std::pair<float, float>> kreise; // (top and left, diameter) of the listed rings
    std::vector<int> ringe;                      // which rings (0 = outermost) are listed
    // The same value is expected for top and left.
    int ursprung;
    // Tells whether the extra circle kreise[10] is shown; if it is false, the two values below are
    // not compared.
    bool innensichtbar;
    float innenoben;
    float innendurchmesser;
};

} // namespace

TEST(Scheibengeometrie, RingeUndUrsprungJeScheibenart)
{
    // The origin is the top left of a marker that sits on the centre. For kind 0 with its marker
    // of 400 that is 2208 + 200 = 2408, the same centre as ring 9 with 2390 + 36 / 2. For kinds 1
    // and 2 the inner circle has half the diameter of ring 9 and shares its centre: 375 / 2 =
    // 187.5, at 2220 + 375 / 4 = 2313.75.
    const Ringfall faelle[] = {
        {0, Fenster::import,
         {{221, 4373}, {462, 3892}, {703, 3410}, {944, 2928}, {1185, 2446}, {1426, 1964}, {1667, 1482},
          {1908, 1000}, {2149, 518}, {2390, 36}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2208, true, 2390, 36},
        {1, Fenster::import, {{204, 4407}, {2220, 375}}, {0, 9}, 2348, true, 2313.75f, 187.5f},
        {2, Fenster::import, {{204, 4407}, {2220, 375}}, {0, 9}, 2342, true, 2313.75f, 187.5f},
        {3, Fenster::import, {{209, 4397}, {2270, 266}}, {0, 9}, 2288, false, 0, 0},
        {4, Fenster::import, {{215, 4385}, {2330, 155}}, {0, 9}, 2292, false, 0, 0},
        // The evaluation draws the small-bore rings closer, around the same centre.
        {2, Fenster::auswertung, {{209, 4397}, {2270, 266}}, {0, 9}, 2342, true, 2336.5f, 133},
        {0, Fenster::auswertung, {{221, 4373}, {2390, 36}}, {0, 9}, 2208, true, 2390, 36},
    };
    for (const Ringfall& f : faelle) {
        const Scheibe s = zeichnen(f.art, f.fenster);
        for (std::size_t i = 0; i < f.ringe.size(); ++i) {
            const Kreis& k = s.kreise[std::size_t(f.ringe[i])];
            EXPECT_EQ(k.oben, f.kreise[i].first) << name(f.art).toStdString() << " ring " << f.ringe[i];
            EXPECT_EQ(k.links, f.kreise[i].first);
            EXPECT_EQ(k.durchmesser, f.kreise[i].second) << name(f.art).toStdString() << " ring " << f.ringe[i];
        }
        EXPECT_EQ(s.ursprungoben, f.ursprung) << name(f.art).toStdString();
        EXPECT_EQ(s.ursprunglinks, f.ursprung);
        EXPECT_EQ(s.kreise[10].sichtbar, f.innensichtbar);
        if (f.innensichtbar) {
            EXPECT_FLOAT_EQ(s.kreise[10].oben, f.innenoben) << name(f.art).toStdString();
            EXPECT_FLOAT_EQ(s.kreise[10].durchmesser, f.innendurchmesser);
        }
    }
}

TEST(Scheibengeometrie, FarbenUndMarken)
{
    // Returns the white rings numbered from 1, so index 0 is ring 1. The inner circle kreise[10]
    // is not among them and is checked on its own.
    auto weisse = [](int art) {
        std::vector<int> ringe;
        const Scheibe s = zeichnen(art);
        for (int i = 0; i < 10; ++i)
            if (s.kreise[std::size_t(i)].weiss)
                ringe.push_back(i + 1);
        return ringe;
    };
    EXPECT_EQ(weisse(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(weisse(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(weisse(3), (std::vector<int>{1, 2, 3, 4, 5}));
    // Here the white is not one outer band: ring 10 is white again inside the dark ones.
    EXPECT_EQ(weisse(4), (std::vector<int>{1, 2, 3, 4, 5, 6, 10}));
    EXPECT_FALSE(zeichnen(1).kreise[10].weiss);
    EXPECT_EQ(zeichnen(0).markengroesse, 400);
    EXPECT_EQ(zeichnen(2).markengroesse, 130);
    EXPECT_EQ(name(4), QStringLiteral("Kyffhäuser"));
}

TEST(Schussbild, LagenUndMittelpunkt)
{
    const Scheibe lg = zeichnen(0);
    // 10 mm right, 5 mm up, and one without position 10 mm left.
    const QVector<Schussbild::Schuss> schuesse{{1000, 0, true}, {0, 500, true}, {-1000, 0, false}};
    const Schussbild::Bild bild = Schussbild::platzieren(schuesse, 1, 60, lg);
    // One millimetre is 56.7 × 1.67 drawing units for this target, so ten are about 946.9.
    const float zehnmm = 10 * 56.7f * 1.67f;
    EXPECT_FLOAT_EQ(bild.schuesse[0].links, 2208 + zehnmm);
    EXPECT_FLOAT_EQ(bild.schuesse[0].oben, 2208);
    EXPECT_FLOAT_EQ(bild.schuesse[1].oben, 2208 - zehnmm / 2);
    EXPECT_TRUE(bild.schuesse[1].sichtbar);
    EXPECT_FALSE(bild.schuesse[2].sichtbar);
    // The picture has marker places beyond the three shots passed in; unused ones stay hidden.
    EXPECT_FALSE(bild.schuesse[3].sichtbar);
    // The hidden shot counts for the mean point.
    EXPECT_NEAR(bild.schnitt.links, 2208, 0.01);
    // The mean height is (0 + 5 + 0) / 3 mm, a sixth of ten millimetres, and upwards means a
    // smaller top value.
    EXPECT_NEAR(bild.schnitt.oben, 2208 - zehnmm / 6, 0.01);
    EXPECT_TRUE(bild.schnitt.sichtbar);

    // No shot falls into 51 to 60, so the mean point falls back to the origin instead of dividing
    // by zero shots.
    const Schussbild::Bild leer = Schussbild::platzieren(schuesse, 51, 60, lg);
    EXPECT_FALSE(leer.schuesse[0].sichtbar);
    EXPECT_FLOAT_EQ(leer.schnitt.oben, 2208);
    EXPECT_FLOAT_EQ(leer.schnitt.links, 2208);

    // Both bounds are counted from 1 and included: 2 to 2 is the second shot alone, and the mean
    // point lies on it.
    const Schussbild::Bild zweiter = Schussbild::platzieren(schuesse, 2, 2, lg);
    EXPECT_FALSE(zweiter.schuesse[0].sichtbar);
    EXPECT_FLOAT_EQ(zweiter.schnitt.oben, 2208 - zehnmm / 2);
}

TEST(Schussbild, GleicheStelleInBeidenFenstern)
{
    // A stored small-bore shot lands on the same point of both pictures.
    const QVector<Schussbild::Schuss> schuss{{-345, 678, true}};
    // The rings of the two windows differ (4407 against 4397 for the outermost), but both have the
    // origin 2342, and markers are placed from the origin.
    const auto import = Schussbild::platzieren(schuss, 1, 60, zeichnen(2, Fenster::import));
    const auto auswertung = Schussbild::platzieren(schuss, 1, 60, zeichnen(2, Fenster::auswertung));
    EXPECT_FLOAT_EQ(import.schuesse[0].oben, auswertung.schuesse[0].oben);
    EXPECT_FLOAT_EQ(import.schuesse[0].links, auswertung.schuesse[0].links);
}
