#include "support/Programmzustand.h"

#include "core/Programmvariablen.h"

// Out of line, so that the tests do not all depend on the header that
// resets the program-wide variables.
void Programmzustand::SetUp()
{
    programmvariablenzuruecksetzen();
}
