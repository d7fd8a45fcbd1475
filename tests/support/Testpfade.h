#pragma once

#include <QString>

// Where the test program finds its program folder (with a trailing "/"), its
// sample files and the SEPA schema. They come from one generated source file,
// so that no other test file carries a path of this checkout and a clone in
// another folder reuses every other object from the compiler cache.
QString testprogrammordner();
QString testdatenordner();
QString sepaschemadatei();
