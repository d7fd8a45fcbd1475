#pragma once

#include <QString>

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The items of the main menu "&Listen": the member list, the honours,
// careers, weapons, notes and achievement-pin lists, the club statistics,
// the team list and the jubilee lists. `verbinden` ties a
// menu item (by name) to its work.
void listenmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                          const Mitgliederlistenzugriff& liste, QWidget* fenster);
