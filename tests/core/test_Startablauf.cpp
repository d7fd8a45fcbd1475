/*
 * Runs the program's start in a test home folder and checks what it leaves on disk, in the
 * program's globals and in the recorded messages. The usual path is to put files, links or an
 * injected error in place, call startvorbereiten, and then compare message texts, file bytes and
 * member counts. State is shared through globals such as datenordner and datenbankpfad and through
 * dialoge.protokoll, which is cleared before a start whose messages are counted. Errors injected
 * through Schreibpunkte are taken back with error number 0 before the results are checked.
 */
#include "core/Berichtsdatei.h"
#include "core/Datenbankpruefung.h"
#include "core/Datenbankschema.h"
#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Einstellwerte.h"
#include "core/Anmeldung.h"
#include "core/Passwortkodierung.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Datenbank.h"
#include "platform/Ordnersperre.h"
#include "platform/Schreibpunkte.h"
#include "support/Sonderdateien.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// Spells a field's type as a create statement would, so a whole table can be compared as one text.
// Text is the one type that carries its length. The switch has no default, so a compiler can warn
// when Feldtyp gains a value; the empty return serves a value outside the enumeration.
QString typtext(const Feldinfo& f)
{
    switch (f.typ) {
    case Feldtyp::Text: return QStringLiteral("TEXT (%1)").arg(f.laenge);
    case Feldtyp::Memo: return QStringLiteral("MEMO");
    case Feldtyp::Datum: return QStringLiteral("DATETIME");
    case Feldtyp::Short: return QStringLiteral("SHORT");
    case Feldtyp::Long: return QStringLiteral("LONG");
    case Feldtyp::Single: return QStringLiteral("SINGLE");
    case Feldtyp::Currency: return QStringLiteral("CURRENCY");
    case Feldtyp::Counter: return QStringLiteral("COUNTER");
    }
    return QString();
}

// Keeps the order in which the database gives the fields, so a comparison fails on a moved column
// as well as on a changed name, type or length.
QString spaltenliste(const Datenbank& db, const QString& tabelle)
{
    QStringList spalten;
    for (const Feldinfo& f : db.felder(tabelle))
        spalten << f.name + QLatin1Char(' ') + typtext(f);
    return spalten.join(QStringLiteral(", "));
}

// WriteOnly empties an existing file first, so the file afterwards holds exactly these bytes. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// A club database at `pfad` with the given number of members.
void vereinanlegen(const QString& pfad, int mitglieder)
{
    // Tables and rows go into one transaction, so nothing is committed until the last row is in.
    // The connection is local and gone when the helper returns, which matters to tests that
    // compact, cut or replace the file next.
    Datenbank db;
    ASSERT_TRUE(db.anlegen(pfad));
    Transaktion t(db);
    for (const QString& anweisung : Datenbankschema::anlegeanweisungen())
        ASSERT_TRUE(db.ausfuehren(anweisung));
    for (int i = 0; i < mitglieder; ++i)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname, Vorname) values (?, ?)"),
                                  {QStringLiteral("Mitglied %1").arg(i), QStringLiteral("Vorname %1").arg(i)}));
    ASSERT_TRUE(t.bestaetigen());
}

// Gives -1 when the file cannot be opened, so a missing or unreadable database is not mistaken for
// a club with 0 members.
int mitgliederzahl(const QString& pfad)
{
    Datenbank db;
    return db.oeffnen(pfad) ? db.wert(QStringLiteral("select count(*) from Mitglieder")).toInt() : -1;
}

} // namespace

// Fixture for the tests below; the home folder, the recorded dialogs and the path of the expected
// data folder come from Testumgebung. The helper neuerDatenordner asserts inside a function of its
// own, which would not stop the caller, so the tests wrap it in ASSERT_NO_FATAL_FAILURE.
class Startablauf : public Testumgebung
{
protected:
    // An empty data folder for the next case of a table, no message shown yet.
    void neuerDatenordner()
    {
        // The whole "Daten" folder goes, so databases, copies and links of the case before cannot
        // influence the next start. Clearing the protocol lets the test expect exactly one
        // message.
        QDir(heimordner() + QStringLiteral("/Daten")).removeRecursively();
        dialoge.protokoll.clear();
        ASSERT_TRUE(QDir().mkpath(erwarteterDatenordner()));
    }
};

// Starts with nothing in the home folder and follows everything one start has to make: the folder,
// the database with its tables, columns and indexes, and the two default tables. The schema is
// written out here in full rather than taken from Datenbankschema, so a change there shows up as a
// failure.
TEST_F(Startablauf, ErsterStartLegtDatenordnerDatenbankUndTabellenAn)
{
    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(datenordner, erwarteterDatenordner());
    EXPECT_EQ(datenbankpfad, erwarteterDatenordner() + QStringLiteral("zeb7.mdb"));
    EXPECT_EQ(berechnungsdatum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // A new user learns where the club's data lives.
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString hinweis = dialoge.meldungstexte().first();
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Der Datenordner\r\n\r\n") + erwarteterDatenordner()))
        << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("wurde neu angelegt"))) << hinweis.toStdString();
    // The program file itself is not among the things copied into the new data folder.
    EXPECT_FALSE(QFile::exists(datenordner + programmdateiname));
    // The file name ends in .mdb, but the content is an SQLite database, which begins with this
    // header.
    EXPECT_TRUE(dateiinhalt(datenbankpfad).startsWith("SQLite format 3"));

    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    QStringList tabellen = db.tabellen();
    // Sorted because the order in which the database lists its tables is not what is being
    // checked.
    tabellen.sort();
    EXPECT_EQ(tabellen, (QStringList{"Ehrungen", "Ergebnisse", "Finanzen", "Laufbahnen", "Leistungsnadeln",
                                     "Mannschaften", "Mitglieder", "Tagebuch", "Waffen"}));
    EXPECT_EQ(db.felder(QStringLiteral("Mitglieder")).size(), 62);
    EXPECT_EQ(spaltenliste(db, QStringLiteral("Mitglieder")),
              QStringLiteral(
                  "Nachname TEXT (40), Vorname TEXT (40), Mitgliedsnr TEXT (15), Strasse TEXT (40), PLZ TEXT (7), "
                  "Ort TEXT (40), Tel_Privat TEXT (15), Tel_Gesch TEXT (15), Tel_Funk TEXT (15), FAX TEXT (15), "
                  "Geburtsdatum DATETIME, Geburtsort TEXT (40), Eintrittsdatum DATETIME, Austrittsdatum DATETIME, "
                  "Wiedereintrittsdatum DATETIME, Hochzeitsdatum DATETIME, Verstorben_am DATETIME, "
                  "Sportpassnr TEXT (15), Wettkampfpassnr TEXT (15), Zweitmitglied TEXT (1), MtgNrKreis TEXT (20), "
                  "MtgNrVerband TEXT (20), MtgNrBund TEXT (20), Ehrenmitglied TEXT (1), Geschlecht TEXT (1), "
                  "Aktiv TEXT (1), Vorstand TEXT (1), Rang TEXT (40), Abteilung TEXT (40), Titel TEXT (40), "
                  "Beruf TEXT (30), Klasse SHORT, Mail TEXT (80), Anrede TEXT (15), Kontonr TEXT (10), "
                  "BLZ TEXT (8), IBAN TEXT (30), BIC TEXT (11), Mandatsdatum DATETIME, Bank TEXT (40), "
                  "Beitragsatz SHORT, Beitrag CURRENCY, Kontoinhaber TEXT (25), Zahlungsart SHORT, "
                  "Beitrag_offen CURRENCY, Stunden_offen SINGLE, Kosten_offen CURRENCY, Pflichtstunden SINGLE, "
                  "Ersatzleistung CURRENCY, Standgeld CURRENCY, Pfand_1 SINGLE, Pfandart_1 TEXT (30), "
                  "Pfand_2 SINGLE, Pfandart_2 TEXT (30), Waffenkarte_gelb TEXT (1), Waffenkarte_gruen TEXT (1), "
                  "Postsperre TEXT (1), Passwort TEXT (34), Selektiert TEXT (1), Notizdatum DATETIME, "
                  "Notiz MEMO, ID COUNTER"));
    EXPECT_EQ(spaltenliste(db, QStringLiteral("Ergebnisse")),
              QStringLiteral("Datum DATETIME, Disziplin SHORT, Ergebnis SINGLE, Ausschuss SINGLE, Art TEXT (20), "
                             "Standgebühr CURRENCY, Bezahlt TEXT (1), Kennung LONG, Auswertemaschine MEMO, "
                             "ID COUNTER"));
    EXPECT_EQ(spaltenliste(db, QStringLiteral("Laufbahnen")),
              QStringLiteral("Datum DATETIME, Datum_bis DATETIME, Laufbahn TEXT (50), Kennung LONG, ID COUNTER"));
    EXPECT_EQ(spaltenliste(db, QStringLiteral("Leistungsnadeln")),
              QStringLiteral("Datum DATETIME, Schuetzenverband TEXT (40), Disziplin TEXT (25), "
                             "Anzahl_Schuß SHORT, Klasse TEXT (25), Ringe SHORT, Nadel TEXT (15), Kennung LONG, "
                             "ID COUNTER"));

    // Index names per table, separated by blanks. Both sides are sorted, so the set of names
    // counts and not the order. The sum checked after the loop is 15 + 7 + 5 + 4 + 7 + 6 + 7 + 8 +
    // 2 = 61, so an index added to the schema has to be entered here and in the total.
    const std::pair<const char*, const char*> indexe[] = {
        {"Mitglieder", "nachname vorname mitgliedsnr plz ort geburtsdatum eintrittsdatum austrittsdatum "
                       "hochzeitsdatum verstorben_am ehrenmitglied geschlecht aktiv vorstand id"},
        {"Ergebnisse", "ergebnis1 art disziplin datum bezahlt kennung id"},
        {"Ehrungen", "datum art ehrung kennung id"},
        {"Laufbahnen", "datum laufbahn kennung id"},
        {"Waffen", "waffennr waffenart kaliber erwerbsdatum verkaufsdatum kennung id"},
        {"Finanzen", "datum zugang abgang art kennung id"},
        {"Leistungsnadeln", "datum schuetzenverband disziplin klasse nadel kennung id"},
        {"Mannschaften", "jahr_von jahr_bis klasse disziplin bereich ms_nr kennung id"},
        {"Tagebuch", "datum id"},
    };
    int anzahl = 0;
    for (const auto& [tabelle, namen] : indexe) {
        QStringList erwartet = QString::fromUtf8(namen).split(QLatin1Char(' '));
        QStringList vorhanden = db.indexe(QString::fromUtf8(tabelle));
        erwartet.sort();
        vorhanden.sort();
        EXPECT_EQ(vorhanden, erwartet) << tabelle;
        anzahl += vorhanden.size();
    }
    EXPECT_EQ(anzahl, 61);

    // The default tables, written for today's year.
    EXPECT_EQ(dateiinhalt(disziplinendateipfad()), alsUtf8(dateiinhalt(testdatei(QStringLiteral("Disziplinen_ZEB7.ZEB")))));
    QStringList klassenzeilen;
    ASSERT_TRUE(Textdatei::lesen(klassendateipfad(), klassenzeilen));
    // The table holds 31 classes of 9 lines each, 279 lines in all. Class n therefore begins at
    // line n * 9, which the checks on the first class and on class 30 use.
    ASSERT_EQ(klassenzeilen.size(), 31 * 9);
    EXPECT_EQ(dateiinhalt(klassendateipfad()).count("\r\n"), 31 * 9);
    const int jahr = QDate::currentDate().year();
    // The two years move with the current date: in 2026 the first class has to read 2012 and 2016.
    // Names are padded to 20 characters, so the blanks in the expected text are part of the
    // format.
    EXPECT_EQ(klassenzeilen.mid(0, 9),
              (QStringList{QStringLiteral("Schülerklasse m     "), "20", "M", QStringLiteral(" %1 ").arg(jahr - 14),
                           QStringLiteral(" %1 ").arg(jahr - 10), "      0.00", "      0.00", "      0.00",
                           "      0.00"}));
    // The last class is an unused entry. It still takes its 9 lines, with blanks in the same
    // widths and 0 for both years.
    EXPECT_EQ(klassenzeilen.mid(30 * 9, 5), (QStringList{QString(20, ' '), "  ", " ", " 0 ", " 0 "}));
    // The file begins with the UTF-8 byte order mark EF BB BF, and "ü" is stored as the two bytes
    // C3 BC. The letters S and l are no hex digits, so each escape ends where it should.
    EXPECT_TRUE(dateiinhalt(klassendateipfad()).startsWith("\xEF\xBB\xBFSch\xC3\xBClerklasse m"));
    EXPECT_EQ(klassennamen[25].trimmed(), QStringLiteral("Senioren V w"));
    EXPECT_EQ(disziplinnamen[42].trimmed(), QStringLiteral("Steinschlosspistole"));
}

// A folder that is already there gets the two tables, the lock file and the database, but not the
// help and training files. KomprimierungErsetztDieDatenbank lists those two as well, because there
// the start made the folder itself.
TEST_F(Startablauf, LeererDatenordnerWirdNichtBefuelltAberBekommtDatenbank)
{
    ASSERT_TRUE(QDir().mkpath(erwarteterDatenordner()));
    ASSERT_TRUE(startvorbereiten());
    QStringList dateien = QDir(erwarteterDatenordner()).entryList(QDir::Files);
    dateien.sort();
    EXPECT_EQ(dateien, (QStringList{"Disziplinen_ZEB7.ZEB", "Klassen_ZEB7.ZEB", "ZEB7.sperre", "zeb7.mdb"}));
}

// A program started from a folder it shares with other files (a copy in
// ~/bin) seeds the club's new folder with what is its own, by name, and
// with nothing else that lies beside it.
TEST_F(Startablauf, ErsterStartUebernimmtNurDieMitgeliefertenDateien)
{
    const QString ordner = heimordner() + QStringLiteral("/bin/");
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("plugins")));
    programmordner = ordner;
    QByteArray disziplinen = dateiinhalt(testdatei(QStringLiteral("Disziplinen_ZEB7.ZEB")));
    // The changed name tells a copied table from the built-in one. Both names are 18 characters
    // long, so the widths in the table stay the same.
    disziplinen.replace("Luftgewehr Auflage", "Luftgewehr Stehend");
    // These contents are compared byte for byte after the start, so a bundled table is taken over
    // as it is and not rewritten in another encoding or for another year.
    const std::pair<const char*, QByteArray> mitgeliefert[] = {
        {"ZEB7.HLP", "O_Einstellungen\r\nHilfe\r\n#end\r\n"},
        {"T_Trainingsprogramme_ZEB7.ZEB", "Einleitung\r\n"},
        {"Disziplinen_ZEB7.ZEB", disziplinen},
        {"Klassen_ZEB7.ZEB", dateiinhalt(testdatei(QStringLiteral("Klassen_ZEB7_2024.ZEB")))},
    };
    for (const auto& [name, inhalt] : mitgeliefert)
        schreibeDatei(ordner + QString::fromUtf8(name), inhalt);
    // Three members distinguish the copied database from a new one, which would have 0.
    vereinanlegen(ordner + QStringLiteral("zeb7.mdb"), 3);
    // Names chosen to come close: "zeb7.MDB" differs in case alone, and "Abschreibungen_ZEB7.ZEB"
    // has the usual ending without being one of the bundled files. The file under plugins needs
    // that folder, which is made above.
    for (const char* fremd : {"zeb7", "ZEB7.EXE", "libQt6Core.so.6", "notizen.txt", "USER.TXT", ".bashrc",
                              "Abschreibungen_ZEB7.ZEB", "zeb7.MDB", "plugins/libqxcb.so"})
        schreibeDatei(ordner + QString::fromUtf8(fremd), "fremd");

    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    // Hidden files and folders are listed too; otherwise a copied .bashrc or plugins folder would
    // go unnoticed.
    QStringList dateien = QDir(datenordner).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    dateien.sort();
    EXPECT_EQ(dateien, (QStringList{"Disziplinen_ZEB7.ZEB", "Klassen_ZEB7.ZEB", "T_Trainingsprogramme_ZEB7.ZEB",
                                    "ZEB7.HLP", "ZEB7.sperre", "zeb7.mdb"}));
    for (const auto& [name, inhalt] : mitgeliefert)
        EXPECT_EQ(dateiinhalt(datenordner + QString::fromUtf8(name)), inhalt) << name;
    EXPECT_EQ(mitgliederzahl(datenbankpfad), 3);
}

// A link beside the program named as a club's file may point at another
// club's database or settings: the first start neither follows nor copies it.
TEST_F(Startablauf, ErsterStartUebernimmtKeineVerknuepfung)
{
    const QString ordner = heimordner() + QStringLiteral("/bin/");
    const QString fremd = heimordner() + QStringLiteral("/andererVerein/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(QDir().mkpath(fremd));
    programmordner = ordner;
    // Four members here against 0 expected in the new database: any other count would show that
    // the link was followed or that the database could not be opened.
    vereinanlegen(fremd + QStringLiteral("zeb7.mdb"), 4);
    schreibeDatei(fremd + QStringLiteral("Einstellungen_ZEB7.ZEB"), "Kopftext des anderen Vereins\r\n");
    for (const QString& name : {QStringLiteral("zeb7.mdb"), QStringLiteral("Einstellungen_ZEB7.ZEB")})
        ASSERT_TRUE(QFile::link(fremd + name, ordner + name));
    // A plain file beside the links shows that copying did take place, so the absence of the
    // linked files is not explained by a start that copied nothing.
    schreibeDatei(ordner + QStringLiteral("ZEB7.HLP"), "O_Einstellungen\r\nHilfe\r\n#end\r\n");

    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mitgliederzahl(datenbankpfad), 0);
    EXPECT_FALSE(QFileInfo(datenbankpfad).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("ZEB7.HLP")), "O_Einstellungen\r\nHilfe\r\n#end\r\n");
    EXPECT_EQ(mitgliederzahl(fremd + QStringLiteral("zeb7.mdb")), 4);
}

// The first start writes both tables, and the second meets an existing folder without them. The
// built-in entries then apply: the classes end at index 4 and the disciplines at index 3, and the
// entry after each is blank.
TEST_F(Startablauf, FehlendeTabellendateienLassenDieErsatzeintraege)
{
    ASSERT_TRUE(startvorbereiten());
    QFile::remove(klassendateipfad());
    QFile::remove(disziplinendateipfad());
    ASSERT_TRUE(startvorbereiten());
    EXPECT_EQ(klassennamen[4].trimmed(), QStringLiteral("Damen"));
    EXPECT_EQ(klassennamen[5].trimmed(), QString());
    EXPECT_EQ(disziplinnamen[3].trimmed(), QStringLiteral("Sportpistole"));
    EXPECT_EQ(disziplinnamen[4].trimmed(), QString());
}

// The second start has to give the owner's write permission back to a file that was left with read
// permission alone.
TEST_F(Startablauf, SchreibgeschuetzteDateienWerdenBeschreibbar)
{
    ASSERT_TRUE(startvorbereiten());
    QFile::setPermissions(klassendateipfad(), QFileDevice::ReadOwner);
    ASSERT_TRUE(startvorbereiten());
    EXPECT_TRUE(QFile::permissions(klassendateipfad()) & QFileDevice::WriteOwner);
}

// A data folder that cannot be made or written (a file in its way, a
// read-only mount, a folder of another user) ends the start with the
// system's reason and the name the user knows, not that of a probe, and
// where the rights are missing, what the account needs; the message keeps
// its line breaks although a new run has set none yet.
TEST_F(Startablauf, DatenordnerDerNichtAngelegtOderBeschriebenWerdenKannNenntDenGrund)
{
    const QString daten = heimordner() + QStringLiteral("/Daten");
    // The expected folder ends in a slash, which absolutePath drops. The injected error has to
    // name the path in this form, and so does the reason in the message.
    const QString ordner = QDir(erwarteterDatenordner()).absolutePath();
    // The write probe is first created under an intermediate name, so an error at creation has to
    // be set for that name and not for the probe's final one.
    const QString probe = Dateiersetzung::zwischenname(Dateiersetzung::schreibprobe(ordner));
    struct Fall
    {
        const char* name;
        std::function<void()> vorbereiten;
        QString fehler;
        bool rechte = false; // followed by what is missing at the folder
    };
    // A file in the way can be made for real. A read-only mount or a folder of another user cannot
    // be set up from an ordinary account, so those cases inject the error number at the step that
    // creates the folder or the probe.
    const Fall faelle[] = {
        {"eine Datei steht im Weg", [&] { schreibeDatei(daten, "keine Ordner"); },
         QStringLiteral("Anlegen von \"%1\": %2").arg(daten, Dateiersetzung::systemgrund(ENOTDIR))},
        {"Daten schreibgeschuetzt",
         [&] { Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, daten, EROFS); },
         QStringLiteral("Anlegen von \"%1\": %2").arg(daten, Dateiersetzung::systemgrund(EROFS))},
        {"Datenordner schreibgeschuetzt",
         [&] {
             ASSERT_TRUE(QDir().mkpath(ordner));
             Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, probe, EROFS);
         },
         QStringLiteral("Anlegen einer Datei in \"%1\": %2").arg(ordner, Dateiersetzung::systemgrund(EROFS))},
        {"Datenordner eines anderen Benutzers",
         [&] {
             ASSERT_TRUE(QDir().mkpath(ordner));
             Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, probe, EACCES);
         },
         QStringLiteral("Anlegen einer Datei in \"%1\": %2").arg(ordner, Dateiersetzung::systemgrund(EACCES)), true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The first case leaves a plain file at this name and others leave a folder. QFile::remove
        // clears the one and removeRecursively the other, so both are called whatever the case
        // before left.
        QFile::remove(daten);
        QDir(daten).removeRecursively();
        dialoge.protokoll.clear();
        fall.vorbereiten();
        zeilenumbruch.clear(); // as a new run has it
        const bool gestartet = startvorbereiten();
        // Both errors are taken back, whichever of them the case had set, so the checks below and
        // the next case work on an undisturbed file system.
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, daten, 0);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, probe, 0);
        EXPECT_FALSE(gestartet);
        const QString fehler =
            fall.rechte ? fall.fehler + QStringLiteral(". ") + Dateirechte::rechtebefund(ordner) : fall.fehler;
        // The whole message is compared, so an additional message or a lost line break fails as
        // well. Giving arg both values at once keeps a "%2" inside the path from being replaced.
        EXPECT_EQ(dialoge.meldungstexte(),
                  QStringList{QStringLiteral("Der Datenordner\r\n\r\n%1\r\n\r\nkonnte nicht angelegt oder beschrieben "
                                             "werden. ZEB 7.0 wird jetzt beendet.\r\n\r\n%2")
                                  .arg(erwarteterDatenordner(), fehler)});
        EXPECT_FALSE(QFileInfo::exists(probe));
    }
}

// A club that keeps single files elsewhere (a shared settings file, class
// table or log) and links them into the data folder keeps the links: the
// start reads and appends through them, a save replaces the file each
// leads to, in that file's own folder, and no plain file takes a link's
// place. A link that leads nowhere is named with its reason and left as it
// is, never read as a missing file and saved over.
TEST_F(Startablauf, VerknuepfteDateienBleibenVerknuepft)
{
    // The files have to exist before they can be moved: the start line creates USER.TXT, and the
    // two saves write the settings and the class table. Each is then renamed into "Ablage" and a
    // link is left at its old name.
    ASSERT_TRUE(startvorbereiten());
    startzeileschreiben();
    ASSERT_TRUE(einstellungenspeichern());
    ASSERT_TRUE(klassenspeichern());
    const QString ablage = heimordner() + QStringLiteral("/Ablage/");
    ASSERT_TRUE(QDir().mkpath(ablage));
    const QStringList namen{QStringLiteral("Einstellungen_ZEB7.ZEB"), QStringLiteral("Klassen_ZEB7.ZEB"),
                            QStringLiteral("USER.TXT")};
    for (const QString& name : namen) {
        ASSERT_TRUE(QFile::rename(datenordner + name, ablage + name));
        ASSERT_TRUE(QFile::link(ablage + name, datenordner + name));
    }
    // Reads the file in "Ablage" directly and not through the link, so the checks see whether a
    // save reached the file behind it. If reading fails the bytes stay empty and the contains
    // checks fail.
    const auto inhalt = [&](const QString& name) {
        QByteArray bytes;
        Textdatei::rohlesen(ablage + name, bytes);
        return bytes;
    };
    dialoge.protokoll.clear();
    ASSERT_TRUE(startvorbereiten());
    startzeileschreiben();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    klassennamen[4] = QStringLiteral("Seniorinnen");
    ASSERT_TRUE(klassenspeichern());
    einstelltexte[Einstelltextslot::mailprogramm] = QStringLiteral("/opt/verein/sendmail");
    ASSERT_TRUE(einstellungenspeichern());
    endzeileschreiben();
    for (const QString& name : namen)
        EXPECT_TRUE(QFileInfo(datenordner + name).isSymLink()) << name.toStdString();
    EXPECT_TRUE(inhalt(namen[0]).contains("/opt/verein/sendmail"));
    EXPECT_TRUE(inhalt(namen[1]).contains("Seniorinnen"));
    // One start line was written before the move and one after it, and the end line came after it
    // too. The count of 2 shows that the log was continued through the link and not begun anew.
    EXPECT_EQ(inhalt(namen[2]).count("Sitzung gestartet"), 2);
    EXPECT_EQ(inhalt(namen[2]).count("Sitzung beendet"), 1);
    // Hidden files are included, so an intermediate file left over from a save would show. The
    // names in namen are already in alphabetical order, as entryList returns them.
    EXPECT_EQ(QDir(ablage).entryList(QDir::Files | QDir::Hidden), (QStringList{namen[0], namen[1], namen[2]}));

    // The share is gone: every link leads nowhere.
    ASSERT_TRUE(QDir(ablage).removeRecursively());
    dialoge.protokoll.clear();
    einstellungsobjektzuruecksetzen();
    // Settings that cannot be read keep the login closed.
    EXPECT_FALSE(startvorbereiten());
    startzeileschreiben();
    // Called by hand because the refused start above may have ended before it came to the class
    // table.
    klassenladen();
    const QString text = dialoge.meldungstexte().join(QLatin1Char('\n'));
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                                      .arg(datenordner + name)))
            << text.toStdString();
        EXPECT_TRUE(QFileInfo(datenordner + name).isSymLink());
    }
    // Here the reason comes back through the pointer, so the caller can word its own message. It
    // names the link in the data folder, which is the name the user knows.
    QString dateifehler;
    EXPECT_FALSE(klassenspeichern(nullptr, &dateifehler));
    EXPECT_EQ(dateifehler, QStringLiteral("Schreiben von \"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                               .arg(klassendateipfad()));
    EXPECT_FALSE(einstellungenspeichern());
    for (const QString& name : namen)
        EXPECT_TRUE(QFileInfo(datenordner + name).isSymLink()) << name.toStdString();
    // A save through a broken link must not create the missing folder either; otherwise a share
    // mounted there later would hide what had been saved.
    EXPECT_FALSE(QFileInfo::exists(ablage));
}

// When the system does not confirm that the data folder's changes last
// (its sync fails after the start's write probe), the warning names the
// data folder and the reason: the probe is the start's own business and
// means nothing to the user. The start goes on.
TEST_F(Startablauf, UnbestaetigterDatenordnerWirdAlsDatenordnerGemeldet)
{
    ASSERT_TRUE(startvorbereiten());
    const QString ordner = QDir(erwarteterDatenordner()).absolutePath();
    for (const int fehlernummer : {EIO, ENOSPC}) {
        SCOPED_TRACE(fehlernummer);
        dialoge.protokoll.clear();
        // The error is set for the folder itself and not for a file in it: syncing a folder is
        // what makes a new or renamed entry last.
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, ordner, fehlernummer);
        const bool gestartet = startvorbereiten();
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, ordner, 0);
        EXPECT_TRUE(gestartet);
        const QStringList texte = dialoge.meldungstexte();
        // value(0) gives an empty text when there is no message, so the comparison fails in an
        // orderly way where first() on an empty list would not be allowed.
        EXPECT_EQ(texte.value(0),
                  QStringLiteral("Im Datenordner\r\n\r\n%1\r\n\r\nhat das Betriebssystem nicht bestätigt, dass "
                                 "gespeicherte Änderungen dauerhaft auf dem Datenträger stehen (%2). Fällt der Strom "
                                 "aus oder wird das Netzlaufwerk getrennt, kann ein voriger Stand zurückkehren. Bitte "
                                 "sichern Sie Ihre Daten bei nächster Gelegenheit.")
                      .arg(erwarteterDatenordner(), Dateiersetzung::systemgrund(fehlernummer)));
        for (const QString& text : texte)
            EXPECT_FALSE(text.contains(QStringLiteral("schreibprobe"))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Dateiersetzung::schreibprobe(ordner)));
    }
}

// A file the program cannot use is refused at start with a message that
// says what is wrong, and stays byte for byte as it was.
TEST_F(Startablauf, UnbrauchbareDatenbankWirdAbgewiesenUndBleibtUnberuehrt)
{
    struct Fall
    {
        const char* name;
        // Building the file and returning its bytes in one step lets the test compare the file
        // after the refused start with exactly what was put there.
        std::function<QByteArray(const QString&)> anlegen; // builds the file, gives its bytes
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Jet-Datei",
         [](const QString& pfad) {
             // The length is given because the text contains two zero bytes at which a plain C
             // string would end: 15 characters, 2 zeros and 19 characters make 36.
             const QByteArray fremd("Standard Jet DB\0\0 keine SQLite-Datei", 36);
             schreibeDatei(pfad, fremd);
             return fremd;
         },
         "ist keine Vereinsdatenbank"},
        {"fremde SQLite-Datei mit Mitgliedern",
         [](const QString& pfad) {
             Datenbank db;
             EXPECT_TRUE(db.anlegen(pfad));
             // The table has the right name but lacks most fields. Nachname is present, so Vorname
             // is the first field the message has to report as missing.
             EXPECT_TRUE(db.ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), Aktiv TEXT (1), "
                                                      "Austrittsdatum DATETIME, ID COUNTER)")));
             EXPECT_TRUE(db.ausfuehren(QStringLiteral(
                 "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Fremd', 'A', #1/1/2000#)")));
             // Closed before the bytes are read, so the returned content is the finished file and
             // not a state the connection still changes.
             db.schliessen();
             return dateiinhalt(pfad);
         },
         "es fehlen: Mitglieder.Vorname"},
        {"im letzten Block abgeschnitten",
         [](const QString& pfad) {
             vereinanlegen(pfad, 300);
             QByteArray ganz = dateiinhalt(pfad);
             // SQLite pages are powers of two of at least 512 bytes, and 1000 is no multiple of
             // 512. Whatever the page size, the file now ends in the middle of a page.
             ganz.chop(1000);
             schreibeDatei(pfad, ganz);
             return ganz;
         },
         "ist beschädigt ("},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(neuerDatenordner());
        const QString pfad = erwarteterDatenordner() + QStringLiteral("zeb7.mdb");
        const QByteArray vorher = fall.anlegen(pfad);
        EXPECT_FALSE(startvorbereiten());
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().first();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pfad))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.meldung), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Die Datei bleibt unverändert."))) << text.toStdString();
        EXPECT_EQ(dateiinhalt(pfad), vorher);
        QStringList dateien = QDir(erwarteterDatenordner()).entryList(QDir::Files);
        dateien.removeAll(QStringLiteral("ZEB7.sperre")); // the running program's hold on the folder
        // The database is the one file left, so the refused start wrote neither the default tables
        // nor a copy beside it.
        EXPECT_EQ(dateien, QStringList{"zeb7.mdb"});
    }
}

// Something at the database's name that is no plain file (a link to a
// share not mounted, a folder, a pipe) is not a database gone: the start
// names what stands there and ends, restoring nothing over it (the copy of
// a compaction lies beside it here) and making no new database.
TEST_F(Startablauf, DatenbankDieKeineDateiIstWirdBenanntUndNichtErsetzt)
{
    // Opening a pipe for reading waits until somebody writes to it, so a start that opened the one
    // below would hang; the watchdog is there for that case.
    const Wachhund wachhund(60);
    const QString pfad = erwarteterDatenordner() + QStringLiteral("zeb7.mdb");
    const QString ziel = heimordner() + QStringLiteral("/Netzlaufwerk/zeb7.mdb");
    struct Fall
    {
        const char* name;
        std::function<bool()> anlegen;
        const char* grund;
    };
    // Held outside the table so that the pipe outlives the function that makes it and can still be
    // asked after the loop whether it was opened.
    std::unique_ptr<Pipe> rohr;
    const Fall faelle[] = {
        {"Verknüpfung ins Leere", [&] { return QFile::link(ziel, pfad); },
         "sie ist eine Verknüpfung, die zu keiner Datei führt"},
        {"Ordner", [&] { return QDir().mkdir(pfad); }, "sie ist keine gewöhnliche Datei, sondern ein Ordner"},
        {"Pipe",
         [&] {
             rohr = std::make_unique<Pipe>(pfad);
             return rohr->angelegt();
         },
         "sie ist keine gewöhnliche Datei, sondern eine Pipe"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(neuerDatenordner());
        ASSERT_TRUE(fall.anlegen());
        // A whole copy with three members lies ready. A start that took the occupied name for a
        // missing database would restore from it, so its unchanged count at the end shows that
        // this did not happen.
        vereinanlegen(erwarteterDatenordner() + QStringLiteral("zeb7.$$$"), 3);
        EXPECT_FALSE(startvorbereiten());
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().first();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pfad) + QStringLiteral("\r\n\r\nkann nicht geöffnet werden: ")
                                  + QString::fromUtf8(fall.grund)))
            << text.toStdString();
        EXPECT_FALSE(QFileInfo(pfad).isFile());
        // This compares the addresses of the names, which works because fall refers to an element
        // of faelle. In the first case the link still has its target; a folder or a pipe has none,
        // so the text is empty.
        EXPECT_EQ(QFileInfo(pfad).symLinkTarget(), fall.name == faelle[0].name ? ziel : QString());
        EXPECT_EQ(mitgliederzahl(erwarteterDatenordner() + QStringLiteral("zeb7.$$$")), 3);
    }
    // The start has to tell a pipe by its kind, without opening it.
    EXPECT_FALSE(rohr->geoeffnet());
}

// A data folder, database or class table kept as a link on a stick or a
// share that is not attached: the start names where the link leads and
// asks for the drive or share, and nothing is made in its place. Attached
// again, the club starts as it was.
TEST_F(Startablauf, VerknuepfungAufFehlendesLaufwerkNenntIhrZiel)
{
    const QString stick = heimordner() + QStringLiteral("/Stick");
    // Without the final slash the path names the folder itself. With it, fileName() would be empty
    // and the target on the stick would have no name.
    const QString ordner = erwarteterDatenordner().chopped(1);
    struct Fall
    {
        const char* name;
        QString verknuepfung; // moved to the stick, a link left at its name
        const char* was;      // what lies on the drive, as the words say
    };
    const Fall faelle[] = {
        {"Datenordner", ordner, "der Datenordner"},
        {"Datenbank", erwarteterDatenordner() + QStringLiteral("zeb7.mdb"), "die Datenbank"},
        {"Klassentabelle", erwarteterDatenordner() + QStringLiteral("Klassen_ZEB7.ZEB"), "die Datei"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QDir(heimordner() + QStringLiteral("/Daten")).removeRecursively();
        QDir(stick).removeRecursively();
        // A complete start builds the club first, so the piece that is moved away next exists and
        // the last start has something whole to come back to.
        ASSERT_TRUE(startvorbereiten());
        const QString ziel = stick + QLatin1Char('/') + QFileInfo(fall.verknuepfung).fileName();
        ASSERT_TRUE(QDir().mkpath(stick));
        ASSERT_TRUE(QFile::rename(fall.verknuepfung, ziel));
        ASSERT_TRUE(QFile::link(ziel, fall.verknuepfung));
        // Renaming the stick's folder plays the part of unplugging it: the link stays in the data
        // folder, but its target is gone until the folder is renamed back.
        ASSERT_TRUE(QFile::rename(stick, stick + QStringLiteral(".ab")));
        dialoge.protokoll.clear();
        // The return value is left open here; what counts is the wording of the advice and that
        // the link remains.
        startvorbereiten();
        const QString text = dialoge.meldungstexte().join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(laufwerksrat(ziel, fall.was, "starten Sie ZEB 7.0 danach erneut")))
            << text.toStdString();
        // The advice about the drive takes the place of the plain words about a broken link, and
        // nothing may be reported as newly made.
        EXPECT_FALSE(text.contains(QStringLiteral("steht eine Verknüpfung"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("neu und leer angelegt"))) << text.toStdString();
        EXPECT_EQ(QFileInfo(fall.verknuepfung).symLinkTarget(), ziel);

        ASSERT_TRUE(QFile::rename(stick + QStringLiteral(".ab"), stick));
        // The messages of the failed start are dropped, so the empty list below proves that the
        // start with the stick attached had nothing to say.
        dialoge.protokoll.clear();
        EXPECT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialoge.meldungstexte(), QStringList());
        EXPECT_EQ(QFileInfo(fall.verknuepfung).symLinkTarget(), ziel);
    }
}

TEST_F(Startablauf, HalbAngelegteDatenbankWirdEntfernt)
{
    ASSERT_TRUE(QDir().mkpath(erwarteterDatenordner()));
    // datenbankanlegen is called directly, so the two globals it works with are set by hand.
    datenordner = erwarteterDatenordner();
    datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    QStringList anweisungen = Datenbankschema::anlegeanweisungen();
    // Creating Mitglieder twice makes the run fail after earlier statements have already worked,
    // so there is a partly built file to remove.
    anweisungen.insert(20, QStringLiteral("create table Mitglieder(Doppelt TEXT (1))"));
    const QString fehler = datenbankanlegen(anweisungen);
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht angelegt werden")));
    EXPECT_FALSE(QFile::exists(datenbankpfad));
    // The default tables are not written either when the database could not be made.
    EXPECT_FALSE(QFile::exists(klassendateipfad()));
}

TEST_F(Startablauf, BenutzerprotokollWarntErstUeber500000Bytes)
{
    datenordner = heimordner() + QStringLiteral("/");
    // The limit itself is still silent: 500000 bytes give no message, and one byte more gives the
    // warning.
    schreibeDatei(benutzerprotokollpfad(), QByteArray(500000, 'x'));
    protokollgroessepruefen();
    EXPECT_TRUE(dialoge.protokoll.empty());
    schreibeDatei(benutzerprotokollpfad(), QByteArray(500001, 'x'));
    protokollgroessepruefen();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die Dateien\r\n\r\n")));
}

// A member's name typed with a line break in it writes one line per session
// step, so the log shows no entry nobody made.
TEST_F(Startablauf, BenutzerprotokollHaeltJedeSitzungszeileAufEinerZeile)
{
    datenordner = heimordner() + QStringLiteral("/");
    anmeldestand.erfolgt = true;
    passwortstufe = 10;
    // Three kinds of line break in one name: "\r\n", "\n" and the Unicode line separator U+2028.
    // Each has to become a single blank, which gives "Nowak Anna (17) Schießwart".
    anmeldestand.mitgliedtext = QStringLiteral("Nowak\r\nAnna\n(17)\u2028Schießwart");
    startzeileschreiben();
    endzeileschreiben();
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(benutzerprotokollpfad(), zeilen));
    // Two session lines and the empty line that follows the end of a session. A line break kept
    // from the name would raise the count.
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Sitzung gestartet: "))) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("  Nowak Anna (17) Schießwart"))) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Sitzung beendet:   "))) << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral("  Nowak Anna (17) Schießwart"))) << zeilen[1].toStdString();
    EXPECT_EQ(zeilen[2], QString());
}

TEST_F(Startablauf, NichtSchreibbaresBenutzerprotokollNenntDateiUndGrund)
{
    datenordner = heimordner() + QStringLiteral("/");
    // A folder at the log's name is a sure way to make opening for writing fail, with EISDIR as
    // the system's reason.
    ASSERT_TRUE(QDir().mkpath(benutzerprotokollpfad()));
    startzeileschreiben();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString pfad = QDir::toNativeSeparators(benutzerprotokollpfad());
    EXPECT_EQ(dialoge.meldungstexte().first(),
              QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\r\n\r\nÖffnen von \"%1\": %2")
                  .arg(pfad, Dateiersetzung::systemgrund(EISDIR)));
}

TEST_F(Startablauf, StartzaehlerUndNeujahrshinweis)
{
    // Pairs of the stored count and the count after one more start. 30000 still goes on to 30001,
    // but a stored 30001 is beyond the limit and the result is 2, so the number cannot grow
    // without end.
    const std::pair<int, int> staende[] = {{0, 1}, {29, 30}, {30000, 30001}, {30001, 2}};
    for (const auto& [vorher, nachher] : staende) {
        einstellwerte[Einstellslot::startzaehler] = vorher;
        EXPECT_EQ(startzaehlererhoehen(), nachher) << vorher;
    }
    // The year comes from berechnungsdatum and not from the clock. The first call finds no stored
    // year and just notes 2027, the second finds the same year, and the third finds 2027 against
    // 2028, gives the hint and stores the new year.
    berechnungsdatum = QStringLiteral("02.01.2027");
    neujahrshinweis(); // first start ever: no hint
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(einstelltexte[Einstelltextslot::letztesstartjahr], QStringLiteral("2027"));
    neujahrshinweis();
    EXPECT_TRUE(dialoge.protokoll.empty());
    berechnungsdatum = QStringLiteral("01.01.2028");
    neujahrshinweis();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Sie starten ZEB das erste mal")));
    EXPECT_EQ(einstelltexte[Einstelltextslot::letztesstartjahr], QStringLiteral("2028"));
}

TEST_F(Startablauf, KomprimierungErsetztDieDatenbank)
{
    ASSERT_TRUE(startvorbereiten());
    {
        // The connection lives in a block of its own so that it is closed before the compaction,
        // which is refused while another connection has the file open.
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values ('Müller')")));
    }
    dialoge.antworten = {Antwort::Nein};
    // Taken before the refused attempt and used again after the successful one. That holds because
    // answering no leaves the file as it was, which the next check confirms.
    const QByteArray vorher = dateiinhalt(datenbankpfad);
    EXPECT_FALSE(datenbankkomprimieren());
    EXPECT_EQ(dateiinhalt(datenbankpfad), vorher);

    dialoge.antworten = {Antwort::Ja};
    EXPECT_TRUE(datenbankkomprimieren());
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Die Komprimierung wurde erfolgreich")));
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    EXPECT_EQ(db.wert(QStringLiteral("select Nachname from Mitglieder")).toString(), QStringLiteral("Müller"));
    // The old file stays as a copy; nothing else is left.
    EXPECT_EQ(dateiinhalt(datenbankpfad + QStringLiteral(".alt")), vorher);
    QStringList dateien = QDir(datenordner).entryList(QDir::Files);
    dateien.removeAll(QStringLiteral("ZEB7.sperre")); // the running program's hold on the folder
    dateien.sort();
    // The help and training files are here because the first start made the data folder itself.
    // The intermediate file zeb7.$$$ must not remain.
    EXPECT_EQ(dateien, (QStringList{"Disziplinen_ZEB7.ZEB", "Klassen_ZEB7.ZEB", "T_Trainingsprogramme_ZEB7.ZEB", "ZEB7.HLP",
                                    "zeb7.mdb", "zeb7.mdb.alt"}));
}

// A missing database beside what a compaction left is never answered with
// a new, empty one.
TEST_F(Startablauf, FehlendeDatenbankKommtAusDerNeuestenGanzenKopieZurueck)
{
    struct Fall
    {
        const char* name;
        int kopie;        // members in zeb7.mdb.alt, -1: cut, 0: none
        int komprimiert;  // members in zeb7.$$$, the same
        int erwartet;     // members after the start, -1: the start ends
    };
    const Fall faelle[] = {
        {"nur die alte Datei ist ganz", 5, -1, 5},
        {"die komprimierte Kopie ist neuer", 5, 6, 6},
        {"nur die komprimierte Kopie", 0, 6, 6},
        {"keine ist ganz", -1, -1, -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(neuerDatenordner());
        const QString mdb = erwarteterDatenordner() + QStringLiteral("zeb7.mdb");
        const QString kopie = mdb + QStringLiteral(".alt");
        const QString komprimiert = erwarteterDatenordner() + QStringLiteral("zeb7.$$$");
        // The old copy is dated 60 seconds back and the compacted one 30 seconds later, so both
        // lie in the past and the second counts as the newer. When both are whole, as in the
        // second case, this order decides which one is restored.
        const QDateTime vorhin = QDateTime::currentDateTime().addSecs(-60);
        for (const auto& [pfad, anzahl, zeit] : {std::tuple{kopie, fall.kopie, vorhin},
                                                 std::tuple{komprimiert, fall.komprimiert, vorhin.addSecs(30)}}) {
            if (anzahl == 0)
                continue;
            // At least 200 members are written first, so that a file that is to be cut has some
            // size. For 5 members, 200 are made and 195 deleted again; for -1, all 200 stay and
            // the end of the file is cut off.
            vereinanlegen(pfad, std::max(anzahl, 200));
            if (anzahl > 0) {
                Datenbank db;
                ASSERT_TRUE(db.oeffnen(pfad));
                // Counts on a new table numbering its members from 1, so that deleting all IDs
                // above 5 leaves 5.
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where ID > ?"), {anzahl}));
            } else {
                QByteArray teil = dateiinhalt(pfad);
                teil.chop(1000);
                schreibeDatei(pfad, teil);
            }
            // The time is set last, because any later write would replace it. setFileTime needs an
            // open file, and ReadWrite opens it without emptying it.
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
        // In the case without an old copy there is nothing to read here; the comparison at the end
        // of the loop then shows that the start did not make one.
        const QByteArray kopievorher = dateiinhalt(kopie);

        const bool gestartet = startvorbereiten();
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().first();
        if (fall.erwartet < 0) {
            EXPECT_FALSE(gestartet);
            EXPECT_FALSE(QFile::exists(mdb));
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(kopie))) << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(komprimiert) + QStringLiteral(" vom "))) << text.toStdString();
            // Two damaged copies have to give two findings, so the user learns about each file and
            // not just the first one tried.
            EXPECT_EQ(text.count(QStringLiteral(": beschädigt (")), 2) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("keine neue, leere Datenbank"))) << text.toStdString();
            // Even a damaged copy stays when nothing could be restored, as it may hold the last
            // data there is.
            EXPECT_TRUE(QFile::exists(komprimiert));
        } else {
            EXPECT_TRUE(gestartet);
            EXPECT_TRUE(text.contains(QStringLiteral("wiederhergestellt"))) << text.toStdString();
            EXPECT_EQ(mitgliederzahl(mdb), fall.erwartet);
            EXPECT_FALSE(QFile::exists(komprimiert)); // a leftover once the database is back
            // The message tells only of a copy that stays, and names every
            // file a new start would bring back.
            const bool ausKompression = fall.erwartet == fall.komprimiert;
            EXPECT_EQ(text.contains(QStringLiteral("Die Kopie bleibt im Datenordner.")), !ausKompression)
                << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("entfernen Sie beide Dateien.")), !ausKompression) << text.toStdString();
            if (ausKompression) {
                // The advice is about getting an empty club after all. With an old copy beside it,
                // removing the database alone would bring back its 5 members at the next start, so
                // that file has to be named too; without one, the database is enough.
                EXPECT_TRUE(text.endsWith(fall.kopie == 0 ? QStringLiteral("entfernen Sie die Datenbank.")
                                                          : QStringLiteral("entfernen Sie die Datenbank und die Datei\r\n\r\n")
                                                                + QDir::toNativeSeparators(kopie)))
                    << text.toStdString();
            }
        }
        // The old copy keeps its bytes in all cases: restoring from it copies the file and does
        // not move it.
        EXPECT_EQ(dateiinhalt(kopie), kopievorher);
    }
}

// The compacted database in place but the old one not kept: the message
// says so, not "erfolgreich".
TEST_F(Startablauf, KomprimierungOhneAufbewahrteAlteDatenbankSagtEsOffen)
{
    ASSERT_TRUE(startvorbereiten());
    // The copy of the old database is first written under an intermediate name. The sync error is
    // set there, so it strikes the copy and leaves the compacted database alone.
    const QString kopie = Dateiersetzung::zwischenname(datenbankpfad + QStringLiteral(".alt"));
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, kopie, EIO);
    dialoge.antworten = {Antwort::Ja};
    const bool komprimiert = datenbankkomprimieren();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, kopie, 0);
    // True despite the error, because the compaction itself worked; what was not achieved is told
    // in the message alone.
    EXPECT_TRUE(komprimiert);
    const QString text = dialoge.meldungstexte().last();
    EXPECT_FALSE(text.contains(QStringLiteral("erfolgreich"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nicht als"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datenbankpfad + QStringLiteral(".alt")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ein-/Ausgabefehler"))) << text.toStdString();
    // No unconfirmed copy may stand under this name, since a later start with a missing database
    // looks for one there.
    EXPECT_FALSE(QFile::exists(datenbankpfad + QStringLiteral(".alt")));
    EXPECT_TRUE(datenbankdateipruefen(datenbankpfad).inOrdnung());
}

// Another connection would go on writing into the replaced file: while one
// has the file open, even doing nothing, the compaction is refused.
TEST_F(Startablauf, KomprimierungWaehrendEineAndereVerbindungOffenIstWirdAbgelehnt)
{
    ASSERT_TRUE(startvorbereiten());
    Wartezeitvorgabe kurz(50);
    // An idle SQLite connection need not hold a lock, so the first round covers a case that
    // testing for a pending write would miss. The second round has a transaction open with one new
    // row in it.
    for (const bool schreibt : {false, true}) {
        SCOPED_TRACE(schreibt ? "schreibt" : "untaetig");
        Datenbank anderer;
        ASSERT_TRUE(anderer.oeffnen(datenbankpfad));
        if (schreibt) {
            ASSERT_TRUE(anderer.beginnen());
            ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values ('Offen')")));
        }
        // Read after the insert, so in the second round the comparison starts from the state with
        // the transaction still open.
        const QByteArray vorher = dateiinhalt(datenbankpfad);
        dialoge.antworten = {Antwort::Ja};
        EXPECT_FALSE(datenbankkomprimieren());
        const QString text = dialoge.meldungstexte().last();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie nur "
                                                   "Access-Dateien packen können und diese Dateien von keinem Nutzer geöffnet sein "
                                                   "darf (auch nicht von Ihnen selbst)!")));
        EXPECT_TRUE(text.contains(QStringLiteral("Grund: Die Datenbank ist noch von einer anderen Verbindung geöffnet.")))
            << text.toStdString();
        EXPECT_EQ(dateiinhalt(datenbankpfad), vorher);
        // Neither the intermediate file nor an old copy may appear, because a later start with a
        // missing database would restore from them.
        EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("zeb7.$$$")));
        EXPECT_FALSE(QFile::exists(datenbankpfad + QStringLiteral(".alt")));
        if (schreibt) {
            ASSERT_TRUE(anderer.bestaetigen());
            EXPECT_EQ(mitgliederzahl(datenbankpfad), 1); // its write went into the file in place
        }
    }
}

// A file another program holds locked is not damaged: the start says so,
// names the lock and leaves the file alone.
TEST_F(Startablauf, GesperrteDatenbankIstNichtBeschaedigt)
{
    ASSERT_TRUE(startvorbereiten());
    Wartezeitvorgabe kurz(50);
    Datenbank anderer;
    ASSERT_TRUE(anderer.oeffnen(datenbankpfad));
    // In SQLite, outside its write-ahead log mode, an exclusive transaction keeps readers out as
    // well. The start cannot even look at the pages and must not take that for damage.
    ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("begin exclusive")));
    ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values ('Offen')")));
    const QByteArray vorher = dateiinhalt(datenbankpfad);
    dialoge.protokoll.clear();
    EXPECT_FALSE(startvorbereiten());
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString text = dialoge.meldungstexte().first();
    EXPECT_TRUE(text.contains(QStringLiteral("wird gerade von einem anderen Programm benutzt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("exklusive Sperre"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sie ist nicht beschädigt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("noch einmal"))) << text.toStdString();
    EXPECT_EQ(dateiinhalt(datenbankpfad), vorher);
    // Ends the other program's transaction without keeping its row. It comes after the byte
    // comparison, which has to see the file as it was during the lock.
    ASSERT_TRUE(anderer.ausfuehren(QStringLiteral("rollback")));
}

// An orderly end notes the database's state so the next start may skip the
// long page check; any change to the file after that brings it back.
TEST_F(Startablauf, VermerkDerLetztenPruefungVerbirgtKeinenSchaden)
{
    // The two kinds of damage differ in what they leave alone: the first changes the file's size,
    // the second swaps 2000 bytes for 2000 others and keeps it. A note that compared sizes alone
    // would let the second one pass.
    const std::pair<const char*, std::function<void(QByteArray&)>> schaeden[] = {
        {"im letzten Block abgeschnitten", [](QByteArray& b) { b.chop(1000); }},
        {"Seite in der Mitte ueberschrieben, gleiche Groesse",
         [](QByteArray& b) { b.replace(b.size() / 2, 2000, QByteArray(2000, '\x5a')); }},
    };
    for (const auto& [name, schaden] : schaeden) {
        SCOPED_TRACE(name);
        QDir(heimordner() + QStringLiteral("/Daten")).removeRecursively();
        ASSERT_TRUE(startvorbereiten());
        // The new club's empty database is exchanged for one with 300 members, so there are enough
        // pages for damage in the middle. The tables made by the first start stay.
        QFile::remove(datenbankpfad);
        vereinanlegen(datenbankpfad, 300);
        dialoge.protokoll.clear();
        // This start checks the exchanged database, and the orderly end after it writes the note.
        // Without both steps the damage below would meet no note, and the test would prove nothing
        // about it.
        ASSERT_TRUE(startvorbereiten());
        programmendeschreiben();
        QStringList vermerk;
        ASSERT_TRUE(Textdatei::lesen(datenbankpfad + QStringLiteral(".geprueft"), vermerk));
        EXPECT_EQ(vermerk.size(), 1);
        ASSERT_TRUE(startvorbereiten()); // unchanged: passes
        EXPECT_EQ(dialoge.meldungstexte(), QStringList());

        QByteArray bytes = dateiinhalt(datenbankpfad);
        schaden(bytes);
        {
            // Written into the existing file and not as a new one, as damage on a disk would be.
            // ReadWrite does not shorten the file, so resize has to cut it for the first kind of
            // damage.
            QFile datei(datenbankpfad);
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            datei.write(bytes);
            datei.resize(bytes.size());
        }
        EXPECT_FALSE(startvorbereiten());
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        EXPECT_TRUE(dialoge.meldungstexte().first().contains(QStringLiteral("ist beschädigt")))
            << dialoge.meldungstexte().first().toStdString();
        EXPECT_EQ(dateiinhalt(datenbankpfad), bytes);
        dialoge.protokoll.clear();
    }
}

// A folder whose database has gone (a share not mounted behind a kept
// folder, a file deleted) is not shown as an empty club without a word;
// the start after that finds the new database and says nothing.
TEST_F(Startablauf, NeueLeereDatenbankWirdGemeldetUndNurEinmal)
{
    ASSERT_TRUE(startvorbereiten());
    // Gives up the first start's hold on the data folder, as the end of a program would, so the
    // next start stands for a new run.
    Ordnersperre::freigeben();
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    dialoge.protokoll.clear();
    ASSERT_TRUE(startvorbereiten());
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString hinweis = dialoge.meldungstexte().first();
    // This is the message about the database and not the one about a new data folder, because the
    // folder itself was still there.
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Die Datenbank\r\n\r\n") + datenbankpfad)) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("neu und leer angelegt"))) << hinweis.toStdString();

    Ordnersperre::freigeben();
    dialoge.protokoll.clear();
    ASSERT_TRUE(startvorbereiten());
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
}

// The pages of an unchanged database are checked once, not at every start:
// a start leaves the file (and its change time) alone; any write brings the
// check back.
TEST_F(Startablauf, UnveraenderteDatenbankWirdNurEinmalGeprueft)
{
    ASSERT_TRUE(startvorbereiten());
    programmendeschreiben();
    // The counter runs on across starts, so the test keeps its value after the first one and
    // compares differences. An absolute number would depend on what ran before.
    const int nachErstemStart = seitenpruefungsanzahl();
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(startvorbereiten());
        programmendeschreiben();
    }
    EXPECT_EQ(seitenpruefungsanzahl(), nachErstemStart);

    {
        // The block closes the connection before the next start, so what that start sees is a
        // finished change and not an open file.
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname) values ('Neu')")));
    }
    ASSERT_TRUE(startvorbereiten());
    EXPECT_EQ(seitenpruefungsanzahl(), nachErstemStart + 1);
    // The end writes a new note for the changed file. Without it the old note would still not fit,
    // and the start below would check the pages a second time.
    programmendeschreiben();
    ASSERT_TRUE(startvorbereiten());
    EXPECT_EQ(seitenpruefungsanzahl(), nachErstemStart + 1);
}

// A report named without a folder lands beside the club's data, whichever
// folder the program was started from.
TEST_F(Startablauf, BerichteOhneOrdnerLandenImDatenordner)
{
    QTemporaryDir anderswo;
    // Changed before the start, so a report name resolved against the working folder would land in
    // the temporary one, where the last check looks.
    QDir::setCurrent(anderswo.path());
    ASSERT_TRUE(startvorbereiten());
    // Opened after the start, because that is what sets datenordner, the folder a bare name is
    // placed in.
    Berichtsdatei bericht(QStringLiteral("ERGLIST.TXT"));
    bericht.zeile(QStringLiteral("Liste"));
    ASSERT_TRUE(bericht.schliessen());
    EXPECT_TRUE(QFile::exists(datenordner + QStringLiteral("ERGLIST.TXT")));
    EXPECT_FALSE(QFile::exists(anderswo.filePath(QStringLiteral("ERGLIST.TXT"))));
}
