#pragma once

#include <QString>

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The main menu items of the data exchange: "Daten&abgleich",
// "Datenexport an Pocket-PC", "Datenimport vom Pocket-PC", "&Import aus
// CSV-Datei", "Export Mitgliedsdaten für ..." and "Update-Manager". `verbinden` ties a menu
// item (by name) to its work; `beenden` ends the program run at once.
void austauschmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                             const Mitgliederlistenzugriff& liste, std::function<void()> beenden, QWidget* fenster);
