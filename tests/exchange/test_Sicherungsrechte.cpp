// A club folder shared with a group (set-group-ID, its files 0660), its
// database and settings kept as links in another such folder: a backup and
// its restore leave nothing open to others on the way and build no copy
// wider than what it copies; the archive takes the mode its folder gives,
// so the group's other account can restore it.

#include "core/Datenordner.h"
#include "exchange/Datensicherung.h"
#include "exchange/Sicherungsumgebung.h"
#include "support/Gruppenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString archivname = QStringLiteral("ZEB7_backup_2024_03_05.zip");

class Sicherungsrechte : public Sicherungsumgebung
{
protected:
    void SetUp() override
    {
        Sicherungsumgebung::SetUp();
        gruppe = Gruppenordner::gruppe();
        if (gruppe == gid_t(-1))
            GTEST_SKIP() << "Die Dateien lassen sich hier keiner anderen Gruppe geben.";
        geteilt = vereinsdateienverlegen();
        ASSERT_TRUE(Gruppenordner::teilen(datenordner, gruppe));
        ASSERT_TRUE(Gruppenordner::teilen(geteilterordner(), gruppe));
    }
    QString archiv() const { return datenordner + archivname; }
    bool sichern(QString* fehler)
    {
        return Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), archiv(), {}, fehler);
    }
    static struct stat eintrag(const QString& pfad)
    {
        struct stat info{};
        ::lstat(QFile::encodeName(pfad).constData(), &info);
        return info;
    }

    Gruppenordner::Weitemaske maske;
    gid_t gruppe = gid_t(-1);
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
        EXPECT_EQ(eintrag(datei).st_mode & 07777, 0660u);
        EXPECT_EQ(eintrag(datei).st_gid, gruppe);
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
        EXPECT_EQ(eintrag(archiv()).st_mode & 07777, fall.archiv);
        if (fall.ordner & S_ISGID) {
            EXPECT_EQ(eintrag(archiv()).st_gid, gruppe);
        }
        const auto gelesen = Gruppenordner::alsAndererLesen(archiv(), gruppe);
        if (gelesen) {
            EXPECT_EQ(*gelesen, fall.archiv == 0660 ? dateiinhalt(archiv()) : QByteArray("<verweigert>"));
        }
    }
}

} // namespace
