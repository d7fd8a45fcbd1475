/*
 * Joins the failed step and the database's last error into one message; with a null `db` or no
 * recorded error the step stands alone.
 */
#include "members/Datenbankmeldung.h"

#include "core/Zeilenzeichen.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"

void datenbankfehlerzeigen(const Datenbank* db, const QString& schritt)
{
    QString text = schritt;
    if (const auto fehler = db ? db->letzterFehler() : std::nullopt)
        text += zeilenumbruch + fehler->meldung;
    meldung(text, Symbol::Kritisch);
}
