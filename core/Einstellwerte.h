#pragma once

#include <QString>

#include <array>

// Remembered choices of every dialog; the head of the settings file. The
// slots in use are named in core/Einstellslots.h.

extern std::array<int, 501> einstellwerte;
extern std::array<QString, 101> einstelltexte;
