/*
 * Reads a member's note through a query with a bound ID and turns text and date into display
 * strings; a failed query gives nothing.
 */
#include "members/Notizdaten.h"

#include "core/Textprozeduren.h"
#include "members/Mitgliedsdaten.h"
#include "platform/Datenbank.h"

namespace Notizdaten {

std::optional<Notiz> laden(Datenbank& db, int id)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select Notiz, Notizdatum from Mitglieder where ID = ?"), {id});
    if (!rs)
        return std::nullopt;
    if (rs->eof())
        return Notiz{};
    return Notiz{regionaltextbilden(rs->feld(0)), Mitgliedsdaten::datumladen(rs->feld(1))};
}

} // namespace Notizdaten
