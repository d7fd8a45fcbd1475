#pragma once

#include "platform/drucker/Druckziel.h"

#include <QString>

// The system's print service, CUPS, through its library as it is loaded at
// run time (libcups.so.2, the one Qt prints with): the program needs none
// of its headers to be built, and a machine without it prints to PDF files.
namespace Cups {

// Whether the print service answers now: a connection to it can be made.
// False where the library is missing.
bool antwortet();

// Whether the queue of `name` ("printer" or "printer/instance") accepts
// jobs: Qt tells a stopped printer but not a queue that rejects jobs
// (cupsreject). True where the service cannot be asked.
bool nimmtan(const QString& name);

// Hands `auftrag` to the service as one job: its number, or why the
// service took none (`keinDienst` when it does not answer, else
// `verweigert` with its own words).
Druckuebergabe drucken(const Druckauftrag& auftrag);

} // namespace Cups
