#pragma once

#include <QString>

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The finance menu's items of the goods stock, the voucher takings, the
// ammunition sales book, the depreciation and the asset register.
// `verbinden` ties a menu item (by name) to its work.
void stockmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                         const Mitgliederlistenzugriff& liste, QWidget* fenster);

// What the stock windows settle at the program's start: a year-end
// closing of the ammunition book that was cut off.
void stockstartnachlauf();
