#include <gtest/gtest.h>

#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankIntern.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <sqlite3.h>

namespace {

// A failed database step is explained in German: by the system's reason
// where a file step failed, else by what SQLite's code means; SQLite's
// English text is read for the names it holds, never shown.
TEST(Datenbankgrund, DeutscherGrundStattSqliteText)
{
    struct Fall
    {
        int code;
        int systemfehler;
        const char* englisch;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {SQLITE_CANTOPEN, ENOSPC, "unable to open database file", "Der Datenträger ist voll."},
        {SQLITE_IOERR_WRITE, EIO, "disk I/O error", "Ein-/Ausgabefehler des Datenträgers."},
        {SQLITE_READONLY_DIRECTORY, ENOENT, "attempt to write a readonly database",
         "Die Datei oder der Ordner ist nicht vorhanden."},
        {SQLITE_READONLY_DIRECTORY, 0, "attempt to write a readonly database",
         "Der Ordner der Datenbank ist schreibgeschützt."},
        {SQLITE_IOERR_WRITE, EACCES, "disk I/O error", "Keine Berechtigung."},
        {SQLITE_FULL, 0, "database or disk is full", "Der Datenträger ist voll."},
        {SQLITE_READONLY, 0, "attempt to write a readonly database", "Die Datenbank ist schreibgeschützt."},
        {SQLITE_BUSY, ENOSPC, "database is locked", "Die Datenbank wird gerade von einem anderen Programm benutzt."},
        {SQLITE_NOTADB, 0, "file is not a database", "Die Datei ist keine Datenbank dieses Programms."},
        {SQLITE_CORRUPT, 0, "database disk image is malformed", "Die Datenbankdatei ist beschädigt."},
        {SQLITE_CONSTRAINT_UNIQUE, 0, "UNIQUE constraint failed: Mitglieder.Mitgliedsnummer",
         "Ein Eintrag mit demselben Wert in Mitglieder.Mitgliedsnummer ist schon vorhanden."},
        {SQLITE_CONSTRAINT_NOTNULL, 0, "NOT NULL constraint failed: Ehrungen.Kennung",
         "Das Feld Ehrungen.Kennung darf nicht leer sein."},
        {SQLITE_CONSTRAINT_TRIGGER, 0, "gesperrt", "Ein Eintrag verstößt gegen eine Regel der Datenbank (gesperrt)."},
        {SQLITE_CONSTRAINT_CHECK, 0, "CHECK constraint failed: Betrag", "Ein Eintrag verstößt gegen eine Regel der Datenbank."},
        {SQLITE_ERROR, 0, "no such table: Ehrungen", "Die Tabelle Ehrungen fehlt in der Datenbank."},
        {SQLITE_ERROR, 0, "no such column: Ehrenzeichen", "Das Feld Ehrenzeichen fehlt in der Datenbank."},
        {SQLITE_ERROR, 0, "table Ehrungen already exists", "Die Tabelle Ehrungen ist in der Datenbank schon vorhanden."},
        {SQLITE_ERROR, 0, "near \"fron\": syntax error", "Die Datenbank hat die Anweisung abgelehnt."},
        {SQLITE_MISUSE, 0, "bad parameter or other API misuse", "Die Datenbank hat den Schritt abgelehnt (Fehler 21)."},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(Datenbankintern::sqlitegrund(fall.code, fall.systemfehler, QString::fromUtf8(fall.englisch)),
                  QString::fromUtf8(fall.erwartet))
            << fall.englisch;
}

// A statement on a table the file lacks: the window reads German.
TEST(Datenbankgrund, FehlendeTabelleDeutsch)
{
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("DELETE FROM Ehrungen")));
    ASSERT_TRUE(db.letzterFehler().has_value());
    EXPECT_EQ(db.letzterFehler()->meldung, QStringLiteral("Die Tabelle Ehrungen fehlt in der Datenbank."));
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
    EXPECT_EQ(meldung, QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden (Datenbank \"%1\").")
                           .arg(QDir::toNativeSeparators(unter + QStringLiteral("/zeb7.mdb"))));
}

// The journal of a change cannot be created: the reason is the system's
// for that creation. SQLite then tries to open the journal for reading,
// which fails with "not there"; that later answer must not be shown.
TEST(Datenbankgrund, JournalAnlegenNenntDenGrundDesAnlegens)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("zeb7.mdb"));
    Datenbank db;
    ASSERT_TRUE(db.anlegen(pfad));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("CREATE TABLE T (A LONG)")));
    for (const int nummer : {ENOSPC, EIO}) {
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, pfad + QStringLiteral("-journal"), nummer);
        EXPECT_FALSE(db.ausfuehren(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
        Schreibpunkte::zuruecksetzen();
        ASSERT_TRUE(db.letzterFehler().has_value());
        const QString grund = Dateiersetzung::systemgrund(nummer);
        EXPECT_EQ(db.letzterFehler()->meldung, QStringLiteral("%1%2 (Datenbank \"%3\").")
                                                   .arg(grund.left(1).toUpper(), grund.mid(1), QDir::toNativeSeparators(pfad)))
            << nummer;
    }
    EXPECT_TRUE(db.ausfuehren(QStringLiteral("INSERT INTO T (A) VALUES (1)"))) << "the disk answers again";
}

} // namespace
