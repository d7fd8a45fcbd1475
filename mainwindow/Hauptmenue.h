#pragma once

#include "mainwindow/Menuesteuerung.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;

// The main window's menu bar, toolbar and the list's pop-up menu, built
// from the tables of `Menuestruktur`. Every element is a QAction named as
// its item. An item does something only once a handler is connected to it;
// until then it stays disabled, whatever the enabling rules say, so no item
// promises a window that does not exist yet.
class Hauptmenue : public QObject
{
    Q_OBJECT

public:
    explicit Hauptmenue(QMainWindow& fenster);

    // A menu item, toolbar button or pop-up item by object name; nullptr
    // for an unknown name.
    QAction* aktion(const QString& name) const;
    // A menu of the bar ("Mmitglieder" ...) or the pop-up menu ("popupliste").
    QMenu* menue(const QString& name) const;
    QToolBar* werkzeugleiste() const { return m_leiste; }

    // Runs `behandlung` on a click of the item and of the toolbar buttons
    // and pop-up items that run the same handler. From then on the item is
    // enabled as the rules say.
    void verbinden(const QString& name, std::function<void()> behandlung);
    bool verbunden(const QString& name) const;

    // The pop-up items other than the first refuse without a current row;
    // the check shows its own message and says whether to go on.
    void setPopupvorpruefung(std::function<bool()> pruefung) { m_vorpruefung = std::move(pruefung); }
    void popupZeigen(const QPoint& bildschirmposition);

    // Ticks the view item alone.
    void ansichtAnhaken(int ansicht);
    int angehakteAnsicht() const; // -1 when none is ticked

    void anwenden(const Menuefreigabe& freigabe);

private:
    void menuesBauen(QMainWindow& fenster);
    void werkzeugleisteBauen(QMainWindow& fenster);
    void popupBauen(QMainWindow& fenster);
    QAction* neueAktion(const QString& name, const QString& titel, QObject* eltern);
    bool bedienbar(const QString& name) const;

    QHash<QString, QAction*> m_aktionen;
    QHash<QString, QMenu*> m_menues;
    QHash<QString, QString> m_ausloeser; // button or pop-up item -> menu item it runs
    QSet<QString> m_verbunden;
    QToolBar* m_leiste = nullptr;
    QMenu* m_popup = nullptr;
    std::function<bool()> m_vorpruefung;
};
