#pragma once

class A_Textausgabe;

// How report modules reach the one report viewer of the program run.
// A module sets `listendatei`, writes the report file and calls
// `listenausgabezeigen`; a report window's "Letzte &Liste" calls it without
// writing anything, so the viewer shows whatever `listendatei` names then
// (with an empty name before the first report of the run: the viewer says
// the file does not exist). Below the MASTER it shows only a report this
// run wrote; another one is refused with a message.

// The viewer, loaded on first use and kept for the rest of the run.
A_Textausgabe& listenausgabe();
bool listenausgabevorhanden();

// Lays the report out and shows the viewer modally; returns when it hides.
void listenausgabezeigen();

// End of the program run (when `listenausgabegeladen` is 1): unloads the
// viewer. Harmless when it was never loaded.
void listenausgabeentladen();
