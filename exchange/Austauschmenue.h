#pragma once

#include "exchange/O_Datensicherung.h"

#include <QString>

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The main menu items of the data exchange: "Daten&abgleich",
// "Datenexport an Pocket-PC", "Datenimport vom Pocket-PC", "&Import aus
// CSV-Datei", "Export Mitgliedsdaten für ...", "Update-Manager", "Daten
// sichern / &rückgewinnen" and "Datenübernahme der Mitglieder von ZEB 6.0".
// `verbinden` ties a menu item (by name) to its work; `anschluss` closes
// the main window's connection and ends the program run.
void austauschmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                             const Mitgliederlistenzugriff& liste, const Laufanschluss& anschluss, QWidget* fenster);
