/*
 * Clicks the tab's machine button and follows the shots through the import window back into the
 * result fields. SetUp prepares one member, one matching import file and the old values 12 and 3;
 * each test gives bedienen a lambda that presses one of the window's buttons. The outcome is read
 * from t18 and t19, from shared hand-over variables such as schussdaten and schussringe, and from
 * the recorded messages.
 */
#include "members/Mitgliederumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/seriell/Schnittstellentabelle.h"
#include "shotcapture/geraete/Maschinenimport.h"
#include "shotcapture/geraete/T_Disagimport.h"
#include "shotcapture/scheibe/Schussanzeige.h"

#include <QDir>
#include <QListWidget>

#include <functional>
#include <memory>

// The results tab's "Auswertemaschine" with no machine on the line: the
// shots come from an import file of the member, the window is driven by
// `bedienen`.
class Maschinenuebernahme : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Port 1 points at a path with no device behind it, so the shots have to come from the
        // file.
        Schnittstellentabelle::setzen(1, heimordner() + QStringLiteral("/keinport"));
        QDir().mkpath(datenordner + QStringLiteral("import"));
        Textdatei::schreiben(datenordner + QStringLiteral("import/x.txt"),
                             {QStringLiteral("Meier, Hans LG"), QStringLiteral("10401234+00000+00000"),
                              QStringLiteral("08900500+00100-00100")});
        // The names are stored with stray blanks, yet the file headed "Meier, Hans LG" has to
        // match and schuetzenname has to come out as "Meier Hans".
        const int id = mitgliedanlegen({{"Nachname", QStringLiteral(" Meier ")}, {"Vorname", QStringLiteral("Hans ")}});
        reiter = std::make_unique<Ergebnisreiter>(db);
        reiter->mitgliedZeigen(id);
        reiter->t18->setText(QStringLiteral("12"));
        reiter->t19->setText(QStringLiteral("3"));
    }
    void TearDown() override
    {
        maschinenimportentladen();
        Schnittstellentabelle::zuruecksetzen();
        Mitgliederumgebung::TearDown();
    }

    void bedienen(std::function<void(T_Disagimport&)> tun)
    {
        // The handler stays stored in dialoge after this call, so it holds its own copy of tun;
        // the reference cast throws if a window of another type opens.
        dialoge.fensterbehandlung = [tun](QWidget& w) { tun(dynamic_cast<T_Disagimport&>(w)); };
        reiter->rika->click();
    }

    int uebernommen() const { return int(dialoge.meldungstexte().count(QStringLiteral("Das Ergebnis wurde übernommen!"))); }

    std::unique_ptr<Ergebnisreiter> reiter;
};

TEST_F(Maschinenuebernahme, AbbruchAendertNichts)
{
    bedienen([](T_Disagimport& f) { f.abbv->click(); });
    EXPECT_EQ(reiter->t18->text(), QStringLiteral("12"));
    EXPECT_EQ(reiter->t19->text(), QStringLiteral("3"));
    EXPECT_EQ(uebernommen(), 0);
    EXPECT_EQ(schuetzenname, QStringLiteral("Meier Hans"));
    EXPECT_EQ(hilfetext, QStringLiteral("x"));
}

TEST_F(Maschinenuebernahme, OhneUndMitZehnteln)
{
    bedienen([](T_Disagimport& f) {
        EXPECT_EQ(f.liempfang->count(), 2);
        f.anzeige->ausschussregelsetzen({true, QString(), QString()});
        f.ok[1]->click();
    });
    // Whole rings 10 + 8 give 18; under the rule set in the window the single ten gives 001.
    EXPECT_EQ(reiter->t18->text(), QStringLiteral("0018"));
    EXPECT_EQ(reiter->t19->text(), QStringLiteral("001"));
    EXPECT_EQ(uebernommen(), 1);
    EXPECT_EQ(schussdaten, QStringLiteral("10401234+00000+0000008900500+00100-00100"));
    EXPECT_EQ(schussringe[1], 8); // 089: the whole ring of "08"
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("import/x.txt")));

    Textdatei::schreiben(datenordner + QStringLiteral("import/y.txt"),
                         {QStringLiteral("Meier, Hans"), QStringLiteral("09300500+00100-00100")});
    // The one shot, 0930, is 9.3 rings; ok[0] hands back tenths, and the 001 left in t19 gives way
    // to empty text.
    bedienen([](T_Disagimport& f) { f.ok[0]->click(); });
    EXPECT_EQ(reiter->t18->text(), QStringLiteral("0009.3"));
    EXPECT_EQ(reiter->t19->text(), QString());
    EXPECT_EQ(uebernommen(), 2);
}
