#pragma once

#include <QStringList>

// The names of the printer's fonts, in the printer's order: what the
// letter, certificate and form windows offer and store positions of.
QStringList druckerschriften();
