#pragma once

#include <QString>

class Berichtsdatei;

// The step that ends every report: the report file is written; when that
// fails, one message names the file and the viewer stays closed, so an
// older report of that name is never shown as the new one; else
// `listendatei` names the file and the viewer shows it. True when shown.
// `vorspann` goes before the message when the caller has something to say
// first (a year-end closing that did run, say).
bool berichtzeigen(Berichtsdatei& datei, const QString& vorspann = QString());

// The same for a report that a rules class has written itself: `geschrieben`
// is what its writing returned, `pfad` the file it wrote, `fehler` why it
// failed (the step, the file and the system's reason), shown below.
bool berichtzeigen(const QString& pfad, bool geschrieben, const QString& vorspann = QString(),
                   const QString& fehler = QString());

// The message shown when a report file could not be written.
QString berichtfehlertext(const QString& pfad);
