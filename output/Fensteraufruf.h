#pragma once

#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"

#include <QApplication>

#include <utility>

// How a menu item opens a window: the hourglass while it loads, the
// window's activation, then modally until it closes.
template <typename Fenster, typename... Argumente>
void fensteroeffnen(Argumente&&... argumente)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fenster fenster(std::forward<Argumente>(argumente)...);
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
