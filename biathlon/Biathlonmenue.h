#pragma once

#include <QString>

#include <functional>

class QWidget;

// The main menu item "&Biathlon" under "&Spezial": the biathlon hub.
void biathlonmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                            QWidget* fenster);
