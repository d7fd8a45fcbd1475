// A club that keeps its database elsewhere (a share, a second disk) with a
// link at zeb7.mdb: every step that makes a new database file puts it
// where the link leads, built in that file's folder, and the link stays;
// the next start opens the club through it.

#include "core/Datenbankdatei.h"
#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"
#include "platform/Ordnersperre.h"
#include "platform/Schreibpunkte.h"
#include "support/Jetvereinsdatei.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Two members, and a third deleted, so that compaction frees a row.
void vereinfuellen(const QString& pfad)
{
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(pfad));
    for (const char* name : {"Berg", "Weiß", "Zander"})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"), {QString::fromUtf8(name)}));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where Nachname = 'Zander'")));
}

class Datenbankverknuepfung : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(startImNeuenOrdner());
        vereinfuellen(datenbankpfad);
        ASSERT_TRUE(QDir().mkpath(geteilt()));
        ASSERT_TRUE(QFile::rename(datenbankpfad, ziel()));
        ASSERT_TRUE(QFile::link(ziel(), datenbankpfad));
        dialoge.protokoll.clear();
    }

    // The shared folder and the file the link leads to, under a name of
    // its own: nothing may assume it is called zeb7.mdb.
    QString geteilt() const { return heimordner() + QStringLiteral("/geteilt/"); }
    QString ziel() const { return geteilt() + QStringLiteral("verein.sqlite"); }

    QStringList mitglieder() const
    {
        Datenbank db;
        QStringList namen;
        if (!db.oeffnen(ziel()))
            return {QStringLiteral("<nicht lesbar>")};
        auto rs = db.oeffnenRecordset(QStringLiteral("select Nachname from Mitglieder order by Nachname"));
        for (; rs && !rs->eof(); rs->moveNext())
            namen << rs->feld(0).toString();
        return namen;
    }

    // The link as it was made, nothing left beside the shared file, and
    // a start that opens the club without a word.
    void verknuepfungpruefen()
    {
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), ziel());
        EXPECT_EQ(QDir(geteilt()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QFileInfo(ziel()).fileName()});
        Ordnersperre::freigeben();
        dialoge.protokoll.clear();
        EXPECT_TRUE(startvorbereiten());
        EXPECT_EQ(dialoge.meldungstexte(), QStringList());
        EXPECT_EQ(mitglieder(), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
    }
};

// The compacted file replaces the shared one; the kept old copy is a copy
// of the old content in the data folder, where the start looks for it,
// not a second name for the link (which would show the new content).
TEST_F(Datenbankverknuepfung, KomprimierungErsetztDieDateiWoDieVerknuepfungHinfuehrt)
{
    const QByteArray vorher = dateiinhalt(ziel());
    // Built in the shared folder: a full disk there stops it, and nothing
    // has changed.
    const QString entwurf = Dateiersetzung::zwischenname(ziel());
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, entwurf, ENOSPC);
    dialoge.antworten = {Antwort::Ja};
    EXPECT_FALSE(datenbankkomprimieren());
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, entwurf, 0);
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("Datenträger ist voll")))
        << dialoge.meldungstexte().last().toStdString();
    EXPECT_EQ(dateiinhalt(ziel()), vorher);
    EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());

    // A file shared by two accounts stays readable to the other one, and
    // to nobody else.
    ASSERT_EQ(::chmod(QFile::encodeName(ziel()).constData(), 0664), 0);
    dialoge.antworten = {Antwort::Ja};
    EXPECT_TRUE(datenbankkomprimieren());
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Die Komprimierung wurde erfolgreich")))
        << dialoge.meldungstexte().last().toStdString();
    EXPECT_NE(dateiinhalt(ziel()), vorher);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(ziel()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    const QFileInfo alt(datenbankkopiepfad());
    EXPECT_TRUE(alt.isFile() && !alt.isSymLink());
    EXPECT_EQ(dateiinhalt(datenbankkopiepfad()), vorher);
    EXPECT_FALSE(QFileInfo::exists(komprimierungspfad()));
    verknuepfungpruefen();
}

TEST_F(Datenbankverknuepfung, KomprimierungUeberVerknuepfungInsLeereWirdAbgewiesen)
{
    ASSERT_TRUE(QFile::remove(ziel()));
    const QString fehler = datenbankdateikomprimieren();
    EXPECT_TRUE(fehler.contains(QStringLiteral("\"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                                    .arg(QDir::toNativeSeparators(datenbankpfad))))
        << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(ziel()));
    EXPECT_FALSE(QFileInfo::exists(datenbankkopiepfad()));
}

// The upgrade changes the file in place through the engine.
TEST_F(Datenbankverknuepfung, AktualisierungAendertDieDateiWoDieVerknuepfungHinfuehrt)
{
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("ALTER TABLE Mitglieder DROP COLUMN Mandatsdatum")));
    }
    verknuepfungpruefen();
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(ziel()));
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("Mandatsdatum")));
}

// The Windows version's file, converted at the start: the new file takes
// the shared file's place, the original is kept beside the link.
TEST_F(Datenbankverknuepfung, UmwandlungErsetztDieDateiWoDieVerknuepfungHinfuehrt)
{
    ASSERT_TRUE(QFile::remove(ziel()));
    ASSERT_TRUE(jetvereinsdateischreiben(ziel()));
    const QByteArray jet = dateiinhalt(ziel());
    Ordnersperre::freigeben();
    dialoge.antworten = {Antwort::Ja};
    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Jetdatei::istJetdatei(ziel()));
    EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), ziel());
    const QStringList originale = QDir(datenordner).entryList({QStringLiteral("zeb7_jet_*")}, QDir::Files);
    ASSERT_EQ(originale.size(), 1);
    EXPECT_FALSE(QFileInfo(datenordner + originale.first()).isSymLink());
    EXPECT_EQ(dateiinhalt(datenordner + originale.first()), jet);
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(ziel()));
    EXPECT_EQ(db.wert(QStringLiteral("select Nachname from Mitglieder where ID = 7")), QVariant(QStringLiteral("Groß")));
    db.schliessen();
    EXPECT_EQ(QDir(geteilt()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QFileInfo(ziel()).fileName()});
}

} // namespace
