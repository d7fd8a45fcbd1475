// The program killed (SIGKILL, as by a power cut) at each change of a file
// while serial letters or labels go to paper: the text output and the mail
// hand-over of the last run are afterwards both as they were, byte for
// byte, or, once the job is done, both empty after the next start, never
// one without the other. A kill before the job is done, after its first
// page too, leaves both as they were.
//
// The child is this test program, running the disabled test below with the
// folder, the kind of print and the kill point in its environment.

#include "core/Datenordner.h"
#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/Serienbriefausgabe.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Betriebssystem.h"
#include "platform/Dateileerung.h"
#include "platform/Dialoge.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckziel.h"
#include "support/Abbruchlauf.h"
#include "support/Testpfade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kindordner[] = "ZEB_SERIENBRIEF_ORDNER";
const char kindetiketten[] = "ZEB_SERIENBRIEF_ETIKETTEN";

QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

struct Laufstand
{
    QByteArray liste;
    QByteArray mail;
    bool operator==(const Laufstand&) const = default;
};

Laufstand laufstand(const QString& ordner)
{
    return {inhalt(ordner + QStringLiteral("liste.txt")), inhalt(ordner + QStringLiteral("mail.txt"))};
}

// The files of a run before, neither empty.
Laufstand vorbereiten(const QString& ordner)
{
    EXPECT_TRUE(QDir().mkpath(ordner));
    EXPECT_TRUE(Textdatei::schreiben(ordner + QStringLiteral("liste.txt"), {QStringLiteral("Lieber Hans"), QStringLiteral("#")}));
    EXPECT_TRUE(Textdatei::schreiben(ordner + QStringLiteral("mail.txt"),
                                     {QStringLiteral("###Mailinfo### 4"), QStringLiteral("Zorn Eva"),
                                      QStringLiteral("eva@example.de"), QStringLiteral("Liebe Eva"), QStringLiteral("#")}));
    return laufstand(ordner);
}

Abbruchlauf::Kindergebnis kindlaufen(const QString& ordner, bool etiketten, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("SerienbriefabbruchKind.DISABLED_Lauf"),
                                       {{QString::fromLatin1(kindordner), ordner},
                                        {QString::fromLatin1(kindetiketten), etiketten ? QStringLiteral("1") : QString()}},
                                       abbruch);
}

class Serienbriefabbruch : public testing::TestWithParam<bool>
{
};

} // namespace

TEST_P(Serienbriefabbruch, BeideDateienAltOderBeideLeer)
{
    const bool etiketten = GetParam();
    QTemporaryDir basis;
    const QString ganz = basis.filePath(QStringLiteral("ganz")) + QStringLiteral("/");
    const Laufstand alt = vorbereiten(ganz);
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(ganz, etiketten, 0);
    ASSERT_FALSE(durchlauf.getoetet) << durchlauf.ausgabe.toStdString();
    ASSERT_EQ(laufstand(ganz), Laufstand{}) << "the run without a kill empties both";

    // The job is done when its PDF file takes its name; the first page
    // written is a kill point of its own.
    const QString pdf = ganz + QStringLiteral("pdf/druck1.pdf");
    qint64 fertig = 0;
    qint64 ersteSeite = 0;
    for (const QString& punkt : durchlauf.punkte) {
        const qint64 nummer = punkt.section(QLatin1Char(' '), 0, 0).toLongLong();
        if (punkt.endsWith(QStringLiteral(" umbenennen ") + pdf))
            fertig = nummer;
        if (ersteSeite == 0 && punkt.section(QLatin1Char(' '), 1, 1) == QLatin1String("schreiben")
            && punkt.endsWith(QStringLiteral("/druck.pdf")))
            ersteSeite = nummer;
    }
    ASSERT_GT(fertig, 0) << durchlauf.punkte.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(ersteSeite, 0);
    std::set<qint64> punkte = Abbruchlauf::zuversuchendepunkte(durchlauf.punkte);
    punkte.insert(ersteSeite);
    for (const qint64 punkt : punkte) {
        const QString ordner = basis.filePath(QStringLiteral("p%1").arg(punkt)) + QStringLiteral("/");
        ASSERT_EQ(vorbereiten(ordner), alt);
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(ordner, etiketten, punkt);
        const std::string wo = "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString();
        EXPECT_TRUE(lauf.getoetet) << wo;
        if (punkt <= fertig) {
            EXPECT_EQ(laufstand(ordner), alt) << wo;
        }
        // What the next start does before anything else, where the run
        // was killed and on the disk attached anew at another place, every
        // file numbered anew: both as before or both empty, and the words
        // say which.
        const QString kopie = basis.filePath(QStringLiteral("k%1").arg(punkt));
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QDir(ordner).absolutePath(), kopie}), 0);
        for (const QString& start : {QDir(ordner).absolutePath(), kopie}) {
            const bool vermerkt = QFile::exists(Dateileerung::vermerkpfad(start));
            const Gesamtersetzung::Abschluss abschluss = Dateileerung::abschliessen(start);
            EXPECT_FALSE(abschluss.beenden) << wo << abschluss.meldung.toStdString();
            const Laufstand danach = laufstand(start + QLatin1Char('/'));
            EXPECT_TRUE(danach == alt || danach == Laufstand{}) << wo;
            EXPECT_EQ(abschluss.meldung.isEmpty(), !vermerkt) << wo;
            EXPECT_TRUE(abschluss.meldung.contains(danach == alt ? QStringLiteral("haben alle wieder ihren Inhalt von vorher")
                                                                 : QStringLiteral("sind jetzt alle geleert"))
                        || !vermerkt)
                << wo << abschluss.meldung.toStdString();
            EXPECT_FALSE(QFile::exists(Dateileerung::vermerkpfad(start))) << wo;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Serienbrief, Serienbriefabbruch, testing::Values(false, true));

// The child: prints three members' letters or labels into a PDF file in its
// folder, killed at the change ZEB_ABBRUCH_BEI names.
TEST(SerienbriefabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Serienbriefabbruch";
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    datenordner = ordner;
    GeskripteteDialoge dialoge;
    AufzeichnendesBetriebssystem os;
    const QString pdfordner = ordner + QStringLiteral("pdf");
    ASSERT_TRUE(QDir().mkpath(pdfordner));
    Pdfdruckziel ziel(pdfordner);
    Abbruchlauf::kindbeobachtet(ordner);
    std::vector<Serienbriefmitglied> mitglieder(3);
    for (std::size_t i = 0; i < mitglieder.size(); ++i) {
        mitglieder[i].nachname = QStringLiteral("Mitglied%1").arg(i + 1);
        mitglieder[i].id = int(i + 1);
    }
    Serienbriefauftrag auftrag;
    auftrag.text = QStringLiteral("Einladung zur Versammlung");
    auftrag.etiketten = !qEnvironmentVariable(kindetiketten).isEmpty();
    auftrag.ziel = Serienbriefziel::Drucker;
    Etikettenwerte etiketten;
    // Labels on two sheets: the second begins on a page of its own.
    etiketten.setText(Etikettenwerte::startspalte, QStringLiteral("2"));
    etiketten.setText(Etikettenwerte::startzeile, QStringLiteral("5"));
    Serienbriefergebnis ergebnis;
    {
        Drucker drucker;
        ergebnis = serienbriefausgeben(mitglieder, auftrag, etiketten, &drucker);
    }
    EXPECT_EQ(ergebnis.fehler, QString());
    Abbruchlauf::kindpunkteausgeben();
}
