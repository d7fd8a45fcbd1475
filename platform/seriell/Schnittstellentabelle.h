#pragma once

#include <QString>

// Which device stands behind each of the ports COM1 to COM8 that the
// settings offer. One table for the whole program: by default the eight
// built-in ports /dev/ttyS0 to /dev/ttyS7; a user with a USB adapter points
// a port at /dev/ttyUSB0 through a small file, a test at one end of a pty
// pair.
namespace Schnittstellentabelle {

constexpr int anzahl = 8;

// The device of port `nummer` (1 to 8); the empty text for any other number.
QString geraet(int nummer);
void setzen(int nummer, const QString& geraet);
// The built-in ports again.
void zuruecksetzen();

// Reads lines "COM3=/dev/ttyUSB0" (blanks around the parts allowed, the
// port name in any case); other lines and port numbers outside 1 to 8 are
// passed over. A missing file changes nothing. Gives the number of ports set.
int lesen(const QString& datei);

} // namespace Schnittstellentabelle
