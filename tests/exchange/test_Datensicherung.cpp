/*
 * Drives backup and restore of the club's data folder, mostly through clicks on the
 * O_Datensicherung window, and compares files, links, dialog texts and callbacks afterwards. The
 * restore fixture builds on the backup fixture: its set-up makes a real backup, records the folder
 * in gesichert and then changes the data, so a restore has something to undo. Answers are put into
 * dialoge.antworten before a click; messages and the calls schliessen, oeffnen and beenden are
 * read back from dialoge and aufrufe. Both records pile up, so they are cleared before a step
 * whose messages or calls are checked. Write faults are planted through Schreibpunkte, whose state
 * outlives a test body and is reset in TearDown.
 */
#include "core/Datenordner.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "exchange/Datensicherung.h"
#include "exchange/O_Datensicherung.h"
#include "exchange/Sicherungsumgebung.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "support/Sonderdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>

#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// The name the window gives its backup in these tests, as archiv() finds the file there after
// sichernKlick. It belongs to 05.03.2024; the tests that need an older or newer backup choose
// names around this day.
const QString archivname = QStringLiteral("ZEB7_backup_2024_03_05.zip");

// Backup fixture on top of the shared environment, which supplies the data folder, the recorded
// dialogs and the window's connection. It adds what the backup tests repeat: the day's archive
// path, a backup by click, and prepared archive files.
class DatensicherungTest : public Sicherungsumgebung
{
protected:
    // Joined without a separator, so datenordner has to end in one. Where a path without the
    // trailing slash is needed, as for the rename faults, the tests go through
    // QDir(datenordner).absolutePath().
    QString archiv() const { return datenordner + archivname; }
    // A backup through the window; the archive's bytes.
    QByteArray sichern()
    {
        // A fresh window for every call, gone again on return, so its lists are read anew from the
        // folder. The window may ask before replacing a backup of the day; a caller who already
        // has one sets the answer first. Without an archive the returned bytes compare equal to an
        // empty array.
        O_Datensicherung fenster(anschluss());
        fenster.sichernKlick();
        return dateiinhalt(archiv());
    }
    // Puts a small file into the data folder, replacing one of that name. The default "alt" is no
    // zip, so a test can tell by the bytes, or by ziptest, whether a backup has taken its place.
    // The ASSERT needs a void function and leaves just this helper, not the calling test.
    void archivanlegen(const QString& name, const QByteArray& inhalt = "alt")
    {
        QFile datei(datenordner + name);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    void TearDown() override
    {
        // The planted faults are reached through static calls and do not go away with the fixture.
        // Cleared first, they can neither strike in the base class's clean-up nor in the next
        // test.
        Schreibpunkte::zuruecksetzen();
        Sicherungsumgebung::TearDown();
    }
};

// The date is turned round from day.month.year to year_month_day, 05.03.2024 to 2024_03_05, so
// that sorting by name is sorting by age. The choice of files goes by the ending without regard to
// case.
TEST_F(DatensicherungTest, ArchivNameUndEndungen)
{
    EXPECT_EQ(Datensicherung::archivname(QStringLiteral("05.03.2024")), archivname);
    // Leaving out "zip" keeps earlier backups, which lie in the same folder, from being packed
    // into the next one. Both "doc" and "docx" are on the list.
    for (const char* name : {"USER.TXT", "mail.txt", "readme.Txt", "setup.ini", "bild.jpg", "brief.docx", "alt.zip",
                             "x.dll", "y.EXE", "z.hlp", "a.ocx", "b.vbx", "c.doc", "d.pdf"})
        EXPECT_TRUE(Datensicherung::ausgeschlossen(QString::fromUtf8(name))) << name;
    // Near misses of the excluded endings: "jpeg" is kept although "jpg" is not, and "htm" is kept
    // as well. The club's own ".ZEB" files and the database must come through here, or a backup
    // would lack them.
    for (const char* name : {"zeb7.mdb", "Einstellungen_ZEB7.ZEB", "liste.xml", "foto.jpeg", "seite.htm"})
        EXPECT_FALSE(Datensicherung::ausgeschlossen(QString::fromUtf8(name))) << name;
}

// The plain good case from start to end: what is listed, what the archive holds, what the message
// says and what is left in the folder.
TEST_F(DatensicherungTest, SicherungEnthaeltDieRichtigenDateienUnterIhrenNamen)
{
    // Added before the window opens, so the copy in the archive has to show a change made after
    // the set-up, not just the two members Berg and Weiß.
    mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
    O_Datensicherung fenster(anschluss());
    // Read before the click, since the progress bar's maximum is compared with the number of files
    // offered at that time.
    const int gelistet = fenster.datei1->count();
    fenster.sichernKlick();
    EXPECT_EQ(fenster.meter->maximum(), gelistet);
    EXPECT_FALSE(fenster.meter->isVisible());
    ASSERT_TRUE(ziptest(archiv()));
    // The whole list is compared, so an entry too many fails as well as a missing one. The order
    // is by character code: capitals come before small letters, which puts "foto.jpeg" after
    // "Vereinsvermögen_ZEB7.ZEB".
    EXPECT_EQ(zipnamen(archiv()), (QStringList{QStringLiteral("Disziplinen_ZEB7.ZEB"), QStringLiteral("Einstellungen_ZEB7.ZEB"),
                                               QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("Vereinsvermögen_ZEB7.ZEB"),
                                               QStringLiteral("foto.jpeg"), QStringLiteral("liste.xml"),
                                               QStringLiteral("zeb7.mdb")}));
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                                         "Datenverzeichnis ")
                          + QDir::toNativeSeparators(datenordner) + QStringLiteral(" unter dem Dateinamen ")
                          + QDir::toNativeSeparators(archiv()) + QStringLiteral(" abgelegt!")});
    // The same window that made the backup must now list it, so the click has to refresh datei2;
    // the list is not filled just at construction.
    EXPECT_EQ(fenster.datei2->count(), 1);
    // Deflated, and a name outside ASCII flagged as UTF-8 (bit 11).
    python(QStringLiteral("import zipfile,sys\n"
                          "z=zipfile.ZipFile(sys.argv[1])\n"
                          "for i in z.infolist():\n"
                          " assert i.compress_type==zipfile.ZIP_DEFLATED, i.filename\n"
                          " assert i.filename.isascii() or i.flag_bits & 0x800, i.filename\n"
                          "assert 'Vereinsverm\\u00f6gen_ZEB7.ZEB' in z.namelist()\n"),
           archiv());
    // The archive's database is a whole copy, no temporary file stays.
    const QDir entpackt(mitUnzipEntpacken(archiv()));
    // Read from the unpacked copy by a separate unzip, so packing is not checked by the program's
    // own reader.
    EXPECT_EQ(mitglieder(entpackt.filePath(QStringLiteral("zeb7.mdb"))),
              (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß"), QStringLiteral("Zander")}));
    EXPECT_EQ(dateiinhalt(entpackt.filePath(QStringLiteral("Vereinsvermögen_ZEB7.ZEB"))),
              QByteArray("Inhalt von Vereinsvermögen_ZEB7.ZEB"));
    // QDir::Hidden is needed because names with a leading dot would otherwise be missing from the
    // listing, and a leftover of that form would go unnoticed.
    EXPECT_TRUE(QDir(datenordner).entryList({QStringLiteral("*.zeb-neu*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A club may keep its database or a single side file elsewhere, with a
// link at its name: the backup holds what the link leads to (the database
// through its consistent copy), and the links stay as they are.
TEST_F(DatensicherungTest, VerknuepfteDateienKommenMitIhremInhaltInsArchiv)
{
    // dateiverlegen moves the file away, leaves a link at its old name and returns where the file
    // now lies. That path is kept to compare it with the link's target after the backup.
    const QString datenbank = dateiverlegen(QStringLiteral("zeb7.mdb"));
    const QString einstellungen = dateiverlegen(QStringLiteral("Einstellungen_ZEB7.ZEB"));
    // Written through the link: datenbankpfad stays the name the program uses, while the change
    // lands in the moved file.
    mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
    sichern();
    ASSERT_TRUE(ziptest(archiv()));
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                                         "Datenverzeichnis ")
                          + QDir::toNativeSeparators(datenordner) + QStringLiteral(" unter dem Dateinamen ")
                          + QDir::toNativeSeparators(archiv()) + QStringLiteral(" abgelegt!")});
    const QDir entpackt(mitUnzipEntpacken(archiv()));
    EXPECT_EQ(mitglieder(entpackt.filePath(QStringLiteral("zeb7.mdb"))),
              (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß"), QStringLiteral("Zander")}));
    EXPECT_EQ(dateiinhalt(entpackt.filePath(QStringLiteral("Einstellungen_ZEB7.ZEB"))),
              QByteArray("Inhalt von Einstellungen_ZEB7.ZEB"));
    // Had the backup replaced the link by a plain file, symLinkTarget would be empty here,
    // although the unpacked content would still be right.
    EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), datenbank);
    EXPECT_EQ(QFileInfo(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")).symLinkTarget(), einstellungen);
    EXPECT_EQ(geteilteReste(), QStringList());
}

// What cannot be read is named with its reason in the closing message; the
// rest is in the archive all the same.
TEST_F(DatensicherungTest, NichtLesbareDateienWerdenMitGrundGenannt)
{
    // One unreadable entry: the name it gets in the data folder, how to create it, and the reason
    // the closing message must give. anlegen reports whether the entry could be made, so a failed
    // preparation is told apart from a wrong message.
    struct Fall
    {
        const char* name;
        std::function<bool(const QString&)> anlegen;
        const char* grund;
    };
    // Declared outside the lambda that fills it, so the pipe lives until the end of the test,
    // where it is asked whether anything opened it.
    std::unique_ptr<Pipe> pipe;
    const std::vector<Fall> faelle{
        {"Mannschaften.ZEB", [&](const QString& p) { return QFile::link(heimordner() + QStringLiteral("/weg"), p); },
         "sie ist eine Verknüpfung, die zu keiner Datei führt"},
        {"Pipe.ZEB",
         [&](const QString& p) {
             pipe = std::make_unique<Pipe>(p);
             return pipe->angelegt();
         },
         "sie ist keine gewöhnliche Datei, sondern eine Pipe"},
        {"Socket.ZEB", [](const QString& p) { return socketanlegen(p); },
         "sie ist keine gewöhnliche Datei, sondern ein Socket"},
        {"Wettkampf.ZEB",
         [](const QString& p) {
             // The link has the listed name and the real folder the same name with ".echt" added.
             // One case thus covers both: the link to a folder is offered and then refused, the
             // folder itself does not show up.
             const QString ordner = p + QStringLiteral(".echt");
             return QDir().mkdir(ordner) && QFile::link(ordner, p);
         },
         "sie ist keine gewöhnliche Datei, sondern ein Ordner"},
        {"Kreis.ZEB", [](const QString& p) { return QFile::link(p, p); },
         "sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt"},
    };
    // Created before the window, because its list of files is checked straight after construction.
    for (const Fall& fall : faelle)
        ASSERT_TRUE(fall.anlegen(datenordner + QString::fromUtf8(fall.name))) << fall.name;
    // Opening a pipe can block until the other end is opened too. A backup that tried it could
    // hang here instead of failing an expectation, so the guard is set up before the window does
    // any work.
    Wachhund wachhund(120);
    O_Datensicherung fenster(anschluss());
    for (const Fall& fall : faelle)
        EXPECT_EQ(fenster.datei1->findItems(QString::fromUtf8(fall.name), Qt::MatchExactly).size(), 1) << fall.name;
    // A folder itself is no file: neither listed nor named.
    EXPECT_EQ(fenster.datei1->findItems(QStringLiteral("Wettkampf.ZEB.echt"), Qt::MatchExactly).size(), 0);
    fenster.sichernKlick();
    ASSERT_TRUE(ziptest(archiv()));
    EXPECT_TRUE(zipnamen(archiv()).contains(QStringLiteral("zeb7.mdb")));
    EXPECT_TRUE(zipnamen(archiv()).contains(QStringLiteral("liste.xml")));
    // The refused files are reported in the last message of the run, one text for the five of
    // them, which is why the loop below searches in it.
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.contains(QStringLiteral("Nicht in der Datensicherung enthalten sind:"))) << text.toStdString();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_FALSE(zipnamen(archiv()).contains(QString::fromUtf8(fall.name)));
        EXPECT_TRUE(text.contains(QStringLiteral("Lesen von \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(datenordner + QString::fromUtf8(fall.name)),
                                           QString::fromUtf8(fall.grund))))
            << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Wettkampf.ZEB.echt"))) << text.toStdString();
    // It is not enough that the pipe is missing from the archive: its kind must be recognised
    // without opening it.
    EXPECT_FALSE(pipe->geoeffnet());
}

// Without its database a backup is none: it says why, and no archive of
// the day appears or is replaced. Opened through the dead link, the engine
// would make a new, empty database where the link leads.
TEST_F(DatensicherungTest, SicherungOhneDatenbankIstNichtErfolgreich)
{
    // With the moved file deleted, the link at the database's name remains and leads nowhere.
    const QString datenbank = dateiverlegen(QStringLiteral("zeb7.mdb"));
    ASSERT_TRUE(QFile::remove(datenbank));
    // The round without an archive has to come first, since the second one leaves the old archive
    // in place. Together they show that a refused backup neither creates nor replaces the day's
    // file.
    for (const bool altesArchiv : {false, true}) {
        SCOPED_TRACE(altesArchiv);
        if (altesArchiv)
            archivanlegen(archivname);
        // Cleared per round, so that last() below cannot pick up the message of the round before.
        dialoge.protokoll.clear();
        // The yes is for the second round, where the day's archive exists and the window may ask.
        // Even with permission to overwrite, "alt" has to survive.
        dialoge.antworten = {Antwort::Ja};
        sichern();
        const QString text = dialoge.meldungstexte().last();
        EXPECT_FALSE(text.contains(QStringLiteral("erfolgreich"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Lesen von \"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                                      .arg(QDir::toNativeSeparators(datenbankpfad))))
            << text.toStdString();
        // Both rounds in one comparison: the archive exists afterwards exactly if it did before,
        // and its bytes are then still "alt".
        EXPECT_EQ(QFileInfo::exists(archiv()), altesArchiv);
        EXPECT_EQ(dateiinhalt(archiv()), QByteArray(altesArchiv ? "alt" : ""));
        EXPECT_FALSE(QFileInfo::exists(datenbank));
        EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
    }
    // Nor is a list of files without the database a backup of the club.
    QString fehler;
    // Called without the window, with a list that leaves the database out. The refusal therefore
    // sits in the backup function itself and does not depend on which files the window offers; the
    // error text must name the database's path.
    EXPECT_FALSE(Datensicherung::sichern(datenordner, {QStringLiteral("liste.xml")}, archiv(), {}, &fehler));
    EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(datenbankpfad))) << fehler.toStdString();
}

// The question guards the backup already made that day. The same file goes through both answers:
// after no its bytes are unchanged, after yes it is a sound zip, which the three bytes "alt" could
// not be.
TEST_F(DatensicherungTest, VorhandeneTagessicherungNurNachJaErsetzt)
{
    archivanlegen(archivname);
    dialoge.antworten = {Antwort::Nein};
    EXPECT_EQ(sichern(), QByteArray("alt"));
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral(
                                           "Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese "
                                           "überschrieben werden?")});
    dialoge.antworten = {Antwort::Ja};
    sichern();
    EXPECT_TRUE(ziptest(archiv()));
}

// A full disk while the new archive is being written must not cost the old one, although the user
// has agreed to overwrite it.
TEST_F(DatensicherungTest, SchreibfehlerNenntDateiUndGrundUndLaesstDieAlteSicherung)
{
    archivanlegen(archivname);
    // zwischenname applied twice gives a working name two steps away from the archive. The fault
    // hits when that file is synchronised, before the name archiv() is taken over, so the old
    // bytes can still be there afterwards.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(Dateiersetzung::zwischenname(archiv())), ENOSPC);
    dialoge.antworten = {Antwort::Ja};
    EXPECT_EQ(sichern(), QByteArray("alt"));
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(archiv()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("erfolgreich")));
    EXPECT_TRUE(QDir(datenordner).entryList({QStringLiteral("*.zeb-neu*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// --- restore ---

class RueckgewinnungTest : public DatensicherungTest
{
protected:
    // The order matters: back up, record the folder in gesichert, then change the data. Afterwards
    // the folder differs from the backup in three ways, one for each thing a restore must do: a
    // member too many to be undone, a changed file to be put back, and a file unknown to the
    // archive to be kept.
    void SetUp() override
    {
        DatensicherungTest::SetUp();
        sichern();
        ASSERT_TRUE(ziptest(archiv()));
        gesichert = ordnerinhalt(datenordner);
        // Work after the backup: a member, a changed setting, a new document.
        mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
        // Opening with WriteOnly empties the file, so the settings hold just this one word. That
        // is enough for comparing bytes, but the tests that start the program afterwards need real
        // settings and get them from startbaresichern.
        QFile datei(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("geändert");
        datei.close();
        // Not in the archive, as it is written after the backup. The file is flushed and closed
        // when the object goes out of scope at the end of SetUp.
        QFile neu(datenordner + QStringLiteral("neu.WE7"));
        ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
        neu.write("Wettschießen");
        // The backup made above has left its own success message, which must not count as one of
        // the restore's.
        dialoge.protokoll.clear();
    }
    // Marks the named backup in the window's list and starts the restore. The exact match must
    // give one entry; otherwise the ASSERT ends this helper without a click, and the expectations
    // of the caller fail after it.
    void zurueckgewinnen(const QString& name)
    {
        O_Datensicherung fenster(anschluss());
        const auto treffer = fenster.datei2->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        fenster.datei2->setCurrentItem(treffer.first());
        fenster.rueckgewinnenKlick();
    }
    // The restore of the day's backup, which reports the data read in whole.
    void ganzZurueckgewinnen()
    {
        // Clears the old messages and answers yes once, which suffices as long as the day's backup
        // is the newest one; for an older one another question would come first.
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Ja};
        zurueckgewinnen(archivname);
        // value() gives an empty string for index -1, so a restore without a message shows up as a
        // failed comparison, where last() on an empty list would not be allowed.
        EXPECT_EQ(dialoge.meldungstexte().value(dialoge.meldungstexte().size() - 1),
                  QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                                 "Programmstart werden die Daten endgültig übernommen!"));
    }
    // A backup with settings the next start can read, then a member more:
    // the members backed up.
    void startbaresichern(QStringList& gesicherteMitglieder)
    {
        // Replaces the word left by SetUp with settings in the real format, since the restored
        // folder is to be opened by a program start.
        Einstellungen werte;
        werte.einstelltexte[0] = QStringLiteral("Schützenverein gesichert");
        ASSERT_TRUE(Einstellungsdatei::schreiben(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB"), werte));
        // SetUp has already made a backup of this day, so the second one has to be allowed to
        // overwrite it.
        dialoge.antworten = {Antwort::Ja};
        sichern();
        // Both records are renewed between the backup and the next change. They now stand for the
        // second backup, with Berg, Weiß and Zander in it; Ziegler, added below, is the one a
        // restore must remove.
        gesichert = ordnerinhalt(datenordner);
        gesicherteMitglieder = mitglieder(datenbankpfad);
        mitgliedanlegen(datenbankpfad, QStringLiteral("Ziegler"));
    }
    // File contents by name as they were at the last backup. Tests build the expected folder from
    // it by adding what the archive does not hold.
    QMap<QString, QByteArray> gesichert;
};

// Two rounds with the same expected result: one where the new folder can be exchanged for the old
// in a single rename, one where this is refused and another way has to be taken.
TEST_F(RueckgewinnungTest, StelltDenGesichertenStandHerUndBehaeltNichtGesicherteDateien)
{
    for (const bool tauschVerweigert : {false, true}) {
        SCOPED_TRACE(tauschVerweigert);
        if (tauschVerweigert)
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, QDir(datenordner).absolutePath(), EINVAL);
        aufrufe.clear();
        dialoge.antworten = {Antwort::Ja};
        zurueckgewinnen(archivname);
        // The database is closed first and the program ended last. No oeffnen follows, because the
        // restored data are to be taken up by the next start.
        EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("schliessen"), QStringLiteral("beenden")}));
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                                 "Programmstart werden die Daten endgültig übernommen!"));
        // Zander was added after the backup and is gone again. The integrity check goes beyond the
        // member list, which might still be readable from a damaged file.
        EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
        EXPECT_EQ(integritaet(datenbankpfad), QStringLiteral("ok"));
        // The backed-up state plus the one file the archive does not know. Comparing whole maps
        // also catches a stray file left behind in the data folder.
        QMap<QString, QByteArray> erwartet = gesichert;
        erwartet.insert(QStringLiteral("neu.WE7"), "Wettschießen");
        EXPECT_EQ(ordnerinhalt(datenordner), erwartet);
        // The backups lie in the folder being replaced, so the archive just read from has to be
        // carried over into the new one.
        EXPECT_TRUE(QFileInfo::exists(archiv()));
        EXPECT_EQ(nachbarn(), QStringList());
        // Work again for the second round.
        mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
    }
}

// Files are packed, checked and unpacked in pieces of a megabyte: a file
// of several pieces, hardly compressible, comes back byte for byte, both
// through another unzip and through the restore.
TEST_F(RueckgewinnungTest, DateiAusVielenStueckenKommtUnveraendertZurueck)
{
    // 2 * 1048576 + 4321 = 2101473 bytes: two full pieces and a short one. The loop adds one byte
    // per turn, so the size is exact, and the fixed start value gives the same bytes in each run.
    QByteArray gross;
    quint32 zufall = 12345;
    while (gross.size() < 2 * 1024 * 1024 + 4321) {
        zufall = zufall * 1664525u + 1013904223u;
        // The highest eight bits are taken because in a generator that wraps at 32 bits the low
        // ones repeat after a few steps and would compress well.
        gross.append(char(zufall >> 24));
    }
    QFile datei(datenordner + QStringLiteral("gross.WE7"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(gross);
    datei.close();
    dialoge.antworten = {Antwort::Ja};
    sichern();
    ASSERT_TRUE(ziptest(archiv()));
    EXPECT_EQ(dateiinhalt(QDir(mitUnzipEntpacken(archiv())).filePath(QStringLiteral("gross.WE7"))), gross);
    // Without this the file would still lie in the folder and be kept as one the user made, and
    // the comparison would hold even if the archive's entry were broken.
    QFile::remove(datenordner + QStringLiteral("gross.WE7"));
    dialoge.antworten = {Antwort::Ja};
    zurueckgewinnen(archivname);
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("gross.WE7")), gross);
    // Zander stays this time: the backup was made again after SetUp had added that member.
    EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß"), QStringLiteral("Zander")}));
}

// A data folder that is a link to a second disk is restored there: the link
// stays, the folder it points to gets the backup's content and keeps what
// the backup does not hold; nothing is deleted through a link.
TEST_F(RueckgewinnungTest, VerknuepfterDatenordnerWirdDortZurueckgewonnenWoErLiegt)
{
    // Where the folder really lies. The fault below is planted on this path and not on the link,
    // since the exchange has to take place there.
    const QString ort = datenordnerverlegen();
    for (const bool tauschVerweigert : {false, true}) {
        SCOPED_TRACE(tauschVerweigert);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, ort, tauschVerweigert ? EINVAL : 0);
        ganzZurueckgewinnen();
        verlegungpruefen(QStringLiteral("nach der Rückgewinnung"));
        EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
        // "eigenes.odt" is not in gesichert; it lies in the folder only once this has been moved.
        // It stands for a file the user keeps at the other place, which the restore has to leave
        // there.
        QMap<QString, QByteArray> erwartet = gesichert;
        erwartet.insert(QStringLiteral("neu.WE7"), "Wettschießen");
        erwartet.insert(QStringLiteral("eigenes.odt"), "Brief des Vorsitzenden");
        EXPECT_EQ(ordnerinhalt(datenordner), erwartet);
        mitgliedanlegen(datenbankpfad, QStringLiteral("Zander"));
    }
}

// The database and a settings file kept elsewhere as links get the
// backup's content where the links lead, each file built beside its
// target and renamed; the links stay, in a data folder of its own or one
// that is itself a link, and the next start opens the restored club.
TEST_F(RueckgewinnungTest, VerknuepfteDateienBekommenDenGesichertenInhaltWoSieHinfuehren)
{
    QStringList gesicherteMitglieder;
    // An ASSERT that fails inside the helper returns from the helper alone. This wrapper ends the
    // test as well, before it works with an empty member list.
    ASSERT_NO_FATAL_FAILURE(startbaresichern(gesicherteMitglieder));
    // The second round lays links inside a folder that is itself reached by a link, so both kinds
    // of redirection have to be followed in one restore.
    for (const bool ordnerverlegt : {false, true}) {
        SCOPED_TRACE(ordnerverlegt);
        if (ordnerverlegt)
            datenordnerverlegen();
        const QString datenbank = dateiverlegen(QStringLiteral("zeb7.mdb"));
        const QString einstellungen = dateiverlegen(QStringLiteral("Einstellungen_ZEB7.ZEB"));
        // Shared with another account: it stays readable to that one, and
        // others lose what they had.
        ASSERT_TRUE(QFile::setPermissions(einstellungen, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                             | QFileDevice::ReadOther));
        // A relative link to another name in the data folder: that file
        // comes with the folder's exchange.
        const QString disziplinen = datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB");
        // The target is given as a bare name, so it is resolved from the folder the link lies in.
        // Such a link must still fit after the whole folder has been exchanged, without pointing
        // back into the old one.
        const QString echt = datenordner + QStringLiteral("Disziplinen_echt.ZEB");
        ASSERT_TRUE(QFile::rename(disziplinen, echt));
        ASSERT_TRUE(QFile::link(QStringLiteral("Disziplinen_echt.ZEB"), disziplinen));
        ganzZurueckgewinnen();
        EXPECT_TRUE(QFileInfo(disziplinen).isSymLink());
        EXPECT_EQ(QFileInfo(disziplinen).canonicalFilePath(), QFileInfo(echt).canonicalFilePath());
        // The archive has no entry for "Disziplinen_echt.ZEB". Its content comes from the entry
        // with the link's name and has to arrive in the file behind the link.
        EXPECT_EQ(dateiinhalt(echt), gesichert.value(QStringLiteral("Disziplinen_ZEB7.ZEB")));
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), datenbank);
        EXPECT_EQ(QFileInfo(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")).symLinkTarget(), einstellungen);
        EXPECT_EQ(mitglieder(datenbank), gesicherteMitglieder);
        EXPECT_EQ(integritaet(datenbank), QStringLiteral("ok"));
        EXPECT_EQ(dateiinhalt(einstellungen), gesichert.value(QStringLiteral("Einstellungen_ZEB7.ZEB")));
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(einstellungen).constData(), &info), 0);
        // The file was set to 0664 above. The restored one is a new file renamed into place, so
        // its rights have to be carried over on purpose: owner and group keep reading and writing,
        // the read bit for others is dropped, which gives 0660. The mask 07777 also covers the
        // special bits above the nine rights.
        EXPECT_EQ(info.st_mode & 07777, 0660u);
        EXPECT_EQ(geteilteReste(), QStringList());
        if (ordnerverlegt)
            verlegungpruefen(QStringLiteral("nach der Rückgewinnung"));
        else
            EXPECT_EQ(nachbarn(), QStringList());
        // The next start opens the restored club through the links.
        dialoge.protokoll.clear();
        EXPECT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mitglieder(datenbankpfad), gesicherteMitglieder);
        EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
        // Back to plain files for the next round.
        for (const auto& [ziel, name] : {std::pair{datenbank, datenbankpfad}, std::pair{einstellungen, QString()},
                                         std::pair{echt, disziplinen}}) {
            // An empty name means that the moved file kept its own: the path is then the data
            // folder plus the target's file name, for example "Einstellungen_ZEB7.ZEB". The real
            // file behind the disciplines has another name, so its link is given explicitly.
            const QString pfad = name.isEmpty() ? datenordner + QFileInfo(ziel).fileName() : name;
            // Removing the name deletes the link, not the file it leads to. This has to come
            // before the rename, because QFile::rename does not overwrite an existing name.
            ASSERT_TRUE(QFile::remove(pfad));
            ASSERT_TRUE(QFile::rename(ziel, pfad));
        }
        mitgliedanlegen(datenbankpfad, QStringLiteral("Ziegler"));
    }
}

// Two names linked to one file: the file takes the archive's content of
// the first name, and both links stay.
TEST_F(RueckgewinnungTest, ZweiVerknuepfungenAufEineDatei)
{
    // "foto.jpeg" comes before "liste.xml" in the archive, so its content is the one expected in
    // the shared file. The plain "liste.xml" has to go first, as a link cannot be made over an
    // existing name.
    const QString ziel = dateiverlegen(QStringLiteral("foto.jpeg"));
    ASSERT_TRUE(QFile::remove(datenordner + QStringLiteral("liste.xml")));
    ASSERT_TRUE(QFile::link(ziel, datenordner + QStringLiteral("liste.xml")));
    ganzZurueckgewinnen();
    EXPECT_EQ(dateiinhalt(ziel), gesichert.value(QStringLiteral("foto.jpeg")));
    for (const char* name : {"foto.jpeg", "liste.xml"})
        EXPECT_EQ(QFileInfo(datenordner + QString::fromUtf8(name)).symLinkTarget(), ziel) << name;
    EXPECT_EQ(geteilteReste(), QStringList());
}

// A link among the archive's names that leads nowhere is refused, named
// with its reason, before anything is closed or changed.
TEST_F(RueckgewinnungTest, VerknuepfungInsLeereWirdVorherAbgewiesen)
{
    const QString einstellungen = dateiverlegen(QStringLiteral("Einstellungen_ZEB7.ZEB"));
    ASSERT_TRUE(QFile::remove(einstellungen));
    // State of the folder and of the database file before the attempt; both must be found
    // unchanged after the refusal.
    const auto vorher = ordnerinhalt(datenordner);
    const QString dbstand = Dateiersetzung::dateistand(datenbankpfad);
    dialoge.antworten = {Antwort::Ja};
    zurueckgewinnen(archivname);
    // No schliessen means that the database stayed open: the check of the links has to be finished
    // before the window asks the program to let go of it.
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(',').toStdString();
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.contains(QStringLiteral("wurde nicht eingelesen; die Daten sind unverändert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                                  .arg(QDir::toNativeSeparators(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht").arg(einstellungen)))
        << text.toStdString();
    EXPECT_EQ(ordnerinhalt(datenordner), vorher);
    EXPECT_EQ(Dateiersetzung::dateistand(datenbankpfad), dbstand);
    // Nothing may be created where the link leads, or a file would appear at a place the user has
    // not made available.
    EXPECT_FALSE(QFileInfo::exists(einstellungen));
    EXPECT_EQ(nachbarn(), QStringList());
}

// A restore over a database, a class table or a data folder kept as a
// link on a drive or share that is not attached says where the link leads
// and asks for the drive or share before anything is unpacked. Attached
// again, everything is as it was.
TEST_F(RueckgewinnungTest, VerknuepfungAufFehlendesLaufwerkNenntIhrZiel)
{
    // One thing kept elsewhere: the label for the trace, the function that moves it and returns
    // its real place, and the words by which the message must call it.
    struct Fall
    {
        const char* name;
        std::function<QString()> verlegen; // the real file or folder
        const char* was;
    };
    const Fall faelle[] = {
        {"Datenbank", [&] { return dateiverlegen(QStringLiteral("zeb7.mdb")); }, "die Datei"},
        {"Klassentabelle", [&] { return dateiverlegen(QStringLiteral("Klassen_ZEB7.ZEB")); }, "die Datei"},
        {"Datenordner", [&] { return datenordnerverlegen(); }, "der Datenordner"},
    };
    // The cases build on each other, as the links stay from one to the next: when the data folder
    // is moved, the database and the class table in it are already links. The recorded states are
    // therefore taken anew in each round.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString ziel = fall.verlegen();
        const QString laufwerk = QFileInfo(ziel).path();
        // Renaming the folder that holds the target makes the link lead nowhere while the content
        // is kept, much like a drive that is pulled out. Renaming it back attaches it again.
        const QString ab = laufwerk + QStringLiteral(".ab");
        const auto vorher = ordnerinhalt(datenordner);
        const QString dbstand = Dateiersetzung::dateistand(datenbankpfad);
        // Compared with its own earlier value, not with an empty list as in other tests, because
        // moving things may already have put something beside the data folder.
        const QStringList daneben = nachbarn();
        ASSERT_TRUE(QDir().rename(laufwerk, ab));
        QString fehler;
        // The preparing step is called directly, without the window: it has to notice the missing
        // place by itself and fail with the advice, so nothing has to be undone.
        EXPECT_FALSE(Datensicherung::Wiederherstellung(datenordner, archiv()).vorbereiten(&fehler));
        EXPECT_TRUE(fehler.contains(laufwerksrat(ziel, fall.was, "versuchen Sie es danach erneut")))
            << fehler.toStdString();
        // Attached again before the comparisons, since these read through the links and would
        // otherwise find nothing at their ends.
        ASSERT_TRUE(QDir().rename(ab, laufwerk));
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(Dateiersetzung::dateistand(datenbankpfad), dbstand);
        EXPECT_EQ(nachbarn(), daneben);
    }
}

// The folder and the linked files take the backup's content together or
// not at all. A failed exchange, or a linked file that cannot take its
// content after it, leaves every file as it was, nothing beside them, and
// the message says the backup was not read in. Where even putting back
// fails, the message says the restore is unfinished and the program ends,
// with the next start to decide.
TEST_F(RueckgewinnungTest, FehlschlagLaesstAlleDateienAltUndSagtEs)
{
    QStringList gesicherteMitglieder;
    ASSERT_NO_FATAL_FAILURE(startbaresichern(gesicherteMitglieder));
    const QString datenbank = dateiverlegen(QStringLiteral("zeb7.mdb"));
    const QString klassen = dateiverlegen(QStringLiteral("Klassen_ZEB7.ZEB"));
    // The class table saved since the backup: its old content is not the
    // backup's.
    QFile gespeichert(klassen);
    ASSERT_TRUE(gespeichert.open(QIODevice::Append));
    gespeichert.write("\r\n");
    gespeichert.close();
    // Taken after the class table was changed, so these records are the state a failed restore
    // must return to, not that of the backup.
    const QByteArray vorher = dateiinhalt(datenbank);
    const auto vorherImOrdner = ordnerinhalt(datenordner);
    struct Fall
    {
        QString pfad;
        int fehlernummer;
        QString grund;
    };
    // Two points of failure. With EIO on the data folder the exchange itself fails. With EACCES on
    // the moved database the folder has already been exchanged, and must be changed back. Unlike
    // EINVAL in the tests above, EIO on the folder does not lead to another way of exchanging but
    // ends the restore.
    for (const Fall& f : {Fall{QDir(datenordner).absolutePath(), EIO, QStringLiteral("Ein-/Ausgabefehler")},
                          Fall{datenbank, EACCES,
                               QStringLiteral("\"%1\": keine Berechtigung").arg(QDir::toNativeSeparators(datenbank))}}) {
        SCOPED_TRACE(f.pfad.toStdString());
        aufrufe.clear();
        dialoge.protokoll.clear();
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, f.pfad, f.fehlernummer);
        dialoge.antworten = {Antwort::Ja};
        zurueckgewinnen(archivname);
        // Removed before the results are read, so that neither the checks nor the next round run
        // into the planted fault.
        Schreibpunkte::zuruecksetzen();
        // Closed and opened again: as the old data are back in place, the program goes on working
        // with them instead of ending.
        EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("schliessen"), QStringLiteral("oeffnen")}));
        const QString text = dialoge.meldungstexte().last();
        EXPECT_TRUE(text.contains(QStringLiteral("wurde nicht eingelesen; die Daten sind unverändert"))) << text.toStdString();
        EXPECT_TRUE(text.contains(f.grund)) << text.toStdString();
        // A half-done restore reported as "read in except for" would be wrong here, since the
        // folder and the linked files have to change together.
        EXPECT_FALSE(text.contains(QStringLiteral("eingelesen, bis auf"))) << text.toStdString();
        EXPECT_EQ(dateiinhalt(datenbank), vorher);
        EXPECT_EQ(ordnerinhalt(datenordner), vorherImOrdner);
        EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
        EXPECT_EQ(geteilteReste(), QStringList());
        EXPECT_EQ(nachbarn(), QStringList());
    }

    aufrufe.clear();
    dialoge.protokoll.clear();
    // Two faults are needed to get stuck between the states: the database cannot be renamed into
    // place, which starts the way back, and the old class table cannot be synchronised on that
    // way. One fault alone is undone, as the loop above shows.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, datenbank, EIO);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, klassen + QStringLiteral(".zeb-alt"), EIO);
    dialoge.antworten = {Antwort::Ja};
    zurueckgewinnen(archivname);
    Schreibpunkte::zuruecksetzen();
    // Ended and not reopened, because the files may now be a mixture of old and new; the decision
    // is left to the next start.
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("schliessen"), QStringLiteral("beenden")}));
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datensicherung %1 wurde nicht vollständig eingelesen, und der vorige "
                                               "Stand ließ sich nicht wiederherstellen:")
                                    .arg(QDir::toNativeSeparators(archiv()))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Beim nächsten Programmstart wird die Rückgewinnung zu Ende geführt oder "
                                             "rückgängig gemacht; eine Meldung sagt dann, welches von beiden.")))
        << text.toStdString();
    // The next start finishes it: every file from the backup.
    dialoge.protokoll.clear();
    // With the faults gone, the start finds the interrupted restore and completes it forwards. It
    // has to succeed as a start, too, and report what it did in its first message.
    EXPECT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    // The start time of the restore differs from run to run, so digits are matched by pattern, as
    // in "05.03.2024 um 14:07 Uhr". The fixed parts are escaped because of their dots, and the
    // anchoring makes the whole message count, not just a part.
    const QRegularExpression vollendet(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QStringLiteral("Die Rückgewinnung der Datensicherung %1, begonnen am ").arg(archivname))
        + QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d Uhr")
        + QRegularExpression::escape(QStringLiteral(", wurde unterbrochen und jetzt beim Programmstart zu Ende geführt."
                                                    "\r\n\r\nAlle Dateien des Vereins, die Datenbank eingeschlossen, "
                                                    "haben jetzt den neuen Stand."))));
    EXPECT_TRUE(vollendet.match(dialoge.meldungstexte().first()).hasMatch())
        << dialoge.meldungstexte().first().toStdString();
    // Read at the real place of the database. Ziegler, added after the backup, must be gone, and
    // the class table below must have lost its extra line end.
    EXPECT_EQ(mitglieder(datenbank), gesicherteMitglieder);
    EXPECT_EQ(ordnerinhalt(datenordner).value(QStringLiteral("Einstellungen_ZEB7.ZEB")),
              gesichert.value(QStringLiteral("Einstellungen_ZEB7.ZEB")));
    EXPECT_EQ(dateiinhalt(klassen), gesichert.value(QStringLiteral("Klassen_ZEB7.ZEB")));
    EXPECT_EQ(geteilteReste(), QStringList());
    EXPECT_EQ(nachbarn(), QStringList());
}

// A link the user keeps inside the data folder comes along as a link.
TEST_F(RueckgewinnungTest, VerknuepfungImOrdnerBleibtVerknuepfung)
{
    ASSERT_TRUE(QDir().mkpath(opferordner()));
    // The link leads to a folder outside the data folder. If the user's files were carried over by
    // following links, a copied folder would stand at "Vereinsfotos" afterwards.
    ASSERT_TRUE(QFile::link(opferordner(), datenordner + QStringLiteral("Vereinsfotos")));
    dialoge.antworten = {Antwort::Ja};
    zurueckgewinnen(archivname);
    const QFileInfo info(datenordner + QStringLiteral("Vereinsfotos"));
    EXPECT_TRUE(info.isSymLink());
    EXPECT_EQ(info.symLinkTarget(), opferordner());
    EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
}

// The window compares the marked backup with the newest by name and asks before an older one is
// used. The no given here must end the restore there, with nothing closed.
TEST_F(RueckgewinnungTest, AeltereMarkierteSicherungNurNachRueckfrage)
{
    // The same archive under the name of the following day, so the one that gets marked,
    // 2024_03_05, is no longer the newest.
    QFile::copy(archiv(), datenordner + QStringLiteral("ZEB7_backup_2024_03_06.zip"));
    dialoge.antworten = {Antwort::Nein};
    zurueckgewinnen(archivname);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Sie haben nicht die aktuellste Datei markiert!\r\n\r\n"
                                                                  "Soll diese Datei wirklich verwendet werden?")});
    EXPECT_TRUE(aufrufe.isEmpty());
    // Nothing marked: the newest, without that question.
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Nein};
    // A new window without a marked backup. The click has to mark the newest by itself, and one
    // entry in the log shows that the confirmation was the only question asked.
    O_Datensicherung fenster(anschluss());
    fenster.rueckgewinnenKlick();
    EXPECT_EQ(fenster.datei2->currentItem()->text(), QStringLiteral("ZEB7_backup_2024_03_06.zip"));
    EXPECT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Soll die Datensicherung wirklich")));
}

// A kind of unusable archive: the label for the trace and the script that makes it. The script
// gets a copy of a good backup and either writes it anew or damages its bytes.
struct Schlechtesarchiv
{
    const char* name;
    const char* skript; // python, argv[1] the archive's path
};

// Faulty archives must be recognised while the database is still open and the folder untouched.
// For each kind the message names the archive and says that the data are unchanged.
TEST_F(RueckgewinnungTest, SchlechtesArchivWirdGanzAbgewiesenBevorEtwasGeschlossenWird)
{
    // Some cases are sound zips with content that must be refused: names leading out of the folder
    // or into a subfolder, a "zeb7.mdb" that is no database, or none at all. The others are
    // damaged. Cut in half, the archive loses the directory at its end. For the wrong checksum one
    // byte of packed data is flipped; it starts after the 30 fixed bytes of the local header, the
    // name and the extra field, so for "liste.xml" without an extra field at 30 + 9 = 39 from the
    // header.
    const std::vector<Schlechtesarchiv> faelle{
        {"Eintrag ../x", "import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                         " z.writestr('zeb7.mdb','x')\n z.writestr('../x','boese')"},
        {"absoluter Name", "import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                           " z.writestr('/tmp/abs','boese')"},
        {"Unterordner", "import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                        " z.writestr('sub/datei','x')"},
        {"abgeschnitten", "import sys\nd=open(sys.argv[1],'rb').read()\nopen(sys.argv[1],'wb').write(d[:len(d)//2])"},
        {"falsche CRC", "import zipfile,sys\nd=bytearray(open(sys.argv[1],'rb').read())\n"
                        "z=zipfile.ZipFile(sys.argv[1])\ni=z.getinfo('liste.xml')\nz.close()\n"
                        "o=i.header_offset+30+len(i.filename.encode())+len(i.extra)\n"
                        "d[o]^=0xff\nopen(sys.argv[1],'wb').write(d)"},
        {"keine Datenbank darin", "import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                                  " z.writestr('zeb7.mdb','kein SQLite')"},
        {"Archiv eines anderen Programms", "import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                                           " z.writestr('brief.odt','Liebe Mitglieder')"},
    };
    // Dated after the day's backup, so it is the newest in the list and the question about an
    // older file does not use up the one answer.
    const QString schlecht = datenordner + QStringLiteral("ZEB7_backup_2024_03_09.zip");
    const auto vorher = ordnerinhalt(datenordner);
    const QString dbstand = Dateiersetzung::dateistand(datenbankpfad);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // QFile::copy does not overwrite, so every case depends on the removal at the end of the
        // previous round to start from an undamaged copy.
        ASSERT_TRUE(QFile::copy(archiv(), schlecht));
        python(QString::fromUtf8(fall.skript), schlecht);
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Ja};
        aufrufe.clear();
        zurueckgewinnen(QStringLiteral("ZEB7_backup_2024_03_09.zip"));
        EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(',').toStdString();
        const QString text = dialoge.meldungstexte().last();
        EXPECT_TRUE(text.contains(QStringLiteral("wurde nicht eingelesen; die Daten sind unverändert")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(schlecht))) << text.toStdString();
        // Compared while the bad archive still lies in the folder, although the record was taken
        // before it was copied there. This holds as long as ordnerinhalt leaves the backups out.
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(Dateiersetzung::dateistand(datenbankpfad), dbstand);
        EXPECT_EQ(nachbarn(), QStringList());
        // This is where the entry "../x" would have landed if its name had simply been added to
        // the data folder's path.
        EXPECT_FALSE(QFileInfo::exists(heimordner() + QStringLiteral("/Daten/x")));
        QFile::remove(schlecht);
    }
}

// Here the archive is fine and the failure comes later, when the user's own files are carried over
// and the database is already closed. The old folder must still be in place then, and the database
// is opened again.
TEST_F(RueckgewinnungTest, FehlerNachDemSchliessenLaesstDenOrdnerUndOeffnetWieder)
{
    // The data folder's own file cannot be carried into the new folder.
    const QString neu = Dateiersetzung::zwischenname(QDir(datenordner).absolutePath());
    // The fault is planted on both the file's working name and its final name in the new folder,
    // so it strikes whichever of the two is synchronised while the file is carried over.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(neu + QStringLiteral("/neu.WE7")), ENOSPC);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, neu + QStringLiteral("/neu.WE7"), ENOSPC);
    const auto vorher = ordnerinhalt(datenordner);
    dialoge.antworten = {Antwort::Ja};
    zurueckgewinnen(archivname);
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("schliessen"), QStringLiteral("oeffnen")}));
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.contains(QStringLiteral("neu.WE7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
    EXPECT_EQ(ordnerinhalt(datenordner), vorher);
    // Berg, Weiß and Zander: the state from after the backup, so nothing of the archive has got
    // into the database in use.
    EXPECT_EQ(mitglieder(datenbankpfad).size(), 3);
    EXPECT_EQ(nachbarn(), QStringList());
}

// --- drives and trimming ---

TEST_F(DatensicherungTest, KopieAufDenStickFragtNurBeiGleichemNamen)
{
    sichern();
    // An older backup on the stick under another name. It must not lead to a question, since the
    // copy would not overwrite it.
    QFile::copy(archiv(), stick() + QStringLiteral("ZEB7_backup_2024_01_01.zip"));
    dialoge.protokoll.clear();
    {
        O_Datensicherung fenster(anschluss());
        fenster.nachLaufwerkKlick();
    }
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Datensicherung wurde kopiert und ist unter ")
                          + QDir::toNativeSeparators(stick() + archivname) + QStringLiteral(" abgelegt.")});
    EXPECT_EQ(dateiinhalt(stick() + archivname), dateiinhalt(archiv()));
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Nein};
    // QFile::copy refuses an existing target, so the good copy has to leave the stick before one
    // with the bytes "alt" can take its name. The different content then shows whether the answer
    // no was respected.
    QFile::remove(stick() + archivname);
    archivanlegen(QStringLiteral("x"));
    QFile::copy(datenordner + QStringLiteral("x"), stick() + archivname);
    {
        O_Datensicherung fenster(anschluss());
        fenster.nachLaufwerkKlick();
    }
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral(
                                           "Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die "
                                           "Datensicherung dennoch kopiert werden?")});
    EXPECT_EQ(dateiinhalt(stick() + archivname), QByteArray("alt"));
}

// The stick is full while the copy is written. The fault lies on the copy's working name, so the
// error must surface before the archive's name appears there: a broken file under that name would
// pass for a backup.
TEST_F(DatensicherungTest, KopierfehlerNenntDieDatei)
{
    sichern();
    dialoge.protokoll.clear();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(stick() + archivname), ENOSPC);
    O_Datensicherung fenster(anschluss());
    fenster.nachLaufwerkKlick();
    const QString text = dialoge.meldungstexte().value(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger.")));
    EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
    EXPECT_TRUE(text.contains(archivname)) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stick() + archivname));
}

// Fetching works without a question even where a file is replaced, unlike copying to the stick. An
// empty stick is tried first, which must give a message rather than silence.
TEST_F(DatensicherungTest, HolenVomStickErsetztOhneFrage)
{
    {
        O_Datensicherung fenster(anschluss());
        fenster.vonLaufwerkKlick();
    }
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!")});
    // Same name as on the stick but different content, so the comparison below shows that the
    // stick's file has replaced it.
    archivanlegen(QStringLiteral("ZEB7_backup_2024_01_01.zip"), "hier");
    // The second name differs in case and must be recognised all the same, then keep its spelling
    // in the data folder. The third is a zip that is not named like a backup and has to stay
    // behind.
    for (const char* name : {"ZEB7_backup_2024_01_01.zip", "zeb7_BACKUP_2023_12_24.ZIP", "andere.zip"}) {
        QFile datei(stick() + QString::fromUtf8(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(QByteArray("stick ") + name);
    }
    dialoge.protokoll.clear();
    O_Datensicherung fenster(anschluss());
    fenster.vonLaufwerkKlick();
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("ZEB7_backup_2024_01_01.zip")),
              QByteArray("stick ZEB7_backup_2024_01_01.zip"));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("zeb7_BACKUP_2023_12_24.ZIP")),
              QByteArray("stick zeb7_BACKUP_2023_12_24.ZIP"));
    EXPECT_FALSE(QFileInfo::exists(datenordner + QStringLiteral("andere.zip")));
    // The window that fetched the files has to show them at once: the replaced one and the one
    // that came new.
    EXPECT_EQ(fenster.datei2->count(), 2);
}

// Closing the window offers to trim the backups, but just above three. Exactly three pass without
// a dialog, five bring the question and lose two.
TEST_F(DatensicherungTest, SchliessenBehaeltDieDreiNeuesten)
{
    // Sorted from oldest to newest by the date in the name: mid(2) is the three to be kept, mid(0,
    // 2) the two to go.
    const QStringList namen{QStringLiteral("ZEB7_backup_2023_01_01.zip"), QStringLiteral("ZEB7_backup_2023_06_01.zip"),
                            QStringLiteral("ZEB7_backup_2024_01_01.zip"), QStringLiteral("ZEB7_backup_2024_02_01.zip"),
                            QStringLiteral("ZEB7_backup_2024_03_01.zip")};
    for (const QString& name : namen.mid(2))
        archivanlegen(name);
    {
        O_Datensicherung fenster(anschluss());
        fenster.abbvKlick();
    }
    EXPECT_TRUE(dialoge.protokoll.empty());
    // The two oldest by name are created last, so their file times are the youngest. A choice by
    // file time would delete the wrong ones; the name has to decide.
    for (const QString& name : namen.mid(0, 2))
        archivanlegen(name);
    dialoge.antworten = {Antwort::Ja};
    O_Datensicherung fenster(anschluss());
    fenster.abbvKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.\r\n\r\n"
                                         "Sollen die ältesden Datensicherungen (bis auf die jünsten 3) gelöscht werden?")});
    // The list is expected in rising order of the names, and the deletion has to have happened by
    // the time abbvKlick returns.
    EXPECT_EQ(Datensicherung::sicherungen(datenordner), namen.mid(2));
}

} // namespace
