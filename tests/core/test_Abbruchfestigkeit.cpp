// The program killed (SIGKILL, as by a power cut) at a change of a file in
// the data folder: the next start must find the club whole, as before the
// step or as after it, with its class and discipline files.
//
// The suite tries the moments that matter most: each rename and second
// name, the change right after it, the middle of the database's writes and
// one random moment. With ZEB_ABBRUCHPUNKTE=alle it tries every change and
// ZEB_ZUFALLSABBRUECHE (default 50) random moments; scripts/abbruchtest
// runs it that way.

#include "core/Datenbankschema.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "platform/Datenbank.h"
#include "support/Abbruchlauf.h"
#include "support/Gruppenordner.h"
#include "support/Testumgebung.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>
#include <set>
#include <sys/stat.h>
#include "support/Testpfade.h"

namespace {

struct Kindergebnis
{
    bool getoetet = false;
    int exitcode = 0;
    QStringList punkte; // "n art path"
    qint64 anzahl = 0;
    qint64 dauerUs = 0;
};

// Runs the child in `heim`; killed at the point `abbruch` (0: never) or
// after `nachUs` microseconds (-1: never).
Kindergebnis kindlaufen(const QString& heim, const QString& ablauf, qint64 abbruch, qint64 nachUs = -1)
{
    QProcess kind;
    QProcessEnvironment umgebung = Abbruchlauf::kindumgebung();
    umgebung.insert(QStringLiteral("HOME"), heim);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("ZEB_ABBRUCH_BEI"), QString::number(abbruch));
    umgebung.insert(QStringLiteral("ZEB_SCHREIBPUNKTE_PROTOKOLL"), QStringLiteral("1"));
    kind.setProcessEnvironment(umgebung);
    // Not this process's working folder: the start of a test before made
    // it that run's data folder, removed since, and a child started in a
    // folder that is gone ends before its first step.
    kind.setWorkingDirectory(heim);
    kind.setProcessChannelMode(QProcess::SeparateChannels);
    kind.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    kind.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Abbruchlauf::schalter), ablauf});
    EXPECT_TRUE(kind.waitForStarted());
    if (nachUs >= 0) {
        QThread::usleep(static_cast<unsigned long>(nachUs));
        kind.kill();
    }
    EXPECT_TRUE(kind.waitForFinished(60000));
    Kindergebnis ergebnis;
    ergebnis.dauerUs = uhr.nsecsElapsed() / 1000;
    ergebnis.getoetet = kind.exitStatus() == QProcess::CrashExit;
    ergebnis.exitcode = kind.exitCode();
    for (const QString& zeile : QString::fromLocal8Bit(kind.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (zeile.startsWith(QLatin1String("punkt ")))
            ergebnis.punkte << zeile.mid(6);
        else if (zeile.startsWith(QLatin1String("punkte ")))
            ergebnis.anzahl = zeile.mid(7).toLongLong();
    }
    return ergebnis;
}

bool ordnerkopieren(const QString& von, const QString& nach)
{
    if (!QDir().mkpath(nach))
        return false;
    QDirIterator it(von, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString ziel = nach + it.filePath().mid(von.size());
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(ziel) : QFile::copy(it.filePath(), ziel);
        if (!ok)
            return false;
    }
    return true;
}

QByteArray inhaltOderFehlt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// What a club consists of, as the user would see it.
struct Vereinsstand
{
    QString mitglieder; // every row of Mitglieder
    QString finanzen;   // every row of the dues journal
    QByteArray klassen, disziplinen, einstellungen;
    bool operator==(const Vereinsstand&) const = default;
};

QString zeilenvon(Datenbank& db, const QString& abfrage)
{
    QStringList zeilen;
    auto rs = db.oeffnenRecordset(abfrage);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList werte;
        for (int i = 0; i < rs->feldanzahl(); ++i)
            werte << rs->feld(i).toString();
        zeilen << werte.join(QLatin1Char('|'));
    }
    return rs ? zeilen.join(QLatin1Char('\n')) : QStringLiteral("<nicht lesbar>");
}

Vereinsstand vereinsstand(const QString& ordner)
{
    Vereinsstand stand;
    Datenbank db;
    stand.mitglieder = db.oeffnen(ordner + QStringLiteral("zeb7.mdb"))
                           ? zeilenvon(db, QStringLiteral("select * from Mitglieder order by ID"))
                           : QStringLiteral("<keine Datenbank>");
    stand.finanzen = db.istOffen() ? zeilenvon(db, QStringLiteral("select * from Finanzen order by ID")) : QString();
    stand.klassen = inhaltOderFehlt(ordner + QStringLiteral("Klassen_ZEB7.ZEB"));
    stand.disziplinen = inhaltOderFehlt(ordner + QStringLiteral("Disziplinen_ZEB7.ZEB"));
    stand.einstellungen = inhaltOderFehlt(ordner + QStringLiteral("Einstellungen_ZEB7.ZEB"));
    return stand;
}

// What a killed step may leave that the next start must clear.
QStringList reste(const QString& ordner)
{
    QStringList gefunden;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        if (name.contains(QLatin1String(".zeb-neu")) || name.startsWith(QLatin1String("zeb7.$$$")))
            gefunden << name;
    return gefunden;
}

class Abbruchfestigkeit : public Testumgebung
{
protected:
    // Prepares the club in `vorher` (empty for the first start).
    QTemporaryDir basis;

    QString heim(const QString& name) const { return basis.filePath(name); }
    static QString datenordnervon(const QString& heimordner)
    {
        return heimordner + QStringLiteral("/Daten/Vereinsverwaltung_ZEB7/");
    }

    void vereinvorbereiten(const QString& ablauf)
    {
        const QString vorher = heim(QStringLiteral("vorher"));
        ASSERT_TRUE(QDir().mkpath(vorher));
        if (ablauf == QLatin1String("erststart"))
            return;
        ASSERT_EQ(kindlaufen(vorher, QStringLiteral("erststart"), 0).exitcode, 0);
        if (ablauf == QLatin1String("einstellungen")) {
            ASSERT_EQ(kindlaufen(vorher, QStringLiteral("einstellungen"), 0).exitcode, 0);
            return;
        }
        if (ablauf == QLatin1String("jahresabschluss")) {
            vereinerzeugen(datenordnervon(vorher), 10000);
            return;
        }
        // Members, some of them deleted: the compaction has work to do.
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenordnervon(vorher) + QStringLiteral("zeb7.mdb")));
        Transaktion t(db);
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname, Vorname, Ort) values (?, ?, ?)"),
                                      {QStringLiteral("Mitglied %1").arg(i), QStringLiteral("Vorname"),
                                       QString(30, QLatin1Char('x'))}));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where ID % 3 = 0")));
        ASSERT_TRUE(t.bestaetigen());
    }

    // A club of `anzahl` members, most of them charged, each with a fee
    // booking and open hours in its journal, in step with its open amounts.
    static void vereinerzeugen(const QString& ordner, int anzahl)
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(ordner + QStringLiteral("zeb7.mdb")));
        Transaktion t(db);
        Serienanweisung mitglied(db, QStringLiteral(
            "insert into Mitglieder(ID, Nachname, Vorname, Aktiv, Beitrag, Beitrag_offen, Pflichtstunden, "
            "Stunden_offen, Ersatzleistung, Kosten_offen) values (?, ?, 'V', ?, ?, ?, 10, 2, ?, 0)"));
        Serienanweisung buchung(db, QStringLiteral(
            "insert into Finanzen(Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, 0, ?, 'alt', ?)"));
        for (int i = 1; i <= anzahl; ++i) {
            const Betrag beitrag = Betrag::ausCent(6000 + i % 7 * 250);
            ASSERT_TRUE(mitglied.ausfuehren({i, QStringLiteral("Mitglied %1").arg(i % 997), QString::fromLatin1(i % 10 ? "A" : "V"),
                                             QVariant::fromValue(beitrag), QVariant::fromValue(beitrag),
                                             QVariant::fromValue(Betrag::ausCent(750))}));
            ASSERT_TRUE(buchung.ausfuehren({QDate(2023, 12, 1), QVariant::fromValue(beitrag), QStringLiteral("B"), i}));
            ASSERT_TRUE(buchung.ausfuehren({QDate(2023, 12, 1), QVariant::fromValue(Betrag::ausCent(200)), QStringLiteral("S"), i}));
        }
        ASSERT_TRUE(t.bestaetigen());
    }

    // The next start in this process, as the user would make it.
    void naechsterStart(const QString& heimordner)
    {
        qputenv("HOME", heimordner.toLocal8Bit());
        programmvariablenzuruecksetzen();
        programmordner = testprogrammordner();
        dialoge.protokoll.clear();
        // A start killed before its folder appeared leaves a first start.
        EXPECT_TRUE(startImNeuenOrdner());
        EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    }

    // With `verknuepft`, the club keeps its database in a shared folder
    // beside the data folder, with an absolute link at zeb7.mdb.
    bool verknuepft = false;
    static QString geteiltvon(const QString& heimordner) { return heimordner + QStringLiteral("/Daten/Geteilt/"); }
    static QString geteiltedatenbank(const QString& heimordner)
    {
        return geteiltvon(heimordner) + QStringLiteral("verein.sqlite");
    }

    // With `gruppe`, the shared folder is shared with that group as well
    // (set-group-ID, the database 0660 of the group).
    gid_t gruppe = gid_t(-1);

    // A copy of the home `von` (a linked database linked anew to the
    // copy's own shared file, with the group's rights).
    bool heimkopieren(const QString& von, const QString& nach) const
    {
        if (!ordnerkopieren(von, nach))
            return false;
        const QString link = datenordnervon(nach) + QStringLiteral("zeb7.mdb");
        return !verknuepft
               || (QFile::remove(link) && QFile::link(geteiltedatenbank(nach), link)
                   && (gruppe == gid_t(-1) || Gruppenordner::teilen(geteiltvon(nach), gruppe)));
    }

    void datenbankverlegen(const QString& heimordner) const
    {
        ASSERT_TRUE(QDir().mkpath(geteiltvon(heimordner)));
        const QString link = datenordnervon(heimordner) + QStringLiteral("zeb7.mdb");
        ASSERT_TRUE(QFile::rename(link, geteiltedatenbank(heimordner)));
        ASSERT_TRUE(QFile::link(geteiltedatenbank(heimordner), link));
        if (gruppe != gid_t(-1)) {
            ASSERT_TRUE(Gruppenordner::teilen(geteiltvon(heimordner), gruppe));
        }
    }

    // The link as it was made, nothing beside the shared file.
    void verknuepfungpruefen(const QString& heimordner) const
    {
        if (!verknuepft)
            return;
        EXPECT_EQ(QFileInfo(datenordnervon(heimordner) + QStringLiteral("zeb7.mdb")).symLinkTarget(),
                  geteiltedatenbank(heimordner));
        EXPECT_EQ(QDir(geteiltvon(heimordner)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("verein.sqlite")});
        if (gruppe == gid_t(-1))
            return;
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(geteiltedatenbank(heimordner)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0660u);
        EXPECT_EQ(info.st_gid, gruppe);
    }

    // Kills the step at one point (or moment) and checks what the next start finds.
    void abbrechenUndPruefen(const QString& ablauf, const QString& name, qint64 punkt, qint64 nachUs,
                             const Vereinsstand& vorher, const Vereinsstand& nachher)
    {
        const QString heimordner = heim(name);
        ASSERT_TRUE(heimkopieren(heim(QStringLiteral("vorher")), heimordner));
        const Kindergebnis kind = kindlaufen(heimordner, ablauf, punkt, nachUs);
        if (nachUs < 0) {
            EXPECT_TRUE(kind.getoetet);
        }
        const QString ordner = datenordnervon(heimordner);
        // Nothing or everything: a database never stands without its tables.
        if (QFile::exists(ordner + QStringLiteral("zeb7.mdb"))) {
            EXPECT_NE(inhaltOderFehlt(ordner + QStringLiteral("Klassen_ZEB7.ZEB")), QByteArray("<fehlt>"));
            EXPECT_NE(inhaltOderFehlt(ordner + QStringLiteral("Disziplinen_ZEB7.ZEB")), QByteArray("<fehlt>"));
        }
        naechsterStart(heimordner);
        const Vereinsstand stand = vereinsstand(ordner);
        EXPECT_TRUE(stand == vorher || stand == nachher)
            << "Mitglieder: " << stand.mitglieder.size() << " Zeichen, vorher " << vorher.mitglieder.size()
            << ", nachher " << nachher.mitglieder.size();
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        EXPECT_EQ(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(reste(ordner), QStringList());
        db.schliessen();
        verknuepfungpruefen(heimordner);
        QDir(heimordner).removeRecursively();
    }

    void pruefen(const QString& ablauf)
    {
        vereinvorbereiten(ablauf);
        if (verknuepft) {
            ASSERT_NO_FATAL_FAILURE(datenbankverlegen(heim(QStringLiteral("vorher"))));
        }
        // The step once without a kill: its points, its result.
        const QString ganz = heim(QStringLiteral("ganz"));
        ASSERT_TRUE(heimkopieren(heim(QStringLiteral("vorher")), ganz));
        const Kindergebnis referenz = kindlaufen(ganz, ablauf, 0);
        ASSERT_EQ(referenz.exitcode, 0);
        verknuepfungpruefen(ganz);
        ASSERT_EQ(referenz.punkte.size(), referenz.anzahl);
        const Vereinsstand nachher = vereinsstand(datenordnervon(ganz));
        // Before the first start there is nothing; its next start makes what the first would have made.
        const Vereinsstand vorher = ablauf == QLatin1String("erststart")
                                        ? nachher
                                        : vereinsstand(datenordnervon(heim(QStringLiteral("vorher"))));

        std::set<qint64> punkte = Abbruchlauf::ausgewaehltepunkte(referenz.punkte);
        int zufaellige = 1;
        if (Abbruchlauf::allePunkte()) {
            for (qint64 n = 1; n <= referenz.anzahl; ++n)
                punkte.insert(n);
            zufaellige = qEnvironmentVariableIsSet("ZEB_ZUFALLSABBRUECHE")
                             ? qEnvironmentVariableIntValue("ZEB_ZUFALLSABBRUECHE")
                             : 50;
        }
        for (const qint64 punkt : punkte) {
            SCOPED_TRACE(referenz.punkte.value(int(punkt - 1)).toStdString());
            abbrechenUndPruefen(ablauf, QStringLiteral("punkt%1").arg(punkt), punkt, -1, vorher, nachher);
            if (HasFatalFailure())
                return;
        }
        for (int i = 0; i < zufaellige; ++i) {
            const qint64 nachUs = QRandomGenerator::global()->bounded(referenz.dauerUs);
            SCOPED_TRACE("nach " + std::to_string(nachUs) + " us");
            abbrechenUndPruefen(ablauf, QStringLiteral("zufall%1").arg(i), 0, nachUs, vorher, nachher);
            if (HasFatalFailure())
                return;
        }
        std::cout << "Abbruchpunkte " << ablauf.toStdString() << ": " << referenz.anzahl << " Punkte, "
                  << punkte.size() << " versucht, " << zufaellige << " zufaellige Momente" << std::endl;
    }
};

TEST_F(Abbruchfestigkeit, ErsterStart)
{
    pruefen(QStringLiteral("erststart"));
}

TEST_F(Abbruchfestigkeit, Komprimierung)
{
    pruefen(QStringLiteral("komprimieren"));
}

// A database kept as a link is compacted where the link leads: killed at
// any point, the shared file is old or new, never empty, the link stays,
// and the next start opens the club.
TEST_F(Abbruchfestigkeit, KomprimierungEinerVerknuepftenDatenbank)
{
    verknuepft = true;
    pruefen(QStringLiteral("komprimieren"));
}

// The same database shared with a group: killed at any point, the shared
// file keeps the group's mode and group through the next start.
TEST_F(Abbruchfestigkeit, KomprimierungEinerGeteiltenDatenbank)
{
    verknuepft = true;
    gruppe = Gruppenordner::gruppe();
    if (gruppe == gid_t(-1))
        GTEST_SKIP() << "Die Dateien lassen sich hier keiner anderen Gruppe geben.";
    pruefen(QStringLiteral("komprimieren"));
}

// The year-end closing's charges over a club of 10,000 members: killed at
// any moment, the club is as before the run or as after it, never half
// charged.
TEST_F(Abbruchfestigkeit, Jahresabschluss)
{
    pruefen(QStringLiteral("jahresabschluss"));
}

TEST_F(Abbruchfestigkeit, EinstellungenSpeichern)
{
    pruefen(QStringLiteral("einstellungen"));
}

} // namespace
