#pragma once

#include <QString>

// The line break and the column separator of the reports.

extern QString zeilenumbruch;    // "\r\n"
extern QString tabellentrenner;  // column separator of laid-out report tables
