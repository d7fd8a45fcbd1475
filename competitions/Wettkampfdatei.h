#pragma once

#include <QString>
#include <QStringList>

// A competition document on disk ("*.WE7", "*.VT7"): the count and entries
// of the group pick list, the count and entries of the discipline pick list,
// then one participant row per line.
struct Wettkampfdokument
{
    QStringList gruppen;
    QStringList disziplinen;
    QStringList zeilen;
};

namespace wettkampfdatei {

QStringList zeilenBilden(const Wettkampfdokument& dokument);

// False when the file could not be written (`fehler` then says why); an
// older file then stays whole.
bool schreiben(const QString& pfad, const Wettkampfdokument& dokument, QString* fehler = nullptr);

// Reads the file into `dokument`. A missing or unreadable file, a count line
// that is no number or a count that promises more lines than the file has
// give false and a message text in `fehler`; `dokument` is then untouched.
bool lesen(const QString& pfad, Wettkampfdokument& dokument, QString& fehler);

} // namespace wettkampfdatei
