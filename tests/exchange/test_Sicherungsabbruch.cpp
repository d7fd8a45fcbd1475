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
#include "core/KlassenDisziplinen.h"
#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "exchange/Datensicherung.h"
#include "exchange/O_Datensicherung.h"
#include "exchange/Sicherungsumgebung.h"
#include "exchange/Z6_ZEB_Update.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Gesamtersetzung.h"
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
const char kindfehler[] = "ZEB_SICHERUNG_DATENBANKFEHLER";
const QString sicherungsarchiv = QStringLiteral("ZEB7_backup_2024_03_05.zip");

// Where a run keeps the club's files.
enum class Ablage { Ordner, VerknuepfterOrdner, VerknuepfteDateien };

struct Kindergebnis
{
    bool getoetet = false;
    QStringList punkte;
};

// The shared folder of the run whose data folder is `ordner`, where the
// files kept as links lie.
QString geteiltvon(const QString& ordner)
{
    return QDir(ordner + QStringLiteral("/../..")).absolutePath() + QStringLiteral("/geteilt/");
}

Kindergebnis kindlaufen(const QString& ordner, const QString& schritt, bool ohneTausch, qint64 abbruch,
                        bool datenbankfehler = false)
{
    QProcess kind;
    QProcessEnvironment umgebung = Abbruchlauf::kindumgebung();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(kindordner), ordner);
    umgebung.insert(QString::fromLatin1(kindschritt), schritt);
    umgebung.insert(QString::fromLatin1(kindtausch), ohneTausch ? QStringLiteral("1") : QString());
    umgebung.insert(QString::fromLatin1(kindfehler), datenbankfehler ? QStringLiteral("1") : QString());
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

// What the test compares: the folder's files, the members and the
// bookings.
struct Stand
{
    QMap<QString, QByteArray> dateien;
    QStringList mitglieder;
    QStringList buchungen;
    bool operator==(const Stand&) const = default;
};

// Where a kill met a run, and whether the run's record of its parts stood
// then (the next start must then say what it did).
struct Abbruch
{
    bool fertig = false; // the outcome is known: the step's end
    bool vermerkt = false;
    std::string wo;
};

// The changes of a run from the writing of its record (the rename that
// puts it in place) until the record tells the outcome (a second rename)
// or goes, by their numbers; none without one. A start that finds the
// record afterwards only removes what is left, and says nothing.
std::pair<qint64, qint64> vermerkspanne(const QStringList& punkte, const QString& vermerk)
{
    qint64 anfang = 0;
    qint64 ende = 0;
    for (const QString& punkt : punkte) {
        const qint64 nummer = punkt.section(QLatin1Char(' '), 0, 0).toLongLong();
        const QString was = punkt.section(QLatin1Char(' '), 1);
        const bool umbenannt = was == QStringLiteral("umbenennen ") + vermerk;
        if (umbenannt && anfang == 0)
            anfang = nummer;
        else if ((umbenannt || was == QStringLiteral("loeschen ") + vermerk) && anfang != 0 && ende == 0)
            ende = nummer;
    }
    return {anfang, ende};
}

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
        const QString datenbank = QDir(ordner).filePath(QStringLiteral("zeb7.mdb"));
        // The lock of the run that started on the folder is none of the club's data.
        QMap<QString, QByteArray> dateien = ordnerinhalt(ordner);
        dateien.remove(QFileInfo(Ordnersperre::sperrdatei(ordner)).fileName());
        return {dateien, mitglieder(datenbank), buchungen(datenbank)};
    }
    // The notes of the bookings in the database `pfad`.
    static QStringList buchungen(const QString& pfad)
    {
        Datenbank db;
        if (!db.oeffnen(pfad))
            return {QStringLiteral("<nicht lesbar>")};
        QStringList bemerkungen;
        auto rs = db.oeffnenRecordset(QStringLiteral("select Bemerkung from Finanzen order by ID"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            bemerkungen << rs->feld(0).toString();
        return bemerkungen;
    }
    // A payment list in the backup, then run and booked after it: SEPA.DAT
    // says the run is booked, the database holds its booking. The settings
    // and the class table change after the backup as well.
    void zahlungslaufvorbereiten()
    {
        schreiben(datenordner + QStringLiteral("SEPA.DAT"), offeneliste);
        ASSERT_NO_FATAL_FAILURE(einstellungenschreiben(QStringLiteral("gesichert")));
        ASSERT_NO_FATAL_FAILURE(klassenschreiben(QStringLiteral("Gesichert")));
        ASSERT_TRUE(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner),
                                            datenordner + sicherungsarchiv, {}, nullptr));
        gesichert = stand(datenordner);
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) "
                                                 "values ('2024-03-06', 0, 46.5, 'L', ?, 1)"),
                                  {QString::fromLatin1(laufbuchung)}));
        schreiben(datenordner + QStringLiteral("SEPA.DAT"), gebuchteliste);
        ASSERT_NO_FATAL_FAILURE(einstellungenschreiben(QStringLiteral("geändert")));
        ASSERT_NO_FATAL_FAILURE(klassenschreiben(QStringLiteral("Geändert")));
        vorher = stand(datenordner);
    }
    // The same club before a take-over whose previous installation holds
    // a class table and settings of its own.
    void uebernahmevorbereiten()
    {
        ASSERT_NO_FATAL_FAILURE(zahlungslaufvorbereiten());
        ASSERT_NO_FATAL_FAILURE(klassenschreiben(QStringLiteral("Sechs")));
        ASSERT_TRUE(QFile::copy(datenordner + QStringLiteral("Klassen_ZEB7.ZEB"), vorgaenger + QStringLiteral("Klassen_ZEB6.ZEB")));
        ASSERT_NO_FATAL_FAILURE(klassenschreiben(QStringLiteral("Geändert")));
        ASSERT_EQ(stand(datenordner), vorher);
        uebernommen = vorher;
        for (const char* name : {"Einstellungen", "Klassen"})
            uebernommen.dateien.insert(QStringLiteral("%1_ZEB7.ZEB").arg(QLatin1String(name)),
                                       dateiinhalt(vorgaenger + QStringLiteral("%1_ZEB6.ZEB").arg(QLatin1String(name))));
        uebernommen.mitglieder = mitglieder(vorgaenger + QStringLiteral("zeb6.mdb"));
        uebernommen.buchungen = buchungen(vorgaenger + QStringLiteral("zeb6.mdb"));
    }
    // The class table with `name` as its first class.
    void klassenschreiben(const QString& name)
    {
        klassenvorbelegen();
        klassesetzen(0, name, QStringLiteral("1"), QStringLiteral("E"), 1900, 2100);
        ASSERT_TRUE(klassenspeichern());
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
        return {QStringLiteral("Einstellungen_ZEB7.ZEB"), QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("zeb7.mdb")};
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
            // As the start does: what a killed run recorded is settled first.
            EXPECT_FALSE(Gesamtersetzung::abschliessen(ordner).beenden) << punkt;
            Dateiersetzung::zwischendateienentfernen(ordner);
            pruefen(ordner, false, "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString());
        }
    }
    // Runs the step on linked files in children killed at every change
    // from the writing of its record to its removal and at the chosen ones
    // around, each followed by a start in this process; `pruefen` checks the
    // folder, the kill and the start's messages. With `datenbankfehler` the
    // database's rename fails with an I/O error in every run.
    template <typename Pruefen>
    void abbrechenUndStarten(const QString& schritt, bool ohneTausch, bool datenbankfehler, Pruefen pruefen)
    {
        const QString ganz = kopie(schritt + QStringLiteral("-ganz"), Ablage::VerknuepfteDateien);
        const Kindergebnis durchlauf = kindlaufen(ganz, schritt, ohneTausch, 0, datenbankfehler);
        ASSERT_FALSE(durchlauf.getoetet);
        const auto [anfang, ende] =
            vermerkspanne(durchlauf.punkte, Gesamtersetzung::vermerkpfad(Dateiersetzung::ordnerort(ganz)));
        ASSERT_GT(anfang, 0);
        ASSERT_GT(ende, anfang);
        pruefen(ganz, Abbruch{true, false, "uninterrupted"}, starten(ganz));
        std::set<qint64> punkte = Abbruchlauf::zuversuchendepunkte(durchlauf.punkte);
        for (qint64 n = anfang; n <= std::min<qint64>(ende + 1, durchlauf.punkte.size()); ++n)
            punkte.insert(n);
        for (const qint64 punkt : punkte) {
            const QString ordner = kopie(schritt + QString::number(punkt), Ablage::VerknuepfteDateien);
            const Kindergebnis lauf = kindlaufen(ordner, schritt, ohneTausch, punkt, datenbankfehler);
            EXPECT_TRUE(lauf.getoetet) << punkt;
            pruefen(ordner, Abbruch{false, anfang < punkt && punkt <= ende,
                                    "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString()},
                    starten(ordner));
        }
    }
    // A start in this process on the run's data folder `ordner`: what it
    // said; it must open the club.
    QStringList starten(const QString& ordner)
    {
        const QByteArray heim = qgetenv("HOME");
        qputenv("HOME", QDir(ordner + QStringLiteral("/../..")).absolutePath().toLocal8Bit());
        dialoge.protokoll.clear();
        const bool gestartet = startvorbereiten();
        Ordnersperre::freigeben();
        qputenv("HOME", heim);
        const QStringList meldungen = dialoge.meldungstexte();
        if (!gestartet)
            ADD_FAILURE() << meldungen.join(QLatin1Char('\n')).toStdString();
        return meldungen;
    }
    void einstellungenschreiben(const QString& vereinsname)
    {
        Einstellungen werte;
        werte.einstelltexte[0] = vereinsname;
        ASSERT_TRUE(Einstellungsdatei::schreiben(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"), werte));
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

    // The check of a step on linked files after a kill and the next start:
    // the database, SEPA.DAT and every table all as before or all as `neu`
    // (`amEnde` once the step ran to its end), the backup's payment list
    // never beside the booking made after it, the database sound, the
    // links kept, nothing left, and the start saying which it made of a
    // run it found recorded.
    auto allesAltOderAllesNeu(const Stand& neu, const Stand& amEnde)
    {
        return [this, &neu, &amEnde](const QString& ordner, const Abbruch& abbruch, const QStringList& meldungen) {
            const std::string& wo = abbruch.wo;
            const Stand jetzt = stand(ordner);
            EXPECT_TRUE(abbruch.fertig ? jetzt == amEnde : jetzt == neu || jetzt == vorher) << wo;
            EXPECT_FALSE(jetzt.dateien.value(QStringLiteral("SEPA.DAT")) == offeneliste
                         && jetzt.buchungen.contains(QString::fromLatin1(laufbuchung)))
                << wo;
            EXPECT_EQ(integritaet(ordner + QStringLiteral("/zeb7.mdb")), QStringLiteral("ok")) << wo;
            keineReste(ordner, wo);
            const QString start = meldungen.join(QLatin1Char('\n'));
            const QString gesagt = !abbruch.vermerkt ? QString()
                                   : jetzt == neu    ? QStringLiteral("zu Ende geführt")
                                                     : QStringLiteral("rückgängig gemacht");
            EXPECT_EQ(start.contains(QStringLiteral("wurde unterbrochen und jetzt beim Programmstart ") + gesagt),
                      abbruch.vermerkt)
                << wo << " " << start.toStdString();
        };
    }

    Stand gesichert, vorher, uebernommen;
    QString vorgaenger;
    static constexpr char laufbuchung[] = "Lastschrift Lauf 1";
    const QByteArray offeneliste = "Lauf 1: 20 Lastschriften, nicht gebucht";
    const QByteArray gebuchteliste = "Lauf 1: 20 Lastschriften, gebucht";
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

// The database, the class table and the settings file kept as links, and
// a payment list in the backup that was run and booked after it. Killed at
// every change from the writing of the restore's record to its removal,
// the renames after the folder's exchange among them, and at the chosen
// changes around, each run followed by a start: the database, SEPA.DAT
// and every table are all from before or all from the backup, the start
// says which, the links stay, and the backup's list never stands beside
// the booking made after it. With the folder's exchange and, where the
// file system refuses it, with its renames.
TEST_F(Sicherungsabbruch, RueckgewinnungVerknuepfterDateienGanzAltOderGanzAusDerSicherung)
{
    ASSERT_NO_FATAL_FAILURE(zahlungslaufvorbereiten());
    abbrechenUndStarten(QStringLiteral("rueckgewinnen-dateien"), false, false, allesAltOderAllesNeu(gesichert, gesichert));
}

TEST_F(Sicherungsabbruch, RueckgewinnungVerknuepfterDateienOhneOrdnertauschGanzAltOderGanzAusDerSicherung)
{
    ASSERT_NO_FATAL_FAILURE(zahlungslaufvorbereiten());
    abbrechenUndStarten(QStringLiteral("rueckgewinnen-dateien-ohne-tausch"), true, false,
                        allesAltOderAllesNeu(gesichert, gesichert));
}

// The same with an I/O error at the database's rename: the restore puts
// back at once what it did and leaves all as before; killed on the way
// there, the next start still finds all old or all new and says which.
TEST_F(Sicherungsabbruch, RueckgewinnungMitFehlerBeimUmbenennenDerDatenbankGanzAltOderGanzNeu)
{
    ASSERT_NO_FATAL_FAILURE(zahlungslaufvorbereiten());
    abbrechenUndStarten(QStringLiteral("rueckgewinnen-datenbankfehler"), false, true, allesAltOderAllesNeu(gesichert, vorher));
}

// A start killed while it finishes or undoes what a restore killed midway
// left (right after the first linked file took the backup's content): the
// start after it still ends with all files from the backup where every
// draft is there, all as before where the database's draft is gone, and
// says which: a start killed after its decision leaves the record, and
// the next start says which state the club has.
TEST_F(Sicherungsabbruch, AbgebrochenerAbschlussWirdBeimNaechstenStartBeendet)
{
    ASSERT_NO_FATAL_FAILURE(zahlungslaufvorbereiten());
    const QString schritt = QStringLiteral("rueckgewinnen-dateien");
    const QString ganz = kopie(QStringLiteral("abschluss-ganz"), Ablage::VerknuepfteDateien);
    const Kindergebnis durchlauf = kindlaufen(ganz, schritt, false, 0);
    qint64 mitten = 0;
    for (const QString& punkt : durchlauf.punkte)
        if (mitten == 0 && punkt.section(QLatin1Char(' '), 1) == QStringLiteral("umbenennen ") + geteiltvon(ganz)
                                                                       + QStringLiteral("Einstellungen_ZEB7.ZEB"))
            mitten = punkt.section(QLatin1Char(' '), 0, 0).toLongLong() + 1;
    ASSERT_GT(mitten, 0);
    for (const bool entwurfweg : {false, true}) {
        SCOPED_TRACE(entwurfweg);
        const QString art = QLatin1String(entwurfweg ? "-zurueck" : "-vor");
        const auto liegengeblieben = [&](const QString& name) {
            const QString ordner = kopie(name + art, Ablage::VerknuepfteDateien);
            EXPECT_TRUE(kindlaufen(ordner, schritt, false, mitten).getoetet);
            const QDir geteilt(geteiltvon(ordner));
            if (entwurfweg) {
                for (const QString& entwurf : geteilt.entryList({QStringLiteral("zeb7.mdb.*.zeb-neu")}, QDir::Files))
                    EXPECT_TRUE(QFile::remove(geteilt.filePath(entwurf)));
            }
            return ordner;
        };
        const Stand& erwartet = entwurfweg ? vorher : gesichert;
        const auto pruefen = allesAltOderAllesNeu(gesichert, erwartet);
        const QString probe = liegengeblieben(QStringLiteral("abschluss-probe"));
        const Kindergebnis start = kindlaufen(probe, QStringLiteral("starten"), false, 0);
        ASSERT_FALSE(start.getoetet);
        pruefen(probe, Abbruch{true, false, "start uninterrupted"}, starten(probe));
        // Until the start removes the record, a start killed meanwhile
        // leaves it for the next one, which says what it finds.
        const QString vermerk = Gesamtersetzung::vermerkpfad(Dateiersetzung::ordnerort(probe));
        qint64 ende = 0;
        for (const QString& punkt : start.punkte)
            if (ende == 0 && punkt.section(QLatin1Char(' '), 1) == QStringLiteral("loeschen ") + vermerk)
                ende = punkt.section(QLatin1Char(' '), 0, 0).toLongLong();
        ASSERT_GT(ende, 0);
        std::set<qint64> punkte = Abbruchlauf::zuversuchendepunkte(start.punkte);
        for (qint64 n = 1; n <= std::min<qint64>(ende + 1, start.punkte.size()); ++n)
            punkte.insert(n);
        for (const qint64 punkt : punkte) {
            const QString ordner = liegengeblieben(QStringLiteral("abschluss") + QString::number(punkt));
            EXPECT_TRUE(kindlaufen(ordner, QStringLiteral("starten"), false, punkt).getoetet) << punkt;
            pruefen(ordner, Abbruch{true, punkt <= ende, "start killed at " + start.punkte.value(int(punkt) - 1).toStdString()},
                    starten(ordner));
        }
    }
}

// The take-over into a folder whose database, class table and settings
// file are links keeps the same rule: killed at every change from the
// writing of its record to its removal and at the chosen ones around,
// each run followed by a start, all files are as before or all taken
// over, the start says which, and the links stay. With the folder's
// exchange and without, and with an I/O error at the database's rename,
// which puts all back.
TEST_F(Sicherungsabbruch, UebernahmeVerknuepfterDateienGanzAltOderGanzUebernommen)
{
    ASSERT_NO_FATAL_FAILURE(uebernahmevorbereiten());
    abbrechenUndStarten(QStringLiteral("uebernehmen-dateien"), false, false, allesAltOderAllesNeu(uebernommen, uebernommen));
}

TEST_F(Sicherungsabbruch, UebernahmeVerknuepfterDateienOhneOrdnertauschGanzAltOderGanzUebernommen)
{
    ASSERT_NO_FATAL_FAILURE(uebernahmevorbereiten());
    abbrechenUndStarten(QStringLiteral("uebernehmen-dateien-ohne-tausch"), true, false,
                        allesAltOderAllesNeu(uebernommen, uebernommen));
}

TEST_F(Sicherungsabbruch, UebernahmeMitFehlerBeimUmbenennenDerDatenbankGanzAltOderGanzNeu)
{
    ASSERT_NO_FATAL_FAILURE(uebernahmevorbereiten());
    abbrechenUndStarten(QStringLiteral("uebernehmen-datenbankfehler"), false, true, allesAltOderAllesNeu(uebernommen, vorher));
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
    if (!qEnvironmentVariableIsEmpty(kindfehler))
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, geteiltvon(ordner) + QStringLiteral("zeb7.mdb"),
                                          EIO);
    if (schritt == QLatin1String("starten")) {
        qputenv("HOME", QDir(ordner + QStringLiteral("/../..")).absolutePath().toLocal8Bit());
        startvorbereiten();
    } else if (schritt == QLatin1String("sichern")) {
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
