#pragma once

#include <QString>

// The maker's addresses on the web: its site, where the user is sent for
// an update, and the version file the update check reads
// ("/Vereinsverwaltung/daten.txt" on its web server).
QString herstelleradresse();
QString versionsdateiadresse();
