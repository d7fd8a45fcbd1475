// The program killed (SIGKILL, as by a power cut) at each change of a file
// while the planner stores its appointments or the annual plan is saved:
// the file is afterwards the old one or the new one, whole, and it loads.
//
// The child is this test program, running the disabled test below with the
// folder, the window and the kill point in its environment.

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "office/jahresplan/Jahresplan.h"
#include "office/jahresplan/S_Jahresplanung.h"
#include "office/termine/S_Terminplaner.h"
#include "office/termine/Terminplanerdatei.h"
#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/sevText.h"
#include "support/Abbruchlauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include "support/Testpfade.h"

namespace {

const char kindordner[] = "ZEB_BUERO_ORDNER";
const char kindfenster[] = "ZEB_BUERO_FENSTER";

// What a child run left behind: whether it was killed, and the file changes it listed. A killed
// child ends before it prints, so its list stays empty.
struct Kindergebnis
{
    bool getoetet = false;
    QStringList punkte;
};

// Starts this program again for the single child test and waits up to two minutes for it. The kill
// point counts from 1; with 0 the child runs to its end. The folder and window travel in the
// environment, since the command line belongs to the test framework.
Kindergebnis kindlaufen(const QString& ordner, const QString& fenster, qint64 abbruch)
{
    QProcess kind;
    QProcessEnvironment umgebung = Abbruchlauf::kindumgebung();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(kindordner), ordner);
    umgebung.insert(QString::fromLatin1(kindfenster), fenster);
    umgebung.insert(QStringLiteral("ZEB_ABBRUCH_BEI"), QString::number(abbruch));
    kind.setProcessEnvironment(umgebung);
    kind.setStandardErrorFile(QProcess::nullDevice());
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=BueroabbruchKind.DISABLED_Lauf"), QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(kind.waitForStarted());
    EXPECT_TRUE(kind.waitForFinished(120000));
    Kindergebnis ergebnis;
    // QProcess reports an end by a signal such as SIGKILL as a crash, while a child with failed
    // checks still exits normally.
    ergebnis.getoetet = kind.exitStatus() == QProcess::CrashExit;
    // The framework writes to the same output, so the lines of interest are picked by their prefix
    // of six characters.
    for (const QString& zeile : QString::fromLocal8Bit(kind.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("punkt ")))
            ergebnis.punkte << zeile.mid(6);
    return ergebnis;
}

struct Fall
{
    const char* fenster;
    const char* datei;
};

// The old contents are complete files, so the window has rows to keep and a loss can be told from
// a file that was never filled.
const QStringList alterPlaner{QString(), QStringLiteral("14"), QStringLiteral("Fest\t01.06.2024\tEinmalig"),
                              QStringLiteral("Sitzung\t05.03.2024\tMonatlich")};
const QStringList alterPlan{QStringLiteral("01.01.2024\tSV\tFest\t1,00\t0,00"),
                            QStringLiteral("02.01.2024\tSV\tZelt\t2,00\t0,00")};

QStringList dateizeilen(const QString& pfad)
{
    QStringList zeilen;
    // A missing or unreadable file is reported here, which covers the case that a kill leaves none
    // behind.
    EXPECT_TRUE(Textdatei::lesen(pfad, zeilen)) << pfad.toStdString();
    return zeilen;
}

class Bueroabbruch : public testing::TestWithParam<Fall>
{
};

} // namespace

TEST_P(Bueroabbruch, TheFileIsOldOrNewAfterEveryKill)
{
    const Fall& fall = GetParam();
    const QString fenster = QString::fromLatin1(fall.fenster);
    const QStringList alt = fenster == QLatin1String("planer") ? alterPlaner : alterPlan;
    QTemporaryDir basis;
    // Every run gets its own folder with the old file, so nothing left by an earlier kill can
    // influence the next.
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + QStringLiteral("/");
        EXPECT_TRUE(QDir().mkpath(ordner));
        EXPECT_TRUE(Textdatei::schreiben(ordner + QString::fromLatin1(fall.datei), alt));
        return ordner;
    };
    // The run without a kill supplies both things the loop needs: the list of changes to kill at,
    // and the new content to compare with.
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Kindergebnis durchlauf = kindlaufen(ganz, fenster, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    const QStringList neu = dateizeilen(ganz + QString::fromLatin1(fall.datei));
    // Were old and new the same, the comparison after each kill would prove nothing.
    ASSERT_EQ(neu.size(), alt.size() + 1) << "the run without a kill adds a row";

    // Normally a selection of the points is tried; on request the loop adds each one from 1 to the
    // number of changes.
    std::set<qint64> punkte = Abbruchlauf::ausgewaehltepunkte(durchlauf.punkte);
    if (Abbruchlauf::allePunkte())
        for (qint64 n = 1; n <= durchlauf.punkte.size(); ++n)
            punkte.insert(n);
    for (const qint64 punkt : punkte) {
        const QString ordner = vorbereiten(QStringLiteral("p%1").arg(punkt));
        const Kindergebnis lauf = kindlaufen(ordner, fenster, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        const QStringList zeilen = dateizeilen(ordner + QString::fromLatin1(fall.datei));
        // Points count from 1 but the list from 0, hence the minus one when naming the change.
        EXPECT_TRUE(zeilen == alt || zeilen == neu) << "kill at " << durchlauf.punkte.value(int(punkt) - 1).toStdString();
    }
}

// The window name must match what the child compares with: "planer" opens the planner, anything
// else the annual plan.
INSTANTIATE_TEST_SUITE_P(Buero, Bueroabbruch,
                         testing::Values(Fall{"planer", "S_Terminplaner_ZEB7.ZEB"}, Fall{"plan", "Verein.JP7"}));

// The child: opens the window on its folder, adds a row and stores, killed
// at the change ZEB_ABBRUCH_BEI names.
TEST(BueroabbruchKind, DISABLED_Lauf)
{
    // Without the folder in the environment the test was not started by kindlaufen, so it skips
    // before touching any data.
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Bueroabbruch";
    // The reset comes first, as the folders and the date set below would otherwise be at risk of
    // being cleared again.
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    datenordner = ordner;
    berechnungsdatum = QStringLiteral("01.03.2024");
    GeskripteteDialoge dialoge;
    AufzeichnendesBetriebssystem os;
    // Watching and the kill point are set before a window exists, so changes made while it opens
    // are counted as well. The numbering must be the same in each run, or a point would name a
    // different change.
    Schreibpunkte::ordnerBeobachten(QDir(ordner).absolutePath());
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(true);
    if (qEnvironmentVariable(kindfenster) == QLatin1String("planer")) {
        S_Terminplaner f;
        f.t[0]->setText(QStringLiteral("Neu"));
        f.tdat->setText(QStringLiteral("07.03.2024"));
        f.kombi1->setText(QStringLiteral("Jährlich"));
        f.termineinfuegenKlick(0);
        f.abbvKlick();
    } else {
        S_Jahresplanung f;
        // The stored plan is loaded before the row is entered, so that saving gives the two old
        // rows and the new one.
        f.ladenKlick();
        f.t[0]->setText(QStringLiteral("03.01.2024"));
        f.t[2]->setText(QStringLiteral("Neu"));
        f.eingebenKlick(0);
        f.sichernKlick(0);
    }
    // Reached when no kill took place; these lines become the parent's list of kill points.
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    std::fflush(stdout);
}
