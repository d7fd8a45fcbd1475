#include "support/Bildschirmlage.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace {

bool rollbar(const QWidget& knopf, const QWidget& fenster)
{
    for (const QWidget* eltern = knopf.parentWidget(); eltern && eltern != &fenster; eltern = eltern->parentWidget())
        if (qobject_cast<const QScrollArea*>(eltern))
            return eltern->objectName() != QLatin1String("bildschirmrolle");
    return false;
}

// Whole on the screen, within the window and within every part of it that
// holds it: a button pushed under the rows below a scrolled page is out of
// reach too.
bool inReichweite(const QWidget& knopf, const QWidget& fenster)
{
    const QRect stelle(knopf.mapTo(&fenster, QPoint(0, 0)), knopf.size());
    for (const QWidget* eltern = knopf.parentWidget(); eltern && eltern != &fenster; eltern = eltern->parentWidget())
        if (!QRect(eltern->mapTo(&fenster, QPoint(0, 0)), eltern->size()).contains(stelle))
            return false;
    const QRect aufDemBildschirm(knopf.mapToGlobal(QPoint(0, 0)), knopf.size());
    return fenster.rect().contains(stelle) && fenster.screen()->availableGeometry().contains(aufDemBildschirm);
}

} // namespace

bool liegtImBildschirm(const QWidget& fenster)
{
    return fenster.screen()->availableGeometry().contains(fenster.frameGeometry());
}

QStringList knoepfeAusserReichweite(const QWidget& fenster)
{
    QStringList draussen;
    for (const QPushButton* knopf : fenster.findChildren<QPushButton*>()) {
        if (!knopf->isVisibleTo(&fenster) || rollbar(*knopf, fenster))
            continue;
        if (!inReichweite(*knopf, fenster))
            draussen << knopf->objectName() + QLatin1Char(' ') + knopf->text();
    }
    return draussen;
}
