#pragma once

#include "core/Webadressen.h"

#include <QString>
#include <QVector>

// The main window's menu tree, toolbar and pop-up menu as data: object
// names, German captions, accelerators and shortcuts. The window builds its
// widgets from these tables; the enabling rules and the tests read them.
// An indexed item gets its index after an underscore ("xmansicht_3").
namespace Menuestruktur {

struct Menue
{
    QString name;  // "Mmitglieder"
    QString titel; // "&Mitglieder"
};

// A menu item; an empty name is a separator line.
struct Punkt
{
    QString menue; // the menu it stands in
    QString name;
    QString titel;
    QString kuerzel; // "Ctrl+F", or empty
};

// A picture button of the toolbar.
struct Knopf
{
    QString name;
    int linksTwips;   // left edge of the original row (gaps separate groups)
    QString tooltip;
    QString ausloeser; // the menu item whose handler it runs; empty: its own
    QString zeichen;   // the short text its picture shows
};

// An item of the list's pop-up menu; an empty name is a separator line.
struct Popuppunkt
{
    QString name;
    QString titel;
    QString ausloeser; // the menu item whose handler it runs; empty: its own
};

// The place the online member view lives, named by the export item.
using ::onlineadresse;

const QVector<Menue>& menues();       // left to right in the menu bar
const QVector<Punkt>& punkte();       // in menu order
const QVector<Knopf>& knoepfe();      // left to right
const QVector<Popuppunkt>& popuppunkte();

// The help item stands in the menu bar itself, after the last menu.
QString hilfename();  // "chilfe"
QString hilfetitel(); // "&Hilfe"
QString popupname();  // "popupliste"
QString popuptitel(); // "Mitglied"

QString ansichtsname(int ansicht); // "xmansicht_<ansicht>"
QString popupzeilenname(int index); // "popzeile_<index>"

} // namespace Menuestruktur
