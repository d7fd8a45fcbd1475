// The program killed (SIGKILL, as by a power cut) at a change of a file
// while it backs the data folder up, restores it from a backup, or takes
// the previous version's data over. After the next start's tidy-up the
// data folder is wholly as before or wholly as the step makes it, its
// database sound, and a backup under its final name is always whole.
//
// The child is this test program, running the disabled test below with the
// folder, the step and the kill point in its environment.

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "exchange/Datensicherung.h"
#include "exchange/O_Datensicherung.h"
#include "exchange/Sicherungsumgebung.h"
#include "exchange/Z6_ZEB_Update.h"
#include "platform/Dateiersetzung.h"
#include "platform/Ordnersperre.h"
#include "platform/Schreibpunkte.h"
#include "support/Abbruchlauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <set>

namespace {

const char kindordner[] = "ZEB_SICHERUNG_ORDNER";
const char kindschritt[] = "ZEB_SICHERUNG_SCHRITT";
const char kindtausch[] = "ZEB_SICHERUNG_OHNE_TAUSCH";
const QString sicherungsarchiv = QStringLiteral("ZEB7_backup_2024_03_05.zip");

// Where a run keeps the club's files.
enum class Ablage { Ordner, VerknuepfterOrdner, VerknuepfteDateien };

struct Kindergebnis
{
    bool getoetet = false;
    QStringList punkte;
};

Kindergebnis kindlaufen(const QString& ordner, const QString& schritt, bool ohneTausch, qint64 abbruch)
{
    QProcess kind;
    QProcessEnvironment umgebung = Abbruchlauf::kindumgebung();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(kindordner), ordner);
    umgebung.insert(QString::fromLatin1(kindschritt), schritt);
    umgebung.insert(QString::fromLatin1(kindtausch), ohneTausch ? QStringLiteral("1") : QString());
    umgebung.insert(QStringLiteral("ZEB_ABBRUCH_BEI"), QString::number(abbruch));
    kind.setProcessEnvironment(umgebung);
    kind.setStandardErrorFile(QProcess::nullDevice());
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=SicherungsabbruchKind.DISABLED_Lauf"),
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

// What the test compares: the folder's files and the members.
struct Stand
{
    QMap<QString, QByteArray> dateien;
    QStringList mitglieder;
    bool operator==(const Stand&) const = default;
};

class Sicherungsabbruch : public Sicherungsumgebung
{
protected:
    void SetUp() override
    {
        Sicherungsumgebung::SetUp();
        // A backup of the day, then work after it.
        ASSERT_TRUE(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner),
                                            datenordner + sicherungsarchiv, {}, nullptr));
        gesichert = stand(datenordner);
        gesichert.dateien.insert(QStringLiteral("neu.WE7"), "Wettschießen");
        mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
        schreiben(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"), "geändert");
        schreiben(datenordner + QStringLiteral("neu.WE7"), "Wettschießen");
        vorher = stand(datenordner);
        // The previous version's folder beside it.
        vorgaenger = heimordner() + QStringLiteral("/Daten/Vereinsverwaltung_ZEB6/");
        ASSERT_TRUE(QDir().mkpath(vorgaenger));
        ASSERT_TRUE(QFile::copy(datenbankpfad, vorgaenger + QStringLiteral("zeb6.mdb")));
        mitgliedanlegen(vorgaenger + QStringLiteral("zeb6.mdb"), QStringLiteral("Alt"));
        Einstellungen alte;
        alte.einstelltexte[0] = QStringLiteral("sechs");
        ASSERT_TRUE(Einstellungsdatei::schreiben(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB"), alte));
        uebernommen = vorher;
        uebernommen.dateien.insert(QStringLiteral("Einstellungen_ZEB7.ZEB"),
                                   dateiinhalt(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB")));
        uebernommen.mitglieder = mitglieder(vorgaenger + QStringLiteral("zeb6.mdb"));
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    static Stand stand(const QString& ordner)
    {
        return {ordnerinhalt(ordner), mitglieder(QDir(ordner).filePath(QStringLiteral("zeb7.mdb")))};
    }
    // A copy of the home's "Daten" folder for one run; its data folder.
    // VerknuepfterOrdner: the data folder lies on a "second disk" of the
    // run, and a link stands at its name. VerknuepfteDateien: the database
    // and the settings file lie in a shared folder of the run, with
    // absolute links at their names.
    QString kopie(const QString& name, Ablage ablage)
    {
        const QString ordner = ordnerkopie(name, ablage == Ablage::VerknuepfterOrdner);
        if (ablage == Ablage::VerknuepfteDateien) {
            const QString geteilt = geteiltvon(ordner);
            EXPECT_TRUE(QDir().mkpath(geteilt));
            for (const QString& datei : verknuepftedateien()) {
                EXPECT_TRUE(QFile::rename(ordner + QLatin1Char('/') + datei, geteilt + datei));
                EXPECT_TRUE(QFile::link(geteilt + datei, ordner + QLatin1Char('/') + datei));
            }
        }
        return ordner;
    }
    static QStringList verknuepftedateien()
    {
        return {QStringLiteral("Einstellungen_ZEB7.ZEB"), QStringLiteral("zeb7.mdb")};
    }
    // The shared folder of the run whose data folder is `ordner`.
    static QString geteiltvon(const QString& ordner)
    {
        return QDir(ordner + QStringLiteral("/../..")).absolutePath() + QStringLiteral("/geteilt/");
    }
    QString ordnerkopie(const QString& name, bool verknuepft)
    {
        const QString ziel = heimordner() + QStringLiteral("/laeufe/") + name;
        EXPECT_TRUE(QDir().mkpath(ziel));
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), heimordner() + QStringLiteral("/Daten"), ziel});
        cp.waitForFinished();
        EXPECT_EQ(cp.exitCode(), 0);
        const QString ordner = ziel + QStringLiteral("/Daten/Vereinsverwaltung_ZEB7");
        if (verknuepft) {
            EXPECT_TRUE(QDir().mkpath(ziel + QStringLiteral("/platte")));
            EXPECT_TRUE(QDir().rename(ordner, ziel + QStringLiteral("/platte/Verein")));
            EXPECT_TRUE(QFile::link(ziel + QStringLiteral("/platte/Verein"), ordner));
        }
        return ordner;
    }
    // Runs the step in children killed at the chosen points and checks each
    // folder with `pruefen` after the next start's tidy-up.
    template <typename Pruefen>
    void abbrechen(const QString& schritt, bool ohneTausch, Pruefen pruefen, Ablage ablage = Ablage::Ordner)
    {
        const QString ganz = kopie(schritt + QStringLiteral("-ganz"), ablage);
        const Kindergebnis durchlauf = kindlaufen(ganz, schritt, ohneTausch, 0);
        ASSERT_FALSE(durchlauf.getoetet);
        ASSERT_FALSE(durchlauf.punkte.isEmpty());
        pruefen(ganz, true, std::string("uninterrupted"));
        std::set<qint64> punkte = Abbruchlauf::ausgewaehltepunkte(durchlauf.punkte);
        if (Abbruchlauf::allePunkte())
            for (qint64 n = 1; n <= durchlauf.punkte.size(); ++n)
                punkte.insert(n);
        for (const qint64 punkt : punkte) {
            const QString ordner = kopie(schritt + QString::number(punkt), ablage);
            const Kindergebnis lauf = kindlaufen(ordner, schritt, ohneTausch, punkt);
            EXPECT_TRUE(lauf.getoetet) << punkt;
            Dateiersetzung::zwischendateienentfernen(ordner);
            pruefen(ordner, false, "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString());
        }
    }
    // The step with the folder's exchange and, where the file system
    // refuses it, with its two renames.
    template <typename Pruefen>
    void mitUndOhneTausch(const QString& schritt, Pruefen pruefen, Ablage ablage)
    {
        for (const bool ohneTausch : {false, true}) {
            SCOPED_TRACE(ohneTausch);
            abbrechen(schritt + QLatin1String(ohneTausch ? "-ohne-tausch" : ""), ohneTausch, pruefen, ablage);
        }
    }
    void einstellungenschreiben(const QString& vereinsname)
    {
        Einstellungen werte;
        werte.einstelltexte[0] = vereinsname;
        ASSERT_TRUE(Einstellungsdatei::schreiben(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"), werte));
    }
    // Whether a start in this process on the run's data folder `ordner`
    // opens the club.
    bool naechsterStartOeffnet(const QString& ordner)
    {
        const QByteArray heim = qgetenv("HOME");
        qputenv("HOME", QDir(ordner + QStringLiteral("/../..")).absolutePath().toLocal8Bit());
        dialoge.protokoll.clear();
        const bool gestartet = startvorbereiten();
        Ordnersperre::freigeben();
        qputenv("HOME", heim);
        if (!gestartet)
            ADD_FAILURE() << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
        return gestartet;
    }
    // Nothing but the data folder and the previous version's beside it;
    // a linked data folder still a link, its folder alone on its disk.
    static void keineReste(const QString& ordner, const std::string& wo)
    {
        const QString daten = QFileInfo(ordner).absolutePath();
        QStringList namen = QDir(daten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Vereinsverwaltung_ZEB6"), QStringLiteral("Vereinsverwaltung_ZEB7")}))
            << wo;
        EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("*.zeb-*")}, QDir::Files | QDir::Hidden).isEmpty()) << wo;
        const QString geteilt = geteiltvon(ordner);
        if (QFileInfo::exists(geteilt)) {
            for (const QString& datei : verknuepftedateien())
                EXPECT_EQ(QFileInfo(ordner + QLatin1Char('/') + datei).symLinkTarget(), geteilt + datei) << wo;
            EXPECT_EQ(QDir(geteilt).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), verknuepftedateien())
                << wo;
        }
        const QString platte = QFileInfo(daten).absolutePath() + QStringLiteral("/platte");
        if (QFileInfo::exists(platte)) {
            EXPECT_TRUE(QFileInfo(ordner).isSymLink()) << wo;
            EXPECT_EQ(QDir(platte).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("Verein")})
                << wo;
        }
    }

    // The check of a step that leaves the folder as before or as `neu`
    // (only `neu` once the step ran to its end), sound and without rests.
    auto ganzAltOderGanz(const Stand& neu)
    {
        return [this, &neu](const QString& ordner, bool fertig, const std::string& wo) {
            const Stand jetzt = stand(ordner);
            EXPECT_TRUE(jetzt == neu || (!fertig && jetzt == vorher)) << wo;
            EXPECT_EQ(integritaet(ordner + QStringLiteral("/zeb7.mdb")), QStringLiteral("ok")) << wo;
            keineReste(ordner, wo);
        };
    }

    // The check of a step on linked files, whose folder's exchange and the
    // renames of the files the links lead to cannot be one step: each file
    // whole, old or `neu` (all `neu` once the step ran to its end), the
    // database sound, nothing left, and the next start opens the club.
    auto jedeDateiGanz(const Stand& neu)
    {
        return [this, &neu](const QString& ordner, bool fertig, const std::string& wo) {
            const Stand jetzt = stand(ordner);
            EXPECT_TRUE(!fertig || jetzt == neu) << wo;
            for (const auto& [name, inhalt] : jetzt.dateien.asKeyValueRange())
                EXPECT_TRUE(inhalt == neu.dateien.value(name) || inhalt == vorher.dateien.value(name))
                    << wo << " " << name.toStdString();
            EXPECT_TRUE(jetzt.mitglieder == neu.mitglieder || jetzt.mitglieder == vorher.mitglieder) << wo;
            EXPECT_EQ(integritaet(ordner + QStringLiteral("/zeb7.mdb")), QStringLiteral("ok")) << wo;
            keineReste(ordner, wo);
            EXPECT_TRUE(naechsterStartOeffnet(ordner)) << wo;
        };
    }

    Stand gesichert, vorher, uebernommen;
    QString vorgaenger;
};

TEST_F(Sicherungsabbruch, SicherungLaesstDenOrdnerUndNieEinHalbesArchiv)
{
    const QByteArray altesArchiv = dateiinhalt(datenordner + sicherungsarchiv);
    abbrechen(QStringLiteral("sichern"), false, [&](const QString& ordner, bool fertig, const std::string& wo) {
        EXPECT_EQ(stand(ordner), vorher) << wo;
        const QString archiv = ordner + QLatin1Char('/') + sicherungsarchiv;
        const QByteArray jetzt = dateiinhalt(archiv);
        if (fertig || jetzt != altesArchiv) {
            EXPECT_TRUE(ziptest(archiv)) << wo;
            EXPECT_EQ(zipnamen(archiv).size(), 8) << wo;
        }
        EXPECT_EQ(integritaet(ordner + QStringLiteral("/zeb7.mdb")), QStringLiteral("ok")) << wo;
        keineReste(ordner, wo);
    });
}

TEST_F(Sicherungsabbruch, RueckgewinnungLaesstDenOrdnerGanzAltOderGanzNeu)
{
    for (const Ablage ablage : {Ablage::Ordner, Ablage::VerknuepfterOrdner})
        for (const bool ohneTausch : {false, true}) {
            SCOPED_TRACE(ohneTausch);
            SCOPED_TRACE(int(ablage));
            abbrechen(QStringLiteral("rueckgewinnen%1%2")
                          .arg(QLatin1String(ohneTausch ? "-ohne-tausch" : ""),
                               QLatin1String(ablage == Ablage::VerknuepfterOrdner ? "-verknuepft" : "")),
                      ohneTausch, ganzAltOderGanz(gesichert), ablage);
        }
}

// The database and the settings file kept as links: the folder's exchange
// and the renames of the files the links lead to cannot be one step, so a
// kill between them leaves the folder restored and a linked file with its
// old content. Every file is whole, old or new, the links stay, nothing is
// left beside the shared files, and the next start opens the club.
TEST_F(Sicherungsabbruch, RueckgewinnungVerknuepfterDateienLaesstJedeDateiGanz)
{
    // Settings a start can read, in the backup and after it.
    ASSERT_NO_FATAL_FAILURE(einstellungenschreiben(QStringLiteral("gesichert")));
    ASSERT_TRUE(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner),
                                        datenordner + sicherungsarchiv, {}, nullptr));
    gesichert = stand(datenordner);
    mitgliedanlegen(datenbankpfad, QStringLiteral("Ziegler"));
    ASSERT_NO_FATAL_FAILURE(einstellungenschreiben(QStringLiteral("geändert")));
    vorher = stand(datenordner);
    mitUndOhneTausch(QStringLiteral("rueckgewinnen-dateien"), jedeDateiGanz(gesichert), Ablage::VerknuepfteDateien);
}

TEST_F(Sicherungsabbruch, UebernahmeLaesstDenOrdnerGanzAltOderGanzNeu)
{
    for (const Ablage ablage : {Ablage::Ordner, Ablage::VerknuepfterOrdner}) {
        SCOPED_TRACE(int(ablage));
        abbrechen(QString::fromLatin1(ablage == Ablage::VerknuepfterOrdner ? "uebernehmen-verknuepft" : "uebernehmen"),
                  false, ganzAltOderGanz(uebernommen), ablage);
    }
}

// The take-over into a folder whose database and settings file are links
// keeps the same order: every file whole, old or taken over, the links
// stay, and the next start opens the club.
TEST_F(Sicherungsabbruch, UebernahmeVerknuepfterDateienLaesstJedeDateiGanz)
{
    // Settings a start can read before the take-over.
    ASSERT_NO_FATAL_FAILURE(einstellungenschreiben(QStringLiteral("geändert")));
    vorher = stand(datenordner);
    mitUndOhneTausch(QStringLiteral("uebernehmen-dateien"), jedeDateiGanz(uebernommen), Ablage::VerknuepfteDateien);
}

// The child: the step on the folder its environment names; killed at the
// change ZEB_ABBRUCH_BEI names.
TEST(SicherungsabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Sicherungsabbruch";
    const QString schritt = qEnvironmentVariable(kindschritt);
    programmvariablenzuruecksetzen();
    datenordner = ordner + QLatin1Char('/');
    datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    programmordner = QDir(ordner + QStringLiteral("/..")).absolutePath() + QLatin1Char('/');
    berechnungsdatum = QStringLiteral("05.03.2024");
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    dialoge.eingaben = {QStringLiteral("JA")};
    Schreibpunkte::datenbankbeobachten();
    // The run's copy: its "Daten" folder and, for a linked data folder,
    // the disk the link points to.
    Schreibpunkte::ordnerBeobachten(QDir(ordner + QStringLiteral("/../..")).absolutePath());
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(true);
    if (!qEnvironmentVariableIsEmpty(kindtausch))
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, Dateiersetzung::ordnerort(ordner), EINVAL);
    if (schritt == QLatin1String("sichern")) {
        O_Datensicherung fenster(Laufanschluss{});
        fenster.sichernKlick();
    } else if (schritt.startsWith(QLatin1String("rueckgewinnen"))) {
        O_Datensicherung fenster(Laufanschluss{});
        fenster.rueckgewinnenKlick();
    } else {
        Z6_ZEB_Update fenster(Laufanschluss{});
        fenster.ordnerwaehlen(QDir(ordner + QStringLiteral("/../Vereinsverwaltung_ZEB6")).absolutePath());
        fenster.startKlick();
    }
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    std::fflush(stdout);
}

} // namespace
