#pragma once

#include <QString>

#include <functional>

class QWidget;

// The main menu item "&Biathlon" under "&Spezial": the biathlon hub.
void biathlonmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                            QWidget* fenster);
// Opens the biathlon hub, whose files are the club's: refused to a login
// that may not write them.
void biathlonzeigen(QWidget* fenster);
