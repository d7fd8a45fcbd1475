/*
 * Lays out check boxes column by column, makes named progress bars and refills pick fields,
 * keeping no state of its own between calls.
 */
#include "competitions/Wettkampfbau.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QProgressBar>

namespace wettkampfbau {

QGridLayout* spaltenweise(const QList<QWidget*>& kaestchen, int spalten)
{
    auto* gitter = new QGridLayout;
    // Rounded up: 7 boxes in 3 columns give (7 + 2) / 3 = 3 rows, and box 4 lands in row 1, column
    // 1. With no boxes the row count is 0, but the loop that divides by it does not run.
    const int zeilen = (int(kaestchen.size()) + spalten - 1) / spalten;
    for (int i = 0; i < kaestchen.size(); ++i)
        gitter->addWidget(kaestchen[i], i % zeilen, i / zeilen);
    return gitter;
}

QProgressBar* fortschritt(const QString& name)
{
    auto* balken = fensterbau::benannt(new QProgressBar, name);
    balken->setVisible(false);
    return balken;
}

void eintraegeSetzen(sevText& feld, const QStringList& eintraege)
{
    feld.eintraegeLeeren();
    for (const QString& eintrag : eintraege)
        feld.eintragHinzufuegen(eintrag);
}

} // namespace wettkampfbau
