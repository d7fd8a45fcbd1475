#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <functional>
#include <optional>
#include <vector>

#include <grp.h>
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
// mode and group are the replaced file's, and an account of that group
// still reads the new content. Another writer's mode gives way to them.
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
            EXPECT_EQ(modus(geteilt), geteilterModus);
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
// file: putting it over an older copy that others could read must not
// open the database to them.
TEST_F(Rechteerhalt_, ZweiterNameOeffnetDieQuelleNicht)
{
    const QString datenbank = pfad(QStringLiteral("zeb7.mdb"));
    const QString kopie = pfad(QStringLiteral("zeb7.bak"));
    anlegen(datenbank, "Verein");
    ::chmod(QFile::encodeName(datenbank).constData(), 0600);
    anlegen(kopie, "alt");
    ::chmod(QFile::encodeName(kopie).constData(), 0644);
    const QString vorbereitet = Dateiersetzung::kopievorbereiten(datenbank, kopie);
    ASSERT_FALSE(vorbereitet.isEmpty());
    ASSERT_TRUE(Dateiersetzung::einsetzen(vorbereitet, kopie));
    EXPECT_EQ(inhalt(kopie), QByteArray("Verein"));
    EXPECT_EQ(modus(datenbank), mode_t(0600));
}

} // namespace
