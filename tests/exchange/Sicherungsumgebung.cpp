/*
 * Sets up a club's data folder on disk and inspects what a backup, restore or take-over made of
 * it. SetUp creates the folder, the database and the side files; the moving helpers then replace
 * the folder or single files by links before the step under test runs, and the checking helpers
 * look at the result afterwards. Archives are read with the external unzip, so they are judged by
 * a program other than the one that wrote them. The database helpers open a local connection per
 * call and keep none between calls.
 */
#include "exchange/Sicherungsumgebung.h"

#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

void Sicherungsumgebung::SetUp()
{
    Testumgebung::SetUp();
    // The path ends with a separator; file names are appended to it directly here and in
    // dateiverlegen.
    datenordner = erwarteterDatenordner();
    ASSERT_TRUE(QDir().mkpath(datenordner));
    datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    ASSERT_EQ(datenbankanlegen(), QString());
    mitgliedanlegen(datenbankpfad, QStringLiteral("Weiß"));
    mitgliedanlegen(datenbankpfad, QStringLiteral("Berg"));
    // A fixed date keeps results that depend on it the same on whatever day the tests run.
    berechnungsdatum = QStringLiteral("05.03.2024");
    for (const char* name : {"Einstellungen_ZEB7.ZEB", "Vereinsvermögen_ZEB7.ZEB", "USER.TXT", "mail.txt",
                             "readme.Txt", "setup.ini", "bild.jpg", "brief.docx", "alt.zip", "liste.xml",
                             "foto.jpeg"}) {
        QFile datei(datenordner + QString::fromUtf8(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // Each file holds its own name, for example "Inhalt von USER.TXT", so mixed-up contents
        // show as well as missing files.
        datei.write(QByteArray("Inhalt von ") + name);
    }
    ASSERT_TRUE(QDir().mkpath(stick()));
    laufwerke.eintraege = {{QStringLiteral("Stick"), stick()}};
}

QMap<QString, QByteArray> Sicherungsumgebung::ordnerinhalt(const QString& ordner)
{
    QMap<QString, QByteArray> inhalt;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden)) {
        // Matching by prefix also leaves out files SQLite puts beside the database, such as
        // zeb7.mdb-journal.
        if (name.startsWith(QLatin1String("zeb7.mdb")) || name.startsWith(QLatin1String("ZEB7_backup_")))
            continue;
        inhalt.insert(name, dateiinhalt(QDir(ordner).filePath(name)));
    }
    return inhalt;
}

QStringList Sicherungsumgebung::mitglieder(const QString& pfad)
{
    Datenbank db;
    if (!db.oeffnen(pfad))
        return {QStringLiteral("<nicht lesbar>")};
    QStringList namen;
    auto rs = db.oeffnenRecordset(QStringLiteral("select Nachname from Mitglieder order by Nachname"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        namen << rs->feld(0).toString();
    return namen;
}

void Sicherungsumgebung::mitgliedanlegen(const QString& pfad, const QString& nachname)
{
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(pfad));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname) values (?, 'Eva')"), {nachname}));
}

QString Sicherungsumgebung::integritaet(const QString& pfad)
{
    Datenbank db;
    if (!db.oeffnen(pfad))
        return QStringLiteral("<nicht lesbar>");
    // SQLite answers "ok" for a sound database, otherwise with a description of the damage.
    return db.wert(QStringLiteral("PRAGMA integrity_check")).toString();
}

QStringList Sicherungsumgebung::nachbarn() const
{
    QStringList namen = QDir(erwarteterDatenordner() + QStringLiteral("..")).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    namen.removeAll(QStringLiteral("Vereinsverwaltung_ZEB7"));
    return namen;
}

QStringList Sicherungsumgebung::zipnamen(const QString& archiv)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archiv});
    p.waitForFinished();
    QStringList namen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted, so that a comparison doesn't depend on the order of the entries in the archive.
    namen.sort();
    return namen;
}

bool Sicherungsumgebung::ziptest(const QString& archiv)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archiv});
    p.waitForFinished();
    // The exit code means nothing after a crash, so the exit status is checked too. A mere warning
    // of unzip, exit code 1, counts as failed.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString Sicherungsumgebung::mitUnzipEntpacken(const QString& archiv) const
{
    const QString ordner = heimordner() + QStringLiteral("/entpackt");
    // Files of an earlier unpacking would mix with the new ones, and unzip would ask before
    // overwriting them. The path is the same each time, so a second call replaces the first
    // result.
    QDir(ordner).removeRecursively();
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-qq"), archiv, QStringLiteral("-d"), ordner});
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return ordner;
}

void Sicherungsumgebung::python(const QString& skript, const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), skript, pfad});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

Laufanschluss Sicherungsumgebung::anschluss()
{
    // The callbacks are matched to Laufanschluss by position. They hold this, so the result must
    // not outlive the fixture; the order of the entries in aufrufe is the order of the calls.
    return Laufanschluss{[this] { aufrufe << QStringLiteral("schliessen"); },
                         [this] { aufrufe << QStringLiteral("oeffnen"); },
                         [this] { aufrufe << QStringLiteral("vorbereiten"); },
                         [this] { aufrufe << QStringLiteral("beenden"); }};
}

QString Sicherungsumgebung::datenordnerverlegen()
{
    // absolutePath drops the trailing separator, so rename and link act on the folder's own name.
    // Only the parent of the new place is created, since the rename needs its target to be free.
    const QString ort = QDir(datenordner).absolutePath();
    EXPECT_TRUE(QDir().mkpath(heimordner() + QStringLiteral("/zweitplatte")));
    EXPECT_TRUE(QDir().rename(ort, verlegterordner()));
    EXPECT_TRUE(QFile::link(verlegterordner(), ort));
    QFile eigenes(verlegterordner() + QStringLiteral("/eigenes.odt"));
    EXPECT_TRUE(eigenes.open(QIODevice::WriteOnly));
    eigenes.write("Brief des Vorsitzenden");
    eigenes.close();
    EXPECT_TRUE(QDir().mkpath(opferordner()));
    QFile opfer(opferordner() + QStringLiteral("/wichtig.txt"));
    EXPECT_TRUE(opfer.open(QIODevice::WriteOnly));
    opfer.write("nicht anfassen");
    opfer.close();
    // A step that wrote or cleaned up through this link would hit wichtig.txt, whose content
    // verlegungpruefen compares.
    EXPECT_TRUE(QFile::link(opferordner(), Dateiersetzung::zwischenname(verlegterordner())));
    EXPECT_EQ(Dateiersetzung::ordnerort(datenordner), verlegterordner());
    return verlegterordner();
}

void Sicherungsumgebung::verlegungpruefen(const QString& wo) const
{
    SCOPED_TRACE(wo.toStdString());
    // Needs datenordnerverlegen to have run. Without the trailing separator the file info
    // describes the link itself and not the folder it leads to.
    const QFileInfo verknuepfung(QDir(datenordner).absolutePath());
    EXPECT_TRUE(verknuepfung.isSymLink());
    EXPECT_EQ(verknuepfung.symLinkTarget(), verlegterordner());
    // isDir follows links, so the second test is needed to notice a real folder replaced by a
    // link.
    EXPECT_TRUE(QFileInfo(verlegterordner()).isDir() && !QFileInfo(verlegterordner()).isSymLink());
    EXPECT_EQ(dateiinhalt(verlegterordner() + QStringLiteral("/eigenes.odt")), QByteArray("Brief des Vorsitzenden"));
    EXPECT_EQ(dateiinhalt(opferordner() + QStringLiteral("/wichtig.txt")), QByteArray("nicht anfassen"));
    // QDir::System makes links that lead nowhere appear too, so a forgotten one also fails the
    // comparison.
    EXPECT_EQ(QDir(heimordner() + QStringLiteral("/zweitplatte")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                            | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Verein")});
    QStringList daneben = QDir(heimordner() + QStringLiteral("/Daten")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                                   | QDir::Hidden | QDir::System);
    // The older program's folder may stand here as the source of a take-over; it is no leftover.
    daneben.removeAll(QStringLiteral("Vereinsverwaltung_ZEB6"));
    EXPECT_EQ(daneben, QStringList{QStringLiteral("Vereinsverwaltung_ZEB7")});
}

QString Sicherungsumgebung::dateiverlegen(const QString& name)
{
    const QString ziel = geteilterordner() + name;
    EXPECT_TRUE(QDir().mkpath(geteilterordner()));
    // The file has to move before the link can take its name. The rename fails if the target
    // exists, so a name can be moved only once per test.
    EXPECT_TRUE(QFile::rename(datenordner + name, ziel));
    EXPECT_TRUE(QFile::link(ziel, datenordner + name));
    return ziel;
}

Sicherungsumgebung::Geteilt Sicherungsumgebung::vereinsdateienverlegen()
{
    return {dateiverlegen(QStringLiteral("zeb7.mdb")), dateiverlegen(QStringLiteral("Einstellungen_ZEB7.ZEB"))};
}

QStringList Sicherungsumgebung::geteilteReste() const
{
    // The name filters ignore case, yet the settings file itself doesn't match: after ".ZEB" the
    // first pattern wants a hyphen.
    return QDir(geteilterordner()).entryList({QStringLiteral("*.zeb-*"), QStringLiteral("*$$$*")},
                                             QDir::Files | QDir::Hidden | QDir::System);
}
