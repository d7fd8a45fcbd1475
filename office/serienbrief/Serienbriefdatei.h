#pragma once

#include <QString>
#include <QStringList>

// A serial letter as its ".SBR" file keeps it: "ZEB 7.0", the font name,
// the font size, the twelve label-sheet values, then the letter text with
// its own line breaks, followed by one line end.
struct Serienbrief
{
    QString schriftname;
    QString schriftgroesse;
    QStringList etikettenwerte; // twelve texts
    QString text;
};

namespace Serienbriefdatei {

// The file's lines. The text's line breaks ("\n" or "\r\n") become line
// ends of the file.
QStringList zeilen(const Serienbrief& brief);
// Written as UTF-8 behind the byte-order mark: only this program reads the
// letters, so the text keeps every letter; an older file without the mark
// reads as Windows-1252. False when the file could not be written;
// `fehler` names it and the reason.
bool schreiben(const QString& pfad, const Serienbrief& brief, QString* fehler = nullptr);

// Reads a letter; false with `fehler` set when the file cannot be read or
// ends before its fifteenth line. The text comes back as it was saved: the
// line end the file adds after it is not part of it.
bool lesen(const QString& pfad, Serienbrief& brief, QString& fehler);

} // namespace Serienbriefdatei
