#pragma once

#include <QString>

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

} // namespace Notizdaten
