/*
 * Reads an archery file into sorted lines plus the clubs and teams found in them, writes such
 * lines back, and words the messages for both failures.
 */
#include "events/Bogendatei.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "events/Bogenzeile.h"
#include "events/Sortierteliste.h"

#include <QFileInfo>

namespace Bogendatei {

bool lesen(const QString& pfad, Inhalt& inhalt)
{
    QStringList zeilen;
    if (!QFileInfo(pfad).isFile() || !Textdatei::lesen(pfad, zeilen))
        return false;
    // Collected apart and assigned at the end, so the result replaces the former content instead
    // of adding to it.
    Inhalt neu;
    for (const QString& zeile : zeilen) {
        Sortierteliste::einfuegen(neu.zeilen, zeile);
        const QString verein = Bogenzeile::stelle(zeile, 58, 82).trimmed();
        const QString mannschaft = Bogenzeile::stelle(zeile, 95, 114).trimmed();
        // Names are gathered from the lines as read, not from the sorted list. A blank column
        // counts as a text too, so either list can hold one empty entry.
        if (!neu.vereine.contains(verein))
            neu.vereine << verein;
        if (!neu.mannschaften.contains(mannschaft))
            neu.mannschaften << mannschaft;
    }
    inhalt = neu;
    return true;
}

bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen, fehler, Textdatei::Kodierung::utf8);
}

QString lesefehlertext(const QString& pfad)
{
    return QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht gelesen werden.");
}

QString schreibfehlertext(const QString& pfad, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(
        QStringLiteral("Die Datei ") + pfad
            + QStringLiteral(" konnte nicht geschrieben werden. Die Daten sind nicht gesichert."),
        fehler);
}

} // namespace Bogendatei
