#pragma once

#include <QString>

#include <functional>

class QWidget;

// The main menu items of the club's own events under "&Spezial": "Bogen",
// "&Ausscheidungs-Schießen" and "Rundenwettkampf". `verbinden` ties a menu
// item (by name) to its work.
void veranstaltungsmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                                  QWidget* fenster);
