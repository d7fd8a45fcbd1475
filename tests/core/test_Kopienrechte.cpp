// A club shared by two accounts through a group (its folders set-group-ID,
// its files 0660) that keeps its database as a link in another such folder:
// what a compaction and the start's conversion build on the way is closed
// to others and never more open than the database it copies, from its
// first byte until it is in place; the new database then has the old one's
// mode and group, and the second account compacts as the first does.

#include "core/Datenbankdatei.h"
#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"
#include "platform/Ordnersperre.h"
#include "support/Abbruchlauf.h"
#include "support/Gruppenordner.h"
#include "support/Jetvereinsdatei.h"
#include "support/Testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

class Kopienrechte : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        gruppe = Gruppenordner::gruppe();
        if (gruppe == gid_t(-1))
            GTEST_SKIP() << "Die Dateien lassen sich hier keiner anderen Gruppe geben.";
        ASSERT_TRUE(startImNeuenOrdner());
        {
            Datenbank db;
            ASSERT_TRUE(db.oeffnen(datenbankpfad));
            for (const char* name : {"Berg", "Weiß", "Zander"})
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname, IBAN) values (?, ?)"),
                                          {QString::fromUtf8(name), QStringLiteral("DE02120300000000202051")}));
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where Nachname = 'Zander'")));
        }
        ASSERT_TRUE(QDir().mkpath(geteilt()));
        ASSERT_TRUE(QFile::rename(datenbankpfad, ziel()));
        ASSERT_TRUE(QFile::link(ziel(), datenbankpfad));
        ASSERT_TRUE(Gruppenordner::teilen(datenordner, gruppe));
        ASSERT_TRUE(Gruppenordner::teilen(geteilt(), gruppe));
        dialoge.protokoll.clear();
    }
    QString geteilt() const { return heimordner() + QStringLiteral("/geteilt/"); }
    QString ziel() const { return geteilt() + QStringLiteral("verein.sqlite"); }
    // The data folder, what is built beside it, and the shared folder.
    QStringList vereinsordner() const { return {QFileInfo(QDir::cleanPath(datenordner)).path(), geteilt()}; }

    static struct stat eintrag(const QString& pfad)
    {
        struct stat info{};
        ::lstat(QFile::encodeName(pfad).constData(), &info);
        return info;
    }
    // The shared database as the group set it up.
    void geteiltpruefen() const
    {
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), ziel());
        const struct stat info = eintrag(ziel());
        EXPECT_EQ(info.st_mode & 07777, 0660u);
        EXPECT_EQ(info.st_gid, gruppe);
    }

    Gruppenordner::Weitemaske maske;
    gid_t gruppe = gid_t(-1);
};

TEST_F(Kopienrechte, KomprimierungOeffnetKeineDateiWeiterAlsDieDatenbank)
{
    const QByteArray vorher = dateiinhalt(ziel());
    Gruppenordner::Rechtewache wache(vereinsordner(), gruppe);
    QString hinweis;
    EXPECT_EQ(datenbankdateikomprimieren(&hinweis), QString());
    wache.nachsehen();
    EXPECT_EQ(hinweis, QString());
    EXPECT_EQ(wache.funde(), QStringList());
    // Every step was looked at, the engine's writes among them.
    EXPECT_GT(wache.blicke(), 10);
    EXPECT_NE(dateiinhalt(ziel()), vorher);
    geteiltpruefen();
    EXPECT_EQ(dateiinhalt(datenbankkopiepfad()), vorher);
}

// The Windows version's file in the shared folder, converted at the start.
TEST_F(Kopienrechte, UmwandlungOeffnetKeineDateiWeiterAlsDieDatenbank)
{
    ASSERT_TRUE(QFile::remove(ziel()));
    ASSERT_TRUE(jetvereinsdateischreiben(ziel()));
    ASSERT_TRUE(Gruppenordner::teilen(ziel(), gruppe));
    Ordnersperre::freigeben();
    dialoge.antworten = {Antwort::Ja};
    Gruppenordner::Rechtewache wache(vereinsordner(), gruppe);
    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    wache.nachsehen();
    EXPECT_EQ(wache.funde(), QStringList());
    EXPECT_GT(wache.blicke(), 10);
    EXPECT_FALSE(Jetdatei::istJetdatei(ziel()));
    geteiltpruefen();
}

// The second account of the group compacts the club the first one made
// and compacted: it keeps the old database as zeb7.mdb.alt like the
// first, and the shared file stays the group's.
TEST_F(Kopienrechte, ZweitesKontoKomprimiertUndBehaeltDieAlteDatenbank)
{
    ASSERT_EQ(datenbankdateikomprimieren(), QString());
    ASSERT_TRUE(QFileInfo::exists(datenbankkopiepfad()));
    Ordnersperre::freigeben();
    const QByteArray vorher = dateiinhalt(ziel());
    Gruppenordner::erreichbarmachen(QFileInfo(QDir::cleanPath(datenordner)).path(), heimordner());
    const auto lauf = Gruppenordner::alsAndererLaufen(
        gruppe, {QCoreApplication::applicationFilePath(), QString::fromLatin1(Abbruchlauf::schalter), QStringLiteral("komprimieren")},
        {QStringLiteral("HOME=") + heimordner(), QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("ZEB_ABBRUCH_BEI=0")});
    // 126 and 127: the other account cannot reach the test program itself.
    if (!lauf || lauf->exitcode == 126 || lauf->exitcode == 127)
        GTEST_SKIP() << "Kein zweites Konto, das das Testprogramm erreicht.";
    const QString ausgabe = QString::fromLocal8Bit(lauf->ausgabe);
    EXPECT_EQ(lauf->exitcode, 0) << ausgabe.toStdString();
    const QStringList meldungen = ausgabe.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^meldung ")));
    ASSERT_FALSE(meldungen.isEmpty()) << ausgabe.toStdString();
    EXPECT_TRUE(meldungen.last().startsWith(QStringLiteral("meldung Die Komprimierung wurde erfolgreich")))
        << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains(QStringLiteral("Rechte"))) << ausgabe.toStdString();
    EXPECT_NE(dateiinhalt(ziel()), vorher);
    EXPECT_EQ(dateiinhalt(datenbankkopiepfad()), vorher);
    geteiltpruefen();
}

} // namespace
