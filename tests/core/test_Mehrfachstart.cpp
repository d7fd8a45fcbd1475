#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "core/Zeilenzeichen.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Gesamtersetzung.h"
#include "platform/Ordnersperre.h"
#include "platform/Schreibpunkte.h"
#include "support/Sonderdateien.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another program's hold on the folder: the same kind of lock through a
// descriptor of its own.
class FremdeSperre
{
public:
    explicit FremdeSperre(const QString& ordner)
        : m_fd(::open(QFile::encodeName(Ordnersperre::sperrdatei(ordner)).constData(), O_RDWR | O_CREAT, 0600))
    {
    }
    ~FremdeSperre()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;
    bool belegen() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

QString alles(const QStringList& texte)
{
    return texte.join(QLatin1Char('\n'));
}

} // namespace

using Mehrfachstart = Testumgebung;

TEST_F(Mehrfachstart, ZweiterStartAufDemselbenOrdnerWirdAbgewiesen)
{
    ASSERT_TRUE(startvorbereiten());
    {
        FremdeSperre zweiter(datenordner);
        EXPECT_FALSE(zweiter.belegen()) << "the running program must hold the folder";
    }
    Ordnersperre::freigeben(); // this run ends ...
    FremdeSperre andererLauf(datenordner);
    ASSERT_TRUE(andererLauf.belegen()); // ... and another program starts on the folder
    dialoge.protokoll.clear();
    zeilenumbruch.clear(); // as a new run has it

    EXPECT_FALSE(startvorbereiten());

    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Der Datenordner\r\n\r\n%1\r\n\r\nwird gerade von einem anderen laufenden "
                                         "ZEB 7.0 benutzt, auf diesem oder einem anderen Rechner. Zwei Programme auf "
                                         "denselben Daten würden sich gegenseitig Änderungen überschreiben.\r\n\r\n"
                                         "Bitte beenden Sie zuerst das andere Programm. ZEB 7.0 wird jetzt beendet.")
                              .arg(QDir::toNativeSeparators(datenordner))});
}

// A lock file that cannot be opened is no second program: the user reads
// the file and the system's reason, and is not sent looking for another run.
TEST_F(Mehrfachstart, UnlesbareSperrdateiNenntDateiUndGrund)
{
    ASSERT_TRUE(startvorbereiten());
    Ordnersperre::freigeben();
    const QString sperre = Ordnersperre::sperrdatei(QDir(datenordner).absolutePath());
    for (const int nummer : {EIO, ENOSPC, EACCES}) {
        SCOPED_TRACE(nummer);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, sperre, nummer);
        dialoge.protokoll.clear();
        const bool gestartet = startvorbereiten();
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, sperre, 0);
        EXPECT_FALSE(gestartet);
        const QString text = alles(dialoge.meldungstexte());
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(sperre)))) << text.toStdString();
        EXPECT_TRUE(text.contains(Dateiersetzung::systemgrund(nummer))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("anderen laufenden"))) << text.toStdString();
    }
    // A link planted at the lock file's name is not followed.
    ASSERT_TRUE(QFile::remove(sperre));
    ASSERT_TRUE(QFile::link(QDir(datenordner).filePath(QStringLiteral("anderswo")), sperre));
    dialoge.protokoll.clear();
    EXPECT_FALSE(startvorbereiten());
    const QString text = alles(dialoge.meldungstexte());
    EXPECT_TRUE(text.contains(Dateiersetzung::systemgrund(ELOOP))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("anderen laufenden"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(datenordner).filePath(QStringLiteral("anderswo"))));
    // A socket at the name is named as what it is, not as a drive out of
    // reach.
    ASSERT_TRUE(QFile::remove(sperre));
    ASSERT_TRUE(socketanlegen(sperre));
    dialoge.protokoll.clear();
    EXPECT_FALSE(startvorbereiten());
    const QString sockettext = alles(dialoge.meldungstexte());
    EXPECT_TRUE(sockettext.contains(QStringLiteral("\"%1\": sie ist keine gewöhnliche Datei, sondern ein Socket")
                                        .arg(QDir::toNativeSeparators(sperre))))
        << sockettext.toStdString();
    EXPECT_FALSE(sockettext.contains(QStringLiteral("Laufwerk"))) << sockettext.toStdString();
}

TEST_F(Mehrfachstart, EinGetoeteterLaufHinterlaesstKeineSperre)
{
    ASSERT_TRUE(startvorbereiten());
    Ordnersperre::freigeben();
    int bereit[2];
    ASSERT_EQ(pipe(bereit), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const char zeichen = Ordnersperre::belegen(datenordner) ? '1' : '0';
        if (write(bereit[1], &zeichen, 1) == 1)
            ::raise(SIGKILL);
        _exit(1);
    }
    char zeichen = 0;
    ASSERT_EQ(read(bereit[0], &zeichen, 1), 1);
    EXPECT_EQ(zeichen, '1');
    int status = 0;
    waitpid(kind, &status, 0);
    close(bereit[0]);
    close(bereit[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_TRUE(startvorbereiten()) << alles(dialoge.meldungstexte()).toStdString();
}

// The lock outlives the orderly end's writing (a take-over runs after it)
// and moves with the folder when a restore or take-over puts a new
// content in its place, whether by one exchange or by two renames.
TEST_F(Mehrfachstart, SperreHaeltBisZumEndeUndGehtMitDemNeuenOrdnerinhalt)
{
    ASSERT_TRUE(startvorbereiten());
    programmendeschreiben();
    EXPECT_FALSE(FremdeSperre(datenordner).belegen()) << "released at the orderly end";
    const QString ordner = QDir(datenordner).absolutePath();
    for (const int tauschfehler : {0, EINVAL}) {
        SCOPED_TRACE(tauschfehler);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, ordner, tauschfehler);
        const QString neu = Dateiersetzung::zwischenordneranlegen(ordner);
        ASSERT_FALSE(neu.isEmpty());
        ASSERT_TRUE(QFile::copy(datenbankpfad, neu + QStringLiteral("/zeb7.mdb")));
        QString fehler;
        ASSERT_EQ(Gesamtersetzung(ordner, QStringLiteral("Die Rückgewinnung der Datensicherung X.zip")).einsetzen(neu, {}, &fehler),
                  Gesamtersetzung::Ergebnis::eingesetzt)
            << fehler.toStdString();
        Schreibpunkte::zuruecksetzen();
        EXPECT_FALSE(FremdeSperre(datenordner).belegen()) << "the new content came without the lock";
        EXPECT_TRUE(Ordnersperre::belegen(datenordner));
    }
}

// While another run exchanges the folder by two renames (the data folder
// renamed away, the new one not yet in place), a start neither makes a new
// folder nor completes the exchange under it; once that run is gone, the
// next start completes it.
TEST_F(Mehrfachstart, StartWaehrendEinesFremdenTauschsWirdAbgewiesen)
{
    ASSERT_TRUE(startvorbereiten());
    Ordnersperre::freigeben();
    const QString ordner = QDir(datenordner).absolutePath();
    const QString fertig = ordner + QStringLiteral(".%1.zeb-neu").arg(::getppid());
    ASSERT_TRUE(QDir().mkdir(fertig));
    ASSERT_TRUE(QFile::copy(datenbankpfad, fertig + QStringLiteral("/zeb7.mdb")));
    ASSERT_TRUE(QFile::copy(datenbankpfad, fertig + QStringLiteral("/neu.WE7")));
    ASSERT_TRUE(Dateiersetzung::schreiben(ordner + QStringLiteral(".zeb-tausch"), fertig.toUtf8()));
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral(".zeb-alt")));
    const int marke = ::open(QFile::encodeName(ordner + QStringLiteral(".zeb-tausch")).constData(), O_RDONLY);
    ASSERT_GE(marke, 0);
    ASSERT_EQ(::flock(marke, LOCK_EX | LOCK_NB), 0); // the other run at work
    dialoge.protokoll.clear();

    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("von einem anderen laufenden ZEB 7.0 benutzt")))
        << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner));
    EXPECT_TRUE(QFileInfo(fertig).isDir());
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral(".zeb-alt")).isDir());

    ::close(marke); // that run died
    dialoge.protokoll.clear();
    EXPECT_TRUE(startvorbereiten()) << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_TRUE(QFileInfo::exists(datenordner + QStringLiteral("neu.WE7")));
    EXPECT_FALSE(QFileInfo::exists(fertig));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral(".zeb-alt")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral(".zeb-tausch")));
}

// While another run works on the record of a restore whose class and
// discipline tables are kept as links, a start neither finishes nor undoes
// it; once that run is gone, the next start finishes it and says so.
TEST_F(Mehrfachstart, StartWaehrendEinerFremdenGesamtersetzungWirdAbgewiesen)
{
    ASSERT_TRUE(startvorbereiten());
    const QString ordner = QDir(datenordner).absolutePath();
    const QString geteilt = heimordner() + QStringLiteral("/geteilt/");
    ASSERT_TRUE(QDir().mkpath(geteilt));
    const QString neu = Dateiersetzung::zwischenordneranlegen(ordner);
    for (const QString& name : QDir(ordner).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(datenordner + name, neu + QLatin1Char('/') + name));
    QVector<Gesamtersetzung::Datei> dateien;
    for (const char* name : {"Klassen_ZEB7.ZEB", "Disziplinen_ZEB7.ZEB"}) {
        const QString ziel = geteilt + QString::fromUtf8(name);
        ASSERT_TRUE(QFile::rename(datenordner + QString::fromUtf8(name), ziel));
        for (const QString& verknuepfung : {datenordner + QString::fromUtf8(name), neu + QLatin1Char('/') + QString::fromUtf8(name)}) {
            QFile::remove(verknuepfung);
            ASSERT_TRUE(QFile::link(ziel, verknuepfung));
        }
        QFile entwurf(Dateiersetzung::zwischenname(ziel));
        ASSERT_TRUE(entwurf.open(QIODevice::WriteOnly));
        entwurf.write("aus der Sicherung");
        entwurf.close();
        dateien.append({QString::fromUtf8(name), ziel, entwurf.fileName()});
    }
    // The class table takes its new content, the discipline table cannot,
    // and the class table cannot take its old one back.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, dateien[1].ziel, EIO);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, dateien[0].ziel + QStringLiteral(".zeb-alt"), EIO);
    ASSERT_EQ(Gesamtersetzung(ordner, QStringLiteral("Die Rückgewinnung der Datensicherung X.zip")).einsetzen(neu, dateien, nullptr),
              Gesamtersetzung::Ergebnis::unvollendet);
    Schreibpunkte::zuruecksetzen();
    const QString vermerk = Gesamtersetzung::vermerkpfad(ordner);
    const int fremd = ::open(QFile::encodeName(vermerk).constData(), O_RDONLY);
    ASSERT_GE(fremd, 0);
    ASSERT_EQ(::flock(fremd, LOCK_EX | LOCK_NB), 0); // the other run at work
    dialoge.protokoll.clear();

    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("von einem anderen laufenden ZEB 7.0 benutzt")))
        << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_TRUE(QFileInfo::exists(vermerk));
    EXPECT_TRUE(QFileInfo::exists(dateien[1].entwurf));

    ::close(fremd); // that run died
    dialoge.protokoll.clear();
    EXPECT_TRUE(startvorbereiten()) << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("Die Rückgewinnung der Datensicherung X.zip, "
                                                                       "begonnen am ")))
        << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("wurde unterbrochen und jetzt beim Programmstart zu "
                                                                       "Ende geführt")))
        << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(vermerk));
    EXPECT_EQ(QDir(geteilt).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Disziplinen_ZEB7.ZEB"), QStringLiteral("Klassen_ZEB7.ZEB")}));
    EXPECT_FALSE(QFileInfo::exists(neu));
}

TEST_F(Mehrfachstart, FremdGeaenderteEinstellungenWerdenNichtUngefragtUeberschrieben)
{
    ASSERT_TRUE(startvorbereiten());
    ASSERT_TRUE(einstellungenspeichern());
    const QString pfad = Einstellungsdatei::pfad();
    const QByteArray fremd = dateiinhalt(pfad).replace("ZEB 7.0", "Anderer Lauf");
    ASSERT_TRUE(Dateiersetzung::schreiben(pfad, fremd));
    dialoge.protokoll.clear();

    EXPECT_FALSE(einstellungenspeichern()); // no answer given: the question's default, No
    EXPECT_EQ(dateiinhalt(pfad), fremd);
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("wurde geändert, seit ZEB 7.0 sie gelesen hat")));

    dialoge.antworten = {Antwort::Ja};
    EXPECT_TRUE(einstellungenspeichern());
    EXPECT_NE(dateiinhalt(pfad), fremd);
    dialoge.protokoll.clear();
    EXPECT_TRUE(einstellungenspeichern()); // its own last write is no stranger's
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Mehrfachstart, GescheitertesSpeichernNenntDateiUndGrund)
{
    ASSERT_TRUE(startvorbereiten());
    ASSERT_TRUE(einstellungenspeichern());
    const QString pfad = Einstellungsdatei::pfad();
    const QByteArray vorher = dateiinhalt(pfad);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(pfad), ENOSPC);
    dialoge.protokoll.clear();
    const bool gespeichert = einstellungenspeichern();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(pfad), 0);

    EXPECT_FALSE(gespeichert);
    EXPECT_EQ(dateiinhalt(pfad), vorher);
    const QString text = alles(dialoge.meldungstexte());
    EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
    // The file the user knows, not the temporary one it was built under.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pfad) + QLatin1Char('"'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("zeb-neu"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("weil ."))) << text.toStdString();
}

// Most starts change no member's status; such a start only reads, so a
// program reading the database at the same time does not hold it off.
TEST_F(Mehrfachstart, EinLesenderAndererHaeltDenStartNichtAuf)
{
    ASSERT_TRUE(startvorbereiten());
    Wartezeitvorgabe kurz(50);
    Datenbank leser;
    ASSERT_TRUE(leser.oeffnen(datenbankpfad));
    ASSERT_TRUE(leser.ausfuehren(QStringLiteral("begin")));
    ASSERT_EQ(leser.wert(QStringLiteral("select count(*) from Mitglieder")).toInt(), 0);
    dialoge.protokoll.clear();

    EXPECT_TRUE(startvorbereiten()) << alles(dialoge.meldungstexte()).toStdString();
    ASSERT_TRUE(leser.ausfuehren(QStringLiteral("rollback")));
}

TEST_F(Mehrfachstart, NurLesbareDatenbankOeffnetZumAnsehen)
{
    ASSERT_TRUE(startvorbereiten());
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) "
                                                 "values ('Fort', 'A', '2000-01-01')")));
    }
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, datenbankpfad, EROFS);
    dialoge.protokoll.clear();
    const bool gestartet = startvorbereiten();
    Datenbank haupt;
    const bool geoeffnet = hauptverbindungoeffnen(haupt);
    const bool nurLesbar = haupt.nurLesbar();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, datenbankpfad, 0);

    EXPECT_TRUE(gestartet) << alles(dialoge.meldungstexte()).toStdString();
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(nurLesbar);
    EXPECT_TRUE(alles(dialoge.meldungstexte()).contains(QStringLiteral("Änderungen können aber nicht gespeichert werden")));
    EXPECT_EQ(haupt.wert(QStringLiteral("select Aktiv from Mitglieder")).toString(), QStringLiteral("A"));
}
