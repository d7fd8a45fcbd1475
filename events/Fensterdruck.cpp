#include "events/Fensterdruck.h"

#include "platform/drucker/Drucker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

struct Feld
{
    QString text;
    bool rahmen = false;
};

// What a control shows on the page; nothing for containers and for the
// parts of a control that another entry already prints.
std::optional<Feld> feldvon(const QWidget& w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        return Feld{e->text(), true};
    if (const auto* c = qobject_cast<const QComboBox*>(&w))
        return c->isEditable() ? std::nullopt : std::optional<Feld>(Feld{c->currentText(), true});
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return Feld{l->text(), false};
    if (const auto* g = qobject_cast<const QGroupBox*>(&w))
        return Feld{g->title(), true};
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return Feld{QString(b->text()).remove(QLatin1Char('&')), false};
    return std::nullopt;
}

} // namespace

QString fensterdruckenmittext(QWidget& fenster, bool querformat)
{
    if (fenster.layout())
        fenster.layout()->activate();
    Drucker drucker;
    drucker.setQuerformat(querformat);
    // A window wider or taller than the paper is printed smaller, whole.
    const double fensterbreite = fenster.width() * 1440.0 / fenster.logicalDpiX();
    const double fensterhoehe = fenster.height() * 1440.0 / fenster.logicalDpiX();
    double massstab = 1.0;
    if (fensterbreite > 0 && fensterhoehe > 0 && drucker.seitenbreite() > 0)
        massstab = std::min({1.0, drucker.seitenbreite() / fensterbreite, drucker.seitenhoehe() / fensterhoehe});
    const double twips = massstab * 1440.0 / fenster.logicalDpiX();
    drucker.setLinienbreite(10);
    drucker.setSchriftgroesse(std::max(5.0, 8 * massstab));
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster))
            continue;
        const auto feld = feldvon(*w);
        if (!feld)
            continue;
        const QPoint ort = w->mapTo(&fenster, QPoint(0, 0));
        const double x = ort.x() * twips;
        const double y = ort.y() * twips;
        const double breite = w->width() * twips;
        const double hoehe = w->height() * twips;
        if (feld->rahmen && !qobject_cast<QGroupBox*>(w))
            drucker.rechteck(x, y, breite, hoehe);
        if (feld->text.isEmpty())
            continue;
        drucker.setX(x + 40);
        drucker.setY(qobject_cast<QGroupBox*>(w) ? y : y + qMax(0.0, (hoehe - drucker.texthoehe()) / 2));
        drucker.textdrucken(feld->text);
    }
    return drucker.dokumentende();
}
