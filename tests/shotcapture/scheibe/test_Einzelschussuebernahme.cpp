/*
 * Types shots into the manual entry window and checks what the results tab takes over. eingeben
 * only stores the input, and the later click on einzelschuss opens the window and runs it, so
 * eingeben has to come first. reiter() supplies a tab with 12 and 3 already in its fields, which
 * shows whether a result was written or left alone.
 */
#include "members/Mitgliederumgebung.h"

#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

// The results tab's "Einzelschußeingabe": the manual entry opened as the
// seam's modal window, driven by `eingabe`.
class Einzelschussuebernahme : public Mitgliederumgebung
{
protected:
    void TearDown() override
    {
        P_ESchusseingabe::entladen();
        Mitgliederumgebung::TearDown();
    }

    void eingeben(std::function<void(P_ESchusseingabe&)> eingabe)
    {
        dialoge.fensterbehandlung = [eingabe](QWidget& fenster) {
            auto& f = dynamic_cast<P_ESchusseingabe&>(fenster);
            f.show();
            eingabe(f);
        };
    }

    Ergebnisreiter& reiter()
    {
        // Each call adds a member and replaces the held tab, so the returned reference is valid
        // only until the next call.
        const int id = mitgliedanlegen({{"Nachname", QStringLiteral("Adam")}});
        m_reiter = std::make_unique<Ergebnisreiter>(db);
        m_reiter->mitgliedZeigen(id);
        m_reiter->t18->setText(QStringLiteral("12"));
        m_reiter->t19->setText(QStringLiteral("3"));
        return *m_reiter;
    }

    std::unique_ptr<Ergebnisreiter> m_reiter;
};

TEST_F(Einzelschussuebernahme, OkFuelltErgebnisUndAusschuss)
{
    Ergebnisreiter& r = reiter();
    schussringe.fill(4); // left from before: the tab clears them
    eingeben([](P_ESchusseingabe& f) {
        EXPECT_EQ(f.t[5]->text(), QStringLiteral("0"));
        f.t[0]->setText(QStringLiteral("9"));
        // Box 30 counts twice: in the total, 9 + 10 = 19.0, and by itself as the 010.0 in t19.
        f.t[30]->setText(QStringLiteral("10"));
        f.ok->click();
    });
    r.einzelschuss->click();
    EXPECT_EQ(r.t18->text(), QStringLiteral("0019.0"));
    EXPECT_EQ(r.t19->text(), QStringLiteral("010.0"));
    EXPECT_EQ(schussringe[0], 9);
    EXPECT_EQ(schussringe[5], 0);
    EXPECT_EQ(hilfetext, QStringLiteral("x"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Einzelschussuebernahme, AbbruchUndNullAendernNichts)
{
    Ergebnisreiter& r = reiter();
    eingeben([](P_ESchusseingabe& f) { f.abbv->click(); });
    r.einzelschuss->click();
    EXPECT_EQ(r.t18->text(), QStringLiteral("12"));
    EXPECT_EQ(r.t19->text(), QStringLiteral("3"));

    // OK with a sum of 0 acts like the cancel: the old 12 stays and no message appears.
    eingeben([](P_ESchusseingabe& f) { f.ok->click(); }); // all boxes 0
    r.einzelschuss->click();
    EXPECT_EQ(r.t18->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}
