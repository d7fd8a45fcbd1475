// A full disk or a failing disk at the first write of each path that
// changes the club's data: the user reads the file they know and the
// reason the system gave for that very step, in German.

#include "core/Berichtsdatei.h"
#include "core/Datenbankdatei.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/KlassenDisziplinen.h"
#include "core/Textdatei.h"
#include "exchange/Csvimport.h"
#include "exchange/Datenabgleich.h"
#include "exchange/Datenabgleichsdatei.h"
#include "exchange/Datensicherung.h"
#include "exchange/L_Onlinezebdaten.h"
#include "exchange/Onlineexport.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "finance/sepa/lastschrift/Sepawahl.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "competitions/Wettkampfdatei.h"
#include "lists/Altersgruppen.h"
#include "lists/L_Mitgliederstatistik.h"
#include "members/Mitgliedsdaten.h"
#include "members/loeschen/Mitgliederloeschung.h"
#include "output/Berichtsausgabe.h"
#include "output/mail/Mailausgaberegeln.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Schreibpunkte.h"
#include "support/Testumgebung.h"
#include "training/plan/Trainingsplan.h"

#include <QDir>

#include <cerrno>
#include <functional>

namespace {


// The two faults a disk gives at a write, and what the user must read.
struct Plattenfehler
{
    int nummer;
    const char* name;
};
const Plattenfehler plattenfehler[] = {{ENOSPC, "ENOSPC"}, {EIO, "EIO"}};

// What a failure text must hold and must not: the reason the step got,
// the file by the name the user knows; no other reason, no temporary
// name, none of SQLite's English.
void grundpruefen(const QString& text, int nummer, const QString& datei, const std::string& wo)
{
    EXPECT_TRUE(text.contains(Dateiersetzung::systemgrund(nummer), Qt::CaseInsensitive)) << wo << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << wo << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(Dateiersetzung::systemgrund(ENOENT), Qt::CaseInsensitive)) << wo << ": " << text.toStdString();
    for (const char* zwischen : {".zeb-neu", ".neu", "$$$"})
        EXPECT_FALSE(text.contains(QLatin1String(zwischen))) << wo << ": " << text.toStdString();
    for (const char* englisch : {"unable", "disk I/O", "database", "or disk is full"})
        EXPECT_FALSE(text.contains(QLatin1String(englisch))) << wo << ": " << text.toStdString();
}

class Fehlergruende : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        Schreibpunkte::zuruecksetzen();
        ASSERT_TRUE(startImNeuenOrdner());
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname, Mitgliedsnr, "
                                                 "Selektiert, Beitrag_offen) values ('Weiß', 'Jürgen', '7', 'X', 40)")));
        mitglied = db.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt();
    }
    void TearDown() override
    {
        Schreibpunkte::zuruecksetzen();
        db.schliessen();
        Testumgebung::TearDown();
    }

    QString datenbankgrund() const { return db.letzterFehler() ? db.letzterFehler()->meldung : QString(); }

    // The exchange file of another club: this member with one payment.
    QString abgleichsdatei() const
    {
        QStringList zeilen;
        for (const QString& abschnitt : Datenabgleichsdatei::abschnitte) {
            zeilen << QStringLiteral("LISTE=") + abschnitt;
            if (abschnitt == QLatin1String("limitgl"))
                zeilen << QStringLiteral("Weiß\tJürgen\t7\t11");
            if (abschnitt == QLatin1String("lifin"))
                zeilen << QStringLiteral("01.03.2024\t12,50\t0\tB\t\t11");
        }
        const QString pfad = heimordner() + QStringLiteral("/O_Datenabgleich_ZEB7.ZEB");
        EXPECT_TRUE(Textdatei::schreiben(pfad, zeilen));
        return pfad;
    }

    // A path that changes the database: what it is called, the file its
    // first write creates (the journal; the compaction and the backup their
    // copy), and the run that gives the text the user reads.
    struct Datenbankpfad
    {
        const char* pfad;
        std::function<QString()> erstesAnlegen;
        std::function<QString()> laufen;
    };
    std::vector<Datenbankpfad> transaktionspfade()
    {
        const QString journal = datenbankpfad + QStringLiteral("-journal");
        return {
            {"Mitglied speichern", [=] { return journal; },
             [&] {
                 Mitgliedsmaske m;
                 m.t[Maskenfeld::nachname] = QStringLiteral("Neu");
                 m.t[Maskenfeld::vorname] = QStringLiteral("Anna");
                 m.t[Maskenfeld::mitgliedsnr] = QStringLiteral("8");
                 int id = 0;
                 const auto fehler = Mitgliedsdaten::speichern(db, id, m);
                 return fehler ? fehler->text : QString();
             }},
            {"SEPA-Ausgleich", [=] { return journal; },
             [&] {
                 Ausgleich a;
                 a.mitglied = mitglied;
                 a.beitrag = Betrag::ausCent(4000);
                 return Lastschriftausgleich::buchen(db, {a}, berechnungsdatum) ? QString() : datenbankgrund();
             }},
            {"Mitglied löschen", [=] { return journal; },
             [&] { return Mitgliederloeschung::mitgliederLoeschen(db, {mitglied}).fehler.value_or(QString()); }},
            {"CSV-Import", [=] { return journal; },
             [&] {
                 Csvimport::Zuordnung zuordnung{};
                 zuordnung[0] = 1;
                 zuordnung[1] = 2;
                 QString fehler;
                 Csvimport::importieren(db, {QStringLiteral("Berg;Eva")}, zuordnung, {}, &fehler);
                 return fehler;
             }},
            {"Datenabgleich", [=] { return journal; },
             [&] {
                 Datenabgleichsdatei::Inhalt inhalt;
                 EXPECT_EQ(Datenabgleichsdatei::lesen(abgleichsdatei(), inhalt), Datenabgleichsdatei::Lesefehler::keiner);
                 std::array<bool, Datenabgleich::kategorienanzahl> alle;
                 alle.fill(true);
                 QString fehler;
                 Datenabgleich::zusammenfuehren(db, inhalt, alle, {}, &fehler);
                 return fehler;
             }},
        };
    }
    std::vector<Datenbankpfad> kopierpfade()
    {
        return {
            {"Komprimieren", [] { return komprimierungspfad(); },
             [&] {
                 db.schliessen();
                 return datenbankdateikomprimieren(nullptr);
             }},
            {"Datensicherung",
             [] { return Dateiersetzung::zwischenname(datenbankpfad + QStringLiteral(".sicherung")); },
             [&] {
                 QString fehler;
                 Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner),
                                         heimordner() + QStringLiteral("/ZEB7_backup.zip"), {}, &fehler);
                 return fehler;
             }},
        };
    }

    // Runs `pfad` on the open database with the step `art` at `datei`
    // failing with `nummer`, and checks the text the user reads.
    void scheiternlassen(const Datenbankpfad& pfad, Schreibpunkte::Art art, const QString& datei,
                         const Plattenfehler& f)
    {
        const std::string wo = std::string(pfad.pfad) + ", " + f.name + " at "
                               + Schreibpunkte::artname(art).toStdString() + " of " + datei.toStdString();
        if (!db.istOffen()) {
            ASSERT_TRUE(db.oeffnen(datenbankpfad));
        }
        Schreibpunkte::fehlervortaeuschen(art, datei, f.nummer);
        const QString text = pfad.laufen();
        Schreibpunkte::zuruecksetzen();
        // A commit that failed half way leaves its journal for the next
        // connection to roll back.
        db.schliessen();
        ASSERT_FALSE(text.isEmpty()) << wo << ": the step did not fail";
        grundpruefen(text, f.nummer, datenbankpfad, wo);
    }

    Datenbank db;
    int mitglied = 0;
};

// Every path that changes the database: its first write creates the
// database's journal (the compaction and the backup their copy), and that
// fails. SQLite then tries the journal once more for reading, which fails
// with "not there"; the reason shown is the first step's.
TEST_F(Fehlergruende, DatenbankpfadeNennenDenGrundIhresErstenSchritts)
{
    std::vector<Datenbankpfad> pfade = transaktionspfade();
    for (Datenbankpfad& p : kopierpfade())
        pfade.push_back(std::move(p));
    for (const Datenbankpfad& pfad : pfade)
        for (const Plattenfehler& f : plattenfehler)
            scheiternlassen(pfad, Schreibpunkte::Art::Anlegen, pfad.erstesAnlegen(), f);
}

// The steps of a COMMIT: the journal is synced, then the changed pages are
// written into the database. SQLite keeps no error number of its own for
// them; the reason shown is still the step's own.
TEST_F(Fehlergruende, TransaktionspfadeNennenDenGrundIhresCommits)
{
    struct Commitschritt
    {
        Schreibpunkte::Art art;
        const char* endung; // of the database's name: the file of the step
        Plattenfehler fehler;
    };
    const Commitschritt schritte[] = {
        {Schreibpunkte::Art::Schreiben, "", {EROFS, "EROFS"}},
        {Schreibpunkte::Art::Schreiben, "", {EACCES, "EACCES"}},
        {Schreibpunkte::Art::Synchronisieren, "-journal", {ENOSPC, "ENOSPC"}},
        {Schreibpunkte::Art::Synchronisieren, "-journal", {EROFS, "EROFS"}},
        {Schreibpunkte::Art::Synchronisieren, "", {ENOSPC, "ENOSPC"}},
    };
    for (const Datenbankpfad& pfad : transaktionspfade())
        for (const Commitschritt& s : schritte)
            scheiternlassen(pfad, s.art, datenbankpfad + QLatin1String(s.endung), s.fehler);
}

// The compacted copy cannot be made or secured: the user reads the
// database's name, not the copy's, and the reason.
TEST_F(Fehlergruende, KomprimierungNenntDieDatenbank)
{
    db.schliessen();
    for (const Plattenfehler& f : plattenfehler) {
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, komprimierungspfad(), f.nummer);
        const QString text = datenbankdateikomprimieren(nullptr);
        Schreibpunkte::zuruecksetzen();
        ASSERT_FALSE(text.isEmpty()) << f.name << ": the compaction did not fail";
        grundpruefen(text, f.nummer, datenbankpfad, std::string("Komprimieren, ") + f.name);
    }
    // A folder where the copy is built, left there by hand.
    ASSERT_TRUE(QDir().mkdir(komprimierungspfad()));
    const QString text = datenbankdateikomprimieren(nullptr);
    EXPECT_TRUE(QDir().rmdir(komprimierungspfad()));
    grundpruefen(text, EISDIR, datenbankpfad, "Komprimieren neben einem Ordner");
}

// The side files and reports: the first write into the file built beside
// the target fails; the message names the target, never the file built.
TEST_F(Fehlergruende, DateipfadeNennenDateiUndGrund)
{
    struct Dateipfad
    {
        const char* pfad;
        QString ziel;
        std::function<QString(const QString&)> laufen; // the text the user reads
        QString gebaut = {}; // when not zwischenname(ziel): the file built
    };
    // The one message a window shows when `handlung` runs.
    const auto fenstermeldung = [&](const std::function<void()>& handlung) {
        dialoge.protokoll.clear();
        handlung();
        const QStringList texte = dialoge.meldungstexte();
        EXPECT_EQ(texte.size(), 1);
        return texte.value(0);
    };
    const QString archiv = heimordner() + QStringLiteral("/ZEB7_backup_2024_03_09.zip");
    // A group the statistics window writes back when it closes.
    ASSERT_TRUE(altersgruppenschreiben(altersgruppendateipfad(), {{QStringLiteral("Jugend"), QStringLiteral("M"),
                                                                    QStringLiteral("2000"), QStringLiteral("2010"),
                                                                    QStringLiteral("10,00")}}));
    const auto mitGrund = [](bool geschrieben, const QString& fehler) { return geschrieben ? QString() : fehler; };
    const Dateipfad dateipfade[] = {
        {"Mail", datenordner + QStringLiteral("Einladung.MAI"),
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(maildateischreiben(ziel, QStringLiteral("Betreff"), QStringLiteral("Text"), &fehler), fehler);
         }},
        {"SEPA.DAT", Zahlungsliste::pfad(),
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(Zahlungsliste::speichern({Zahlungszeile{}}, ziel, &fehler), fehler);
         }},
        {"frmSEPA.txt", Sepawahl::pfad(),
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(Sepawahl().schreiben(ziel, &fehler), fehler);
         }},
        {"Wettkampfdatei", datenordner + QStringLiteral("Kreis.WKD"),
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(wettkampfdatei::schreiben(ziel, {}, &fehler), fehler);
         }},
        {"Trainingsplan", datenordner + QStringLiteral("Plan.TPL"),
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(Trainingsplan::schreiben(ziel, {QStringLiteral("Zeile")}, &fehler), fehler);
         }},
        {"Klassendatei", klassendateipfad(),
         [&](const QString&) {
             QString fehler;
             return mitGrund(klassenspeichern(nullptr, &fehler), fehler);
         }},
        {"Disziplindatei", disziplinendateipfad(),
         [&](const QString&) {
             QString fehler;
             return mitGrund(disziplinenspeichern(&fehler), fehler);
         }},
        {"Liste", datenordner + QStringLiteral("MTGLIST.TXT"),
         [&](const QString& ziel) {
             Berichtsdatei datei(ziel);
             datei.zeile(QStringLiteral("Weiß | Jürgen"));
             return fenstermeldung([&] { berichtzeigen(datei); });
         }},
        {"Altersgruppen", altersgruppendateipfad(),
         [&](const QString&) {
             L_Mitgliederstatistik fenster;
             return fenstermeldung([&] { fenster.abbvKlick(); });
         }},
        {"Online-Einstellungen", Onlineexport::einstellungspfad(),
         [&](const QString&) {
             L_Onlinezebdaten fenster;
             return fenstermeldung([&] { fenster.abbvKlick(); });
         }},
        // The archive is built beside its name and read back before it
        // takes it; its pieces go into a file beside that one.
        {"Datensicherung", archiv,
         [&](const QString& ziel) {
             QString fehler;
             return mitGrund(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), ziel,
                                                     {}, &fehler),
                             fehler);
         },
         Dateiersetzung::zwischenname(Dateiersetzung::zwischenname(archiv))},
    };
    for (const Dateipfad& fall : dateipfade)
        for (const Plattenfehler& f : plattenfehler)
            for (const Schreibpunkte::Art art : {Schreibpunkte::Art::Anlegen, Schreibpunkte::Art::Schreiben}) {
                const std::string wo =
                    std::string(fall.pfad) + ", " + f.name + " at " + Schreibpunkte::artname(art).toStdString();
                Schreibpunkte::fehlervortaeuschen(
                    art, fall.gebaut.isEmpty() ? Dateiersetzung::zwischenname(fall.ziel) : fall.gebaut, f.nummer);
                const QString text = fall.laufen(fall.ziel);
                Schreibpunkte::zuruecksetzen();
                ASSERT_FALSE(text.isEmpty()) << wo << ": the write did not fail";
                grundpruefen(text, f.nummer, fall.ziel, wo);
            }
}

// A restore unpacks the archive into a folder built beside the data folder;
// when the system does not confirm a file there, the user reads the name
// the file will have in the data folder.
TEST_F(Fehlergruende, UnbestaetigteDateiHeisstWieImDatenordner)
{
    const QString archiv = heimordner() + QStringLiteral("/ZEB7_backup_2024_03_09.zip");
    QString fehler;
    ASSERT_TRUE(Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(datenordner), archiv, {}, &fehler))
        << fehler.toStdString();
    const QString ordner = Dateiersetzung::ordnerort(datenordner);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(ordner),
                                      ENOSPC);
    dialoge.protokoll.clear();
    Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv);
    EXPECT_TRUE(wiederherstellung.vorbereiten(&fehler)) << fehler.toStdString();
    Schreibpunkte::zuruecksetzen();
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_FALSE(texte.isEmpty());
    for (const QString& text : texte)
        grundpruefen(text, ENOSPC, ordner + QLatin1Char('/'), "Wiederherstellung");
}

} // namespace
