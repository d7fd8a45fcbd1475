#pragma once

// Lets the member editor's "Listen" buttons open the booking lists of
// finance and the result list of training, the windows the menu items
// "B&uchungen listen" and "&Ergebnisliste" open.
void listenknoepfeverbinden();
