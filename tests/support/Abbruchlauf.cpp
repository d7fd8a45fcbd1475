/*
 * Runs steps of the program in a child process that can be killed at a numbered file change, and
 * works out which numbers are worth trying. ausfuehren is one kind of child; the other is a
 * disabled test started by kindtestlaufen, which calls kindbeobachtet and kindpunkteausgeben
 * around its work. The kill number goes in through ZEB_ABBRUCH_BEI and the changes come back as
 * "punkt" lines on standard output. The lines of an unbroken run feed zuversuchendepunkte, whose
 * numbers serve as kill points for further runs.
 */
#include "support/Abbruchlauf.h"

#include <gtest/gtest.h>

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "finance/Jahresabschluss.h"
#include "platform/Datenbank.h"
#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/Schreibpunkte.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include "support/Testpfade.h"

namespace Abbruchlauf {

namespace {

// An unset ZEB_ABBRUCH_BEI reads as 0, so nothing is killed.
void schreibpunkteeinrichten()
{
    Schreibpunkte::datenbankbeobachten();
    Schreibpunkte::ordnerBeobachten(QDir::homePath() + QStringLiteral("/Daten"));
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(qEnvironmentVariableIsSet("ZEB_SCHREIBPUNKTE_PROTOKOLL"));
}

// Every step begins with the start, so its changes are numbered too and come first. An unknown
// name still runs the start and then returns false.
bool ablaufausfuehren(const QString& ablauf)
{
    if (!startvorbereiten())
        return false;
    if (ablauf == QLatin1String("komprimieren"))
        return datenbankkomprimieren();
    if (ablauf == QLatin1String("jahresabschluss")) {
        Datenbank db;
        Jahresabschluss::Auswahl auswahl;
        auswahl.kon[0] = auswahl.kon[3] = auswahl.kon[4] = true;
        return db.oeffnen(datenbankpfad) && Jahresabschluss::ausfuehren(db, auswahl, berechnungsdatum).has_value();
    }
    if (ablauf == QLatin1String("einstellungen")) {
        startzaehlererhoehen();
        programmendeschreiben(); // the settings save of an orderly end
    }
    return ablauf == QLatin1String("erststart") || ablauf == QLatin1String("einstellungen");
}

} // namespace

int ausfuehren(const QString& ablauf)
{
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Ja};
    AufzeichnendesBetriebssystem os;
    // Comes before the step, so that the changes of the start are counted as well.
    schreibpunkteeinrichten();
    const bool ok = ablaufausfuehren(ablauf);
    einstellungsfensterEntladen();
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    // Line breaks inside a message become spaces to keep one message on one output line.
    for (const QString& text : dialoge.meldungstexte())
        std::printf("meldung %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    std::printf("punkte %lld\n", static_cast<long long>(Schreibpunkte::anzahl()));
    return ok ? 0 : 1;
}

// Takes the numbers from the lines themselves. With six changes and a rename at 3, the result is 3
// and 4 for the rename, 3 again as the middle and 6 as the last, so {3, 4, 6}.
std::set<qint64> ausgewaehltepunkte(const QStringList& punkte)
{
    std::set<qint64> auswahl;
    for (const QString& punkt : punkte) {
        // Only the first two words are read, so spaces in the path do no harm.
        const qint64 nummer = punkt.section(QLatin1Char(' '), 0, 0).toLongLong();
        const QString art = punkt.section(QLatin1Char(' '), 1, 1);
        if (art == QLatin1String("umbenennen") || art == QLatin1String("verknuepfen")) {
            auswahl.insert(nummer);
            auswahl.insert(nummer + 1);
        }
    }
    // With a single change the half is 0, which would mean no kill; the lower bound makes it 1.
    auswahl.insert(std::max<qint64>(1, punkte.size() / 2));
    auswahl.insert(punkte.size());
    // A rename as the last change has added a number past the end, where no kill would happen.
    auswahl.erase(punkte.size() + 1);
    return auswahl;
}

bool allePunkte()
{
    return qgetenv("ZEB_ABBRUCHPUNKTE") == "alle";
}

std::set<qint64> zuversuchendepunkte(const QStringList& punkte)
{
    std::set<qint64> auswahl = ausgewaehltepunkte(punkte);
    if (allePunkte())
        for (qint64 n = 1; n <= punkte.size(); ++n)
            auswahl.insert(n);
    return auswahl;
}

QProcessEnvironment kindumgebung()
{
    QProcessEnvironment werte = QProcessEnvironment::systemEnvironment();
    const QString asan = werte.value(QStringLiteral("ASAN_OPTIONS"));
    // Appended after the inherited options because the last value given for an option counts.
    // Without ASAN_OPTIONS the environment stays as it is.
    if (!asan.isEmpty())
        werte.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":detect_leaks=0:fast_unwind_on_malloc=1"));
    return werte;
}

Kindergebnis kindtestlaufen(const QString& kindtest, const QVector<QPair<QString, QString>>& umgebung,
                            qint64 abbruch)
{
    QProcess kind;
    QProcessEnvironment werte = kindumgebung();
    werte.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, wert] : umgebung)
        werte.insert(name, wert);
    // Inserted after `umgebung`, so the parameter wins over an entry of the same name, whereas the
    // platform set above can be replaced.
    werte.insert(QStringLiteral("ZEB_ABBRUCH_BEI"), QString::number(abbruch));
    kind.setProcessEnvironment(werte);
    // A folder that stays: this process's working folder may be the data
    // folder of a club a check started and then removed, and a child
    // started in a folder that is gone ends before its first step.
    kind.setWorkingDirectory(QCoreApplication::applicationDirPath());
    kind.setStandardErrorFile(QProcess::nullDevice());
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + kindtest, QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(kind.waitForStarted());
    EXPECT_TRUE(kind.waitForFinished(120000));
    Kindergebnis ergebnis;
    // Death by a signal is reported as CrashExit. A child that ends by itself with failed tests
    // leaves this false.
    ergebnis.getoetet = kind.exitStatus() == QProcess::CrashExit;
    ergebnis.ausgabe = QString::fromLocal8Bit(kind.readAllStandardOutput());
    // The space in "punkt " keeps out the closing "punkte n" line; the six characters are cut off.
    for (const QString& zeile : ergebnis.ausgabe.split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("punkt ")))
            ergebnis.punkte << zeile.mid(6);
    return ergebnis;
}

void kindbeobachtet(const QString& ordner)
{
    Schreibpunkte::ordnerBeobachten(QDir(ordner).absolutePath());
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(true);
}

// A killed child never gets here, so its result holds no changes. Standard output is buffered when
// it goes to a pipe, hence the flush.
void kindpunkteausgeben()
{
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    std::fflush(stdout);
}

} // namespace Abbruchlauf
