// The program killed (SIGKILL, as by a power cut) at each change of a file
// while the archery window saves a tournament over its file: the file is
// afterwards either the old tournament or the new one, whole, never a
// mixture or a cut file, and it loads.
//
// The child is this test program, running the disabled test below with
// the folder and the kill point in its environment.

#include "events/Bogenumgebung.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "events/Bogendatei.h"
#include "events/sbogen.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/sevText.h"
#include "support/Abbruchlauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char kindordner[] = "ZEB_BOGEN_ORDNER";

struct Kindergebnis
{
    bool getoetet = false;
    QStringList punkte;
};

Kindergebnis kindlaufen(const QString& ordner, qint64 abbruch)
{
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(kindordner), ordner);
    umgebung.insert(QStringLiteral("ZEB_ABBRUCH_BEI"), QString::number(abbruch));
    kind.setProcessEnvironment(umgebung);
    kind.setStandardErrorFile(QProcess::nullDevice());
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=BogenabbruchKind.DISABLED_Lauf"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(kind.waitForStarted());
    EXPECT_TRUE(kind.waitForFinished(120000));
    Kindergebnis ergebnis;
    ergebnis.getoetet = kind.exitStatus() == QProcess::CrashExit;
    for (const QString& zeile : QString::fromLocal8Bit(kind.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("punkt ")))
            ergebnis.punkte << zeile.mid(6);
    return ergebnis;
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
    const Kindergebnis durchlauf = kindlaufen(ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    Bogendatei::Inhalt neu;
    ASSERT_TRUE(Bogendatei::lesen(ganz + QStringLiteral("Turnier.BOG"), neu));
    ASSERT_EQ(neu.zeilen.size(), 3) << "the run without a kill adds the new archer";

    std::set<qint64> punkte = Abbruchlauf::ausgewaehltepunkte(durchlauf.punkte);
    if (Abbruchlauf::allePunkte())
        for (qint64 n = 1; n <= durchlauf.punkte.size(); ++n)
            punkte.insert(n);
    for (const qint64 punkt : punkte) {
        const QString ordner = vorbereiten(QStringLiteral("p%1").arg(punkt));
        const Kindergebnis lauf = kindlaufen(ordner, punkt);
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
    programmordner = QStringLiteral(ZEB_PROGRAMMORDNER "/");
    datenordner = ordner;
    GeskripteteDialoge dialoge;
    AufzeichnendesBetriebssystem os;
    Schreibpunkte::ordnerBeobachten(QDir(ordner).absolutePath());
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(true);
    {
        sbogen f;
        f.ladenKlick();
        f.t[0]->setText(QStringLiteral("Neu"));
        f.t[1]->setText(QStringLiteral("Nina"));
        f.eingebenKlick(0);
        f.sichernKlick();
    }
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    std::fflush(stdout);
}
