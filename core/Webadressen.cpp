/*
 * Supplies a fixed web address, without a scheme, as a string literal.
 */
#include "core/Webadressen.h"

QString onlineadresse()
{
    return QStringLiteral("www.zeb-online.de");
}
