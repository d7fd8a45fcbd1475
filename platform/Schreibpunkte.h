#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Every change the program makes to a file passes one of these points
// first: creating, writing, cutting, syncing, renaming, linking, removing.
// Giving a file its group is no point that counts, but a test may make it
// fail (Art::Gruppe).
// Normally a point only counts. A test driver can name the point at which
// the process is to end at once (SIGKILL, as a power cut would end it), to
// prove that no such moment loses a club's data. The database engine's own
// writes pass the same points once `datenbankbeobachten()` has run.
namespace Schreibpunkte {

enum class Art { Anlegen, Schreiben, Kuerzen, Synchronisieren, Umbenennen, Verknuepfen, Loeschen, Gruppe };

QString artname(Art art); // "anlegen", "schreiben" ...

// Called right before the change. Points outside the watched folder are
// not counted.
void vorAenderung(Art art, const QString& pfad);

// Only changes below this folder count (empty: every change).
void ordnerBeobachten(const QString& ordner);
// The process ends at the n-th counted point (0: never).
void abbruchSetzen(qint64 nummer);
// Keeps a line "n art path" for each counted point.
void protokollieren(bool ein);
// Hands every counted point to `zuschauer` before the change is made (an
// empty function: to none), for a test that looks at the files at each
// moment a step could end at.
using Zuschauer = std::function<void(Art art, const QString& pfad)>;
void zuschauen(Zuschauer zuschauer);

// Makes every change of kind `art` at exactly `pfad` fail with the error
// number `fehlernummer` (0: no longer), as a file system or a disk may
// answer, to prove what the program says then.
void fehlervortaeuschen(Art art, const QString& pfad, int fehlernummer);
// The error number a change of kind `art` at `pfad` is to fail with; 0
// when it is to be done.
int vorgetaeuschterfehler(Art art, const QString& pfad);
// Whether any failure is asked for: the check before naming a path.
bool fehlervorgetaeuscht();

qint64 anzahl();
QStringList protokoll();
void zuruecksetzen();

// Puts the program's file layer in front of the database engine's default
// one: every connection opened afterwards goes through it. It keeps the
// system's error number of a failed file step for the engine's report of
// it, and fails the creation, writing and syncing of a file as
// fehlervortaeuschen() asks. Done before the first connection; once is
// enough.
bool datenbankschichteinrichten();
// The system's error number of the engine's last failed file step on this
// thread, as that step left it; 0 before any. The engine itself reports
// none for a step of its COMMIT.
int datenbankschrittfehler();
// Makes the database engine report its file changes here, through that
// layer.
bool datenbankbeobachten();

} // namespace Schreibpunkte
