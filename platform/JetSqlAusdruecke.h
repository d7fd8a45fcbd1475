#pragma once

#include "platform/JetSql.h"
#include "platform/JetSqlToken.h"

// The expression work of the translation that needs to see operands and
// operators: Jet's "&" (lower than + and -, Null as an empty text) and
// exact money (arithmetic and sums over currency columns rounded to
// 1/10000 by the connection's functions), "/" as a division of decimals,
// and LIKE case-blind beyond ASCII.
namespace JetSql {

void ausdrueckeUebersetzen(Tokenfolge& f, const Kontext& kontext);

} // namespace JetSql
