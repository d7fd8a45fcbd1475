#pragma once

#include <QString>

// The addresses on the web the program names: the online member view
// (menu caption, the online export's notes) and the version file of the
// update check.
QString onlineadresse();
