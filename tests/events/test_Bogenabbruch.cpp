// The program killed (SIGKILL, as by a power cut) at each change of a file
// while the archery window saves a tournament over its file: the file is
// afterwards either the old tournament or the new one, whole, never a
// mixture or a cut file, and it loads.
//
// The child is this test program, running the disabled test below with
// the folder and the kill point in its environment.

#include "events/Bogenumgebung.h"

#include "core/Datenordner.h"
#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "events/Bogendatei.h"
#include "events/sbogen.h"
#include "platform/controls/sevText.h"
#include "support/Abbruchlauf.h"

#include <QDir>
#include <QTemporaryDir>
#include "support/Testpfade.h"


namespace {

const char kindordner[] = "ZEB_BOGEN_ORDNER";

Abbruchlauf::Kindergebnis kindlaufen(const QString& ordner, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("BogenabbruchKind.DISABLED_Lauf"), {{QString::fromLatin1(kindordner), ordner}},
                                       abbruch);
}

QStringList alteZeilen()
{
    return {bogenzeile({"01A", "Alt", "Anna", "SV"}), bogenzeile({"02B", "Alt", "Bert", "SV"})};
}

class Bogenabbruch : public Dokumentumgebung
{
};

} // namespace

TEST_F(Bogenabbruch, TheFileIsOldOrNewAfterEveryKill)
{
    QTemporaryDir basis;
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + QStringLiteral("/");
        EXPECT_TRUE(QDir().mkpath(ordner));
        EXPECT_TRUE(Textdatei::schreiben(ordner + QStringLiteral("Turnier.BOG"), alteZeilen()));
        return ordner;
    };
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    Bogendatei::Inhalt neu;
    ASSERT_TRUE(Bogendatei::lesen(ganz + QStringLiteral("Turnier.BOG"), neu));
    ASSERT_EQ(neu.zeilen.size(), 3) << "the run without a kill adds the new archer";

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString ordner = vorbereiten(QStringLiteral("p%1").arg(punkt));
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(ordner, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        Bogendatei::Inhalt inhalt;
        ASSERT_TRUE(Bogendatei::lesen(ordner + QStringLiteral("Turnier.BOG"), inhalt)) << punkt;
        EXPECT_TRUE(inhalt.zeilen == alteZeilen() || inhalt.zeilen == neu.zeilen)
            << "kill at " << durchlauf.punkte.value(int(punkt) - 1).toStdString();
    }
}

// The child: loads the tournament of its folder, adds an archer and saves,
// killed at the change ZEB_ABBRUCH_BEI names.
TEST(BogenabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Bogenabbruch";
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    datenordner = ordner;
    GeskripteteDialoge dialoge;
    AufzeichnendesBetriebssystem os;
    Abbruchlauf::kindbeobachtet(ordner);
    {
        sbogen f;
        f.ladenKlick();
        f.t[0]->setText(QStringLiteral("Neu"));
        f.t[1]->setText(QStringLiteral("Nina"));
        f.eingebenKlick(0);
        f.sichernKlick();
    }
    Abbruchlauf::kindpunkteausgeben();
}
