#pragma once

#include <QString>

// Brings the club database to the current schema at every start and gives
// members whose exit date has come the status "Z". Each structural step
// first tests whether it is needed and runs in one transaction, so a
// failing step leaves the database as it was before that step. The result
// is the German text of the failed step, or the empty text.
QString datenbankaktualisieren();
