#pragma once

#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class QDialog;

// A small club for the member lists, the menu items of "&Listen" wired as
// the main window wires them, and a way to drive a list window through its
// menu item: the window the item opens is handed to the test, the report
// viewer it opens in turn is only counted.
class Listenumgebung : public Ergebnislistenumgebung
{
protected:
    void SetUp() override;

    // Triggers the menu item; `handlung` gets the window it opens and must
    // close it (or leave it to be closed afterwards).
    void menuepunkt(const QString& name, const std::function<void(QDialog&)>& handlung);

    // Detail rows; dates "dd.mm.yyyy" or an invalid QVariant for none.
    void ehrung(int kennung, const QVariant& datum, const QVariant& art, const QVariant& text);
    void laufbahn(int kennung, const QVariant& von, const QVariant& bis, const QString& text);
    void waffe(int kennung, const QString& nummer, const QString& art, const QVariant& erwerb,
               const QVariant& verkauf = {}, const QString& besitzer = {}, const QString& bemerkung = {});
    void nadel(int kennung, const QVariant& datum, const QString& verband, const QString& disziplin, int schuss,
               const QString& klasse, int ringe, const QString& nadel);
    void setzen(int id, const QString& feld, const QVariant& wert);

    static QVariant datum(const QVariant& text);

    QHash<QString, std::function<void()>> menue;
};
