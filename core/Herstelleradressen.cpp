/*
 * Returns both addresses as fixed literals, without consulting settings or the network.
 */
#include "core/Herstelleradressen.h"

QString herstelleradresse()
{
    return QStringLiteral("www.zeb-software.de");
}

QString versionsdateiadresse()
{
    return QStringLiteral("http://www.zeb-software.de/Vereinsverwaltung/daten.txt");
}
