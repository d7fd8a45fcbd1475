#pragma once

#include "exchange/Datenbankuebernahme.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The rules of the take-over of the previous version's data: where its
// installation lies, which of its files arrive under which names, and the
// copy itself. The copies are made into a new folder beside the data
// folder (a copy of it), which then takes the data folder's place in one
// step: a failure or a killed run leaves the data folder as it was.
namespace Datenuebernahme {

// One file to copy: the row's progress line, the source and the target.
struct Kopie
{
    int zeile = 0;      // number of the row, 1 to 33
    QString meldung;    // its progress line
    QString quelle;     // full path
    QString zielname;   // bare name in the target folder
    bool programmordner = false; // the target lies in the program folder
};

// The folder where the previous version keeps its data on this system,
// with a trailing "/".
QString vorgaengerordner();

// Whether `ordner` holds "zeb6.mdb" (any letter case), whatever stands
// under that name: the check of the database names what is no file.
bool installationgefunden(const QString& ordner);

// The previous database in `ordner`: the empty text when this program can
// open it, otherwise the message that refuses the take-over.
QString datenbankpruefen(const QString& ordner);

// The previous settings file in `ordner`, read as a start reads its own:
// the empty text when it is missing or whole, otherwise the message that
// refuses the take-over (a damaged file taken over would stop every start),
// naming the reason when it cannot be read at all (no plain file, or one
// larger than any settings file).
QString einstellungenpruefen(const QString& ordner);

// Whether each name the take-over from `ordner` writes in the data folder
// that is kept there as a link leads to a plain file: the empty text, else
// the message that refuses the take-over, naming the link and the reason.
QString verknuepfungenpruefen(const QString& ordner);

// Whether the new content of the data folder can be made beside it, tried
// by making it and removing it again: the empty text, else the message
// that refuses the take-over, naming the folder it must be made in and,
// where the rights are missing, what this account needs there (a restart
// would not help).
QString platzpruefen();

// The copies of the take-over from `ordner`, in the order of the rows and,
// within a row, of the folder's names; rows without a source are left out.
// Whatever stands under a matching name is a source (a pipe, a socket, a
// device or a folder too), so that uebernehmen() names what it cannot copy.
QVector<Kopie> kopierplan(const QString& ordner);

// The number of members in the database `datenbankpfad` (not the rows the
// main list shows); 0 when it cannot be read.
int mitgliederanzahl();

// Carries out `plan` into the data folder `datenordner` and the program
// folder `programmordner`. `zeilegemeldet` hears each row's progress line
// once, before its first copy. Only plain files are copied (a link is
// followed to one): anything else is noted through `hinweis` and skipped
// (the old database is a failure), as is a copy into the program folder
// that fails; what the database's take-over says is noted too (`datenbank`,
// may be null, gets its account). A name of the data folder kept as a link
// stays a link: the new content goes where it leads (a link that leads
// nowhere is refused before anything changes), the folder and those files
// taking their new content all together or not at all. False and `fehler`
// (naming the file and the reason) on failure; the data folder and those
// files are then unchanged, but where `fehler` says the next start is to
// finish or undo the take-over.
bool uebernehmen(const QVector<Kopie>& plan, const std::function<void(const QString&)>& zeilegemeldet,
                 const std::function<void(const QString&)>& hinweis, QString* fehler,
                 Datenbankuebernahme::Bericht* datenbank = nullptr);

} // namespace Datenuebernahme
