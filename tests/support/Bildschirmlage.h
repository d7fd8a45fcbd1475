#pragma once

#include <QStringList>

class QWidget;

// Where a shown window lies on its screen, as the user meets it.

// Whether the window, its frame included, lies within the free area of
// its screen.
bool liegtImBildschirm(const QWidget& fenster);

// The shown buttons of the window (object name and caption) that lie
// outside it, out of the user's reach. A button on a page of the window's
// own that scrolls (a tab's inputs) is in reach; the window's own buttons
// never scroll away with the content of a window too large for the screen.
QStringList knoepfeAusserReichweite(const QWidget& fenster);
