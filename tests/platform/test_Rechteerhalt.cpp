#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Gesamtersetzung.h"
#include "platform/Ordnersperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <functional>
#include <optional>
#include <vector>

#include <cerrno>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A group the test may give a file that is not the one a new file gets:
// any group for root, else one this user belongs to besides his own. -1
// when there is none.
gid_t andereGruppe()
{
    const gid_t eigene = ::getegid();
    if (::geteuid() == 0) {
        for (const char* name : {"users", "nogroup", "staff"})
            if (const group* g = ::getgrnam(name); g && g->gr_gid != eigene)
                return g->gr_gid;
    }
    gid_t gruppen[256];
    const int anzahl = ::getgroups(256, gruppen);
    for (int i = 0; i < anzahl; ++i)
        if (gruppen[i] != eigene)
            return gruppen[i];
    return gid_t(-1);
}

// What another account of `gruppe` reads of `pfad` (nobody's user number,
// no other groups), or nothing when the test cannot run as another account.
std::optional<QByteArray> alsAndererLesen(const QString& pfad, gid_t gruppe)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty() || gruppe == gid_t(-1))
        return std::nullopt;
    QProcess leser;
    leser.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=%1").arg(gruppe),
                          QStringLiteral("--clear-groups"), QStringLiteral("cat"), pfad});
    if (!leser.waitForFinished(30000))
        return QByteArray("<hängt>");
    return leser.exitCode() == 0 ? leser.readAllStandardOutput() : QByteArray("<verweigert>");
}

class Rechteerhalt_ : public Schreibordnertest
{
protected:
    // What another writer (the database engine, a library) built beside
    // `ziel`, with the mode it chose.
    QString fremdgebaut(const QString& ziel, const QByteArray& daten)
    {
        const QString fertig = ziel + QStringLiteral(".fremd");
        anlegen(fertig, daten);
        ::chmod(QFile::encodeName(fertig).constData(), 0644);
        return fertig;
    }
};

// A class table shared with a second installation through its group (over
// a link or as a plain file) stays the group's after every kind of save:
// group and mode are the replaced file's, others' bits dropped, and an
// account of that group still reads the new content. Another writer's mode
// gives way to them.
TEST_F(Rechteerhalt_, SpeichernBehaeltModusUndGruppe)
{
    const QString wurzel = QFileInfo(ordner.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(wurzel + QStringLiteral("/gemeinsam")));
    ASSERT_TRUE(QDir().mkpath(wurzel + QStringLiteral("/Daten")));
    // The second account must reach the files at all.
    for (const QString& o : {wurzel, wurzel + QStringLiteral("/gemeinsam"), wurzel + QStringLiteral("/Daten")})
        ::chmod(QFile::encodeName(o).constData(), 0755);
    const QString geteilt = wurzel + QStringLiteral("/gemeinsam/Klassen.ZEB");
    const QString verweis = wurzel + QStringLiteral("/Daten/Klassen_ZEB7.ZEB");
    ASSERT_EQ(::symlink("../gemeinsam/Klassen.ZEB", QFile::encodeName(verweis).constData()), 0);
    const gid_t gruppe = andereGruppe();
    // Whether the other account reaches the folder at all (a private
    // temporary folder above it would keep it out whatever the file's rights).
    const QString offen = wurzel + QStringLiteral("/gemeinsam/offen.txt");
    anlegen(offen, "offen");
    ::chmod(QFile::encodeName(offen).constData(), 0644);
    const bool andererKommtHin = alsAndererLesen(offen, gruppe) == QByteArray("offen");
    QFile::remove(offen);

    struct Speicherfall
    {
        const char* name;
        QString datei;
        std::function<bool(const QString&, const QByteArray&)> speichern;
    };
    const auto schreiben = [](const QString& d, const QByteArray& b) { return Dateiersetzung::schreiben(d, b); };
    const auto stueckweise = [](const QString& d, const QByteArray& b) {
        return Dateiersetzung::schreibenStueckweise(d, [&](const Dateiersetzung::Stueckschreiber& s) { return s(b); });
    };
    const auto einsetzen = [this](const QString& d, const QByteArray& b) {
        return Dateiersetzung::einsetzen(fremdgebaut(d, b), d);
    };
    const auto entwurf = [this](const QString& d, const QByteArray& b) {
        return Dateiersetzung::entwurfablegen(fremdgebaut(d, b), d);
    };
    const std::vector<Speicherfall> faelle = {
        {"schreiben", geteilt, schreiben},
        {"schreiben durch die Verknuepfung", verweis, schreiben},
        {"stueckweise durch die Verknuepfung", verweis, stueckweise},
        {"einsetzen", geteilt, einsetzen},
        {"entwurfablegen", geteilt, entwurf},
    };
    bool gruppeGesetzt = true;
    for (const mode_t geteilterModus : {mode_t(0664), mode_t(0660)}) {
        for (const Speicherfall& fall : faelle) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(fall.name)).arg(geteilterModus, 0, 8).toStdString());
            anlegen(geteilt, "alt");
            ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), geteilterModus), 0);
            const bool mitGruppe =
                gruppe != gid_t(-1) && ::chown(QFile::encodeName(geteilt).constData(), uid_t(-1), gruppe) == 0;
            gruppeGesetzt = gruppeGesetzt && mitGruppe;
            const gid_t vorher = eintrag(geteilt).st_gid;

            ASSERT_TRUE(fall.speichern(fall.datei, fall.name));
            EXPECT_EQ(inhalt(geteilt), QByteArray(fall.name));
            EXPECT_EQ(modus(geteilt), geteilterModus & 0770);
            EXPECT_EQ(eintrag(geteilt).st_gid, vorher);
            EXPECT_TRUE(QFileInfo(verweis).isSymLink());
            const auto gelesen = mitGruppe && andererKommtHin ? alsAndererLesen(fall.datei, gruppe) : std::nullopt;
            if (gelesen) {
                EXPECT_EQ(*gelesen, QByteArray(fall.name));
            }
        }
    }
    EXPECT_EQ(QDir(wurzel + QStringLiteral("/gemeinsam")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Klassen.ZEB")});
    if (!gruppeGesetzt)
        GTEST_SKIP() << "Die Gruppe der Datei lässt sich hier nicht ändern: nur der Modus ist geprüft.";
}

// A file made new is the user's alone, however the umask or another writer
// would have it.
TEST_F(Rechteerhalt_, NeueDateiGehoertDemBenutzerAllein)
{
    const mode_t alt = ::umask(022);
    struct Neufall
    {
        const char* name;
        std::function<bool(const QString&)> speichern;
    };
    const std::vector<Neufall> faelle = {
        {"schreiben", [](const QString& d) { return Dateiersetzung::schreiben(d, "neu"); }},
        {"einsetzen", [this](const QString& d) { return Dateiersetzung::einsetzen(fremdgebaut(d, "neu"), d); }},
        {"entwurfablegen", [this](const QString& d) { return Dateiersetzung::entwurfablegen(fremdgebaut(d, "neu"), d); }},
        {"anhaengen", [](const QString& d) { return Dateiersetzung::anhaengen(d, "neu"); }},
    };
    for (const Neufall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = pfad(QString::fromUtf8(fall.name));
        EXPECT_TRUE(fall.speichern(datei));
        EXPECT_EQ(inhalt(datei), QByteArray("neu"));
        EXPECT_EQ(modus(datei), mode_t(0600));
    }
    ::umask(alt);
}

// A copy prepared as a second name of the database is the database's own
// file, and its rights are the database's: putting it over an older copy
// neither opens the database to others nor narrows it for the group that
// shares it (a change another account could not even make).
TEST_F(Rechteerhalt_, ZweiterNameBehaeltDieRechteDerQuelle)
{
    const QString datenbank = pfad(QStringLiteral("zeb7.mdb"));
    const QString kopie = pfad(QStringLiteral("zeb7.bak"));
    for (const auto& [quelle, alt] : {std::pair<mode_t, mode_t>{0600, 0644}, {0660, 0600}, {0660, 0640}}) {
        SCOPED_TRACE(QStringLiteral("%1 über %2").arg(quelle, 0, 8).arg(alt, 0, 8).toStdString());
        anlegen(datenbank, "Verein");
        ::chmod(QFile::encodeName(datenbank).constData(), quelle);
        anlegen(kopie, "alt");
        ::chmod(QFile::encodeName(kopie).constData(), alt);
        const QString vorbereitet = Dateiersetzung::kopievorbereiten(datenbank, kopie);
        ASSERT_FALSE(vorbereitet.isEmpty());
        ASSERT_TRUE(Dateiersetzung::einsetzen(vorbereitet, kopie));
        EXPECT_EQ(inhalt(kopie), QByteArray("Verein"));
        EXPECT_EQ(modus(datenbank), quelle);
        ASSERT_TRUE(QFile::remove(kopie));
    }
}

// A folder shared with its group the way a club sets one up: the
// set-group-ID bit and a group of its own (where the test may give one).
QString geteilterOrdner(const QString& pfad)
{
    QDir().mkpath(pfad);
    if (const gid_t gruppe = andereGruppe(); gruppe != gid_t(-1))
        ::chown(QFile::encodeName(pfad).constData(), uid_t(-1), gruppe);
    ::chmod(QFile::encodeName(pfad).constData(), 02770);
    return pfad;
}

// A save never leaves a file open to others, whatever the file it replaces
// allowed them, in a shared folder as in a private one; the group keeps
// what it had.
TEST_F(Rechteerhalt_, SpeichernOeffnetAnderenNichts)
{
    const QString geteilt = geteilterOrdner(pfad(QStringLiteral("geteilt")));
    const QString privat = pfad(QStringLiteral("privat"));
    ASSERT_TRUE(QDir().mkpath(privat));
    const std::pair<mode_t, mode_t> modi[] = {{0664, 0660}, {0644, 0640}, {0666, 0660}, {0600, 0600}};
    for (const QString& zielordner : {geteilt, privat}) {
        const QString datei = zielordner + QStringLiteral("/Klassen_ZEB7.ZEB");
        for (const auto& [vorher, nachher] : modi) {
            for (const bool fremd : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 in %3")
                                 .arg(QLatin1String(fremd ? "einsetzen" : "schreiben"))
                                 .arg(vorher, 0, 8)
                                 .arg(zielordner)
                                 .toStdString());
                anlegen(datei, "alt");
                ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), vorher), 0);
                const gid_t gruppe = eintrag(datei).st_gid;
                ASSERT_TRUE(fremd ? Dateiersetzung::einsetzen(fremdgebaut(datei, "neu"), datei)
                                  : Dateiersetzung::schreiben(datei, "neu"));
                EXPECT_EQ(inhalt(datei), QByteArray("neu"));
                EXPECT_EQ(modus(datei), nachher);
                EXPECT_EQ(eintrag(datei).st_gid, gruppe);
            }
        }
    }
}

// When the replaced file's group cannot be given to the new file (the
// system refuses this user that group, or fails otherwise), its group's
// bits are not handed to a group it was never shared with: outside a
// shared folder they are dropped, others' with them. In a shared folder
// the new file has the folder's group, which the club's accounts share:
// it takes the rights a file made new there takes (no wider than the
// replaced file's). The save goes through without a word.
TEST_F(Rechteerhalt_, GruppeNichtGebbarNimmtDerGruppeDieRechte)
{
    const gid_t gruppe = andereGruppe();
    if (gruppe == gid_t(-1))
        GTEST_SKIP() << "Die Gruppe der Datei lässt sich hier nicht ändern.";
    struct Ordnerfall
    {
        const char* name;
        QString ordner;
        gid_t dateigruppe; // the replaced file's, which the new one cannot get
        mode_t vorher;
        mode_t nachher;
        gid_t neuegruppe;
    };
    const QString geteilt = geteilterOrdner(pfad(QStringLiteral("geteilt")));
    const Ordnerfall ordnerfaelle[] = {
        {"privat", ordner.path(), gruppe, 0664, 0600, ::getegid()},
        {"geteilt", geteilt, ::getegid(), 0664, 0660, gruppe},
        {"geteilt, Gruppe liest", geteilt, ::getegid(), 0644, 0640, gruppe},
        {"geteilt, nur eigene", geteilt, ::getegid(), 0600, 0600, gruppe},
    };
    struct Gruppenfall
    {
        const char* name;
        std::function<QString(const QString&)> fehlerstelle; // the new file whose group is given
        std::function<bool(const QString&, QString*)> speichern;
    };
    const std::vector<Gruppenfall> faelle = {
        {"schreiben", [](const QString& datei) { return Dateiersetzung::zwischenname(datei); },
         [](const QString& datei, QString* fehler) { return Dateiersetzung::schreiben(datei, "neu", fehler); }},
        {"einsetzen", [](const QString& datei) { return datei + QStringLiteral(".fremd"); },
         [this](const QString& datei, QString* fehler) {
             return Dateiersetzung::einsetzen(fremdgebaut(datei, "neu"), datei, fehler);
         }},
    };
    for (const Ordnerfall& o : ordnerfaelle) {
        const QString datei = o.ordner + QStringLiteral("/Klassen_ZEB7.ZEB");
        for (const Gruppenfall& fall : faelle) {
            for (const int nummer : {EPERM, EIO}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromUtf8(o.name), QString::fromUtf8(fall.name))
                                 .arg(nummer)
                                 .toStdString());
                anlegen(datei, "alt");
                ::chmod(QFile::encodeName(datei).constData(), o.vorher);
                if (::chown(QFile::encodeName(datei).constData(), uid_t(-1), o.dateigruppe) != 0
                    || eintrag(o.ordner).st_gid == o.dateigruppe)
                    GTEST_SKIP() << "Die Gruppe der Datei lässt sich hier nicht ändern.";
                Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Gruppe, fall.fehlerstelle(datei), nummer);
                QString fehler;
                EXPECT_TRUE(fall.speichern(datei, &fehler)) << fehler.toStdString();
                Schreibpunkte::zuruecksetzen();
                EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
                EXPECT_EQ(inhalt(datei), QByteArray("neu"));
                EXPECT_EQ(eintrag(datei).st_gid, o.neuegruppe);
                EXPECT_EQ(modus(datei), o.nachher);
            }
        }
    }
}

// What the file layer makes new takes the mode of its folder once its
// content is in place, and not before: the group's in a shared folder,
// the user's alone elsewhere; never others'. A copy is never wider than
// what it copies.
TEST_F(Rechteerhalt_, NeuesNimmtDenModusSeinesOrdners)
{
    const mode_t alt = ::umask(0);
    const QString geteilt = geteilterOrdner(pfad(QStringLiteral("geteilt")));
    const QString privat = pfad(QStringLiteral("privat"));
    QDir().mkpath(privat);
    const QString offeneQuelle = pfad(QStringLiteral("offen.txt"));
    anlegen(offeneQuelle, "neu");
    ::chmod(QFile::encodeName(offeneQuelle).constData(), 0664);
    const QString privateQuelle = pfad(QStringLiteral("privat.txt"));
    anlegen(privateQuelle, "neu");
    ::chmod(QFile::encodeName(privateQuelle).constData(), 0600);
    mode_t waehrenddessen = 0;
    struct Neufall
    {
        const char* name;
        std::function<bool(const QString&)> speichern;
        bool nurEigene; // a copy of a file the group may not read
    };
    const std::vector<Neufall> faelle = {
        {"stueckweise",
         [&](const QString& d) {
             return Dateiersetzung::schreibenStueckweise(d, [&](const Dateiersetzung::Stueckschreiber& s) {
                 waehrenddessen = modus(Dateiersetzung::zwischenname(d));
                 return s("neu");
             });
         },
         false},
        {"einsetzen", [this](const QString& d) { return Dateiersetzung::einsetzen(fremdgebaut(d, "neu"), d); }, false},
        {"anhaengen", [](const QString& d) { return Dateiersetzung::anhaengen(d, "neu"); }, false},
        {"kopieren", [&](const QString& d) { return Dateiersetzung::kopieren(offeneQuelle, d); }, false},
        {"kopieren einer privaten Datei", [&](const QString& d) { return Dateiersetzung::kopieren(privateQuelle, d); },
         true},
    };
    for (const QString& zielordner : {geteilt, privat}) {
        const bool gruppe = zielordner == geteilt;
        for (const Neufall& fall : faelle) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QString::fromUtf8(fall.name), zielordner).toStdString());
            const QString datei = zielordner + QStringLiteral("/") + QString::fromUtf8(fall.name);
            waehrenddessen = 0;
            ASSERT_TRUE(fall.speichern(datei));
            EXPECT_EQ(inhalt(datei), QByteArray("neu"));
            EXPECT_EQ(modus(datei), mode_t(gruppe && !fall.nurEigene ? 0660 : 0600));
            EXPECT_EQ(eintrag(datei).st_gid, eintrag(zielordner).st_gid);
            if (waehrenddessen != 0) {
                EXPECT_EQ(waehrenddessen, mode_t(0600)) << "readable wider before its content was in place";
            }
        }
        // The folder's lock file: every account that uses it takes the lock.
        ASSERT_TRUE(Ordnersperre::belegen(zielordner));
        EXPECT_EQ(modus(Ordnersperre::sperrdatei(zielordner)), mode_t(gruppe ? 0660 : 0600));
        Ordnersperre::freigeben();
        // A folder made new with files in it, and a folder's new content.
        const QString neu = zielordner + QStringLiteral("/neu");
        ASSERT_TRUE(Dateiersetzung::ordneranlegen(neu, {offeneQuelle}));
        EXPECT_EQ(modus(neu), mode_t(gruppe ? 02770 : 0700));
        EXPECT_EQ(modus(neu + QStringLiteral("/offen.txt")), mode_t(gruppe ? 0660 : 0600));
        const QString inhaltneu = Dateiersetzung::zwischenordneranlegen(neu);
        ASSERT_FALSE(inhaltneu.isEmpty());
        EXPECT_EQ(modus(inhaltneu) & 0077, mode_t(0)) << "open before its content is in place";
        ASSERT_TRUE(Dateiersetzung::schreiben(inhaltneu + QStringLiteral("/k.txt"), "neu"));
        ASSERT_EQ(Gesamtersetzung(neu, QStringLiteral("Die Rückgewinnung")).einsetzen(inhaltneu, {}, nullptr),
                  Gesamtersetzung::Ergebnis::eingesetzt);
        EXPECT_EQ(modus(neu), mode_t(gruppe ? 02770 : 0700));
        EXPECT_EQ(eintrag(neu).st_gid, eintrag(zielordner).st_gid);
        EXPECT_EQ(modus(neu + QStringLiteral("/k.txt")), mode_t(gruppe ? 0660 : 0600));
    }
    ::umask(alt);
}

namespace {

// While it lives, this thread meets the rights of the file system as the
// account "nobody" when the tests run as root, who may write anywhere.
// False from aktiv() when it cannot.
class AlsNiemand
{
public:
    AlsNiemand() : m_aktiv(::geteuid() == 0)
    {
        if (m_aktiv) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~AlsNiemand()
    {
        if (m_aktiv) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    AlsNiemand(const AlsNiemand&) = delete;
    AlsNiemand& operator=(const AlsNiemand&) = delete;

private:
    bool m_aktiv;
};

} // namespace

// A save refused because the account may not make a file in the folder
// names the folder and what the account needs there, not the file it
// saves: that file may well be writable.
TEST_F(Rechteerhalt_, OrdnerOhneSchreibrechtWirdGenannt)
{
    const QString wurzel = QFileInfo(ordner.path()).canonicalFilePath();
    ::chmod(QFile::encodeName(wurzel).constData(), 0755);
    const QString zu = wurzel + QStringLiteral("/zu");
    ASSERT_TRUE(QDir().mkpath(zu));
    ::chmod(QFile::encodeName(zu).constData(), ::geteuid() == 0 ? 0755 : 0555);
    const QString datei = zu + QStringLiteral("/k.txt");
    anlegen(datei, "alt");
    ::chmod(QFile::encodeName(datei).constData(), 0666);
    const auto pruefen = [&](const char* name, const QString& fehler) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fehler.contains(
            QStringLiteral("Anlegen einer Datei in \"%1\": keine Berechtigung").arg(QDir::toNativeSeparators(zu))))
            << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("Die Rechte am Ordner reichen nicht: er gehört dem Benutzer")))
            << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("(%1)").arg(modus(zu), 4, 8, QLatin1Char('0'))))
            << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("braucht Lese- und Schreibrechte an ihm"))) << fehler.toStdString();
        EXPECT_FALSE(fehler.contains(QStringLiteral("k.txt"))) << fehler.toStdString();
    };
    QString fehler;
    {
        const AlsNiemand niemand;
        EXPECT_FALSE(Dateiersetzung::schreiben(datei, "neu", &fehler));
    }
    pruefen("schreiben", fehler);
    EXPECT_EQ(inhalt(datei), QByteArray("alt"));
    fehler.clear();
    {
        const AlsNiemand niemand;
        EXPECT_FALSE(Dateiersetzung::anhaengen(zu + QStringLiteral("/neu.txt"), "neu", &fehler));
    }
    pruefen("anhaengen", fehler);
    ::chmod(QFile::encodeName(zu).constData(), 0755);
}

} // namespace
