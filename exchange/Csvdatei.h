#pragma once

#include "core/Textdatei.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A CSV file as spreadsheet programs save it today: UTF-8 (with or
// without a byte-order mark) or, when the bytes are no valid UTF-8, the
// 8-bit code page of older programs; records separated by line ends, and a
// field that begins with a double quote runs to its closing quote, taking
// ";" and line ends with it ("" inside stands for one quote, RFC 4180).
namespace Csvdatei {

// The text of a file's content: UTF-8 when it begins with the byte-order
// mark (which is dropped) or is valid UTF-8 throughout, else Windows-1252.
QString dekodieren(const QByteArray& inhalt);

// The records of `text`, each as it stands in the file (quotes and the
// line ends inside quotes kept); a line end at the very end starts no
// record. `offen`: set when the last record's quote is never closed.
QStringList datensaetze(const QString& text, bool* offen = nullptr);

// The fields of one record, split at ";" outside quotes; a quoted field
// loses its enclosing quotes and "" becomes ". A quote inside an unquoted
// field is a plain character.
QStringList felder(const QString& datensatz);

// Reads the records of the file `pfad`. A last record without a line end
// is a whole record (Notepad and many programs save files so); a quote
// left open at the end means the file was cut on its way: it is
// `abgeschnitten` (the records read are given all the same, for a look).
// A file that cannot be read is `unlesbar`; `fehler` then names it and the
// reason as every side file's read does, and the size of one above the
// read bound.
Textdatei::Lesestand lesen(const QString& pfad, QStringList& datensaetze, QString* fehler = nullptr);

// The reason to give for a file that is `abgeschnitten`.
QString abgeschnittengrund();

} // namespace Csvdatei
