#pragma once

class Mitgliederlistenzugriff;
class QWidget;

// Opens the member editor modally over `parent` in the given mode and
// returns when it is closed: 2 a new member, 3 the member of the current
// row of the main window's member list `liste`, whose current row follows
// the member the user steps to and which re-reads the row of each member
// stored (so no whole re-read of the list is due afterwards).
void mitgliedbearbeiten(int modus, Mitgliederlistenzugriff& liste, QWidget* parent);
