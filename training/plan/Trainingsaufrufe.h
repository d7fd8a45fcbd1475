#pragma once

class Mitgliederlistenzugriff;
class QWidget;

// The menu items of the trainer's windows: each shows its window modally.
void trainingsplanzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
void ballistikzeigen(QWidget* parent);
void trainingsprogrammezeigen(QWidget* parent);
void trainingshilfenzeigen(QWidget* parent);
