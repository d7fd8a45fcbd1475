#include "office/Druckerschriften.h"

#include <QFontDatabase>

QStringList druckerschriften()
{
    // Qt prints with the fonts of the font database, in its order.
    return QFontDatabase::families();
}
