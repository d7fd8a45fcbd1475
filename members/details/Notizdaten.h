#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// The note of a member on the editor's tab "Notizen": its text `t(17)` and
// the date of its last change `td(4)`, kept in the member's row.
namespace Notizdaten {

struct Notiz
{
    QString text;
    QString datum; // "dd.mm.yyyy" or ""
};

// The note of member `id` as stored (an empty note for a member not
// stored); nothing when the table cannot be read.
std::optional<Notiz> laden(Datenbank& db, int id);

// The fault lines of a note before it is stored: its date, when given,
// must be a date.
QStringList pruefen(const Notiz& notiz);

// Stores the note of member `id` (a blank date as Null; line ends as CR LF).
// True when it is stored or no member has the ID; false when the database
// refused.
bool speichern(Datenbank& db, int id, const Notiz& notiz);

} // namespace Notizdaten
