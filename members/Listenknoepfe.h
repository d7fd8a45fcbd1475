#pragma once

#include <functional>

class Mitgliederlistenzugriff;
class QWidget;

// The member editor's "Listen" buttons open list windows of other parts of
// the program: the finance tab's the booking lists, the results tab's the
// result list, the detail and notes tabs' their member lists. The editor knows neither; it calls what is set
// here, with the main window's member list and itself as the parent. The
// main window sets both when it wires its menus. An opener not set leaves
// its button without effect.
struct Listenknoepfe
{
    using Fensteroeffner = std::function<void(const Mitgliederlistenzugriff& liste, QWidget* parent)>;

    Fensteroeffner buchungslisten; // finance tab
    Fensteroeffner ergebnislisten; // results tab
    Fensteroeffner ehrungen;       // honours tab
    Fensteroeffner laufbahnen;     // careers tab
    Fensteroeffner sportgeraete;   // weapons tab
    Fensteroeffner nadeln;         // achievement-pins tab
    Fensteroeffner notizen;        // notes tab
    Fensteroeffner mannschaften;   // teams tab

    // The opener of a detail tab's button by the tab's page (2 honours,
    // 3 careers, 4 weapons, 7 pins, 8 teams); none for another page.
    const Fensteroeffner* detailliste(int reiter) const;
};

// The openers every member editor uses.
Listenknoepfe& listenknoepfe();
