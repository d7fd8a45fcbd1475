#pragma once

#include <QString>

class QWidget;

// Prints a window on a page of its own as the form it shows: every visible
// field, label, frame and button at its place on the window, one twip of
// the window to one twip on paper, its text as text (not as a screen
// image), so a reader or a test can read names and numbers back. Hidden
// controls are left out. The empty text on success, else the fault.
QString fensterdruckenmittext(QWidget& fenster, bool querformat = false);
