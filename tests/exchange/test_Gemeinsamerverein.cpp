#include "core/Datenbankdatei.h"
#include "core/Datenordner.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/KlassenDisziplinen.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "exchange/Datensicherung.h"
#include "exchange/Z6_ZEB_Update.h"
#include "platform/Dateirechte.h"
#include "platform/Datenbank.h"
#include "platform/Schreibpunkte.h"
#include "platform/Ziparchiv.h"
#include "support/Abbruchlauf.h"
#include "support/Testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// One club used by two accounts of a common group, each with its own home
// and the data folder a link to the club's folder, which carries the
// set-group-ID bit, as a club sets up a shared folder. Each account's runs
// are the test program started again under that account (setpriv), as
// the program would be started.

namespace {

const QString vereinsgruppe = QStringLiteral("zebverein");

struct Konto
{
    QString name;
    uid_t uid = 0;
    gid_t gid = 0;
};

bool befehl(const QString& programm, const QStringList& argumente)
{
    QProcess lauf;
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(programm, argumente);
    return lauf.waitForFinished(60000) && lauf.exitStatus() == QProcess::NormalExit && lauf.exitCode() == 0;
}

// Whether the club's group lists the account `name` among its members.
bool imVereinseintrag(const QString& name)
{
    const group* eintrag = ::getgrnam(qPrintable(vereinsgruppe));
    for (char** mitglied = eintrag ? eintrag->gr_mem : nullptr; mitglied && *mitglied; ++mitglied)
        if (QString::fromLocal8Bit(*mitglied) == name)
            return true;
    return false;
}

// The account `name` with a group of its own, a member of the club's group
// when `imVerein`: made once, as root. Nothing when it cannot be had.
std::optional<Konto> konto(const QString& name, bool imVerein)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return std::nullopt;
    // Test programs running side by side must not edit the account files at
    // once.
    const int sperre = ::open("/tmp/.zeb_testkonten.sperre", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (sperre < 0 || ::flock(sperre, LOCK_EX) != 0)
        return std::nullopt;
    if (!::getgrnam(qPrintable(vereinsgruppe)))
        befehl(QStringLiteral("groupadd"), {QStringLiteral("--system"), vereinsgruppe});
    if (!::getpwnam(qPrintable(name)))
        befehl(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                           QStringLiteral("--user-group"), QStringLiteral("--shell"),
                                           QStringLiteral("/usr/sbin/nologin"), name});
    if (imVerein && !imVereinseintrag(name))
        befehl(QStringLiteral("usermod"), {QStringLiteral("--append"), QStringLiteral("--groups"), vereinsgruppe, name});
    ::close(sperre);
    const passwd* eintrag = ::getpwnam(qPrintable(name));
    if (!eintrag)
        return std::nullopt;
    return Konto{name, eintrag->pw_uid, eintrag->pw_gid};
}

gid_t vereinsgruppennummer()
{
    const group* eintrag = ::getgrnam(qPrintable(vereinsgruppe));
    return eintrag ? eintrag->gr_gid : gid_t(-1);
}

struct stat eintrag(const QString& pfad)
{
    struct stat info{};
    ::lstat(QFile::encodeName(pfad).constData(), &info);
    return info;
}

QByteArray dateiinhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

QString oktal(mode_t modus)
{
    return QStringLiteral("%1").arg(modus & 07777, 4, 8, QLatin1Char('0'));
}

// Every file and folder in the club's folder `ordner` (itself included)
// that is not the club group's to read and write, or that others may use
// at all, with its group and mode.
QStringList rechteverletzungen(const QString& ordner)
{
    const gid_t gruppe = vereinsgruppennummer();
    QStringList falsch;
    QStringList pfade{ordner};
    QDirIterator alle(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (alle.hasNext())
        pfade << alle.next();
    for (const QString& pfad : pfade) {
        const struct stat info = eintrag(pfad);
        if (S_ISLNK(info.st_mode))
            continue;
        const mode_t gruppenrechte = S_ISDIR(info.st_mode) ? (S_ISGID | 0070) : 0060;
        if (info.st_gid != gruppe || (info.st_mode & gruppenrechte) != gruppenrechte || (info.st_mode & 0007) != 0)
            falsch << QStringLiteral("%1 (Gruppe %2, %3)").arg(pfad).arg(info.st_gid).arg(oktal(info.st_mode));
    }
    return falsch;
}

// A run of the program under an account: the steps it did, the values it
// found, the messages it showed.
struct Kontolaufergebnis
{
    bool ok = false;
    bool getoetet = false; // ended at the change ZEB_KONTO_ABBRUCH named
    QStringList meldungen;
    QHash<QString, QString> werte;
    QStringList punkte; // "n art path", one per change below ZEB_KONTO_BEOBACHTET
    QString ausgabe;
};

// Makes the club's test folder: the club's folder `verein` (set up by the
// first account for the club's group, set-group-ID) and each account's home
// with the data folder a link to it.
class Gemeinsamerverein : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_erster = konto(QStringLiteral("zebanna"), true);
        m_zweiter = konto(QStringLiteral("zebbernd"), true);
        if (!m_erster || !m_zweiter || vereinsgruppennummer() == gid_t(-1))
            GTEST_SKIP() << "Zwei Benutzerkonten lassen sich hier nicht anlegen (kein root oder kein setpriv).";
        ASSERT_TRUE(m_wurzel.isValid());
        // Both accounts reach what lies below; the test program itself, too.
        ::chmod(QFile::encodeName(m_wurzel.path()).constData(), 0755);
        ASSERT_TRUE(QFileInfo(QCoreApplication::applicationFilePath()).permission(QFile::ExeOther));
        // The club's folder stands in a folder of the club's as well: a
        // restore builds the folder's new content beside it.
        m_verein = gemeinsam() + QStringLiteral("/verein");
        ASSERT_NO_FATAL_FAILURE(vereinanlegen());
        for (const Konto& k : {*m_erster, *m_zweiter})
            heimanlegen(k);
    }

    QString gemeinsam() const { return m_wurzel.path() + QStringLiteral("/gemeinsam"); }
    // Where a club keeps the files it keeps as links: a folder of the club's
    // beside its folder.
    QString ablage() const { return gemeinsam() + QStringLiteral("/ablage"); }
    // The previous version's installation, the club's as well.
    QString vorgaenger() const { return gemeinsam() + QStringLiteral("/ZEB6"); }

    // A folder of the first account's for the club's group, set-group-ID.
    void vereinsordner(const QString& ordner)
    {
        ASSERT_TRUE(QDir().mkpath(ordner));
        ASSERT_EQ(::chown(QFile::encodeName(ordner).constData(), m_erster->uid, vereinsgruppennummer()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 02770), 0);
    }

    // The club's folder and the folder it stands in, empty.
    void vereinanlegen()
    {
        QDir(gemeinsam()).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(vereinsordner(gemeinsam()));
        ASSERT_NO_FATAL_FAILURE(vereinsordner(m_verein));
    }

    // The database and the settings file kept as links in the club's
    // folder, the files themselves in ablage().
    void dateienverlegen()
    {
        ASSERT_NO_FATAL_FAILURE(vereinsordner(ablage()));
        for (const QString& name : {QStringLiteral("zeb7.mdb"), QStringLiteral("Einstellungen_ZEB7.ZEB")}) {
            const QString datei = ablage() + QLatin1Char('/') + name;
            const QString verknuepfung = m_verein + QLatin1Char('/') + name;
            ASSERT_TRUE(QFile::rename(verknuepfung, datei));
            ASSERT_TRUE(QFile::link(datei, verknuepfung));
            ASSERT_EQ(::lchown(QFile::encodeName(verknuepfung).constData(), m_erster->uid, vereinsgruppennummer()), 0);
        }
    }

    // The previous version's installation with the club's database as it
    // stands now.
    void vorgaengeranlegen()
    {
        ASSERT_NO_FATAL_FAILURE(vereinsordner(vorgaenger()));
        const QString datenbank = vorgaenger() + QStringLiteral("/zeb6.mdb");
        ASSERT_TRUE(QFile::copy(m_verein + QStringLiteral("/zeb7.mdb"), datenbank));
        ASSERT_EQ(::chown(QFile::encodeName(datenbank).constData(), m_erster->uid, vereinsgruppennummer()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(datenbank).constData(), 0660), 0);
    }

    // A club the first account started, saved in ("Anna") and backed up
    // into "ZEB7_backup_anna.zip"; with `verknuepft` its database and
    // settings file kept as links. The previous version's installation
    // beside it.
    void vereinmitsicherung(bool verknuepft)
    {
        ASSERT_NO_FATAL_FAILURE(vereinanlegen());
        ASSERT_TRUE(laufen(*m_erster, {QStringLiteral("start"), QStringLiteral("speichern:Anna")}).ok);
        if (verknuepft) {
            ASSERT_NO_FATAL_FAILURE(dateienverlegen());
        }
        const Kontolaufergebnis lauf =
            laufen(*m_erster, {QStringLiteral("start"), QStringLiteral("sichern:ZEB7_backup_anna.zip")});
        ASSERT_TRUE(lauf.ok) << lauf.ausgabe.toStdString();
        ASSERT_NO_FATAL_FAILURE(vorgaengeranlegen());
    }

    // The club's folders shared as a club shares them: the club's folder
    // 2770 and nothing in it or in ablage() open to others or closed to
    // the group.
    void geteiltpruefen(const std::string& wo)
    {
        EXPECT_EQ(oktal(eintrag(m_verein).st_mode), QStringLiteral("2770")) << wo;
        EXPECT_EQ(rechteverletzungen(m_verein), QStringList()) << wo;
        if (QFileInfo::exists(ablage())) {
            EXPECT_EQ(rechteverletzungen(ablage()), QStringList()) << wo;
        }
    }

    QString heim(const Konto& k) const { return m_wurzel.path() + QStringLiteral("/heim_") + k.name; }

    void heimanlegen(const Konto& k)
    {
        const QString daten = heim(k) + QStringLiteral("/Daten");
        ASSERT_TRUE(QDir().mkpath(daten));
        ASSERT_TRUE(QFile::link(m_verein, daten + QStringLiteral("/Vereinsverwaltung_ZEB7")));
        for (const QString& ordner : {heim(k), daten}) {
            ASSERT_EQ(::chown(QFile::encodeName(ordner).constData(), k.uid, k.gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 0700), 0);
        }
        ASSERT_EQ(::lchown(QFile::encodeName(daten + QStringLiteral("/Vereinsverwaltung_ZEB7")).constData(), k.uid,
                           k.gid),
                  0);
    }

    // Runs `schritte` (see Kontolauf below) under the account `k`, with
    // `umgebung` added to its environment.
    Kontolaufergebnis laufen(const Konto& k, const QStringList& schritte,
                             const QVector<QPair<QString, QString>>& umgebungzusatz = {})
    {
        QProcess kind;
        QProcessEnvironment umgebung = Abbruchlauf::kindumgebung();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("ZEB_KONTO_HEIM"), heim(k));
        umgebung.insert(QStringLiteral("ZEB_KONTO_SCHRITTE"), schritte.join(QLatin1Char(';')));
        umgebung.insert(QStringLiteral("HOME"), heim(k));
        for (const auto& [name, wert] : umgebungzusatz)
            umgebung.insert(name, wert);
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.setWorkingDirectory(QStringLiteral("/"));
        kind.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                   {QStringLiteral("--reuid=%1").arg(k.uid), QStringLiteral("--regid=%1").arg(k.gid),
                    QStringLiteral("--init-groups"), QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                    QStringLiteral("--gtest_filter=Kontolauf.DISABLED_Schritte"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
        Kontolaufergebnis ergebnis;
        if (!kind.waitForFinished(180000)) {
            kind.kill();
            kind.waitForFinished();
        }
        ergebnis.ausgabe = QString::fromLocal8Bit(kind.readAll());
        ergebnis.ok = kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0;
        ergebnis.getoetet = kind.exitStatus() == QProcess::CrashExit;
        for (const QString& zeile : ergebnis.ausgabe.split(QLatin1Char('\n'))) {
            if (zeile.startsWith(QLatin1String("meldung ")))
                ergebnis.meldungen << zeile.mid(8);
            else if (zeile.startsWith(QLatin1String("punkt ")))
                ergebnis.punkte << zeile.mid(6);
            else if (zeile.startsWith(QLatin1String("wert ")))
                ergebnis.werte.insert(zeile.section(QLatin1Char(' '), 1, 1), zeile.section(QLatin1Char(' '), 2));
        }
        return ergebnis;
    }

    QTemporaryDir m_wurzel;
    QString m_verein;
    std::optional<Konto> m_erster;
    std::optional<Konto> m_zweiter;
};

} // namespace

// The child's side: the steps ZEB_KONTO_SCHRITTE names, ";" between them,
// in the home ZEB_KONTO_HEIM, each followed by a look at the club's rights
// where the club shares its folder:
//   start            the program's start; the club's values as "wert" lines
//   ordner           the data folder and database named as a start names
//                    them, without the start's checks
//   speichern:<text> a class table, a setting and a member carrying <text>
//   komprimieren     "Datenbank komprimieren", the old database kept
//   sichern:<name>   a backup into the archive <name> in the data folder
//   zurueck:<name>   a restore of the archive <name>; why not as a "meldung"
//   uebernehmen:<ordner> the take-over from the previous version's
//                    installation <ordner>, through its window
// With ZEB_KONTO_BEOBACHTET every change below that folder counts, is
// printed as "punkt n art path", and the one ZEB_KONTO_ABBRUCH names kills
// the run.
class Kontolauf : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        qputenv("HOME", qgetenv("ZEB_KONTO_HEIM"));
        dialoge.antworten = {Antwort::Ja};
        dialoge.eingaben = {QStringLiteral("JA")};
        if (qEnvironmentVariableIsSet("ZEB_KONTO_BEOBACHTET")) {
            Schreibpunkte::datenbankbeobachten();
            Schreibpunkte::ordnerBeobachten(qEnvironmentVariable("ZEB_KONTO_BEOBACHTET"));
            Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_KONTO_ABBRUCH"));
            Schreibpunkte::protokollieren(true);
        }
    }

    void werteausgeben()
    {
        Datenbank db;
        QStringList mitglieder;
        auto satz = db.oeffnen(datenbankpfad)
                        ? db.oeffnenRecordset(QStringLiteral("select Nachname from Mitglieder order by Nachname"))
                        : nullptr;
        for (; satz && !satz->eof(); satz->moveNext())
            mitglieder << satz->feld(QStringLiteral("Nachname")).toString();
        std::printf("wert klasse %s\n", qPrintable(klassennamen[0].trimmed()));
        std::printf("wert einstellung %s\n", qPrintable(einstelltexte[Einstelltextslot::mailprogramm]));
        std::printf("wert mitglieder %s\n", qPrintable(mitglieder.join(QLatin1Char(','))));
    }

    bool schritt(const QString& art, const QString& wert)
    {
        if (art == QLatin1String("start")) {
            const bool ok = startvorbereiten();
            if (ok)
                werteausgeben();
            return ok;
        }
        if (art == QLatin1String("speichern")) {
            klassesetzen(0, wert, QStringLiteral("1"), QStringLiteral("E"), 1900, 2100);
            einstelltexte[Einstelltextslot::mailprogramm] = wert;
            Datenbank db;
            return klassenspeichern() && einstellungenspeichern() && db.oeffnen(datenbankpfad)
                   && db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname) values (?, 'Eva')"),
                                    {wert});
        }
        if (art == QLatin1String("ordner")) {
            datenordner = QDir::homePath() + QStringLiteral("/Daten/Vereinsverwaltung_ZEB7/");
            datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
            return true;
        }
        if (art == QLatin1String("komprimieren"))
            return datenbankkomprimieren() && QFileInfo::exists(datenbankkopiepfad());
        QString fehler;
        const QString archiv = datenordner + wert;
        if (art == QLatin1String("sichern")) {
            const bool ok = Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), archiv,
                                                    {}, &fehler);
            EXPECT_TRUE(ok) << fehler.toStdString();
            if (!ok)
                meldung(fehler, Symbol::Kritisch); // as the window shows it
            return ok;
        }
        if (art == QLatin1String("zurueck")) {
            Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv);
            const bool ok = wiederherstellung.vorbereiten(&fehler)
                            && wiederherstellung.einsetzen(&fehler) == Gesamtersetzung::Ergebnis::eingesetzt;
            if (!ok)
                std::printf("meldung %s\n", qPrintable(fehler.replace(QLatin1String("\r\n"), QLatin1String(" "))));
            return ok;
        }
        if (art == QLatin1String("uebernehmen")) {
            Z6_ZEB_Update fenster(Laufanschluss{});
            fenster.ordnerwaehlen(wert);
            fenster.startKlick();
            return dialoge.meldungstexte().join(QLatin1Char('\n')).contains(
                QStringLiteral("Beim nächsten Programmstart sind alle Daten aus ZEB 6.0"));
        }
        ADD_FAILURE() << "unbekannter Schritt " << art.toStdString();
        return false;
    }
};

TEST_F(Kontolauf, DISABLED_Schritte)
{
    const QStringList schritte = qEnvironmentVariable("ZEB_KONTO_SCHRITTE").split(QLatin1Char(';'));
    for (const QString& s : schritte) {
        const bool ok = schritt(s.section(QLatin1Char(':'), 0, 0), s.section(QLatin1Char(':'), 1));
        EXPECT_TRUE(ok) << s.toStdString();
        // The club's folder where it really stands, as the link leads.
        const QString verein = QFileInfo(QDir(qEnvironmentVariable("ZEB_KONTO_HEIM")).filePath(
                                             QStringLiteral("Daten/Vereinsverwaltung_ZEB7")))
                                   .canonicalFilePath();
        if (!ok)
            break;
        if (Dateirechte::gruppengeteilt(verein) && s != QLatin1String("ordner")) {
            // Folders the owner keeps to itself (ZEB_KONTO_EIGENE, ","
            // between them) are the owner's choice.
            QStringList falsch = rechteverletzungen(verein);
            for (const QString& eigen : qEnvironmentVariable("ZEB_KONTO_EIGENE").split(QLatin1Char(','), Qt::SkipEmptyParts))
                falsch.removeIf([&](const QString& f) { return f.startsWith(verein + QLatin1Char('/') + eigen); });
            EXPECT_EQ(falsch, QStringList()) << "nach " << s.toStdString();
        }
    }
    for (const QString& text : dialoge.meldungstexte())
        std::printf("meldung %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    std::fflush(stdout);
}

// Two accounts share the club through their group: each starts, saves,
// compacts, backs up and restores what the other made, sees the other's
// changes, and the group's rights stay on every file and folder while
// others get none.
TEST_F(Gemeinsamerverein, ZweiKontenTeilenDenVerein)
{
    const auto sieht = [](const Kontolaufergebnis& lauf, const char* wer, const char* mitglieder) {
        EXPECT_EQ(lauf.werte.value(QStringLiteral("klasse")), QString::fromUtf8(wer));
        EXPECT_EQ(lauf.werte.value(QStringLiteral("einstellung")), QString::fromUtf8(wer));
        EXPECT_EQ(lauf.werte.value(QStringLiteral("mitglieder")), QString::fromUtf8(mitglieder));
    };
    const Kontolaufergebnis erster = laufen(*m_erster, {QStringLiteral("start"), QStringLiteral("speichern:Anna"),
                                                        QStringLiteral("komprimieren"),
                                                        QStringLiteral("sichern:ZEB7_backup_anna.zip")});
    ASSERT_TRUE(erster.ok) << erster.ausgabe.toStdString();
    EXPECT_EQ(rechteverletzungen(m_verein), QStringList());

    // A restore ends a run: the program starts again on what it put back.
    const Kontolaufergebnis zweiter =
        laufen(*m_zweiter, {QStringLiteral("start"), QStringLiteral("zurueck:ZEB7_backup_anna.zip"),
                            QStringLiteral("start"), QStringLiteral("speichern:Bernd"), QStringLiteral("komprimieren"),
                            QStringLiteral("sichern:ZEB7_backup_bernd.zip")});
    ASSERT_TRUE(zweiter.ok) << zweiter.ausgabe.toStdString();
    sieht(zweiter, "Anna", "Anna");
    EXPECT_EQ(rechteverletzungen(m_verein), QStringList());

    const Kontolaufergebnis wieder =
        laufen(*m_erster, {QStringLiteral("start"), QStringLiteral("zurueck:ZEB7_backup_bernd.zip"),
                           QStringLiteral("start")});
    ASSERT_TRUE(wieder.ok) << wieder.ausgabe.toStdString();
    sieht(wieder, "Bernd", "Anna,Bernd");
    EXPECT_EQ(rechteverletzungen(m_verein), QStringList());

    // Without the bit the folder is the user's alone again: the start
    // closes what the account owns to group and others, and leaves the
    // other account's files as they are.
    ASSERT_EQ(::chmod(QFile::encodeName(m_verein).constData(), 0770), 0);
    QHash<QString, mode_t> vorher;
    QDirIterator alle(m_verein, QDir::Files | QDir::Hidden | QDir::System);
    while (alle.hasNext())
        vorher.insert(alle.next(), eintrag(alle.filePath()).st_mode & 07777);
    const Kontolaufergebnis privat = laufen(*m_erster, {QStringLiteral("start")});
    ASSERT_TRUE(privat.ok) << privat.ausgabe.toStdString();
    EXPECT_EQ(eintrag(m_verein).st_mode & 07777, mode_t(0700));
    for (auto datei = vorher.cbegin(); datei != vorher.cend(); ++datei) {
        const struct stat info = eintrag(datei.key());
        if (info.st_uid == m_erster->uid)
            EXPECT_EQ(info.st_mode & 0077, mode_t(0)) << datei.key().toStdString();
        else
            EXPECT_EQ(info.st_mode & 07777, datei.value()) << datei.key().toStdString();
    }
}

// A club file the start cannot open for want of rights is named with its
// owner, group and mode and the account, with what to do; never called
// damaged, nor is its removal advised. So is a folder on the way to the
// club that the account may not search, with the right it needs there,
// and the data folder where a backup cannot make its copy of the
// database. The files stay as they were.
TEST_F(Gemeinsamerverein, FehlendeRechteWerdenBenannt)
{
    ASSERT_TRUE(laufen(*m_erster, {QStringLiteral("start")}).ok);
    const QString datenbank = m_verein + QStringLiteral("/zeb7.mdb");
    const QString sperre = m_verein + QStringLiteral("/ZEB7.sperre");
    const QString gemeinsam = QFileInfo(QFileInfo(m_verein).path()).canonicalFilePath();
    const QStringList start{QStringLiteral("start")};
    struct Fall
    {
        const char* name;
        QString pfad;    // what the account lacks rights to
        mode_t modus;    // given to it
        QStringList schritte;
        QString worte;   // how the message names it
        QString genannt; // by the name the account knows
        QString recht;   // what the account needs there
    };
    const QString datei = QStringLiteral("Die Rechte an der Datei reichen nicht: sie gehört");
    const QString ordner = QStringLiteral("Die Rechte am Ordner reichen nicht: er gehört");
    const QString lesenschreiben = QStringLiteral("braucht Lese- und Schreibrechte an");
    const QString verein = QStringLiteral("Daten/Vereinsverwaltung_ZEB7");
    const Fall faelle[] = {
        {"Datenbank", datenbank, 0600, start, datei, verein + QStringLiteral("/zeb7.mdb"), lesenschreiben},
        {"Sperrdatei", sperre, 0600, start, datei, verein + QStringLiteral("/ZEB7.sperre"), lesenschreiben},
        {"Datenordner", m_verein, 0700, start, ordner, verein + QStringLiteral("\""), lesenschreiben},
        {"Ordner auf dem Weg", gemeinsam, 02760, start,
         QStringLiteral("auf dem Weg dorthin darf nicht durchsucht werden: er gehört"),
         QStringLiteral("Der Ordner „%1“").arg(QDir::toNativeSeparators(gemeinsam)),
         QStringLiteral("braucht an ihm das Recht, ihn zu durchsuchen (x)")},
        {"Sicherung ohne Schreibrecht", m_verein, 02750,
         {QStringLiteral("ordner"), QStringLiteral("sichern:ZEB7_backup_zu.zip")}, ordner,
         QStringLiteral("Anlegen einer Datei in \"%1/%2\": keine Berechtigung").arg(heim(*m_zweiter), verein),
         lesenschreiben},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray name = QFile::encodeName(fall.pfad);
        const mode_t vorher = eintrag(fall.pfad).st_mode & 07777;
        ASSERT_EQ(::chmod(name.constData(), fall.modus), 0);
        const QByteArray inhalt = dateiinhalt(datenbank);

        const Kontolaufergebnis lauf = laufen(*m_zweiter, fall.schritte);
        EXPECT_FALSE(lauf.ok);
        const QString text = lauf.meldungen.join(QLatin1Char('\n'));
        for (const QString& wort :
             {fall.genannt, fall.worte,
              QStringLiteral("dem Benutzer „zebanna“ und der Gruppe „%1“").arg(vereinsgruppe),
              QStringLiteral("(%1)").arg(oktal(fall.modus)), QStringLiteral("Das Benutzerkonto „zebbernd“"),
              fall.recht, QStringLiteral("zum Beispiel über die Gruppe des Vereins")})
            EXPECT_TRUE(text.contains(wort)) << wort.toStdString() << "\n" << lauf.ausgabe.toStdString();
        for (const QString& wort : {QStringLiteral("beschädigt"), QStringLiteral("entfernen"),
                                    QStringLiteral("keine Vereinsdatenbank"), QStringLiteral("gesichert werden"),
                                    QStringLiteral("steht eine Verknüpfung")})
            EXPECT_FALSE(text.contains(wort)) << wort.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(eintrag(fall.pfad).st_mode & 07777, fall.modus);
        EXPECT_EQ(dateiinhalt(datenbank), inhalt);
        EXPECT_FALSE(QFileInfo::exists(m_verein + QStringLiteral("/ZEB7_backup_zu.zip")));
        ASSERT_EQ(::chmod(name.constData(), vorher), 0);
    }
}

// A restore and a take-over by either account, the database and the
// settings file in the club's folder or kept there as links: the new
// content takes the folder's sharing whatever the way it is put in place,
// so the folder stays the group's and the other account starts on it.
TEST_F(Gemeinsamerverein, RueckgewinnungUndUebernahmeLassenDenVereinGeteilt)
{
    const QString sicherung = QStringLiteral("zurueck:ZEB7_backup_anna.zip");
    const QString uebernahme = QStringLiteral("uebernehmen:") + vorgaenger();
    struct Fall
    {
        const char* name;
        bool zweiter; // the second account does it, else the first
        QString schritt;
    };
    const Fall faelle[] = {
        {"Rückgewinnung, erstes Konto", false, sicherung},
        {"Rückgewinnung, zweites Konto", true, sicherung},
        {"Übernahme, erstes Konto", false, uebernahme},
        {"Übernahme, zweites Konto", true, uebernahme},
    };
    for (const bool verknuepft : {false, true}) {
        SCOPED_TRACE(verknuepft ? "Datenbank und Einstellungen verknüpft" : "alles im Ordner");
        ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(verknuepft));
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.name);
            const Konto& wer = fall.zweiter ? *m_zweiter : *m_erster;
            const Konto& anderer = fall.zweiter ? *m_erster : *m_zweiter;
            const Kontolaufergebnis lauf = laufen(wer, {QStringLiteral("start"), fall.schritt, QStringLiteral("start")});
            EXPECT_TRUE(lauf.ok) << lauf.ausgabe.toStdString();
            geteiltpruefen(fall.name);
            EXPECT_EQ(QFileInfo(m_verein + QStringLiteral("/zeb7.mdb")).isSymLink(), verknuepft);
            const Kontolaufergebnis danach = laufen(anderer, {QStringLiteral("start")});
            EXPECT_TRUE(danach.ok) << danach.ausgabe.toStdString();
            EXPECT_EQ(danach.werte.value(QStringLiteral("mitglieder")), QStringLiteral("Anna"));
        }
    }
}

// A restore of the club with linked files killed at each of its steps
// (each rename and the change after it, the middle, the last), then a
// start of the account whose run was killed, which settles its record,
// then a start of the other account: the folder is still the group's, and
// both starts open the club.
TEST_F(Gemeinsamerverein, AbgebrocheneRueckgewinnungLaesstDenVereinGeteilt)
{
    ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(true));
    const QString vorlage = m_wurzel.path() + QStringLiteral("/vorlage");
    ASSERT_TRUE(befehl(QStringLiteral("cp"), {QStringLiteral("-a"), gemeinsam(), vorlage}));
    const QStringList schritte{QStringLiteral("start"), QStringLiteral("zurueck:ZEB7_backup_anna.zip")};
    const auto abbruch = [&](qint64 punkt) {
        return QVector<QPair<QString, QString>>{{QStringLiteral("ZEB_KONTO_BEOBACHTET"), gemeinsam()},
                                                {QStringLiteral("ZEB_KONTO_ABBRUCH"), QString::number(punkt)}};
    };
    const Kontolaufergebnis ganz = laufen(*m_zweiter, schritte, abbruch(0));
    ASSERT_TRUE(ganz.ok) << ganz.ausgabe.toStdString();
    ASSERT_FALSE(ganz.punkte.isEmpty());
    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(ganz.punkte)) {
        const std::string wo = "kill at " + ganz.punkte.value(int(punkt) - 1).toStdString();
        QDir(gemeinsam()).removeRecursively();
        ASSERT_TRUE(befehl(QStringLiteral("cp"), {QStringLiteral("-a"), vorlage, gemeinsam()}));
        EXPECT_TRUE(laufen(*m_zweiter, schritte, abbruch(punkt)).getoetet) << wo;
        for (const Konto* konto : {&*m_zweiter, &*m_erster}) {
            const Kontolaufergebnis start = laufen(*konto, {QStringLiteral("start")});
            EXPECT_TRUE(start.ok) << wo << "\n" << start.ausgabe.toStdString();
            geteiltpruefen(wo);
        }
    }
}

// The owner's restore and take-over of a club whose database and settings
// file are links, killed at each of their steps after the club saved work
// made since the backup; then the other account starts first and settles
// what the owner's run left, and the owner starts after it. The club keeps
// a folder of 2750 and one made under umask 022, both the owner's, which
// the other account cannot empty: what it cannot remove stays for the
// owner and blocks neither start. Both open the club and see one state,
// all old or all new, and nothing of the run is left after the owner's
// start.
TEST_F(Gemeinsamerverein, AbgebrochenerLaufDesBesitzersSchliesstDasAndereKontoAb)
{
    ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(true));
    ASSERT_TRUE(laufen(*m_erster, {QStringLiteral("start"), QStringLiteral("speichern:Zwei")}).ok);
    for (const auto& [name, modus] : {std::pair{"Bilder", mode_t(02750)}, std::pair{"Fotos", mode_t(02755)}}) {
        const QString ordner = m_verein + QLatin1Char('/') + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(ordner));
        QFile bild(ordner + QStringLiteral("/bild.jpg"));
        ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
        bild.close();
        for (const QString& pfad : {ordner, bild.fileName()})
            ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), m_erster->uid, vereinsgruppennummer()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), modus), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bild.fileName()).constData(), modus & 0644), 0);
    }
    const QString vorlage = m_wurzel.path() + QStringLiteral("/vorlage");
    ASSERT_TRUE(befehl(QStringLiteral("cp"), {QStringLiteral("-a"), gemeinsam(), vorlage}));
    const auto zurueckholen = [&] {
        QDir(gemeinsam()).removeRecursively();
        return befehl(QStringLiteral("cp"), {QStringLiteral("-a"), vorlage, gemeinsam()});
    };
    const QPair<QString, QString> eigene{QStringLiteral("ZEB_KONTO_EIGENE"), QStringLiteral("Bilder,Fotos")};
    const auto abbruch = [&](qint64 punkt) {
        return QVector<QPair<QString, QString>>{{QStringLiteral("ZEB_KONTO_BEOBACHTET"), gemeinsam()},
                                                {QStringLiteral("ZEB_KONTO_ABBRUCH"), QString::number(punkt)},
                                                eigene};
    };
    const auto starten = [&](const Konto& k) { return laufen(k, {QStringLiteral("start")}, {eigene}); };
    const Kontolaufergebnis vorher = starten(*m_zweiter);
    ASSERT_TRUE(vorher.ok) << vorher.ausgabe.toStdString();
    for (const QString& schritt :
         {QStringLiteral("zurueck:ZEB7_backup_anna.zip"), QStringLiteral("uebernehmen:") + vorgaenger()}) {
        SCOPED_TRACE(schritt.toStdString());
        ASSERT_TRUE(zurueckholen());
        const QStringList schritte{QStringLiteral("start"), schritt};
        const Kontolaufergebnis ganz = laufen(*m_erster, schritte, abbruch(0));
        ASSERT_TRUE(ganz.ok) << ganz.ausgabe.toStdString();
        const Kontolaufergebnis nachher = starten(*m_zweiter);
        ASSERT_TRUE(nachher.ok) << nachher.ausgabe.toStdString();
        ASSERT_NE(nachher.werte, vorher.werte);
        for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(ganz.punkte)) {
            const std::string wo = "kill at " + ganz.punkte.value(int(punkt) - 1).toStdString();
            ASSERT_TRUE(zurueckholen());
            EXPECT_TRUE(laufen(*m_erster, schritte, abbruch(punkt)).getoetet) << wo;
            const Kontolaufergebnis anderer = starten(*m_zweiter);
            EXPECT_TRUE(anderer.ok) << wo << "\n" << anderer.ausgabe.toStdString();
            // Where it found the owner's run, it says whose it was.
            const QString gesagt = anderer.meldungen.join(QLatin1Char('\n'));
            EXPECT_EQ(gesagt.contains(QStringLiteral(", begonnen am ")),
                      gesagt.contains(QStringLiteral("vom Benutzerkonto „zebanna“,")))
                << wo << "\n" << gesagt.toStdString();
            const Kontolaufergebnis besitzer = starten(*m_erster);
            EXPECT_TRUE(besitzer.ok) << wo << "\n" << besitzer.ausgabe.toStdString();
            EXPECT_EQ(besitzer.werte, anderer.werte) << wo;
            EXPECT_TRUE(besitzer.werte == vorher.werte || besitzer.werte == nachher.werte) << wo;
            EXPECT_EQ(oktal(eintrag(m_verein).st_mode), QStringLiteral("2770")) << wo;
            QStringList uebrig = QDir(gemeinsam()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            uebrig.sort();
            EXPECT_EQ(uebrig, (QStringList{QStringLiteral("ZEB6"), QStringLiteral("ablage"), QStringLiteral("verein")}))
                << wo;
            EXPECT_EQ(rechteverletzungen(ablage()), QStringList()) << wo;
        }
    }
}

// Where the folder the club's folder stands in takes no new folder from
// the account, a restore and a take-over name that folder and the right
// that is missing, never the club's folder or the database; the take-over
// advises no restart of the computer, which would not help. The club stays
// as it was.
TEST_F(Gemeinsamerverein, FehlendesRechtNebenDemVereinWirdBenannt)
{
    ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(false));
    ASSERT_EQ(::chmod(QFile::encodeName(gemeinsam()).constData(), 02750), 0);
    const QString oben = QFileInfo(gemeinsam()).canonicalFilePath();
    for (const QString& schritt :
         {QStringLiteral("zurueck:ZEB7_backup_anna.zip"), QStringLiteral("uebernehmen:") + vorgaenger()}) {
        SCOPED_TRACE(schritt.toStdString());
        const Kontolaufergebnis lauf = laufen(*m_zweiter, {QStringLiteral("start"), schritt});
        EXPECT_FALSE(lauf.ok);
        const QString text = lauf.meldungen.join(QLatin1Char('\n'));
        for (const QString& wort :
             {QStringLiteral("Der neue Inhalt des Datenordners kann nicht angelegt werden: Anlegen eines Ordners in "
                             "\"%1\": keine Berechtigung. Die Rechte am Ordner reichen nicht: er gehört dem Benutzer "
                             "„zebanna“ und der Gruppe „%2“ und hat die Rechte drwxr-s--- (2750).")
                  .arg(oben, vereinsgruppe),
              QStringLiteral("Das Benutzerkonto „zebbernd“, unter dem ZEB 7.0 läuft, braucht Lese- und Schreibrechte an "
                             "ihm")})
            EXPECT_TRUE(text.contains(wort)) << wort.toStdString() << "\n" << lauf.ausgabe.toStdString();
        for (const QString& wort : {m_verein + QLatin1Char('"'), QStringLiteral("zeb7.mdb"), QStringLiteral("Rechner")})
            EXPECT_FALSE(text.contains(wort)) << wort.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(oktal(eintrag(m_verein).st_mode), QStringLiteral("2770"));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(gemeinsam()).constData(), 02770), 0);
    const Kontolaufergebnis danach = laufen(*m_zweiter, {QStringLiteral("start")});
    EXPECT_TRUE(danach.ok) << danach.ausgabe.toStdString();
    EXPECT_EQ(danach.werte.value(QStringLiteral("mitglieder")), QStringLiteral("Anna"));
}

// A link in the club's shared folder is followed only where it belongs to
// the account that runs or to the folder's owner, as the system treats
// links in shared sticky folders. The class table as a link another
// account put there, leading to a file of the running account's own that
// no one else may read: the start names the link's owner and what to do, a
// save and a restore refuse it, a backup leaves it out, and the file stays
// as it was. The account's own link, and the folder owner's, are followed
// as ever, and so is every link of a folder the club does not share.
TEST_F(Gemeinsamerverein, FremdeVerknuepfungImGeteiltenOrdnerWirdNichtGefolgt)
{
    struct Fall
    {
        const char* name;
        bool zweiterlaeuft;  // the second account runs, else the folder's owner
        bool vomzweiten;     // the link is the second account's, else the owner's
        bool geteilt;        // the club's folder keeps its set-group-ID bit
        bool gefolgt;
    };
    const Fall faelle[] = {
        {"Verknüpfung eines anderen Kontos", false, true, true, false},
        {"eigene Verknüpfung des Ordnerbesitzers", false, false, true, true},
        {"eigene Verknüpfung eines Mitglieds", true, true, true, true},
        {"Verknüpfung des Ordnerbesitzers für ein Mitglied", true, false, true, true},
        {"fremde Verknüpfung im ungeteilten Ordner", false, true, false, true},
    };
    const QString klassen = m_verein + QStringLiteral("/Klassen_ZEB7.ZEB");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(false));
        const Konto& wer = fall.zweiterlaeuft ? *m_zweiter : *m_erster;
        const Konto& besitzer = fall.vomzweiten ? *m_zweiter : *m_erster;
        // The file the link leads to: the runner's own, readable by it alone.
        const QString geheim = heim(wer) + QStringLiteral("/Klassen_privat.ZEB");
        QFile::remove(geheim);
        ASSERT_TRUE(QFile::rename(klassen, geheim));
        ASSERT_EQ(::chown(QFile::encodeName(geheim).constData(), wer.uid, wer.gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(geheim).constData(), 0600), 0);
        const QByteArray vorher = dateiinhalt(geheim);
        ASSERT_TRUE(vorher.contains("Anna"));
        ASSERT_TRUE(QFile::link(geheim, klassen));
        ASSERT_EQ(::lchown(QFile::encodeName(klassen).constData(), besitzer.uid, vereinsgruppennummer()), 0);
        if (!fall.geteilt) {
            ASSERT_EQ(::chmod(QFile::encodeName(m_verein).constData(), 0770), 0);
        }
        const auto worte = [&](const Kontolaufergebnis& lauf) {
            const QString text = lauf.meldungen.join(QLatin1Char('\n'));
            return text.contains(QStringLiteral("sie ist eine Verknüpfung des Benutzerkontos „zebbernd“ im mit der "
                                                "Gruppe geteilten Ordner „%1“")
                                     .arg(m_verein))
                   && text.contains(QStringLiteral("chown -h zebanna \"%1\"").arg(klassen));
        };

        const Kontolaufergebnis start = laufen(wer, {QStringLiteral("start")});
        ASSERT_TRUE(start.ok) << start.ausgabe.toStdString();
        EXPECT_EQ(worte(start), !fall.gefolgt) << start.ausgabe.toStdString();
        EXPECT_EQ(start.werte.value(QStringLiteral("klasse")) == QStringLiteral("Anna"), fall.gefolgt);

        const Kontolaufergebnis sicherung =
            laufen(wer, {QStringLiteral("ordner"), QStringLiteral("sichern:ZEB7_backup_neu.zip")});
        ASSERT_TRUE(sicherung.ok) << sicherung.ausgabe.toStdString();
        QTemporaryDir entpackt;
        QStringList namen;
        QString fehler;
        ASSERT_TRUE(Ziparchiv::entpacken(m_verein + QStringLiteral("/ZEB7_backup_neu.zip"), entpackt.path(), &namen,
                                         &fehler))
            << fehler.toStdString();
        EXPECT_EQ(namen.contains(QStringLiteral("Klassen_ZEB7.ZEB")), fall.gefolgt) << namen.join(' ').toStdString();
        if (fall.gefolgt) {
            EXPECT_EQ(dateiinhalt(entpackt.filePath(QStringLiteral("Klassen_ZEB7.ZEB"))), vorher);
        }

        const Kontolaufergebnis speichern = laufen(wer, {QStringLiteral("start"), QStringLiteral("speichern:Neu")});
        EXPECT_EQ(speichern.ok, fall.gefolgt) << speichern.ausgabe.toStdString();
        EXPECT_EQ(dateiinhalt(geheim).contains("Neu"), fall.gefolgt);

        const Kontolaufergebnis zurueck =
            laufen(wer, {QStringLiteral("start"), QStringLiteral("zurueck:ZEB7_backup_anna.zip")});
        EXPECT_EQ(zurueck.ok, fall.gefolgt) << zurueck.ausgabe.toStdString();
        EXPECT_EQ(worte(zurueck), !fall.gefolgt) << zurueck.ausgabe.toStdString();
        // Restored through the link where it is followed, untouched where not.
        EXPECT_EQ(dateiinhalt(geheim), vorher);
        EXPECT_EQ(eintrag(geheim).st_mode & 07777, mode_t(0600));
        EXPECT_EQ(eintrag(geheim).st_uid, wer.uid);
        EXPECT_TRUE(QFileInfo(klassen).isSymLink());
        EXPECT_EQ(QFileInfo(klassen).symLinkTarget(), geheim);
    }
}

// The database as a link another account put into the shared folder,
// leading to a database of the owner's home: the start, a backup and a
// restore refuse it, naming the link's owner, and the file stays as it
// was. Handed over to the folder's owner, the link is followed.
TEST_F(Gemeinsamerverein, FremdeVerknuepfungAufDieDatenbankWirdNichtGefolgt)
{
    ASSERT_NO_FATAL_FAILURE(vereinmitsicherung(false));
    const QString datenbank = m_verein + QStringLiteral("/zeb7.mdb");
    const QString geheim = heim(*m_erster) + QStringLiteral("/privat.mdb");
    ASSERT_TRUE(QFile::rename(datenbank, geheim));
    ASSERT_EQ(::chmod(QFile::encodeName(geheim).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(geheim, datenbank));
    const QByteArray verknuepfung = QFile::encodeName(datenbank);
    ASSERT_EQ(::lchown(verknuepfung.constData(), m_zweiter->uid, vereinsgruppennummer()), 0);
    const QByteArray vorher = dateiinhalt(geheim);
    const QString genannt = QStringLiteral("sie ist eine Verknüpfung des Benutzerkontos „zebbernd“");
    for (const QStringList& schritte :
         {QStringList{QStringLiteral("start")},
          QStringList{QStringLiteral("ordner"), QStringLiteral("sichern:ZEB7_backup_neu.zip")},
          QStringList{QStringLiteral("ordner"), QStringLiteral("zurueck:ZEB7_backup_anna.zip")}}) {
        SCOPED_TRACE(schritte.join(' ').toStdString());
        const Kontolaufergebnis lauf = laufen(*m_erster, schritte);
        EXPECT_FALSE(lauf.ok);
        EXPECT_TRUE(lauf.meldungen.join(QLatin1Char('\n')).contains(genannt)) << lauf.ausgabe.toStdString();
        EXPECT_EQ(dateiinhalt(geheim), vorher);
        EXPECT_FALSE(QFileInfo::exists(m_verein + QStringLiteral("/ZEB7_backup_neu.zip")));
        EXPECT_TRUE(QFileInfo(datenbank).isSymLink());
    }
    ASSERT_EQ(::lchown(verknuepfung.constData(), m_erster->uid, vereinsgruppennummer()), 0);
    const Kontolaufergebnis lauf = laufen(*m_erster, {QStringLiteral("start")});
    EXPECT_TRUE(lauf.ok) << lauf.ausgabe.toStdString();
    EXPECT_EQ(lauf.werte.value(QStringLiteral("mitglieder")), QStringLiteral("Anna"));
}
