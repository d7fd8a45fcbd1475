#pragma once

#include <QString>

#include <functional>

class Datenbank;
class Mitgliederlistenzugriff;
class QWidget;

// The main menu items of the accounts and dues: "Konto&verwaltung",
// "B&uchungen listen", "&Gesamtaußenstände listen" and "&Jahresabschluß".
// `verbinden` ties a menu item (by name) to its work; `hauptverbindung`
// gives the main window's connection at the time of the click.
void finanzmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                          const Mitgliederlistenzugriff& liste, std::function<Datenbank*()> hauptverbindung,
                          QWidget* fenster);
