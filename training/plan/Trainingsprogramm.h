#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Training programmes of five text parts, kept as "*.TPG" files, and the
// library of ready-made introductions, main parts and final parts that
// comes with the program (`T_Trainingsprogramme_ZEB7.ZEB`). Both files are
// sections of lines closed by the line "##ende".
namespace Trainingsprogramm {

constexpr int teilanzahl = 5;
using Teile = std::array<QString, teilanzahl>;
extern const std::array<QString, teilanzahl> teilnamen; // the labels above the fields
extern const std::array<QString, 3> kennungen;          // "##E", "##H", "##S"

// The block names of each kind (introductions, main parts, final parts)
// in file order; any line that begins with a marker is a header.
std::array<QStringList, 3> bausteinnamen(const QStringList& bibliothek);
// The first block of the kind with that name: its name and its lines up
// to "##ende" (or the end of the file), each followed by a line break.
std::optional<QString> baustein(const QStringList& bibliothek, int art, const QString& name);

bool leer(const QString& teil);
bool alleLeer(const Teile& teile);
// Parts that would cut their section short: each holds a line "##ende".
QStringList teilfehler(const Teile& teile);

// The file's lines: each non-blank part with one line end after it, then
// "##ende".
QStringList dateizeilen(const Teile& teile);
// Writes the programme file whole (temporary file, then rename), as UTF-8
// behind the byte-order mark: only this program reads it, so every letter
// typed stays. An older file without the mark reads as Windows-1252
// (Textdatei::lesen, then teilelesen). False when it could not be written;
// `fehler` then names the file and the reason.
bool schreiben(const QString& pfad, const Teile& teile, QString* fehler = nullptr);
// The parts of a file's lines; a section without its "##ende" runs to the
// end, missing sections stay empty.
Teile teilelesen(const QStringList& zeilen);

// The report "FPROGRAM.TXT" of the non-blank parts.
QStringList berichtszeilen(const Teile& teile);

} // namespace Trainingsprogramm
