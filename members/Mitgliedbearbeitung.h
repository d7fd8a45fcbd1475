#pragma once

class roListBox;

// Opens the member editor modally in the given mode and returns when it is
// closed: 2 a new member, 3 the member of the current row of `roli` (the
// main window's member list, whose current row follows the member the user
// steps to). Afterwards `listenaktualisierung` is 1 when a member was
// stored.
void mitgliedbearbeiten(int modus, roListBox& roli);
