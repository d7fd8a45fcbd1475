#pragma once

#include <QString>

#include <array>

// Shot hand-back from the scoring machines to the windows.

extern QString schuetzenname;
extern std::array<int, 61> schussringe;
extern QString schussdaten;
extern QString ergebniszehntel;
extern QString ausschussvon;
extern QString ausschussbis;
// The DISAG command telegram composed last in this run, without its
// checksum and CR, which are added only when it is sent.
extern QString einstelltelegramm;
