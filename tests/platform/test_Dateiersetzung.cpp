#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"
#include "support/Sonderdateien.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Dateiersetzung_ : public Schreibordnertest
{
protected:
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }

    // The number of a process that has ended.
    static qint64 beendeterProzess()
    {
        QProcess p;
        p.start(QStringLiteral("true"), {});
        p.waitForFinished();
        return p.processId() ? p.processId() : 999999;
    }
};

// The order of the steps is what makes a replacement survive a power cut:
// the new content reaches the disk before the rename, the rename before
// the call returns.
TEST_F(Dateiersetzung_, SchreibtDanebenUndSynchronisiertVorUndNachDemUmbenennen)
{
    const QString ziel = pfad(QStringLiteral("Klassen_ZEB7.ZEB"));
    anlegen(ziel, "alt");
    const Dateiersetzung::Rechnervorgabe kasse(QStringLiteral("Kasse"));
    Schreibpunkte::protokollieren(true);
    ASSERT_TRUE(Dateiersetzung::schreiben(ziel, "neu"));
    EXPECT_EQ(inhalt(ziel), QByteArray("neu"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});

    const QString zwischen = Dateiersetzung::zwischenname(ziel);
    EXPECT_EQ(zwischen,
              ziel + QStringLiteral(".kasse_%1-%2.zeb-neu").arg(Dateiersetzung::rechnermerkmal()).arg(::getpid()));
    EXPECT_EQ(Schreibpunkte::protokoll(),
              (QStringList{"1 anlegen " + zwischen, "2 schreiben " + zwischen, "3 synchronisieren " + zwischen,
                           "4 umbenennen " + ziel, "5 synchronisieren " + ordner.path()}));
}

TEST_F(Dateiersetzung_, FehlschlagLaesstDasAlteUndKeinenRest)
{
    const QString ziel = pfad(QStringLiteral("Einstellungen_ZEB7.ZEB"));
    anlegen(ziel, "alt");
    // A folder under the temporary name makes the build fail; one under
    // the final name makes the rename fail.
    ASSERT_TRUE(QDir().mkpath(Dateiersetzung::zwischenname(ziel) + QStringLiteral("/x")));
    QString fehler;
    EXPECT_FALSE(Dateiersetzung::schreiben(ziel, "neu", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(inhalt(ziel), QByteArray("alt"));
    QDir(Dateiersetzung::zwischenname(ziel)).removeRecursively();

    const QString ordnerziel = pfad(QStringLiteral("Ordner"));
    ASSERT_TRUE(QDir().mkpath(ordnerziel + QStringLiteral("/inhalt")));
    EXPECT_FALSE(Dateiersetzung::schreiben(ordnerziel, "neu"));
    EXPECT_FALSE(QFile::exists(Dateiersetzung::zwischenname(ordnerziel)));
    EXPECT_EQ(dateien(), (QStringList{"Einstellungen_ZEB7.ZEB", "Ordner"}));
}

TEST_F(Dateiersetzung_, NeueinsetzenErsetztNie)
{
    const QString ziel = pfad(QStringLiteral("zeb7.mdb"));
    anlegen(ziel, "Verein");
    const QString neu = Dateiersetzung::zwischenname(ziel);
    anlegen(neu, "leer");
    EXPECT_FALSE(Dateiersetzung::neueinsetzen(neu, ziel));
    EXPECT_EQ(inhalt(ziel), QByteArray("Verein"));
    EXPECT_FALSE(QFile::exists(neu));

    QFile::remove(ziel);
    anlegen(neu, "leer");
    EXPECT_TRUE(Dateiersetzung::neueinsetzen(neu, ziel));
    EXPECT_EQ(inhalt(ziel), QByteArray("leer"));
}

// The old file keeps a second name before the new one takes its place.
TEST_F(Dateiersetzung_, KopieBehaeltDenAltenInhalt)
{
    const QString ziel = pfad(QStringLiteral("zeb7.mdb"));
    const QString kopiename = pfad(QStringLiteral("zeb7.mdb.alt"));
    anlegen(ziel, "vorher");
    anlegen(kopiename, "vorvorher");
    const QString kopie = Dateiersetzung::kopievorbereiten(ziel, kopiename);
    ASSERT_FALSE(kopie.isEmpty());
    EXPECT_EQ(inhalt(kopiename), QByteArray("vorvorher"));
    ASSERT_TRUE(Dateiersetzung::schreiben(ziel, "nachher"));
    ASSERT_TRUE(Dateiersetzung::einsetzen(kopie, kopiename));
    EXPECT_EQ(inhalt(ziel), QByteArray("nachher"));
    EXPECT_EQ(inhalt(kopiename), QByteArray("vorher"));

    ASSERT_TRUE(Dateiersetzung::kopieren(kopiename, pfad(QStringLiteral("zurueck.mdb"))));
    EXPECT_EQ(inhalt(pfad(QStringLiteral("zurueck.mdb"))), QByteArray("vorher"));
}

// A copy reads a plain file only, also at the end of a link: a device is
// refused unread (/dev/null would give an empty copy, /dev/zero fill the
// disk), and the old target stays.
TEST_F(Dateiersetzung_, KopieLiestNurEinfacheDateien)
{
    const QString echt = pfad(QStringLiteral("echt")), verweis = pfad(QStringLiteral("verweis"));
    anlegen(echt, "Inhalt");
    ASSERT_TRUE(QFile::link(echt, verweis));
    EXPECT_TRUE(Dateiersetzung::einfachedatei(verweis));
    ASSERT_TRUE(Dateiersetzung::kopieren(verweis, pfad(QStringLiteral("kopie"))));
    EXPECT_EQ(inhalt(pfad(QStringLiteral("kopie"))), QByteArray("Inhalt"));

    const QString geraetverweis = pfad(QStringLiteral("geraet"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), geraetverweis));
    const QString ziel = pfad(QStringLiteral("ziel"));
    anlegen(ziel, "alt");
    for (const QString& quelle : {QStringLiteral("/dev/null"), geraetverweis}) {
        SCOPED_TRACE(quelle.toStdString());
        EXPECT_FALSE(Dateiersetzung::einfachedatei(quelle));
        QString fehler;
        EXPECT_FALSE(Dateiersetzung::kopieren(quelle, ziel, &fehler));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Lesen von"))) << fehler.toStdString();
        EXPECT_EQ(inhalt(ziel), QByteArray("alt"));
    }
    EXPECT_EQ(dateien(), (QStringList{"echt", "geraet", "kopie", "verweis", "ziel"}));
    EXPECT_FALSE(Dateiersetzung::einfachedatei(pfad(QStringLiteral("fehlt"))));
}

// A plain file is read whole up to the bound and refused beyond it; what
// is no plain file, at its own name or at the end of a link, is refused
// unopened and unread with what stands there, the file named.
TEST_F(Dateiersetzung_, EinfachedateilesenLiestNurEinfacheDateienBisZurGrenze)
{
    const Wachhund wachhund(60);
    Pipe rohr(pfad(QStringLiteral("rohr")));
    ASSERT_TRUE(rohr.angelegt());
    anlegen(pfad(QStringLiteral("zehn")), "0123456789");
    anlegen(pfad(QStringLiteral("elf")), "0123456789A");
    ASSERT_TRUE(QFile::link(pfad(QStringLiteral("zehn")), pfad(QStringLiteral("verweis"))));
    ASSERT_TRUE(QFile::link(pfad(QStringLiteral("rohr")), pfad(QStringLiteral("rohrverweis"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad(QStringLiteral("null"))));
    ASSERT_TRUE(QFile::link(pfad(QStringLiteral("weg")), pfad(QStringLiteral("insleere"))));
    ASSERT_TRUE(QDir().mkdir(pfad(QStringLiteral("ordner"))));
    ASSERT_TRUE(socketanlegen(pfad(QStringLiteral("sockel"))));
    struct Lesefall
    {
        const char* name;
        QString grund; // empty: read
    };
    const std::vector<Lesefall> faelle = {
        {"zehn", QString()},
        {"verweis", QString()},
        {"elf", QStringLiteral("die Datei ist zu groß (mehr als 10 Bytes)")},
        {"rohr", QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
        {"rohrverweis", QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
        {"null", QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Gerät")},
        {"ordner", QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Ordner")},
        {"sockel", QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Socket")},
        {"insleere", QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt")},
        {"fehlt", QStringLiteral("die Datei oder der Ordner ist nicht vorhanden")},
    };
    for (const Lesefall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = pfad(QString::fromUtf8(fall.name));
        QByteArray gelesen("alt");
        QString fehler;
        EXPECT_EQ(Dateiersetzung::einfachedateilesen(datei, 10, gelesen, &fehler), fall.grund.isEmpty());
        EXPECT_EQ(gelesen, fall.grund.isEmpty() ? QByteArray("0123456789") : QByteArray());
        EXPECT_EQ(Dateiersetzung::keinedateigrund(datei).isEmpty(), fall.grund.isEmpty() || fall.name == std::string("elf"));
        if (!fall.grund.isEmpty()) {
            EXPECT_EQ(fehler, QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(datei), fall.grund));
        }
    }
    EXPECT_FALSE(rohr.geoeffnet());

    // A file whose size says less than it holds (one the system makes up as
    // it is read, as a growing file would) is still read only to the bound.
    const QString erfunden = QStringLiteral("/proc/self/status");
    ASSERT_EQ(QFileInfo(erfunden).size(), 0);
    QByteArray gelesen;
    QString fehler;
    EXPECT_FALSE(Dateiersetzung::einfachedateilesen(erfunden, 10, gelesen, &fehler));
    EXPECT_TRUE(gelesen.isEmpty());
    EXPECT_EQ(fehler, QStringLiteral("Lesen von \"%1\": die Datei ist zu groß (mehr als 10 Bytes)").arg(erfunden));
}

TEST_F(Dateiersetzung_, OrdnerErscheintGanzOderGarNicht)
{
    const QString quelle = pfad(QStringLiteral("Programm"));
    ASSERT_TRUE(QDir().mkpath(quelle));
    anlegen(quelle + QStringLiteral("/ZEB7.HLP"), "Hilfe");
    anlegen(quelle + QStringLiteral("/zeb7.mdb"), QByteArray(3 << 20, 'x')); // more than one block
    const QString ziel = pfad(QStringLiteral("Daten"));
    ASSERT_TRUE(Dateiersetzung::ordneranlegen(ziel, {quelle + "/ZEB7.HLP", quelle + "/zeb7.mdb"}));
    EXPECT_EQ(inhalt(ziel + QStringLiteral("/ZEB7.HLP")), QByteArray("Hilfe"));
    EXPECT_EQ(inhalt(ziel + QStringLiteral("/zeb7.mdb")), QByteArray(3 << 20, 'x'));
    EXPECT_EQ(dateien(), (QStringList{"Daten", "Programm"}));

    EXPECT_FALSE(Dateiersetzung::ordneranlegen(ziel, {}));
    EXPECT_FALSE(Dateiersetzung::ordneranlegen(pfad(QStringLiteral("Neu")), {quelle + "/fehlt"}));
    EXPECT_EQ(dateien(), (QStringList{"Daten", "Programm"}));
}

// Only this machine's process table tells whether a writer still runs: a
// name of another machine sharing the folder stays whatever its number,
// one of this machine goes when its process is gone, with the database
// engine's journal beside it; a name of an earlier version, which carries
// the process alone, was made here.
TEST_F(Dateiersetzung_, StartEntferntNurResteBeendeterSchreiber)
{
    const QString daten = pfad(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    const Dateiersetzung::Rechnervorgabe kasse(QStringLiteral("Kasse"));
    const qint64 tot = beendeterProzess();
    const qint64 lebend = ::getppid();
    const auto name = [&](const char* ziel, const char* rechner, qint64 pid, const char* ende = "") {
        return daten + QStringLiteral("/%1.%2%3.zeb-neu%4")
                           .arg(QString::fromUtf8(ziel), QString::fromUtf8(rechner), QString::number(pid),
                                QString::fromUtf8(ende));
    };
    const QStringList reste = {name("Klassen_ZEB7.ZEB", "", tot),
                               name("zeb7.mdb", "", tot),
                               name("zeb7.mdb", "", tot, "-journal"),
                               name("Einstellungen_ZEB7.ZEB", "kasse-", tot),
                               name("zeb7.mdb", "kasse-", tot),
                               name("zeb7.mdb", "kasse-", tot, "-journal")};
    const QStringList bleiben = {daten + QStringLiteral("/Klassen_ZEB7.ZEB"),
                                 name("Einstellungen_ZEB7.ZEB", "", lebend),
                                 name("Klassen_ZEB7.ZEB", "kasse-", lebend),
                                 name("Klassen_ZEB7.ZEB", "buero-", tot),
                                 name("zeb7.mdb", "buero-", tot),
                                 name("zeb7.mdb", "buero-", tot, "-journal"),
                                 name("zeb7.mdb", "kasse2-", tot),
                                 daten + QStringLiteral("/Notizen.zeb-neu"), daten + QStringLiteral("/zeb7.$$$")};
    for (const QString& datei : reste + bleiben)
        anlegen(datei, "x");
    const QString halberOrdner = pfad(QStringLiteral("Daten.kasse-%1.zeb-neu").arg(tot));
    const QString alterHalberOrdner = pfad(QStringLiteral("Daten.%1.zeb-neu").arg(tot));
    const QString fremderOrdner = pfad(QStringLiteral("Daten.buero-%1.zeb-neu").arg(tot));
    for (const QString& o : {halberOrdner, alterHalberOrdner, fremderOrdner})
        ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/unter")));
    // A dead run's private folder (a spreadsheet on its way) holding a
    // link: removed, the link's target kept.
    const QString privat = daten + QStringLiteral("/liste.xlsx.k3x9.kasse-%1.zeb-neu").arg(tot);
    ASSERT_TRUE(QDir().mkpath(privat));
    ASSERT_TRUE(QFile::link(daten + QStringLiteral("/Klassen_ZEB7.ZEB"), privat + QStringLiteral("/mappe.xlsx")));
    const QString fremdesPrivat = daten + QStringLiteral("/liste.xlsx.k3x9.buero-%1.zeb-neu").arg(tot);
    ASSERT_TRUE(QDir().mkpath(fremdesPrivat));

    QStringList entfernt = Dateiersetzung::zwischendateienentfernen(daten);
    entfernt.sort();
    QStringList erwartet = reste + QStringList{halberOrdner, alterHalberOrdner, privat};
    erwartet.sort();
    EXPECT_EQ(entfernt, erwartet);
    for (const QString& datei : bleiben + QStringList{fremderOrdner, fremdesPrivat})
        EXPECT_TRUE(QFile::exists(datei)) << datei.toStdString();
    for (const QString& weg : erwartet)
        EXPECT_FALSE(QFile::exists(weg)) << weg.toStdString();
}

// Removing a folder never reaches through a link: neither one standing at
// its name nor one inside it.
TEST_F(Dateiersetzung_, OrdnerentfernenFolgtKeinerVerknuepfung)
{
    const QString fremd = pfad(QStringLiteral("fremd"));
    ASSERT_TRUE(QDir().mkpath(fremd));
    anlegen(fremd + QStringLiteral("/wichtig.txt"), "x");
    const QString alt = pfad(QStringLiteral("alt"));
    ASSERT_TRUE(QDir().mkpath(alt + QStringLiteral("/unter")));
    ASSERT_TRUE(QFile::link(fremd, alt + QStringLiteral("/unter/verweis")));
    ASSERT_TRUE(QFile::link(fremd, pfad(QStringLiteral("verweis"))));

    EXPECT_TRUE(Dateiersetzung::ordnerentfernen(alt));
    EXPECT_TRUE(Dateiersetzung::ordnerentfernen(pfad(QStringLiteral("verweis"))));
    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_FALSE(QFileInfo(pfad(QStringLiteral("verweis"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(fremd + QStringLiteral("/wichtig.txt")));

    // An exchange with a link at the folder's name is refused whole.
    const QString neu = Dateiersetzung::zwischenordneranlegen(pfad(QStringLiteral("verweis")));
    ASSERT_FALSE(neu.isEmpty());
    ASSERT_TRUE(QFile::link(fremd, pfad(QStringLiteral("verweis"))));
    QString fehler;
    EXPECT_FALSE(Dateiersetzung::ordnertauschen(neu, pfad(QStringLiteral("verweis")), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Verknüpfung"))) << fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(neu));
    EXPECT_TRUE(QFileInfo::exists(fremd + QStringLiteral("/wichtig.txt")));
}

TEST_F(Dateiersetzung_, AbbruchpunktZaehltNurImBeobachtetenOrdner)
{
    Schreibpunkte::ordnerBeobachten(pfad(QStringLiteral("Daten")));
    ASSERT_TRUE(Dateiersetzung::schreiben(pfad(QStringLiteral("aussen.txt")), "x"));
    EXPECT_EQ(Schreibpunkte::anzahl(), 0);
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Daten"))));
    ASSERT_TRUE(Dateiersetzung::schreiben(pfad(QStringLiteral("Daten/innen.txt")), "x"));
    EXPECT_EQ(Schreibpunkte::anzahl(), 5);
}

} // namespace

// Whatever the umask, what is written is the user's alone, and a link
// planted at an intermediate name (which carries the predictable process
// number) is removed, not written through.
TEST_F(Dateiersetzung_, NeueDateienNurFuerDenBenutzerUndKeinLinkWirdVerfolgt)
{
    const mode_t alt = ::umask(022);
    const QString fremd = pfad(QStringLiteral("fremd"));
    anlegen(fremd, "unberuehrt");
    const QString quelle = pfad(QStringLiteral("quelle"));
    anlegen(quelle, "kopie");
    const QString ziel = pfad(QStringLiteral("SEPA-LST.XML"));
    ASSERT_TRUE(QFile::link(fremd, Dateiersetzung::zwischenname(ziel)));
    EXPECT_TRUE(Dateiersetzung::kopieren(quelle, ziel));
    ASSERT_TRUE(QFile::link(fremd, Dateiersetzung::zwischenname(ziel)));
    EXPECT_TRUE(Dateiersetzung::schreiben(ziel, "neu"));
    const QString neuerOrdner = pfad(QStringLiteral("Vereinsverwaltung_ZEB7"));
    EXPECT_TRUE(Dateiersetzung::ordneranlegen(neuerOrdner, {quelle}));
    const QString protokoll = pfad(QStringLiteral("USER.TXT"));
    EXPECT_TRUE(Dateiersetzung::anhaengen(protokoll, "Start\r\n"));
    ::umask(alt);

    EXPECT_EQ(inhalt(fremd), QByteArray("unberuehrt"));
    EXPECT_EQ(inhalt(ziel), QByteArray("neu"));
    EXPECT_EQ(modus(ziel), mode_t(0600));
    EXPECT_EQ(modus(neuerOrdner), mode_t(0700));
    EXPECT_EQ(modus(neuerOrdner + QStringLiteral("/quelle")), mode_t(0600));
    EXPECT_EQ(modus(protokoll), mode_t(0600));
}

// A file the club keeps elsewhere and links into its folder (a shared
// class table, a log) is saved and appended where the link leads, in that
// file's own folder, and the link stays; a chain of links and a relative
// link alike. A link that leads nowhere, or to no plain file, is named
// and nothing is written over it or where it points.
TEST_F(Dateiersetzung_, EineVerknuepfteDateiBleibtVerknuepft)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Daten"))));
    const QString ablage = pfad(QStringLiteral("Ablage/Klassen.ZEB"));
    anlegen(ablage, "alt");
    const QString verweis = pfad(QStringLiteral("Daten/Klassen_ZEB7.ZEB"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../Ablage/Klassen.ZEB"), verweis));
    const QString kette = pfad(QStringLiteral("Daten/USER.TXT"));
    ASSERT_TRUE(QFile::link(verweis, kette));
    const auto bleibtVerknuepft = [&] {
        EXPECT_TRUE(QFileInfo(verweis).isSymLink());
        EXPECT_TRUE(QFileInfo(kette).isSymLink());
        EXPECT_EQ(QDir(pfad(QStringLiteral("Daten"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                               | QDir::System),
                  (QStringList{QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("USER.TXT")}));
        EXPECT_EQ(QDir(pfad(QStringLiteral("Ablage"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Klassen.ZEB")});
    };
    EXPECT_EQ(Dateiersetzung::ablageort(verweis), QFileInfo(ablage).canonicalFilePath());
    ASSERT_TRUE(Dateiersetzung::schreiben(verweis, "neu"));
    EXPECT_EQ(inhalt(ablage), QByteArray("neu"));
    bleibtVerknuepft();
    ASSERT_TRUE(Dateiersetzung::schreibenStueckweise(kette, [](const Dateiersetzung::Stueckschreiber& schreiber) {
        return schreiber("stueck") && schreiber("weise");
    }));
    EXPECT_EQ(inhalt(ablage), QByteArray("stueckweise"));
    ASSERT_TRUE(Dateiersetzung::anhaengen(kette, "\r\nangehaengt"));
    EXPECT_EQ(inhalt(ablage), QByteArray("stueckweise\r\nangehaengt"));
    bleibtVerknuepft();

    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage/Ordner"))));
    struct Fall
    {
        const char* name;
        QString wohin;
        QString grund;
    };
    const Fall faelle[] = {
        {"insleere", pfad(QStringLiteral("Ablage/weg")), QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt")},
        {"ordner", pfad(QStringLiteral("Ablage/Ordner")), QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Ordner")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString tot = pfad(QStringLiteral("Daten/") + QString::fromUtf8(fall.name));
        ASSERT_TRUE(QFile::link(fall.wohin, tot));
        EXPECT_FALSE(Dateiersetzung::nichtvorhanden(tot));
        EXPECT_EQ(Dateiersetzung::ablageort(tot), QString());
        const QString erwartet = QStringLiteral("Schreiben von \"%1\": %2").arg(tot, fall.grund);
        QString fehler;
        EXPECT_FALSE(Dateiersetzung::schreiben(tot, "neu", &fehler));
        EXPECT_EQ(fehler, erwartet);
        EXPECT_FALSE(Dateiersetzung::anhaengen(tot, "neu", &fehler));
        EXPECT_EQ(fehler, erwartet);
        EXPECT_TRUE(QFileInfo(tot).isSymLink());
        EXPECT_EQ(QFileInfo(tot).symLinkTarget(), fall.wohin);
        QFile::remove(tot);
    }
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Ablage/weg"))));
    EXPECT_EQ(QDir(pfad(QStringLiteral("Ablage/Ordner"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(Dateiersetzung::nichtvorhanden(pfad(QStringLiteral("Daten/fehlt"))));
    EXPECT_FALSE(Dateiersetzung::nichtvorhanden(verweis));
}

// A save through a link builds its new version beside the file the link
// leads to: what a writer of this machine killed midway left there is
// removed with the data folder's own leftovers (a compaction's database
// with its journal), and nothing else of that folder: another machine's
// leftover of the same file is that machine's.
TEST_F(Dateiersetzung_, ResteNebenVerknuepftenDateienWerdenEntfernt)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Ablage"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Daten"))));
    const Dateiersetzung::Rechnervorgabe kasse(QStringLiteral("kasse"));
    for (const char* datei : {"Klassen.ZEB", "verein.sqlite"}) {
        const QString echt = pfad(QStringLiteral("Ablage/") + QString::fromUtf8(datei));
        anlegen(echt, "alt");
        ASSERT_TRUE(QFile::link(echt, pfad(QStringLiteral("Daten/") + QString::fromUtf8(datei))));
    }
    const qint64 tot = beendeterProzess();
    const QString hier = QStringLiteral(".kasse-%1.zeb-neu").arg(tot);
    const QString frueher = QStringLiteral(".%1.zeb-neu").arg(tot);
    QStringList reste = {pfad(QStringLiteral("Ablage/Klassen.ZEB") + hier),
                         pfad(QStringLiteral("Ablage/Klassen.ZEB") + frueher),
                         pfad(QStringLiteral("Ablage/verein.sqlite") + hier),
                         pfad(QStringLiteral("Ablage/verein.sqlite") + hier + QStringLiteral("-journal")),
                         pfad(QStringLiteral("Ablage/verein.sqlite") + frueher + QStringLiteral("-journal"))};
    for (const QString& rest : reste)
        anlegen(rest, "halb");
    const QString fremd = QStringLiteral(".buero-%1.zeb-neu").arg(tot);
    const QStringList bleiben{pfad(QStringLiteral("Ablage/Anderes.ZEB") + hier),
                              pfad(QStringLiteral("Ablage/Klassen.ZEB.kasse-%1.zeb-neu").arg(::getpid())),
                              pfad(QStringLiteral("Ablage/Klassen.ZEB") + fremd),
                              pfad(QStringLiteral("Ablage/verein.sqlite") + fremd),
                              pfad(QStringLiteral("Ablage/verein.sqlite") + fremd + QStringLiteral("-journal")),
                              pfad(QStringLiteral("Ablage/verein.sqlite") + hier + QStringLiteral("-wal"))};
    for (const QString& datei : bleiben)
        anlegen(datei, "fremd");
    QStringList entfernt = Dateiersetzung::zwischendateienentfernen(pfad(QStringLiteral("Daten")));
    entfernt.sort();
    reste.sort();
    EXPECT_EQ(entfernt, reste);
    for (const QString& rest : reste)
        EXPECT_FALSE(QFileInfo::exists(rest)) << rest.toStdString();
    for (const QString& datei : bleiben)
        EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
    EXPECT_EQ(inhalt(pfad(QStringLiteral("Daten/Klassen.ZEB"))), QByteArray("alt"));
    EXPECT_EQ(inhalt(pfad(QStringLiteral("Daten/verein.sqlite"))), QByteArray("alt"));
}

// The leftovers of a file reached through a chain of links, one of them in
// a folder that is a link itself, stand where the system reaches the file:
// those go, and a leftover where the chain's texts joined to the links'
// own names would lead belongs to another file and stays.
TEST_F(Dateiersetzung_, ResteAmEndeEinerKetteDurchEinenVerknuepftenOrdner)
{
    const QString wurzel = QFileInfo(ordner.path()).canonicalFilePath() + QLatin1Char('/');
    for (const char* o : {"share/club", "share/gemeinsam", "weit/weg/ketten", "weit/weg/gemeinsam"})
        ASSERT_TRUE(QDir().mkpath(wurzel + QString::fromUtf8(o)));
    anlegen(wurzel + QStringLiteral("weit/weg/gemeinsam/Klassen.ZEB"), "echt");
    const auto verknuepfen = [&](const char* text, const char* name) {
        return ::symlink(text, QFile::encodeName(wurzel + QString::fromUtf8(name)).constData()) == 0;
    };
    ASSERT_TRUE(verknuepfen("share/club", "Vereinsverwaltung_ZEB7"));
    ASSERT_TRUE(verknuepfen("../weit/weg/ketten", "share/ketten"));
    ASSERT_TRUE(verknuepfen("../ketten/Klassen.ZEB", "share/club/Klassen_ZEB7.ZEB"));
    ASSERT_TRUE(verknuepfen("../gemeinsam/Klassen.ZEB", "weit/weg/ketten/Klassen.ZEB"));
    // Leads nowhere: the system finds no "fehlt" beside weit/weg/ketten.
    ASSERT_TRUE(verknuepfen("../ketten/../fehlt/Einst.ZEB", "share/club/Einstellungen_ZEB7.ZEB"));
    ASSERT_TRUE(QDir().mkpath(wurzel + QStringLiteral("share/fehlt")));
    const QString tot = QStringLiteral(".%1.zeb-neu").arg(beendeterProzess());
    const QString rest = wurzel + QStringLiteral("weit/weg/gemeinsam/Klassen.ZEB") + tot;
    const QStringList fremde = {wurzel + QStringLiteral("share/gemeinsam/Klassen.ZEB") + tot,
                                wurzel + QStringLiteral("share/fehlt/Einst.ZEB") + tot};
    anlegen(rest, "halb");
    for (const QString& fremd : fremde)
        anlegen(fremd, "fremd");
    EXPECT_EQ(Dateiersetzung::zwischendateienentfernen(wurzel + QStringLiteral("Vereinsverwaltung_ZEB7")),
              QStringList{rest});
    EXPECT_FALSE(QFileInfo::exists(rest));
    for (const QString& fremd : fremde)
        EXPECT_EQ(inhalt(fremd), QByteArray("fremd")) << fremd.toStdString();
    EXPECT_EQ(inhalt(wurzel + QStringLiteral("Vereinsverwaltung_ZEB7/Klassen_ZEB7.ZEB")), QByteArray("echt"));
}

// The log line of a start must not be taken as written when the disk is
// full: the device that is always full refuses every byte.
TEST_F(Dateiersetzung_, AnhaengenMeldetEineVollePlatteAlsFehlschlag)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full fehlt";
    EXPECT_FALSE(Dateiersetzung::anhaengen(QStringLiteral("/dev/full"), "Sitzung gestartet\r\n"));
    EXPECT_TRUE(Dateiersetzung::anhaengen(pfad(QStringLiteral("USER.TXT")), "Sitzung gestartet\r\n"));
}

// A share that cannot sync a folder answers EINVAL: a file is still written
// there without a word. Any other failure of the folder's sync comes after
// the rename, so the new file is in place and is said to be saved but not
// confirmed on disk.
TEST_F(Dateiersetzung_, OrdnersyncNachDemUmbenennen)
{
    struct Fall
    {
        const char* was;
        int fehlernummer;
        bool gemeldet;
    };
    const Fall faelle[] = {
        {"nicht unterstuetzt", EINVAL, false},
        {"Ein-/Ausgabefehler", EIO, true},
        {"Platte voll", ENOSPC, true},
    };
    const QString ziel = pfad(QStringLiteral("Einstellungen_ZEB7.ZEB"));
    const QString kopieziel = pfad(QStringLiteral("Kopie.ZEB"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        GeskripteteDialoge dialoge;
        anlegen(ziel, "alt");
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, ordner.path(), fall.fehlernummer);
        QString fehler;
        EXPECT_TRUE(Dateiersetzung::schreiben(ziel, "neu", &fehler)) << fehler.toStdString();
        EXPECT_EQ(inhalt(ziel), QByteArray("neu"));
        EXPECT_TRUE(Dateiersetzung::kopieren(ziel, kopieziel));
        EXPECT_EQ(inhalt(kopieziel), QByteArray("neu"));
        EXPECT_EQ(dateien(), (QStringList{"Einstellungen_ZEB7.ZEB", "Kopie.ZEB"}));
        if (fall.gemeldet) {
            ASSERT_EQ(dialoge.meldungstexte().size(), 2);
            const QString meldung = dialoge.meldungstexte()[0];
            EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(ziel))) << meldung.toStdString();
            EXPECT_TRUE(meldung.contains(QStringLiteral("wurde gespeichert")));
            EXPECT_TRUE(meldung.contains(QStringLiteral("nicht bestätigt")));
            EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
        } else {
            EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
        }
        QFile::remove(kopieziel);
    }
}

namespace {

// A failure names the file the user knows, never the temporary name it
// was built under, whether the file or a folder on its way is temporary.
TEST(Dateiersetzungsnamen, FehlerNenntDieDateiDesBenutzers)
{
    const QString ziel = QStringLiteral("/daten/Vereinsverwaltung_ZEB7/brief.sbr");
    {
        const Dateiersetzung::Rechnervorgabe rechner(QStringLiteral("Büro-PC.verein.local"));
        EXPECT_EQ(Dateiersetzung::benutzername(Dateiersetzung::zwischenname(ziel)), ziel);
        EXPECT_EQ(Dateiersetzung::benutzername(Dateiersetzung::zwischenname(Dateiersetzung::zwischenname(ziel))), ziel);
        EXPECT_EQ(Dateiersetzung::benutzername(Dateiersetzung::zwischenname(QStringLiteral("/daten/Verein"))
                                               + QStringLiteral("/brief.sbr")),
                  QStringLiteral("/daten/Verein/brief.sbr"));
    }
    const QStringList namen = {QStringLiteral("/daten/Verein/brief.sbr.kasse-12.zeb-neu"),
                               QStringLiteral("/daten/Verein/brief.sbr.12.zeb-neu"),
                               QStringLiteral("/daten/Verein/brief.sbr.b-ro-pc-3-12.zeb-neu.12.zeb-neu")};
    for (const QString& name : namen)
        EXPECT_EQ(Dateiersetzung::benutzername(name), QStringLiteral("/daten/Verein/brief.sbr")) << name.toStdString();
    EXPECT_EQ(Dateiersetzung::benutzername(QStringLiteral("/daten/a.12.zeb-neu.txt")),
              QStringLiteral("/daten/a.12.zeb-neu.txt"));
    EXPECT_EQ(Dateiersetzung::benutzername(QStringLiteral("/daten/a.kasse-12.zeb-neu.txt")),
              QStringLiteral("/daten/a.kasse-12.zeb-neu.txt"));
    // A refusal says why even where no step could name a reason.
    EXPECT_EQ(Dateiersetzung::schrittfehler(QStringLiteral("Schreiben von"), ziel, QString()),
              QStringLiteral("Schreiben von \"%1\": unbekannter Fehler").arg(ziel));

    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/brief.sbr");
    ASSERT_TRUE(QDir().mkpath(Dateiersetzung::zwischenname(datei) + QStringLiteral("/besetzt")));
    QString fehler;
    EXPECT_FALSE(Dateiersetzung::schreiben(datei, "Text", &fehler));
    EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(datei) + QLatin1Char('"'))) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains(QStringLiteral("zeb-neu"))) << fehler.toStdString();
}

// The machine a temporary name carries stays a part of a file name on any
// file system, short, and tells two machines apart; what a name tells is
// read back as it was written, the form of an earlier version included.
TEST(Dateiersetzungsnamen, RechnerImZwischennamen)
{
    const QString lang1 = QStringLiteral("vereinsheim-buero-rechner-am-fenster-links");
    const QString lang2 = QStringLiteral("vereinsheim-buero-rechner-am-fenster-rechts");
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("Kasse"), QStringLiteral("kasse")},
        {QStringLiteral("Büro PC.verein.local"), QStringLiteral("b-ro-pc-verein-local")},
        {QStringLiteral("a/b\\c:d_e"), QStringLiteral("a-b-c-d-e")},
        {QString(), QStringLiteral("rechner")},
    };
    for (const auto& [hostname, kennung] : faelle) {
        const Dateiersetzung::Rechnervorgabe rechner(hostname);
        EXPECT_EQ(Dateiersetzung::rechnerkennung(), kennung) << hostname.toStdString();
    }
    QString kennung1;
    {
        const Dateiersetzung::Rechnervorgabe rechner(lang1);
        kennung1 = Dateiersetzung::rechnerkennung();
        {
            const Dateiersetzung::Rechnervorgabe anderer(lang2);
            EXPECT_EQ(Dateiersetzung::rechnerkennung().size(), 32);
            EXPECT_NE(Dateiersetzung::rechnerkennung(), kennung1);
        }
        EXPECT_EQ(Dateiersetzung::rechnerkennung(), kennung1);
    }
    EXPECT_EQ(kennung1.size(), 32);
    EXPECT_TRUE(kennung1.startsWith(lang1.left(24))) << kennung1.toStdString();

    const Dateiersetzung::Rechnervorgabe rechner(QStringLiteral("Kasse-2"), "5f0c2a");
    const QString merkmal = Dateiersetzung::rechnermerkmal();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(merkmal).hasMatch()) << merkmal.toStdString();
    const QString name = QFileInfo(Dateiersetzung::zwischenname(QStringLiteral("/daten/zeb7.mdb"))).fileName();
    EXPECT_EQ(name, QStringLiteral("zeb7.mdb.kasse-2_%1-%2.zeb-neu").arg(merkmal).arg(::getpid()));
    struct Lesefall
    {
        QString name;
        QString ziel, rechner, merkmal;
        qint64 prozess;
        bool journal;
    };
    const QString mdb = QStringLiteral("zeb7.mdb");
    const QString liste = QStringLiteral("Liste.pdf.k3x9");
    const Lesefall lesefaelle[] = {
        {name, mdb, QStringLiteral("kasse-2"), merkmal, ::getpid(), false},
        {name + QStringLiteral("-journal"), mdb, QStringLiteral("kasse-2"), merkmal, ::getpid(), true},
        {QStringLiteral("zeb7.mdb.kasse-2-812.zeb-neu"), mdb, QStringLiteral("kasse-2"), QString(), 812, false},
        {QStringLiteral("zeb7.mdb.812.zeb-neu-journal"), mdb, QString(), QString(), 812, true},
        {QStringLiteral("Liste.pdf.k3x9.4_0123abcd-812.zeb-neu"), liste, QStringLiteral("4"), QStringLiteral("0123abcd"),
         812, false},
        {QStringLiteral("Liste.pdf.k3x9.4-812.zeb-neu"), liste, QStringLiteral("4"), QString(), 812, false},
        {QStringLiteral("Liste.pdf.k3x9.812.zeb-neu"), liste, QString(), QString(), 812, false},
    };
    for (const Lesefall& fall : lesefaelle) {
        SCOPED_TRACE(fall.name.toStdString());
        const auto stand = Dateiersetzung::zwischenstand(fall.name);
        ASSERT_TRUE(stand.has_value());
        EXPECT_EQ(stand->ziel, fall.ziel);
        EXPECT_EQ(stand->rechner, fall.rechner);
        EXPECT_EQ(stand->merkmal, fall.merkmal);
        EXPECT_EQ(stand->prozess, fall.prozess);
        EXPECT_EQ(stand->journal, fall.journal);
    }
    for (const char* kein : {"zeb7.mdb", "Notizen.zeb-neu", "a.12.zeb-neu.txt", "a.kasse-.zeb-neu", "a.kas_se-1.zeb-neu",
                             "a.kasse_0123abc-1.zeb-neu", "a.kasse_0123ABCD-1.zeb-neu", "zeb7.mdb.12.zeb-neu-wal"})
        EXPECT_FALSE(Dateiersetzung::zwischenstand(QString::fromUtf8(kein)).has_value()) << kein;
}

// Two machines whose host names fold to one text, or that carry the same
// host name, write into one shared folder: a start on one keeps what a
// writer on the other is building, whatever that writer's process number
// means here, and removes only its own machine's leftovers. A name in the
// form of the version before, which carries the host name alone, is
// judged by it as that version judged it.
TEST_F(Dateiersetzung_, GleichGefalteteRechnerBehaltenIhreReste)
{
    const QString daten = pfad(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    const QString ziel = daten + QStringLiteral("/USER.TXT");
    const qint64 tot = beendeterProzess();
    // `ziel`'s temporary name on the machine in force, under the process `pid`.
    const auto restname = [&](qint64 pid) {
        return Dateiersetzung::zwischenname(ziel).replace(
            QRegularExpression(QStringLiteral("-\\d+\\.zeb-neu$")), QStringLiteral("-%1.zeb-neu").arg(pid));
    };
    struct Rechnerpaar
    {
        const char* name;
        QString host1;
        QByteArray id1;
        QString host2;
        QByteArray id2;
    };
    const Rechnerpaar paare[] = {
        {"Unterstrich und Punkt", QStringLiteral("Kasse_1"), "m1", QStringLiteral("kasse.1"), "m1"},
        {"gross und klein", QStringLiteral("KASSE-1"), {}, QStringLiteral("Kasse_1"), {}},
        {"Umlaute", QStringLiteral("Büro-PC"), "m1", QStringLiteral("Bäro-PC"), "m1"},
        {"gleicher Name", QStringLiteral("kasse-1"), "0f3e9a", QStringLiteral("kasse-1"), "77b1c4"},
    };
    for (const Rechnerpaar& paar : paare) {
        SCOPED_TRACE(paar.name);
        QString anderer;
        {
            const Dateiersetzung::Rechnervorgabe erster(paar.host1, paar.id1);
            anderer = restname(tot);
        }
        const Dateiersetzung::Rechnervorgabe zweiter(paar.host2, paar.id2);
        const QString eigener = restname(tot);
        ASSERT_NE(eigener, anderer);
        // The version before wrote the folded host name alone.
        const QString frueher = ziel + QStringLiteral(".%1-%2.zeb-neu").arg(Dateiersetzung::rechnerkennung()).arg(tot);
        for (const QString& datei : {anderer, eigener, frueher})
            anlegen(datei, "halb");
        QStringList entfernt = Dateiersetzung::zwischendateienentfernen(daten);
        entfernt.sort();
        QStringList erwartet{eigener, frueher};
        erwartet.sort();
        EXPECT_EQ(entfernt, erwartet);
        EXPECT_TRUE(QFile::exists(anderer));
        EXPECT_FALSE(Dateiersetzung::istVerwaisterZwischenstand(anderer));
        ASSERT_TRUE(QFile::remove(anderer));
    }
}

// A library's file in a folder of its own, and a draft the program keeps
// beside its file, are named as the file they become, while they are; a
// draft's own arrival is not reported as unconfirmed, for it is no file of
// the user's yet.
TEST(Dateiersetzungsnamen, EntwurfHeisstWieSeineDatei)
{
    QTemporaryDir ordner;
    const QString ziel = ordner.path() + QStringLiteral("/Liste.xlsx");
    QString privatdatei;
    {
        const Dateiersetzung::Privatordner privat(ziel);
        ASSERT_TRUE(privat.angelegt()) << privat.fehler().toStdString();
        privatdatei = privat.datei(QStringLiteral("mappe.xlsx"));
        EXPECT_EQ(Dateiersetzung::benutzername(privatdatei), ziel);
    }
    EXPECT_NE(Dateiersetzung::benutzername(privatdatei), ziel);

    const QString entwurf = ordner.path() + QStringLiteral("/zeb7.$$$");
    const QString datenbank = ordner.path() + QStringLiteral("/zeb7.mdb");
    GeskripteteDialoge dialoge;
    {
        const Dateiersetzung::Entwurfsname name(entwurf, datenbank);
        EXPECT_EQ(Dateiersetzung::benutzername(Dateiersetzung::zwischenname(entwurf)), datenbank);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, ordner.path(), EIO);
        EXPECT_TRUE(Dateiersetzung::schreiben(entwurf, "Entwurf"));
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join("\n").toStdString();
    }
    EXPECT_EQ(Dateiersetzung::benutzername(entwurf), entwurf);
}

} // namespace
