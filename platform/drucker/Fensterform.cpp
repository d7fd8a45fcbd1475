#include "platform/drucker/Fensterform.h"

#include "platform/drucker/Drucker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLine>
#include <QScrollArea>
#include <QVariant>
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

// A window whose content scrolls on a small screen prints its whole page,
// not the part in view.
QWidget& ganzeSeite(QWidget& fenster)
{
    const auto* rolle = fenster.findChild<QScrollArea*>(QStringLiteral("bildschirmrolle"), Qt::FindDirectChildrenOnly);
    return rolle && rolle->widget() ? *rolle->widget() : fenster;
}

// Lines a control draws itself (a bracket between its fields) name
// themselves in its property "drucklinien", in its own coordinates.
void linienDrucken(Drucker& drucker, const QWidget& w, const QWidget& seite, double links, double oben, double twips)
{
    const QPoint ort = w.mapTo(&seite, QPoint(0, 0));
    for (const QVariant& wert : w.property("drucklinien").toList()) {
        const QLine linie = wert.toLine().translated(ort);
        drucker.linie(links + linie.x1() * twips, oben + linie.y1() * twips, links + linie.x2() * twips,
                      oben + linie.y2() * twips);
    }
}

} // namespace

void fensterformdrucken(Drucker& drucker, QWidget& fenster)
{
    QWidget& seite = ganzeSeite(fenster);
    // A window not on the screen has laid out only its outer frame: every
    // frame inside takes its controls' places now, the outer ones first.
    if (seite.layout())
        seite.layout()->activate();
    for (QWidget* teil : seite.findChildren<QWidget*>())
        if (teil->layout())
            teil->layout()->activate();
    const double links = drucker.x();
    const double oben = drucker.y();
    const double fensterbreite = seite.width() * 1440.0 / seite.logicalDpiX();
    const double fensterhoehe = seite.height() * 1440.0 / seite.logicalDpiY();
    double massstab = 1.0;
    if (fensterbreite > 0 && fensterhoehe > 0 && drucker.seitenbreite() > links && drucker.seitenhoehe() > oben)
        massstab = std::min({1.0, (drucker.seitenbreite() - links) / fensterbreite,
                             (drucker.seitenhoehe() - oben) / fensterhoehe});
    const double twips = massstab * 1440.0 / seite.logicalDpiX();
    drucker.setLinienbreite(10);
    drucker.setSchriftgroesse(std::max(5.0, 8 * massstab));
    // The page may draw lines of its own (a sheet printed alone).
    linienDrucken(drucker, seite, seite, links, oben, twips);
    for (QWidget* w : seite.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&seite))
            continue;
        linienDrucken(drucker, *w, seite, links, oben, twips);
        const auto feld = feldvon(*w);
        if (!feld)
            continue;
        const QPoint ort = w->mapTo(&seite, QPoint(0, 0));
        const double x = links + ort.x() * twips;
        const double y = oben + ort.y() * twips;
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
}
