#include "core/Datenbankaktualisierung.h"

QString datenbankaktualisieren()
{
    return QString();
}
