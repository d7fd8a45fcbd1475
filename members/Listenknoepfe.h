#pragma once

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The member editor's two "Listen" buttons open list windows of other
// parts of the program: the finance tab's the booking lists, the results
// tab's the result list. The editor knows neither; it calls what is set
// here, with the main window's member list and itself as the parent. The
// main window sets both when it wires its menus. An opener not set leaves
// its button without effect.
struct Listenknoepfe
{
    using Fensteroeffner = std::function<void(const Mitgliederlistenzugriff& liste, QWidget* parent)>;

    Fensteroeffner buchungslisten; // finance tab
    Fensteroeffner ergebnislisten; // results tab
};

// The openers every member editor uses.
Listenknoepfe& listenknoepfe();
