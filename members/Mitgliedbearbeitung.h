#pragma once

class Mitgliederlistenzugriff;
class QWidget;

// Opens the member editor modally over `parent` in the given mode and
// returns when it is closed: 2 a new member, 3 the member of the current
// row of the main window's member list `liste`, whose current row follows
// the member the user steps to and which re-reads the row of each member
// stored. Afterwards `listenaktualisierung` is 1 when a member was stored.
void mitgliedbearbeiten(int modus, Mitgliederlistenzugriff& liste, QWidget* parent);
