#pragma once


// State of the run: the start, the main list and the windows that stay
// loaded and must be unloaded at the end of the run.

extern int listenaktualisierung; // 1 when the main list must be re-read
extern int startabgeschlossen;   // 0 during the load, 1 after the first activation

extern int einzelschussgeladen;
extern int auswertunggeladen;
extern int listenausgabegeladen;
extern int passwortabfragegeladen;
