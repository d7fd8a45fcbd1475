/*
 * Turns the topic in the shared `hilfetext` into a modal help window. The help file is read afresh
 * on each call and the section is found by comparing whole lines. The window gets that section, or
 * a sentence naming the topic; `hilfetext` is overwritten only when a section was found.
 */
#include "core/hilfe/Hilfeaufruf.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Hilfemodul.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QFileInfo>

namespace {

const QString abschnittsende = QStringLiteral("#end");
const QString zeilenende = QStringLiteral("\r\n");

} // namespace

QString hilfedateipfad()
{
    return programmordner + QStringLiteral("ZEB7.HLP");
}

Hilfeabschnitt hilfeabschnittsuchen(const QStringList& zeilen, const QString& thema)
{
    Hilfeabschnitt abschnitt;
    if (thema.isEmpty())
        return abschnitt;
    const qsizetype anfang = zeilen.indexOf(thema);
    if (anfang < 0)
        return abschnitt;
    // With the lines "A", "eins", "zwei", "#end" the topic "A" gives "eins\r\nzwei\r\n". Without
    // an end mark the loop runs on to the last line, following sections included.
    for (qsizetype i = anfang + 1; i < zeilen.size() && zeilen[i] != abschnittsende; ++i)
        abschnitt.text += zeilen[i] + zeilenende;
    // A heading with nothing under it would leave an empty window and an
    // empty `hilfetext`; treat it like a missing topic.
    abschnitt.gefunden = !abschnitt.text.trimmed().isEmpty();
    if (!abschnitt.gefunden)
        abschnitt.text.clear();
    return abschnitt;
}

QString hilfefehlttext(const QString& thema)
{
    return QStringLiteral("Zu diesem Fenster (%1) enthält die Hilfedatei ZEB7.HLP leider keinen Hilfetext.")
        .arg(thema);
}

void hilfezeigen()
{
    QStringList zeilen;
    if (!QFileInfo(hilfedateipfad()).isFile() || !Textdatei::lesen(hilfedateipfad(), zeilen)) {
        meldung(QStringLiteral("Die Datei ZEB7.HLP existiert nicht"), Symbol::Information);
        return;
    }
    const Hilfeabschnitt abschnitt = hilfeabschnittsuchen(zeilen, hilfetext);
    if (abschnitt.gefunden)
        hilfetext = abschnitt.text;
    // On a miss `hilfetext` still holds the topic here, which the substitute sentence needs.
    S_Hilfemodul fenster(abschnitt.gefunden ? abschnitt.text : hilfefehlttext(hilfetext),
                         QApplication::activeWindow());
    modalzeigen(fenster);
}
