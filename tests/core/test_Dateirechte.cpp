#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dateiersetzung.h"
#include "support/Sonderdateien.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat dateiinfo(const QString& pfad)
{
    struct stat info{};
    ::lstat(QFile::encodeName(pfad).constData(), &info);
    return info;
}

mode_t modus(const QString& pfad)
{
    return dateiinfo(pfad).st_mode & 07777;
}

// Each entry of the folder (recursively) with its mode where it is not
// the one wanted: folders `ordnermodus` (0700), files `dateimodus` (0600).
QStringList falscheRechte(const QString& ordner, mode_t ordnermodus = 0700, mode_t dateimodus = 0600)
{
    QStringList falsch;
    if (modus(ordner) != ordnermodus)
        falsch << QStringLiteral("%1 %2").arg(ordner).arg(modus(ordner), 0, 8);
    const QDir verzeichnis(ordner);
    for (const QString& name : verzeichnis.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString pfad = verzeichnis.filePath(name);
        if (S_ISDIR(dateiinfo(pfad).st_mode))
            falsch << falscheRechte(pfad, ordnermodus, dateimodus);
        else if (modus(pfad) != dateimodus)
            falsch << QStringLiteral("%1 %2").arg(name).arg(modus(pfad), 0, 8);
    }
    return falsch;
}

void modussetzen(const QString& pfad, mode_t modus)
{
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), modus), 0) << pfad.toStdString();
}

// The process's umask for the life of the object.
class Umask
{
public:
    explicit Umask(mode_t maske) : m_alt(::umask(maske)) {}
    ~Umask() { ::umask(m_alt); }

private:
    mode_t m_alt;
};

} // namespace

class Vereinsordnerrechte : public Testumgebung
{
protected:
    // What a run writes: the database, the settings, the usage log, a
    // report and a side file.
    void allesSchreiben()
    {
        ASSERT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
        startzeileschreiben();
        einstellungenspeichern();
        Berichtsdatei bericht(datenordner + QStringLiteral("BLBEIT.TXT"));
        bericht.zeile(QStringLiteral("Konto"));
        ASSERT_TRUE(bericht.schliessen());
        ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("mail.txt"), {QStringLiteral("Text")}));
    }

    QString ordner() const { return datenordner.chopped(1); }
};

TEST_F(Vereinsordnerrechte, StartUnterUmask022LaesstNurDenBenutzerHinein)
{
    const Umask maske(022);
    allesSchreiben();
    EXPECT_EQ(falscheRechte(ordner()), QStringList());
    EXPECT_TRUE(QFile::exists(benutzerprotokollpfad()));
    EXPECT_TRUE(QFile::exists(datenbankpfad));
}

// A folder from an older version or a copy is put right at the next
// start; a file whose mode is already right keeps its change time, on
// which the start's quick database check relies.
TEST_F(Vereinsordnerrechte, OffenerVereinsordnerWirdBeimStartEingeschraenkt)
{
    const Umask maske(022);
    allesSchreiben();
    const QString richtig = datenordner + QStringLiteral("Notiz.txt");
    ASSERT_TRUE(Textdatei::schreiben(richtig, {QStringLiteral("eins")}));
    const QString offen = datenordner + QStringLiteral("Export.xlsx");
    ASSERT_TRUE(Textdatei::schreiben(offen, {QStringLiteral("zwei")}));
    QDir(ordner()).mkdir(QStringLiteral("Sicherung"));
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Sicherung/zeb7.mdb"), {QStringLiteral("x")}));
    for (const QString& name : QDir(ordner()).entryList(QDir::Files | QDir::Hidden))
        if (name != QStringLiteral("Notiz.txt"))
            ::chmod(QFile::encodeName(datenordner + name).constData(), 0644);
    ::chmod(QFile::encodeName(datenordner + QStringLiteral("Sicherung")).constData(), 0755);
    ::chmod(QFile::encodeName(datenordner + QStringLiteral("Sicherung/zeb7.mdb")).constData(), 0664);
    ::chmod(QFile::encodeName(ordner()).constData(), 0755);
    ASSERT_EQ(modus(offen), mode_t(0644));
    const auto vorher = dateiinfo(richtig).st_ctim;
    ::usleep(20000);

    ASSERT_TRUE(startImNeuenOrdner());
    EXPECT_EQ(falscheRechte(ordner()), QStringList());
    const auto nachher = dateiinfo(richtig).st_ctim;
    EXPECT_EQ(nachher.tv_sec, vorher.tv_sec);
    EXPECT_EQ(nachher.tv_nsec, vorher.tv_nsec);
}

// A link someone planted where a report or its intermediate file will be
// written is never followed: the file it points to stays as it was.
TEST_F(Vereinsordnerrechte, GepflanzteVerknuepfungWirdNichtVerfolgt)
{
    ASSERT_TRUE(startImNeuenOrdner());
    const QString fremd = heimordner() + QStringLiteral("/fremd.txt");
    const QString bericht = datenordner + QStringLiteral("BLBEIT.TXT");
    struct Fall
    {
        const char* beschreibung;
        QString link;
        std::function<bool()> schreiben;
    };
    const auto berichtSchreiben = [&] {
        Berichtsdatei datei(bericht);
        datei.zeile(QStringLiteral("geheim"));
        return datei.schliessen();
    };
    const Fall faelle[] = {
        {"am Namen des Berichts", bericht, berichtSchreiben},
        {"am Zwischennamen des Berichts", Dateiersetzung::zwischenname(bericht), berichtSchreiben},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        QFile::remove(fall.link);
        QFile::remove(bericht);
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("unberuehrt");
        f.close();
        ASSERT_TRUE(QFile::link(fremd, fall.link));
        fall.schreiben();
        EXPECT_EQ(dateiinhalt(fremd), QByteArray("unberuehrt"));
        if (fall.link == bericht) {
            EXPECT_FALSE(QFileInfo(bericht).isSymLink());
            EXPECT_EQ(dateiinhalt(bericht), QByteArray("\xEF\xBB\xBF" "geheim\r\n"));
        }
        QFile::remove(fall.link);
    }
}

// A data folder that is a link is used where it lies and made the user's
// there. While its target is missing (a share not mounted) the start says
// where the link leads and keeps it instead of making an empty club in its
// place; a link planted at the name the first start builds its folder
// under is not followed, its target untouched.
TEST_F(Vereinsordnerrechte, DatenordnerAlsVerknuepfung)
{
    const QString ordner = QDir(erwarteterDatenordner()).absolutePath();
    const QString platte = heimordner() + QStringLiteral("/platte");
    ASSERT_TRUE(QDir().mkpath(platte + QStringLiteral("/Verein")));
    ASSERT_TRUE(QDir().mkpath(heimordner() + QStringLiteral("/Daten")));
    ASSERT_TRUE(QFile::link(platte + QStringLiteral("/Verein"), ordner));
    ASSERT_TRUE(QDir().mkpath(heimordner() + QStringLiteral("/opfer")));
    QFile opfer(heimordner() + QStringLiteral("/opfer/wichtig.txt"));
    ASSERT_TRUE(opfer.open(QIODevice::WriteOnly));
    opfer.write("unberuehrt");
    opfer.close();

    ASSERT_TRUE(QDir(platte).rename(QStringLiteral("Verein"), QStringLiteral("abgehaengt")));
    ASSERT_TRUE(QFile::link(heimordner() + QStringLiteral("/opfer"), Dateiersetzung::zwischenname(ordner)));
    EXPECT_FALSE(startvorbereiten());
    const QString text = dialoge.meldungstexte().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("ist nicht erreichbar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(laufwerksrat(platte + QStringLiteral("/Verein"), "der Datenordner",
                                           "starten Sie ZEB 7.0 danach erneut")))
        << text.toStdString();
    EXPECT_TRUE(QFileInfo(ordner).isSymLink());
    EXPECT_EQ(dateiinhalt(heimordner() + QStringLiteral("/opfer/wichtig.txt")), QByteArray("unberuehrt"));

    ASSERT_TRUE(QDir(platte).rename(QStringLiteral("abgehaengt"), QStringLiteral("Verein")));
    ASSERT_TRUE(::chmod(QFile::encodeName(platte + QStringLiteral("/Verein")).constData(), 0755) == 0);
    dialoge.protokoll.clear();
    ASSERT_TRUE(startvorbereiten()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(ordner).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(platte + QStringLiteral("/Verein/zeb7.mdb")));
    EXPECT_EQ(falscheRechte(platte + QStringLiteral("/Verein")), QStringList());
}

// A data folder the club shares with its group (the set-group-ID bit on
// it) stays open to the group: the start takes only others' rights away
// and gives the user read and write, and what a run makes new is made for
// the group as well; nothing is ever left to others.
TEST_F(Vereinsordnerrechte, GeteilterOrdnerBleibtDerGruppeOffen)
{
    const Umask maske(0);
    const QString geteilt = QDir(erwarteterDatenordner()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(geteilt));
    modussetzen(geteilt, 02775);
    allesSchreiben();
    EXPECT_EQ(falscheRechte(ordner(), 02770, 0660), QStringList());

    // What a copy or an older version left in the folder.
    struct Vorher
    {
        const char* name;
        mode_t vorher;
        mode_t nachher;
    };
    const Vorher dateien[] = {
        {"offen.txt", 0664, 0660}, {"lesbar.txt", 0644, 0640}, {"privat.txt", 0600, 0600},
        {"nurlesbar.txt", 0444, 0640}, {"Sicherung/alt.txt", 0666, 0660},
    };
    ASSERT_TRUE(QDir(ordner()).mkdir(QStringLiteral("Sicherung")));
    for (const Vorher& datei : dateien) {
        const QString pfad = datenordner + QString::fromUtf8(datei.name);
        ASSERT_TRUE(Textdatei::schreiben(pfad, {QStringLiteral("x")}));
        modussetzen(pfad, datei.vorher);
    }
    modussetzen(datenordner + QStringLiteral("Sicherung"), 02775);
    modussetzen(ordner(), 02777);

    ASSERT_TRUE(startImNeuenOrdner());
    for (const Vorher& datei : dateien)
        EXPECT_EQ(modus(datenordner + QString::fromUtf8(datei.name)), datei.nachher) << datei.name;
    EXPECT_EQ(modus(datenordner + QStringLiteral("Sicherung")), mode_t(02770));
    EXPECT_EQ(modus(ordner()), mode_t(02770));
}

// A file with a second name (a compaction killed in its last steps leaves
// zeb7.mdb.alt as one of the database) has the rights of both names: the
// start changes neither, or the group that shares the database would lose
// it through the copy's name.
TEST_F(Vereinsordnerrechte, ZweiterNameBehaeltSeineRechte)
{
    ASSERT_TRUE(startImNeuenOrdner());
    modussetzen(datenbankpfad, 0660);
    const QString kopie = datenbankpfad + QStringLiteral(".alt");
    ASSERT_EQ(::link(QFile::encodeName(datenbankpfad).constData(), QFile::encodeName(kopie).constData()), 0);

    ASSERT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(modus(datenbankpfad), mode_t(0660));
    EXPECT_EQ(modus(kopie), mode_t(0660));
}
