#pragma once

#include <QString>

// What one window hands the next: texts, the opening mode and counts.

extern QString uebergabetext;
extern QString hilfetext;        // help topic, then help text; "x" is the return guard
extern QString listendatei;      // the report file the report viewer shows
extern QString dateipfad;        // result of the file dialogs, path of the open document
extern QString kontoname;        // the cash-book account open in the account window, empty when none

extern int aufrufmodus;          // opening mode of the next module
extern int startkartenmodus;
extern int zaehler;              // scratch count of report windows; copies per start card
