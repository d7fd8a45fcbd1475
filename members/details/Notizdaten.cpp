/*
 * Reads, checks and writes a member's note straight in the Mitglieder row, without any window.
 * Callers run pruefen before speichern, because speichern converts the date without checking it
 * again.
 */
#include "members/details/Notizdaten.h"

#include "core/Datumprozeduren.h"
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

QStringList pruefen(const Notiz& notiz)
{
    // A date of blanks only passes, as speichern stores it as Null.
    if (!notiz.datum.trimmed().isEmpty() && !regionaldatumlesen(notiz.datum).isValid())
        return {QStringLiteral("...das Datum der letzten Änderung nicht korrekt ist.")};
    return {};
}

bool speichern(Datenbank& db, int id, const Notiz& notiz)
{
    auto rs = Mitgliedsdaten::mitgliedoeffnen(db, id);
    if (!rs)
        return false;
    if (rs->eof() || !rs->istAktualisierbar())
        return true;
    QString text = notiz.text;
    // Existing CR LF pairs are first reduced to LF; otherwise the second replacement would turn
    // them into CR CR LF. So "a\r\nb\nc" becomes "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QVariant datum = notiz.datum.trimmed().isEmpty() ? QVariant() : QVariant(regionaldatumlesen(notiz.datum));
    if (!rs->edit())
        return false;
    rs->setzeFeld(QStringLiteral("Notizdatum"), datum);
    rs->setzeFeld(QStringLiteral("Notiz"), text);
    return rs->update();
}

} // namespace Notizdaten
