#pragma once

#include "exchange/Verknuepftedateien.h"

#include <QString>
#include <QStringList>

#include <functional>

// The rules of "Daten sichern / rückgewinnen": the backups of the data
// folder as zip archives "ZEB7_backup_yyyy_mm_dd.zip" in that folder, their
// restore (whole or not at all), their copies on a drive and their trimming
// to the newest three. Every function returns false and sets `fehler` to a
// German text naming the file and the reason when it fails; files and
// folder are then as they were.
namespace Datensicherung {

inline constexpr int behalteneSicherungen = 3;

// "ZEB7_backup_" + year + "_" + month + "_" + day + ".zip" of a reference
// date "dd.mm.yyyy".
QString archivname(const QString& berechnungsdatum);

// Whether a file of this name stays out of a backup: its last three
// characters, in capitals, are one of the excluded endings.
bool ausgeschlossen(const QString& dateiname);

// Every file of `ordner` by name (hidden ones are not listed), links that
// lead nowhere or to a folder, pipes and devices among them, but no
// folder: what the window's left list shows.
QStringList ordnerdateien(const QString& ordner);

// The backups in `ordner` ("zeb7_backup_*.zip", any letter case), oldest
// first by name.
QStringList sicherungen(const QString& ordner);

// Backs the files `dateien` of `ordner` up into `archiv`, replacing one of
// that name in one step; excluded names and the files a run keeps beside
// its database are skipped. A file kept as a link is read where the link
// leads. The database `datenbankpfad` enters as a consistent copy of
// itself, never the live file; without it there is no backup: false, and
// no archive is written. Any other file that cannot be read (a link that
// leads nowhere or to a folder, a pipe, a device, a file the user may not
// read) is left out and named with its reason in `ausgelassen`.
// `fortschritt` hears each file taken in turn, saved or not.
bool sichern(const QString& ordner, const QStringList& dateien, const QString& archiv,
             const std::function<void(int)>& fortschritt, QString* fehler, QStringList* ausgelassen = nullptr);

// A restore in two steps, so that the caller closes the database only once
// the archive proved sound.
class Wiederherstellung
{
public:
    // `ordner` is the data folder (with or without its trailing "/").
    Wiederherstellung(QString ordner, QString archiv);
    ~Wiederherstellung(); // removes what a step left unfinished

    Wiederherstellung(const Wiederherstellung&) = delete;
    Wiederherstellung& operator=(const Wiederherstellung&) = delete;

    // Unpacks the archive into a new folder beside the data folder and
    // checks it: every entry readable, every name bare, the database in it
    // and sound (an archive without it is no backup of this program). A
    // file of the archive kept as a link in the data folder must lead to a
    // plain file: a link that leads nowhere is refused, naming it, the
    // reason and where it leads; so is a data folder kept as a link that
    // leads nowhere, before anything is unpacked. Nothing of the data
    // folder is touched.
    bool vorbereiten(QString* fehler);
    // With every connection to the database closed: adds the data folder's
    // files the archive does not hold and puts the new folder in place of
    // the data folder. A file kept as a link keeps its link; the archive's
    // content takes the place of the file the link leads to, built beside
    // it. The folder and those files take the archive's content together
    // or keep their own together; `unvollendet` when neither could be
    // reached now and the next start is to finish or undo it.
    Gesamtersetzung::Ergebnis einsetzen(QString* fehler);

private:
    QString m_name; // the data folder by the name the user knows
    QString m_ordner;
    QString m_archiv;
    QString m_neu;
    QStringList m_namen;
    Verknuepftedateien m_verknuepfte;
};

// Makes the folder the new content of the data folder `ordner` (where it
// really lies) is built in for a restore or a take-over, beside it and
// shared as it is (Dateiersetzung::zwischenordneranlegen()). Its path, or
// the empty text and `fehler` saying that the new content cannot be made
// and why: where the rights are missing, the folder it must be made in and
// what this account needs there, never the data folder or the database.
QString neuerinhalt(const QString& ordner, QString* fehler);

// Puts every entry of the folder `alt` into the folder `neu` but those
// named in `ausser` and what a run keeps beside its database: second names
// for the same files where the file system allows it, else copies. Sub-
// folders come along whole.
bool ordnerergaenzen(const QString& alt, const QString& neu, const QStringList& ausser, QString* fehler);

// Copies the archive `archiv` to `ziel` (replacing a file there).
bool kopieren(const QString& archiv, const QString& ziel, QString* fehler);

// The backups in the root folder `wurzel` of a drive.
QStringList laufwerkssicherungen(const QString& wurzel);

// Fetches every backup of the drive root `wurzel` into `ordner`, under its
// name cut to 30 characters, replacing files of the same name.
bool holen(const QString& wurzel, const QString& ordner, QString* fehler);

// Removes the oldest backups of `ordner` until `behalteneSicherungen`
// remain.
bool aufraeumen(const QString& ordner, QString* fehler);

} // namespace Datensicherung
