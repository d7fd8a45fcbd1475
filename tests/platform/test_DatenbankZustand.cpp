/*
 * What `Datenbank` says about the condition of its file is tested here: which lock someone else
 * holds, whether another connection is open at all, whether the file is damaged, and which kind of
 * error a failed step gets. The fixture keeps one connection open on a small table. The tests then
 * set a second connection, another process or a prepared file against it. Answers are read from
 * the static lock query, from the open connection, or from the last error, which has to be read
 * before a later step can replace it.
 */
#include <gtest/gtest.h>

#include "platform/Datenbank.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

class DatenbankZustand : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    QString pfad(const char* name = "zeb7.mdb") const { return ordner.filePath(QString::fromUtf8(name)); }

    void SetUp() override
    {
        ASSERT_TRUE(db.anlegen(pfad()));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), ID COUNTER)")));
        // With no wait time a blocked statement fails at once, so the lock tests need not sit out
        // a timeout.
        db.setzeWartezeit(0);
    }

    // A file that cannot be opened gives the same empty result as an empty file.
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Pairs a statement with the lock that must be reported while the connection that ran it stays
// open.
struct Sperrfall
{
    const char* anweisung; // of the other connection
    Sperrart sperre;
};

} // namespace

TEST_F(DatenbankZustand, SagtWelcheSperreEinAndererHaeltUndDassEsKeinSchadenIst)
{
    // A plain "begin" takes no lock in SQLite; the read lock comes with the first access to a
    // table, hence the select behind it. "select 1" touches no table and so stands for a
    // connection that is open but idle.
    const Sperrfall faelle[] = {
        {"select 1", Sperrart::Keine},
        {"begin; select count(*) from Mitglieder", Sperrart::Lesen},
        {"begin immediate", Sperrart::Schreiben},
        {"begin exclusive", Sperrart::Exklusiv},
    };
    for (const Sperrfall& fall : faelle) {
        SCOPED_TRACE(fall.anweisung);
        // Declared inside the loop, so every case starts with a new connection and no transaction
        // left over from the case before.
        Datenbank anderer;
        ASSERT_TRUE(anderer.oeffnen(pfad()));
        ASSERT_TRUE(anderer.ausfuehren(QString::fromUtf8(fall.anweisung)));
        EXPECT_EQ(Datenbank::sperreVon(pfad()), fall.sperre);
        EXPECT_TRUE(db.andereVerbindungOffen()) << "open, locked or not";

        const bool geschrieben = db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values ('Neu')"));
        // Even a mere reader blocks the insert, because the write cannot be completed while
        // another connection holds its read lock.
        EXPECT_EQ(geschrieben, fall.sperre == Sperrart::Keine);
        if (!geschrieben) {
            ASSERT_TRUE(db.letzterFehler());
            EXPECT_EQ(db.letzterFehler()->art, Fehlerart::Belegt);
            EXPECT_EQ(db.letzterFehler()->sperre, fall.sperre);
        }
        // Closing ends the open transaction, so both the lock and the sign of another connection
        // must disappear before the next case.
        anderer.schliessen();
        EXPECT_FALSE(db.andereVerbindungOffen());
        EXPECT_EQ(Datenbank::sperreVon(pfad()), Sperrart::Keine);
    }
}

TEST_F(DatenbankZustand, OeffnenHinterEinemSchreibendenScheitertAlsBelegt)
{
    // Opening is the very step that fails here, so the wait time has to be preset before the third
    // connection exists.
    Wartezeitvorgabe kurz(0);
    Datenbank anderer;
    ASSERT_TRUE(anderer.oeffnen(pfad()));
    // An exclusive lock keeps out readers too, so the newcomer cannot even read the file's header.
    ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("begin exclusive")));
    Datenbank dritter;
    EXPECT_FALSE(dritter.oeffnen(pfad()));
    ASSERT_TRUE(dritter.letzterFehler());
    EXPECT_EQ(dritter.letzterFehler()->art, Fehlerart::Belegt);
    EXPECT_EQ(dritter.letzterFehler()->sperre, Sperrart::Exklusiv);
}

// Another program (the sqlite3 shell) holds its lock in another process.
TEST_F(DatenbankZustand, SiehtDieSperreEinesAnderenProgramms)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed";
    QProcess p;
    p.start(shell, {pfad()});
    ASSERT_TRUE(p.waitForStarted());
    // The shell runs its input in order, so the word it prints proves that the lock is already
    // held. Asking for the lock before that output arrives would be a race.
    p.write("begin immediate; select 'bereit';\n");
    ASSERT_TRUE(p.waitForReadyRead(5000));
    EXPECT_EQ(Datenbank::sperreVon(pfad()), Sperrart::Schreiben);
    EXPECT_TRUE(db.andereVerbindungOffen());
    // The end of its input makes the shell quit, which drops its transaction and its lock.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(Datenbank::sperreVon(pfad()), Sperrart::Keine);
    EXPECT_FALSE(db.andereVerbindungOffen());
}

#ifdef Q_OS_UNIX
// Another copy of the program that has the file open and does nothing
// holds no SQLite lock, yet it must be seen.
TEST_F(DatenbankZustand, SiehtDieUntaetigeVerbindungEinesAnderenProzesses)
{
    db.schliessen(); // the child starts without a connection of ours
    // `hin` carries bytes to the child and `her` carries them back. The child reports through one
    // that its connection is open and waits on the other for permission to end.
    int hin[2];
    int her[2];
    ASSERT_EQ(pipe(hin), 0);
    ASSERT_EQ(pipe(her), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        Datenbank offen;
        const char bereit = offen.oeffnen(pfad()) ? '1' : '0';
        char ende = 0;
        // The blocking read keeps the connection open while the parent looks. `_exit` skips
        // destructors, so the child's copy of the fixture does not delete the temporary folder the
        // parent still uses.
        if (write(her[1], &bereit, 1) == 1 && read(hin[0], &ende, 1) >= 0)
            _exit(0);
        _exit(1);
    }
    char bereit = 0;
    // Waits for the child's report, so its connection attempt is over before the parent opens the
    // file.
    const bool gelesen = read(her[0], &bereit, 1) == 1;
    const bool geoeffnet = db.oeffnen(pfad());
    const bool offenGesehen = db.andereVerbindungOffen();
    const Sperrart sperre = Datenbank::sperreVon(pfad());
    const char ende = 'x';
    // Results are only collected up to this point. An ASSERT before this write would leave the
    // test with the child still waiting for its byte.
    EXPECT_EQ(write(hin[1], &ende, 1), 1);
    // The child must have ended before the last check below, which expects its connection to be
    // gone.
    waitpid(kind, nullptr, 0);
    for (int fd : {hin[0], hin[1], her[0], her[1]})
        close(fd);

    ASSERT_TRUE(gelesen && bereit == '1' && geoeffnet);
    EXPECT_TRUE(offenGesehen);
    EXPECT_EQ(sperre, Sperrart::Keine) << "it holds no lock";
    EXPECT_FALSE(db.andereVerbindungOffen()) << "it has ended";
}
#endif

TEST_F(DatenbankZustand, PruefenFindetEineAbgeschnitteneDateiUndLaesstSieStehen)
{
    // The index and 3000 rows spread the data over many pages, so cutting the end leaves a file
    // whose beginning is still intact.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create index nachname on Mitglieder(Nachname)")));
    {
        Transaktion t(db);
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"),
                                      {QStringLiteral("Mitglied Nummer %1").arg(i)}));
        ASSERT_TRUE(t.bestaetigen());
    }
    EXPECT_TRUE(db.pruefen());
    db.schliessen();

    QByteArray bytes = inhalt(pfad());
    bytes.chop(2000); // inside the last page
    {
        // The block closes the file, and thereby flushes it, before the database opens it.
        QFile f(pfad("kaputt.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Datenbank kaputt;
    // The damage may show on opening or only when checking, and both are accepted. Either way the
    // last error must be of the kind Beschaedigt and carry a message.
    if (kaputt.oeffnen(pfad("kaputt.mdb"))) {
        EXPECT_FALSE(kaputt.pruefen());
    }
    ASSERT_TRUE(kaputt.letzterFehler());
    EXPECT_EQ(kaputt.letzterFehler()->art, Fehlerart::Beschaedigt);
    EXPECT_FALSE(kaputt.letzterFehler()->meldung.isEmpty());
    kaputt.schliessen();
    // Compared after closing, so that a write made while checking or while closing would be
    // noticed: the damaged file must stay byte for byte as it was.
    EXPECT_EQ(inhalt(pfad("kaputt.mdb")), bytes);
}

TEST_F(DatenbankZustand, FremdeUndFehlendeDateienHabenIhreArt)
{
    // The length is given because the header ends in a zero byte, at which a plain C string would
    // stop: 15 characters plus the zero make 16. The 200 bytes after it are no valid database
    // content.
    QByteArray sqliteKopfOhneInhalt("SQLite format 3\0", 16);
    sqliteKopfOhneInhalt.append(QByteArray(200, '\x7f'));
    const struct
    {
        QByteArray bytes;
        Fehlerart art;
    } faelle[] = {
        {QByteArray("Nachname;Vorname\r\n"), Fehlerart::KeineDatenbank},
        {QByteArray(), Fehlerart::KeineDatenbank},
        {sqliteKopfOhneInhalt, Fehlerart::KeineDatenbank},
    };
    for (const auto& fall : faelle) {
        QFile f(pfad("fremd.mdb"));
        // Opening for writing truncates, so each case replaces the bytes of the one before. The
        // explicit close puts them on disk before the database reads them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fall.bytes);
        f.close();
        Datenbank fremd;
        EXPECT_FALSE(fremd.oeffnen(pfad("fremd.mdb")));
        ASSERT_TRUE(fremd.letzterFehler());
        EXPECT_EQ(fremd.letzterFehler()->art, fall.art) << fall.bytes.left(20).toStdString();
    }
    Datenbank fehlt;
    EXPECT_FALSE(fehlt.oeffnen(pfad("fehlt.mdb")));
    EXPECT_EQ(fehlt.letzterFehler()->art, Fehlerart::Fehlt);
}

TEST_F(DatenbankZustand, DerFehlerEinesRecordsetsStehtAuchBeiDerDatenbank)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create unique index nachname on Mitglieder(Nachname)")));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values ('Müller')")));
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->addNew());
    rs->setzeFeld(QStringLiteral("Nachname"), QStringLiteral("Müller"));
    // The new row repeats 'Müller' and violates the unique index. The recordset and its database
    // must then report the same message.
    EXPECT_FALSE(rs->update());
    ASSERT_TRUE(rs->letzterFehler());
    ASSERT_TRUE(db.letzterFehler());
    EXPECT_EQ(db.letzterFehler()->meldung, rs->letzterFehler()->meldung);
    EXPECT_EQ(db.letzterFehler()->meldung,
              QStringLiteral("Ein Eintrag mit demselben Wert in Mitglieder.Nachname ist schon vorhanden."));

    // Discards the rejected new row, so that the recordset can go on to edit the existing one.
    rs->cancelUpdate();
    Datenbank anderer;
    ASSERT_TRUE(anderer.oeffnen(pfad()));
    ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("begin immediate")));
    // Starting an edit succeeds despite the other connection's write lock; only `update` needs to
    // write and fails.
    ASSERT_TRUE(rs->edit());
    rs->setzeFeld(QStringLiteral("Nachname"), QStringLiteral("Meier"));
    EXPECT_FALSE(rs->update());
    ASSERT_TRUE(db.letzterFehler());
    // The previous error was the duplicate entry, so Belegt shows that the later failure has
    // replaced it at the database as well.
    EXPECT_EQ(db.letzterFehler()->art, Fehlerart::Belegt);
}
