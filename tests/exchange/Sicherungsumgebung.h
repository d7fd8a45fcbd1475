#pragma once

#include "exchange/O_Datensicherung.h"
#include "platform/Laufwerke.h"
#include "support/Testumgebung.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A small club's data folder for the backup, restore and take-over: the
// database with two members, side files whose names the backup keeps or
// leaves out (one with an umlaut), and a memory stick in the home folder.
// The main window's part is noted in `aufrufe`.
class Sicherungsumgebung : public Testumgebung
{
protected:
    void SetUp() override;

    // Name and content of every file of the data folder but the database
    // and the backups (the folder as a user sees it).
    static QMap<QString, QByteArray> ordnerinhalt(const QString& ordner);
    // The surnames of the members in the database `pfad`, sorted.
    static QStringList mitglieder(const QString& pfad);
    static void mitgliedanlegen(const QString& pfad, const QString& nachname);
    // What `PRAGMA integrity_check` says of `pfad`.
    static QString integritaet(const QString& pfad);
    // The folders beside the data folder (half-built copies, markers).
    QStringList nachbarn() const;
    // The entry names `unzip -Z1` lists, and whether `unzip -t` passes.
    static QStringList zipnamen(const QString& archiv);
    static bool ziptest(const QString& archiv);
    // Unpacks with `unzip` into a new folder of the home folder; its path.
    QString mitUnzipEntpacken(const QString& archiv) const;
    // Runs python3 with `skript` (argv[1] = `pfad`).
    static void python(const QString& skript, const QString& pfad);

    Laufanschluss anschluss();

    // Moves the data folder to a second disk (a folder of the home folder)
    // and leaves a link at its name, the way a club keeps its data
    // elsewhere; a document of the user's own and a folder a planted link
    // at the name of a half-built copy points to come with it. The real
    // folder's path.
    QString datenordnerverlegen();
    // What must stay whatever a restore or take-over does: the link, the
    // user's document, the planted link's target; nothing else beside the
    // real folder.
    void verlegungpruefen(const QString& wo) const;

    // Moves the file `name` of the data folder to a shared folder of the
    // home folder and leaves an absolute link at its name, the way a club
    // keeps a single file elsewhere. The path of the file itself.
    QString dateiverlegen(const QString& name);
    // The database and the settings file kept so: their paths there.
    struct Geteilt
    {
        QString datenbank, einstellungen;
    };
    Geteilt vereinsdateienverlegen();
    QString geteilterordner() const { return heimordner() + QStringLiteral("/geteilt/"); }
    // What a step left beside the shared files (temporary names).
    QStringList geteilteReste() const;

    QString verlegterordner() const { return heimordner() + QStringLiteral("/zweitplatte/Verein"); }
    QString opferordner() const { return heimordner() + QStringLiteral("/opfer"); }

    QString stick() const { return heimordner() + QStringLiteral("/stick/"); }
    FesteLaufwerke laufwerke;
    QStringList aufrufe;
};
