/*
 * Gives dialogs a common frame and clears leftover wait cursors.
 */
#include "core/hilfe/Dialograhmen.h"

#include <QApplication>
#include <QDialog>

void dialograhmeneinrichten(QDialog& fenster, const QString& name, const QString& titel)
{
    fenster.setObjectName(name);
    fenster.setWindowTitle(titel);
    fenster.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fenster.setModal(true);
}

void mauszeigernormal()
{
    // Qt stacks override cursors, so two nested hourglasses need two rounds.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
