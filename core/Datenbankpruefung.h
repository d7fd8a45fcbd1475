#pragma once

#include "platform/Datenbank.h"

#include <QString>

#include <optional>

// What the start checks before it lets the program work on a database
// file: that it is a SQLite file, that its pages are sound, that no other
// program holds it locked, and that it carries the tables and columns the
// upgrade needs. Nothing here writes to the file.

struct Dateipruefung
{
    // KeineRechte: this account may not open the file; nothing was read.
    enum class Zustand { InOrdnung, Fehlt, KeineDatenbank, Beschaedigt, Gesperrt, KeineVereinsdatenbank, KeineRechte };
    Zustand zustand = Zustand::InOrdnung;
    QString einzelheiten; // the engine's finding, the kind of lock, the missing columns
    bool inOrdnung() const { return zustand == Zustand::InOrdnung; }
};

// `seiten`: also check every page (PRAGMA quick_check; about half a
// second for 50,000 members), not only the header and the columns.
Dateipruefung datenbankdateipruefen(const QString& pfad, bool seiten = true);

// How many page checks this run has made. On a large club they are most of
// a start's time; a file unchanged since the last orderly end is spared.
int seitenpruefungsanzahl();

// What a failure of the engine says about the file: locked (with the lock
// found), damaged, no database ...
Dateipruefung fehlerbefund(const std::optional<Datenbankfehler>& fehler);

// The finding in a few words ("beschädigt (…)", "gesperrt (…)" …), for a
// list of files.
QString befundkurz(const Dateipruefung& pruefung);

// The message for the user: what is wrong with the file and what to do.
// The file stays as it is in every case.
QString pruefungsmeldung(const QString& pfad, const Dateipruefung& pruefung);

// Checks `datenbankpfad`; the message, or the empty text when it may be
// used. The pages are checked unless the file is still exactly as the
// program left it at its last orderly end (the note below).
QString datenbankpruefen();

// Notes the state of `datenbankpfad` as the program leaves it at an orderly
// end, in a file beside it. Until anything changes the database file (a
// write, a cut, a copy over it), the next start need not check its pages.
void pruefvermerkschreiben();
QString pruefvermerkpfad(); // datenbankpfad + ".geprueft")
