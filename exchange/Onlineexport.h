#pragma once

#include <QString>
#include <QStringList>

#include <array>

class Datenbank;

// The export for the online member view: chosen members' fields and lists
// as HTML fragments in "AAA_" + access password + "_OnlineZEB7.zeb7" in
// the data folder, and the window's choices in `OnlineZEB7.std`.
namespace Onlineexport {

constexpr int statusanzahl = 4;     // active, passive, deceased, left
constexpr int personenfelder = 25;  // kon(0) to kon(24)
constexpr int feldanzahl = 37;      // kon(0) to kon(36)

struct Auswahl
{
    int mitglieder = 0; // 0 all, 1 the selected
    std::array<bool, statusanzahl> status{true, false, false, false};
    QString passwort;
    std::array<bool, feldanzahl> kon{};
};

// The captions of the 37 boxes.
const std::array<const char*, feldanzahl>& beschriftungen();

// The message of the first check that fails, or the empty text.
QString pruefen(const Auswahl& auswahl);

QString dateipfad(const QString& passwort);       // in `datenordner`
QString einstellungspfad();                       // `datenordner` + "OnlineZEB7.std"

// Writes the file of fragments for the choices; `bezugsdatum` is the
// reference date "dd.mm.yyyy" of the jubilee lists. Built beside the file
// and put in place when complete. False on a database or disk failure,
// `fehler` says why; an older file then stays whole.
bool schreiben(Datenbank& db, const Auswahl& auswahl, const QString& bezugsdatum, const QString& ziel, QString* fehler);

// The 43 lines of the settings file, and reading them back: what can be
// read is taken, the rest of `auswahl` stays as it was.
QStringList einstellzeilen(const Auswahl& auswahl);
void einstellungenlesen(const QStringList& zeilen, Auswahl& auswahl);
// Writes the settings file whole, as UTF-8 behind the byte-order mark:
// only this program reads it, so a password keeps every letter typed. An
// older file without the mark reads as Windows-1252 (Textdatei::lesen).
// False when it could not be written; `fehler` then names the file and why.
bool einstellungenschreiben(const QString& pfad, const Auswahl& auswahl, QString* fehler = nullptr);

// A value for a cell: "&", "<", ">" and '"' become their HTML entities, a
// letter the page's code page (Windows-1252) lacks its numeric character
// reference ("&#322;"), so every name arrives whole; an apostrophe stays.
QString zelltext(const QString& text);

} // namespace Onlineexport
