#pragma once

#include "core/Berichtsdatei.h"
#include "mainwindow/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"

#include <QApplication>

#include <utility>

// How a menu item opens a trainer's window: the hourglass while it loads,
// the window's activation, then modally until it closes.
template <typename Fenster, typename... Argumente>
void fensteroeffnen(Argumente&&... argumente)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fenster fenster(std::forward<Argumente>(argumente)...);
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}

// Writes a finished report and shows it in the report viewer; a report
// that could not be written is told and not shown. True when it was shown.
inline bool berichtzeigen(Berichtsdatei& datei)
{
    if (!datei.schliessen()) {
        meldung(QStringLiteral("Die Liste ") + datei.pfad() + QStringLiteral(" konnte nicht geschrieben werden."),
                Symbol::Warnung);
        return false;
    }
    listenausgabezeigen();
    return true;
}
