/*
 * Checks how results reach their reader through shared variables. The machine functions evaluate a
 * list of shot records, the single-shot functions take finished numbers. A whole-ring result goes
 * into uebergabetext as four digits for the rings and three for the Ausschuss and leaves
 * ergebniszehntel empty; a result in tenths goes into ergebniszehntel and leaves uebergabetext
 * empty. uebernahme() reads back what was handed over. Cancelling resets the texts but leaves
 * schussringe as it was.
 */
#include "shotcapture/scheibe/Ergebnisuebergabe.h"

#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "support/Programmzustand.h"

#include <gtest/gtest.h>

using namespace Ergebnisuebergabe;
using Schussauswertung::Ausschussregel;

namespace {

// The ring value is the same in each record but the position differs (i, -i), so a comparison of
// joined records also notices a wrong order or a missing one.
QStringList gleiche(int anzahl, int zehntel)
{
    QStringList saetze;
    for (int i = 0; i < anzahl; ++i)
        saetze << Schussdatensatz::bilden(zehntel, 0, i, -i);
    return saetze;
}

// With true the tens are counted, so the two range texts can stay empty.
const Ausschussregel zehner{true, {}, {}};

} // namespace

class Ergebnisuebergabetest : public Programmzustand
{
};

TEST_F(Ergebnisuebergabetest, OhneSchussNullen)
{
    // A stale result is put in first, to show that an empty list overwrites it with zeros.
    uebergabetext = QStringLiteral("0385012");
    maschineohnezehntel({}, zehner);
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_TRUE(ergebniszehntel.isEmpty());
    maschinemitzehntel({}, zehner);
    EXPECT_EQ(ergebniszehntel, QStringLiteral("0000.0"));
    EXPECT_TRUE(uebergabetext.isEmpty());
    EXPECT_TRUE(schussdaten.isEmpty());
    EXPECT_EQ(auswertunggeladen, 1);
}

TEST_F(Ergebnisuebergabetest, SechzigZehnerUndMehrAlsSechzig)
{
    maschinemitzehntel(gleiche(60, 109), zehner);
    EXPECT_EQ(ergebniszehntel, QStringLiteral("0654.0"));
    maschineohnezehntel(gleiche(60, 109), zehner);
    EXPECT_EQ(uebergabetext, QStringLiteral("0600060"));

    // All 63 records stay in schussdaten, but 60 count: 60 × 9 = 540 rings. A 9.5 is no ten, so
    // the Ausschuss is 000.
    const QStringList empfangen = gleiche(63, 95);
    maschineohnezehntel(empfangen, zehner);
    EXPECT_EQ(schussdaten, empfangen.join(QString()));
    EXPECT_EQ(schussringe[59], 9);
    EXPECT_EQ(schussringe[60], 0);
    EXPECT_EQ(uebergabetext, QStringLiteral("0540000"));
}

TEST_F(Ergebnisuebergabetest, BereichZaehltBeimUebergeben)
{
    // The range typed last counts, whatever the window showed before.
    const QStringList empfangen = gleiche(40, 80);
    // Shots 31 to 40 are ten eights, giving 080; the second call narrows the range to two shots,
    // giving 016, while the rings stay 320.
    maschineohnezehntel(empfangen, {false, QStringLiteral("31"), QStringLiteral("40")});
    EXPECT_EQ(uebergabetext, QStringLiteral("0320080"));
    maschineohnezehntel(empfangen, {false, QStringLiteral("39"), QStringLiteral("40")});
    EXPECT_EQ(uebergabetext, QStringLiteral("0320016"));
}

TEST_F(Ergebnisuebergabetest, UnlesbareSaetzeNichtInDenSchussdaten)
{
    QStringList empfangen = gleiche(2, 100);
    // Ring 11 makes the middle record unreadable. It is left out of the stored data and of the
    // count, leaving two tens.
    empfangen.insert(1, QStringLiteral("11000000+00000+00000"));
    maschineohnezehntel(empfangen, zehner);
    EXPECT_EQ(schussdaten, empfangen[0] + empfangen[2]);
    EXPECT_EQ(uebergabetext, QStringLiteral("0020002"));
}

TEST_F(Ergebnisuebergabetest, AbbruchNachZehntelUebernimmtNichts)
{
    maschinemitzehntel(gleiche(3, 100), zehner);
    EXPECT_EQ(uebernahme().art, Uebernahme::Art::zehntel);
    EXPECT_EQ(uebernahme().ergebnis, QStringLiteral("0030.0"));
    maschineabbrechen();
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_TRUE(ergebniszehntel.isEmpty());
    EXPECT_EQ(uebernahme().art, Uebernahme::Art::keine);
    EXPECT_EQ(schussringe[0], 10); // as last drawn
}

TEST_F(Ergebnisuebergabetest, EinzelschussUndVorbereitung)
{
    schussringe.fill(7);
    vorbereiten(QStringLiteral("  Müller "), QStringLiteral(" Anna "));
    EXPECT_EQ(schuetzenname, QStringLiteral("Müller Anna"));
    // schussringe reaches beyond the 60 counted shots, so the clearing is checked behind them.
    EXPECT_EQ(schussringe[60], 0);

    std::array<int, 60> ringe{};
    ringe[0] = 9;
    einzelschussuebergeben(385, 12, ringe);
    EXPECT_EQ(uebergabetext, QStringLiteral("0385012"));
    EXPECT_EQ(uebernahme().ergebnis, QStringLiteral("0385"));
    EXPECT_EQ(uebernahme().ausschuss, QStringLiteral("012"));
    EXPECT_EQ(schussringe[0], 9);
    einzelschussabbrechen();
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_EQ(schussringe[0], 9);
    EXPECT_EQ(einzelschussgeladen, 1);
}
