#pragma once

#include <QString>

class QDialog;

// What the small dialogs of the shared module have in common: a name tests
// find them by, a caption, and no close box in the title bar, so that only
// their own buttons (or Escape, which they treat like "&Schließen") end them.
void dialograhmeneinrichten(QDialog& fenster, const QString& name, const QString& titel);

// Back to the normal mouse pointer when a window becomes active, whatever
// hourglass the opener left.
void mauszeigernormal();
