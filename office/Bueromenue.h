#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The main menu items of the letters, certificates, forms, planner, diary
// and annual plan. `verbinden` ties a menu item (by name) to its work;
// `urkundenleser` reads the rows of a certificate data file that the
// competitions leave in the data folder (by its name there).
void bueromenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                         const Mitgliederlistenzugriff& liste,
                         std::function<QStringList(const QString&)> urkundenleser, QWidget* fenster);

// The program start's due-date step, called by the main window's first
// activation before its start tasks.
void terminebeiprogrammstart();
