/*
 * Sets the call mode before the editor is constructed, shows the window modally only when it
 * reports itself loaded, and restores the normal cursor on either path.
 */
#include "members/Mitgliedbearbeitung.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "members/M_Mitgliedereingabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"

#include <QApplication>

void mitgliedbearbeiten(int modus, Mitgliederlistenzugriff& liste, QWidget* parent)
{
    aufrufmodus = modus;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    M_Mitgliedereingabe fenster(liste, parent);
    if (fenster.geladen()) {
        fenster.aktivieren();
        modalzeigen(fenster);
    }
    fensterbau::mauszeigernormal();
}
