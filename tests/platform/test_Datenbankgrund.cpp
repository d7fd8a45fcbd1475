#include <gtest/gtest.h>

#include "platform/Datenbank.h"
#include "platform/DatenbankIntern.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <sqlite3.h>

namespace {

// A failed database step is explained in German: by the system's reason
// where a file step failed, else by what SQLite's code means; SQLite's
// English text stays only as a detail of a refused statement.
TEST(Datenbankgrund, DeutscherGrundStattSqliteText)
{
    struct Fall
    {
        int code;
        int systemfehler;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {SQLITE_CANTOPEN, ENOSPC, "Der Datenträger ist voll."}, // "unable to open database file"
        {SQLITE_READONLY_DIRECTORY, ENOENT, "Die Datei oder der Ordner ist nicht vorhanden."},
        {SQLITE_IOERR_WRITE, EACCES, "Keine Berechtigung."},
        {SQLITE_FULL, 0, "Der Datenträger ist voll."},
        {SQLITE_READONLY, 0, "Die Datenbank ist schreibgeschützt."},
        {SQLITE_BUSY, ENOSPC, "Die Datenbank wird gerade von einem anderen Programm benutzt."},
        {SQLITE_NOTADB, 0, "Die Datei ist keine Datenbank dieses Programms."},
        {SQLITE_CORRUPT, 0, "Die Datenbankdatei ist beschädigt."},
        {SQLITE_CONSTRAINT_UNIQUE, 0, "Ein Eintrag verstößt gegen eine Regel der Datenbank (englisch)."},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(Datenbankintern::sqlitegrund(fall.code, fall.systemfehler, QStringLiteral("englisch")),
                  QString::fromUtf8(fall.erwartet))
            << fall.code;
}

// The folder of an open database vanishes: the next write says so in
// German, not "attempt to write a readonly database".
TEST(Datenbankgrund, VerschwundenerOrdnerWirdBenannt)
{
    QTemporaryDir ordner;
    const QString unter = ordner.path() + QStringLiteral("/daten");
    ASSERT_TRUE(QDir().mkpath(unter));
    Datenbank db;
    ASSERT_TRUE(db.anlegen(unter + QStringLiteral("/zeb7.mdb")));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("CREATE TABLE T (A LONG)")));
    ASSERT_TRUE(QDir(unter).removeRecursively());
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
    ASSERT_TRUE(db.letzterFehler().has_value());
    const QString meldung = db.letzterFehler()->meldung;
    EXPECT_FALSE(meldung.contains(QStringLiteral("readonly"))) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("unable"))) << meldung.toStdString();
    EXPECT_EQ(meldung, QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden."));
}

} // namespace
