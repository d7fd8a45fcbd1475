#pragma once

#include <QString>
#include <QStringList>

// The archery file "*.BOG": the archer lines in list order, 8-bit text,
// each line ended by CR LF, nothing else.
namespace Bogendatei {

struct Inhalt
{
    QStringList zeilen;   // sorted as the archery list keeps them
    QStringList vereine;  // the clubs and team names of the lines, trimmed,
    QStringList mannschaften; // each text once, in the order of the file
};

// False when the file cannot be read; `inhalt` then stays untouched.
bool lesen(const QString& pfad, Inhalt& inhalt);
// False when the file could not be written; an older file stays as it was
// and `fehler` names the file and the reason.
bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);

QString lesefehlertext(const QString& pfad);
// The message for a failed write, with the reason schreiben() gave.
QString schreibfehlertext(const QString& pfad, const QString& fehler);

} // namespace Bogendatei
