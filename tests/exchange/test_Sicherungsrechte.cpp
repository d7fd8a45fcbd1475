// A club folder shared with a group (set-group-ID, its files 0660), its
// database and settings kept as links in another such folder: a backup and
// its restore leave nothing open to others on the way and build no copy
// wider than what it copies; the archive takes the mode its folder gives,
// so the group's other account can restore it. A club folder keeps its
// own rights through a restore and a take-over, whatever the folder it
// stands in passes on to what is made there.

#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "exchange/Datenuebernahme.h"
#include "exchange/Datensicherung.h"
#include "exchange/Sicherungsumgebung.h"
#include "support/Gruppenordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "platform/Ordnersperre.h"

#include <sys/stat.h>

namespace {

const QString archivname = QStringLiteral("ZEB7_backup_2024_03_05.zip");

struct stat rechteeintrag(const QString& pfad)
{
    struct stat info{};
    ::lstat(QFile::encodeName(pfad).constData(), &info);
    return info;
}

// The club's data and a group of this machine to give it.
class Gruppenumgebung : public Sicherungsumgebung
{
protected:
    void SetUp() override
    {
        Sicherungsumgebung::SetUp();
        gruppe = Gruppenordner::gruppe();
        if (gruppe == gid_t(-1))
            GTEST_SKIP() << "Die Dateien lassen sich hier keiner anderen Gruppe geben.";
    }

    gid_t gruppe = gid_t(-1);
};

class Sicherungsrechte : public Gruppenumgebung
{
protected:
    void SetUp() override
    {
        Gruppenumgebung::SetUp();
        if (IsSkipped())
            return;
        geteilt = vereinsdateienverlegen();
        ASSERT_TRUE(Gruppenordner::teilen(datenordner, gruppe));
        ASSERT_TRUE(Gruppenordner::teilen(geteilterordner(), gruppe));
    }
    QString archiv() const { return datenordner + archivname; }
    bool sichern(QString* fehler)
    {
        return Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), archiv(), {}, fehler);
    }
    Gruppenordner::Weitemaske maske;
    Geteilt geteilt;
};

TEST_F(Sicherungsrechte, SicherungUndRueckgewinnungOeffnenKeineDateiWeiter)
{
    // The data folder, what is built beside it, and the shared folder.
    Gruppenordner::Rechtewache wache({QFileInfo(QDir::cleanPath(datenordner)).path(), geteilterordner()}, gruppe);
    QString fehler;
    ASSERT_TRUE(sichern(&fehler)) << fehler.toStdString();
    mitgliedanlegen(geteilt.datenbank, QStringLiteral("Ziegler"));
    Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv());
    ASSERT_TRUE(wiederherstellung.vorbereiten(&fehler)) << fehler.toStdString();
    ASSERT_EQ(wiederherstellung.einsetzen(&fehler), Gesamtersetzung::Ergebnis::eingesetzt) << fehler.toStdString();
    wache.nachsehen();
    EXPECT_EQ(wache.funde(), QStringList());
    EXPECT_GT(wache.blicke(), 20);
    EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
    for (const QString& datei : {geteilt.datenbank, geteilt.einstellungen}) {
        SCOPED_TRACE(datei.toStdString());
        EXPECT_EQ(rechteeintrag(datei).st_mode & 07777, 0660u);
        EXPECT_EQ(rechteeintrag(datei).st_gid, gruppe);
    }
}

// Made in a folder shared with the group, the archive is the group's: its
// other account reads it, and so may restore it; the day's archive of that
// account, backed up again, stays so. In a folder of the user's alone the
// archive is the user's alone.
TEST_F(Sicherungsrechte, ArchivBekommtDenModusSeinesOrdners)
{
    struct Fall
    {
        const char* name;
        mode_t ordner;
        bool ersetzt; // the other account's backup of the same day stands there
        mode_t archiv;
    };
    const Fall faelle[] = {
        {"geteilter Ordner", 02770, false, 0660},
        {"geteilter Ordner, Tagessicherung des anderen Kontos", 02770, true, 0660},
        {"eigener Ordner", 0700, false, 0600},
    };
    Gruppenordner::erreichbarmachen(QFileInfo(QDir::cleanPath(datenordner)).path(), heimordner());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_EQ(::chmod(QFile::encodeName(datenordner).constData(), fall.ordner), 0);
        QFile::remove(archiv());
        if (fall.ersetzt) {
            QFile alt(archiv());
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
            alt.close();
            ASSERT_EQ(::chown(QFile::encodeName(archiv()).constData(), 65534, gruppe), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(archiv()).constData(), 0660), 0);
        }
        QString fehler;
        ASSERT_TRUE(sichern(&fehler)) << fehler.toStdString();
        EXPECT_EQ(rechteeintrag(archiv()).st_mode & 07777, fall.archiv);
        if (fall.ordner & S_ISGID) {
            EXPECT_EQ(rechteeintrag(archiv()).st_gid, gruppe);
        }
        const auto gelesen = Gruppenordner::alsAndererLesen(archiv(), gruppe);
        if (gelesen) {
            EXPECT_EQ(*gelesen, fall.archiv == 0660 ? dateiinhalt(archiv()) : QByteArray("<verweigert>"));
        }
    }
}

// A club folder in a folder with the set-group-ID bit, as a club's shared
// parent folder has it: without the bit itself the club is the user's
// alone and stays so through a restore, a take-over and the next start;
// with it, it stays shared; a folder the club keeps in it keeps its mode.
class Ersetzungsrechte : public Gruppenumgebung
{
protected:
    // Gives the club's folder, its folder "Bilder" and every file in them
    // the group and these modes.
    void rechtegeben(const QString& ordner, mode_t verein, mode_t bilder, mode_t datei)
    {
        QDirIterator alle(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        QStringList pfade{ordner};
        while (alle.hasNext())
            pfade << alle.next();
        for (const QString& pfad : pfade) {
            const QByteArray name = QFile::encodeName(pfad);
            const mode_t modus = pfad == ordner ? verein : QFileInfo(pfad).isDir() ? bilder : datei;
            ASSERT_EQ(::chown(name.constData(), uid_t(-1), gruppe), 0);
            ASSERT_EQ(::chmod(name.constData(), modus), 0);
        }
    }
    // Every entry of `ordner` (itself included) whose mode is not the one
    // rechtegeben() gives, with its mode.
    static QStringList abweichungen(const QString& ordner, mode_t verein, mode_t bilder, mode_t datei)
    {
        QStringList falsch;
        QDirIterator alle(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        QStringList pfade{QDir::cleanPath(ordner)};
        while (alle.hasNext())
            pfade << alle.next();
        for (const QString& pfad : pfade) {
            const struct stat info = rechteeintrag(pfad);
            const mode_t soll = pfad == pfade.first() ? verein : S_ISDIR(info.st_mode) ? bilder : datei;
            if ((info.st_mode & 07777) != soll)
                falsch << QStringLiteral("%1: %2").arg(pfad).arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
        }
        return falsch;
    }
};

TEST_F(Ersetzungsrechte, RueckgewinnungUndUebernahmeBehaltenDieRechteDesVereinsordners)
{
    // A settings file the start reads.
    ASSERT_TRUE(Einstellungsdatei::schreiben(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"), Einstellungen{}));
    const QString oben = QFileInfo(QDir::cleanPath(datenordner)).path();
    ASSERT_EQ(::chown(QFile::encodeName(oben).constData(), uid_t(-1), gruppe), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(oben).constData(), 02770), 0);
    ASSERT_TRUE(QDir().mkpath(datenordner + QStringLiteral("Bilder")));
    QFile bild(datenordner + QStringLiteral("Bilder/schiessstand.png"));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    bild.close();
    const QString archiv = datenordner + archivname;
    ASSERT_TRUE(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), archiv, {}, nullptr));
    const QString vorgaenger = heimordner() + QStringLiteral("/ZEB6/");
    ASSERT_TRUE(QDir().mkpath(vorgaenger));
    ASSERT_TRUE(QFile::copy(datenbankpfad, vorgaenger + QStringLiteral("zeb6.mdb")));
    // Readable by the group, so a copy of it may be the group's.
    ASSERT_EQ(::chmod(QFile::encodeName(vorgaenger + QStringLiteral("zeb6.mdb")).constData(), 0660), 0);

    struct Vorgang
    {
        const char* name;
        std::function<bool(QString*)> ausfuehren;
    };
    const Vorgang vorgaenge[] = {
        {"Rückgewinnung",
         [&](QString* fehler) {
             Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv);
             return wiederherstellung.vorbereiten(fehler)
                    && wiederherstellung.einsetzen(fehler) == Gesamtersetzung::Ergebnis::eingesetzt;
         }},
        {"Übernahme",
         [&](QString* fehler) {
             return Datenuebernahme::uebernehmen(Datenuebernahme::kopierplan(vorgaenger), {}, {}, fehler);
         }},
    };
    struct Fall
    {
        const char* name;
        mode_t verein, bilder, datei;
    };
    const Fall faelle[] = {
        {"eigener Verein", 0700, 0700, 0600},
        {"geteilter Verein", 02770, 02750, 0660},
    };
    for (const Fall& fall : faelle)
        for (const Vorgang& vorgang : vorgaenge) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(fall.name), QString::fromUtf8(vorgang.name)).toStdString());
            ASSERT_NO_FATAL_FAILURE(rechtegeben(QDir::cleanPath(datenordner), fall.verein, fall.bilder, fall.datei));
            QString fehler;
            ASSERT_TRUE(vorgang.ausfuehren(&fehler)) << fehler.toStdString();
            EXPECT_EQ(abweichungen(datenordner, fall.verein, fall.bilder, fall.datei), QStringList()) << "danach";
            ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
            Ordnersperre::freigeben();
            EXPECT_EQ(abweichungen(datenordner, fall.verein, fall.bilder, fall.datei), QStringList())
                << "nach dem Start";
            EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("Bilder/schiessstand.png")), QByteArray());
            EXPECT_TRUE(QFileInfo::exists(datenordner + QStringLiteral("Bilder/schiessstand.png")));
        }
}

} // namespace
