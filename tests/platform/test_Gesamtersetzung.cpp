#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"
#include "platform/Gesamtersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Ergebnis = Gesamtersetzung::Ergebnis;
using Schreibpunkte::Art;

// A data folder with a payment list of its own and the database and the
// class table kept as links in a shared folder; a new content of all three
// built the way a restore builds it: the new folder beside the data folder,
// the linked files' new content beside them.
class Gesamtersetzung_ : public Schreibordnertest
{
protected:
    void SetUp() override
    {
        Schreibordnertest::SetUp();
        anfangsstand();
    }
    void anfangsstand()
    {
        for (const char* name : {"Daten", "geteilt", "weg"})
            QDir(pfad(QString::fromUtf8(name))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten()));
        ASSERT_TRUE(QDir().mkpath(geteilt()));
        anlegen(daten() + QStringLiteral("/SEPA.DAT"), "alt");
        for (const QString& name : verknuepft()) {
            anlegen(geteilt() + name, "alt");
            ASSERT_TRUE(QFile::link(geteilt() + name, daten() + QLatin1Char('/') + name));
        }
    }

    QString daten() const { return pfad(QStringLiteral("Daten/Verein")); }
    QString geteilt() const { return pfad(QStringLiteral("geteilt/")); }
    static QStringList verknuepft() { return {QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("zeb7.mdb")}; }
    QString vermerk() const { return Gesamtersetzung::vermerkpfad(daten()); }

    // The new content: "neu" in every file; its folder's path.
    QVector<Gesamtersetzung::Datei> neuaufbauen(QString& neu)
    {
        neu = Dateiersetzung::zwischenordneranlegen(daten());
        anlegen(neu + QStringLiteral("/SEPA.DAT"), "neu");
        QVector<Gesamtersetzung::Datei> dateien;
        for (const QString& name : verknuepft()) {
            EXPECT_TRUE(QFile::link(geteilt() + name, neu + QLatin1Char('/') + name));
            const QString entwurf = Dateiersetzung::zwischenname(geteilt() + name);
            anlegen(entwurf, "neu");
            dateien.append({name, geteilt() + name, entwurf});
        }
        return dateien;
    }
    Ergebnis einsetzen(QString* fehler = nullptr)
    {
        QString neu;
        const auto dateien = neuaufbauen(neu);
        return Gesamtersetzung(daten(), QStringLiteral("Die Rückgewinnung der Datensicherung X.zip"))
            .einsetzen(neu, dateien, fehler);
    }

    // What each of the club's files holds, read through the links.
    QStringList stand() const
    {
        QStringList inhalte;
        const QStringList namen = verknuepft() << QStringLiteral("SEPA.DAT");
        for (const QString& name : namen)
            inhalte << QString::fromUtf8(inhalt(daten() + QLatin1Char('/') + name));
        return inhalte;
    }
    static QStringList ganz(const char* inhalt) { return QStringList(3, QString::fromUtf8(inhalt)); }

    // Whatever stands beside the data folder and the shared files but
    // themselves; the links still links.
    QStringList reste() const
    {
        QStringList namen = QDir(pfad(QStringLiteral("Daten"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                          | QDir::Hidden | QDir::System);
        namen.removeAll(QStringLiteral("Verein"));
        QStringList geteilte = QDir(geteilt()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                         | QDir::System);
        for (const QString& name : verknuepft()) {
            geteilte.removeAll(name);
            if (QFileInfo(daten() + QLatin1Char('/') + name).symLinkTarget() != geteilt() + name)
                namen << QStringLiteral("keine Verknüpfung: ") + name;
        }
        return namen + geteilte;
    }
};

TEST_F(Gesamtersetzung_, SetztAllesEinUndLaesstNichtsZurueck)
{
    Schreibpunkte::protokollieren(true);
    EXPECT_EQ(einsetzen(), Ergebnis::eingesetzt);
    EXPECT_EQ(stand(), ganz("neu"));
    EXPECT_EQ(reste(), QStringList());
    // The record stands before the folder's exchange and goes last but for
    // the mark in the data folder, which tells the contents apart while it
    // stands.
    const QStringList punkte = Schreibpunkte::protokoll();
    const auto stelle = [&](const QString& art, const QString& pfad) {
        for (int i = 0; i < punkte.size(); ++i)
            if (punkte[i].section(QLatin1Char(' '), 1) == art + QLatin1Char(' ') + pfad)
                return i;
        return -1;
    };
    const int vermerkt = stelle(QStringLiteral("umbenennen"), vermerk());
    const int getauscht = stelle(QStringLiteral("umbenennen"), daten());
    ASSERT_GE(vermerkt, 0);
    EXPECT_LT(vermerkt, getauscht);
    EXPECT_EQ(stelle(QStringLiteral("loeschen"), vermerk()), punkte.size() - 2);
    EXPECT_EQ(stelle(QStringLiteral("loeschen"), daten() + QStringLiteral("/ZEB7.zeb-marke")), punkte.size() - 1);
}

// Every new content takes the rights of the folder it replaces, with
// linked files or without, never what the folder above passes on to a
// folder made in it (here the set-group-ID bit): a folder without the bit
// stays without it, one with it keeps it and its group's rights, and a
// folder the club keeps in it keeps its own mode.
TEST_F(Gesamtersetzung_, NeuerInhaltHatDieRechteDesErsetzten)
{
    struct Fall
    {
        const char* name;
        mode_t ordner, bilder;
    };
    const Fall faelle[] = {
        {"eigener Ordner", 0700, 0700},
        {"geteilter Ordner", 02770, 02750},
        {"geteilter Ordner, nur lesbar für die Gruppe", 02750, 0700},
    };
    const auto modus = [](const QString& pfad) {
        struct stat info{};
        ::lstat(QFile::encodeName(pfad).constData(), &info);
        return info.st_mode & 07777;
    };
    for (const Fall& fall : faelle)
        for (const bool verknuepft : {false, true}) {
            SCOPED_TRACE(verknuepft);
            SCOPED_TRACE(fall.name);
            ASSERT_EQ(::chmod(QFile::encodeName(pfad(QStringLiteral("Daten"))).constData(), 02770), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(daten()).constData(), fall.ordner), 0);
            ASSERT_TRUE(QDir().mkdir(daten() + QStringLiteral("/Bilder")));
            ASSERT_EQ(::chmod(QFile::encodeName(daten() + QStringLiteral("/Bilder")).constData(), fall.bilder), 0);
            QString neu;
            const auto dateien = neuaufbauen(neu);
            // The folder comes along as a restore brings what it keeps.
            ASSERT_TRUE(QDir().mkdir(neu + QStringLiteral("/Bilder")));
            QString fehler;
            ASSERT_EQ(Gesamtersetzung(daten(), QStringLiteral("Die Rückgewinnung der Datensicherung X.zip"))
                          .einsetzen(neu, verknuepft ? dateien : QVector<Gesamtersetzung::Datei>{}, &fehler),
                      Ergebnis::eingesetzt)
                << fehler.toStdString();
            EXPECT_EQ(modus(daten()), fall.ordner);
            EXPECT_EQ(modus(daten() + QStringLiteral("/Bilder")), fall.bilder);
            anfangsstand();
        }
}

// A step that fails before every file has its new content puts back what
// was done: all old, nothing left, and the reason named. Where the file
// system gives no second name, the old content is kept as a copy.
TEST_F(Gesamtersetzung_, FehlschlagNimmtAllesZurueck)
{
    struct Fehler
    {
        Art art;
        QString pfad;
        int fehlernummer;
    };
    struct Fall
    {
        QVector<Fehler> fehler;
        QString grund;
    };
    const QString datenbank = geteilt() + QStringLiteral("zeb7.mdb");
    const Fehler umbenennen{Art::Umbenennen, datenbank, EIO};
    const std::vector<Fall> faelle{
        {{umbenennen}, QStringLiteral("Die Datei \"%1\" kann ihren neuen Inhalt nicht annehmen: Umbenennen in \"%1\": "
                                      "Ein-/Ausgabefehler")
                           .arg(datenbank)},
        {{{Art::Umbenennen, daten(), EIO}}, QStringLiteral("Der Datenordner \"%1\" kann nicht ersetzt").arg(daten())},
        {{{Art::Anlegen, Dateiersetzung::zwischenname(vermerk()), ENOSPC}}, QStringLiteral("der Datenträger ist voll")},
        {{{Art::Verknuepfen, geteilt() + QStringLiteral("Klassen_ZEB7.ZEB.zeb-alt"), EPERM}, umbenennen},
         QStringLiteral("Ein-/Ausgabefehler")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grund.toStdString());
        for (const Fehler& e : f.fehler)
            Schreibpunkte::fehlervortaeuschen(e.art, e.pfad, e.fehlernummer);
        QString fehler;
        EXPECT_EQ(einsetzen(&fehler), Ergebnis::unveraendert);
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(fehler.contains(f.grund)) << fehler.toStdString();
        EXPECT_EQ(stand(), ganz("alt"));
        EXPECT_EQ(reste(), QStringList());
    }
}

// Where even the putting back fails (the old class table cannot be synced
// on its way back), the record stays, and a start decides: forward where
// every part can go forward, back where one cannot, and where neither can
// be done, nothing changes and the start ends, to try again next time.
TEST_F(Gesamtersetzung_, StartFuehrtZuEndeOderNimmtZurueckUndSagtWelches)
{
    const QString datenbank = geteilt() + QStringLiteral("zeb7.mdb");
    const QString klassen = geteilt() + QStringLiteral("Klassen_ZEB7.ZEB");
    struct Fall
    {
        const char* name;
        std::function<void()> vorher;
        const char* meldung;
        const char* stand;
        std::function<void()> nachher;
    };
    const auto netzlaufwerkweg = [this] { ASSERT_TRUE(QDir().rename(geteilt(), pfad(QStringLiteral("weg")))); };
    const auto netzlaufwerkda = [this] { ASSERT_TRUE(QDir().rename(pfad(QStringLiteral("weg")), geteilt())); };
    const std::vector<Fall> faelle{
        {"alles da", [] {}, "wurde unterbrochen und jetzt beim Programmstart zu Ende geführt", "neu", nullptr},
        {"Entwurf fehlt",
         [&] { ASSERT_TRUE(QFile::remove(Dateiersetzung::zwischenname(datenbank))); },
         "wurde unterbrochen und jetzt beim Programmstart rückgängig gemacht. Ein Teil davon ließ sich nicht zu Ende "
         "führen:\r\n\r\nDer vorbereitete neue Inhalt von \"%1\" ist nicht mehr lesbar: die Datei oder der Ordner ist "
         "nicht vorhanden.",
         "alt", nullptr},
        {"Netzlaufwerk getrennt", netzlaufwerkweg, "kann beim Programmstart weder zu Ende geführt noch rückgängig "
                                                   "gemacht werden", nullptr, netzlaufwerkda},
        {"Umbenennen scheitert weiter",
         [&] {
             Schreibpunkte::fehlervortaeuschen(Art::Umbenennen, datenbank, EIO);
             Schreibpunkte::fehlervortaeuschen(Art::Synchronisieren, klassen + QStringLiteral(".zeb-alt"), EIO);
         },
         "kann beim Programmstart weder zu Ende geführt noch rückgängig gemacht werden:\r\n\r\nDie Datei \"%1\" kann "
         "ihren neuen Inhalt nicht annehmen",
         nullptr, [] { Schreibpunkte::zuruecksetzen(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreibpunkte::fehlervortaeuschen(Art::Umbenennen, datenbank, EIO);
        Schreibpunkte::fehlervortaeuschen(Art::Synchronisieren, klassen + QStringLiteral(".zeb-alt"), EIO);
        QString fehler;
        ASSERT_EQ(einsetzen(&fehler), Ergebnis::unvollendet);
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(fehler.contains(QStringLiteral("Die Datei \"%1\" kann ihren bisherigen Inhalt nicht zurückerhalten")
                                        .arg(klassen)))
            << fehler.toStdString();
        // Files of two dates until the start.
        EXPECT_EQ(stand(), (QStringList{QStringLiteral("neu"), QStringLiteral("alt"), QStringLiteral("neu")}));
        // A copy of the old class table the run was killed in the midst of
        // (where the file system takes no second name): it goes with the
        // record, whichever way the start decides.
        QFile halb(Dateiersetzung::zwischenname(klassen + QStringLiteral(".zeb-alt")));
        ASSERT_TRUE(halb.open(QIODevice::WriteOnly));
        halb.close();
        f.vorher();
        const QStringList zwischenstand = stand();
        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_TRUE(abschluss.meldung.startsWith(QStringLiteral("Die Rückgewinnung der Datensicherung X.zip, begonnen am ")))
            << abschluss.meldung.toStdString();
        const QString meldung = QString::fromUtf8(f.meldung);
        EXPECT_TRUE(abschluss.meldung.contains(meldung.contains(QLatin1String("%1")) ? meldung.arg(datenbank) : meldung))
            << abschluss.meldung.toStdString();
        EXPECT_EQ(abschluss.beenden, f.stand == nullptr);
        if (f.stand) {
            EXPECT_EQ(stand(), ganz(f.stand));
            EXPECT_EQ(reste(), QStringList());
        } else {
            // Nothing decided, nothing changed: the next start tries again.
            EXPECT_EQ(stand(), zwischenstand);
            EXPECT_TRUE(QFileInfo::exists(vermerk()));
            f.nachher();
            const Gesamtersetzung::Abschluss spaeter = Gesamtersetzung::abschliessen(daten());
            EXPECT_FALSE(spaeter.beenden);
            EXPECT_TRUE(spaeter.meldung.contains(QStringLiteral("zu Ende geführt"))) << spaeter.meldung.toStdString();
            EXPECT_EQ(stand(), ganz("neu"));
            EXPECT_EQ(reste(), QStringList());
        }
        EXPECT_EQ(Gesamtersetzung::abschliessen(daten()).meldung, QString());
        anfangsstand();
    }
}

// A record that cannot be read leaves every file as it stands and ends the
// start, naming the record; the drafts it may name are not removed.
TEST_F(Gesamtersetzung_, UnlesbareAufzeichnungHaeltDenStartAn)
{
    QString neu;
    neuaufbauen(neu);
    for (const QByteArray& text : {QByteArray("{\"vorgang\": \"Die Rückgewinnung"), QByteArray("{}")}) {
        anlegen(vermerk(), text);
        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_TRUE(abschluss.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(vermerk())) << abschluss.meldung.toStdString();
        EXPECT_TRUE(abschluss.meldung.contains(QStringLiteral("Sie kann nicht gelesen werden (sie ist unvollständig "
                                                              "oder beschädigt)")))
            << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), ganz("alt"));
        EXPECT_TRUE(QFileInfo::exists(neu));
        EXPECT_EQ(inhalt(vermerk()), text);
    }
}

// While a run holds its record, a start leaves it alone.
TEST_F(Gesamtersetzung_, GehaltenerVermerkGehoertDemLaufenden)
{
    EXPECT_FALSE(Gesamtersetzung::laeuft(daten()));
    anlegen(vermerk(), "{}");
    EXPECT_FALSE(Gesamtersetzung::laeuft(daten()));
    const int fd = ::open(QFile::encodeName(vermerk()).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(Gesamtersetzung::laeuft(daten()));
    EXPECT_EQ(Gesamtersetzung::abschliessen(daten()).meldung, QString());
    ::close(fd);
    EXPECT_FALSE(Gesamtersetzung::laeuft(daten()));
}

} // namespace
