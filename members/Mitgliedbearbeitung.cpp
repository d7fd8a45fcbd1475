#include "members/Mitgliedbearbeitung.h"

#include "core/Programmvariablen.h"
#include "core/hilfe/Dialograhmen.h"
#include "members/M_Mitgliedereingabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/roListBox.h"

#include <QApplication>

void mitgliedbearbeiten(int modus, roListBox& roli)
{
    aufrufmodus = modus;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    M_Mitgliedereingabe fenster(roli, roli.window());
    if (fenster.geladen()) {
        fenster.aktivieren();
        modalzeigen(fenster);
    }
    mauszeigernormal();
}
