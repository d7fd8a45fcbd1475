/*
 * Computes how the window's width is divided between member list and info panel, and builds the
 * panel itself. The arrangement is a pure calculation in twips, separate from the widget, which
 * neither reads the settings nor places itself. The panel's lines live only in `liinfo`:
 * `zeilenZeigen` fills it and `zeilen` reads them back from its items.
 */
#include "mainwindow/Infobereich.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

Infoanordnung infobereichanordnen(int fensterbreiteTwips, int einblenden, int breit)
{
    Infoanordnung anordnung;
    // Every value but 1 hides the panel; the list then takes the width less 200, so 15000 gives
    // 14800.
    if (einblenden != 1) {
        anordnung.listenbreite = fensterbreiteTwips - 200;
        return anordnung;
    }
    anordnung.sichtbar = true;
    anordnung.listenbreite = breit != 0 ? fensterbreiteTwips / 3 : (fensterbreiteTwips / 3) * 2;
    anordnung.bereichLinks = anordnung.listenbreite + 100;
    // List, gap and panel together end 200 twips before the window's edge, as the list alone does
    // when the panel is hidden. At width 15000 the wide panel gives list 5000, left edge 5100 and
    // breadth 9700; otherwise 10000, 10100 and 4700.
    anordnung.bereichBreite = fensterbreiteTwips - anordnung.listenbreite - 300;
    return anordnung;
}

namespace {

// "Courier New" where it is installed, else the system's fixed-pitch font:
// the sheet's columns are laid out with blanks.
QFont festbreitenschrift()
{
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    // Without this test Qt would silently substitute another family, possibly a proportional one.
    if (!schrift.exactMatch())
        schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return schrift;
}

} // namespace

Infobereich::Infobereich(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("infobereich"));
    comvorher[0] = fensterbau::knopf(fensterbau::feldname("comvorher", 0), QStringLiteral("◀"), this);
    comvorher[0]->setHinweis(QStringLiteral("Vorheriges Mitglied"));
    comvorher[1] = fensterbau::knopf(fensterbau::feldname("comvorher", 1), QStringLiteral("▶"), this);
    comvorher[1]->setHinweis(QStringLiteral("Nächstes Mitglied"));
    mtginfo = fensterbau::knopf(QStringLiteral("mtginfo"), QStringLiteral("Mitgliederinfos akt. Mtg. anzeigen"), this);
    liinfo = fensterbau::benannt(new QListWidget(this), QStringLiteral("liinfo"));
    liinfo->setFont(festbreitenschrift());
    liinfo->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(0);
    knoepfe->addWidget(comvorher[0]);
    knoepfe->addWidget(comvorher[1]);
    knoepfe->addSpacing(steuerelemente::twipsInPixel(45, this));
    knoepfe->addWidget(mtginfo);
    knoepfe->addStretch(1);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(knoepfe);
    spalte->addWidget(liinfo, 1);
}

void Infobereich::zeilenZeigen(const QStringList& zeilen)
{
    liinfo->clear();
    liinfo->addItems(zeilen);
}

void Infobereich::leeren()
{
    liinfo->clear();
}

QStringList Infobereich::zeilen() const
{
    QStringList ergebnis;
    for (int i = 0; i < liinfo->count(); ++i)
        ergebnis.append(liinfo->item(i)->text());
    return ergebnis;
}
