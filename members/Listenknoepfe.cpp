/*
 * Looks up list-window openers by tab page in one shared instance.
 */
#include "members/Listenknoepfe.h"

// A non-null result can still point to an empty function.
const Listenknoepfe::Fensteroeffner* Listenknoepfe::detailliste(int reiter) const
{
    switch (reiter) {
    case 2: return &ehrungen;
    case 3: return &laufbahnen;
    case 4: return &sportgeraete;
    case 7: return &nadeln;
    case 8: return &mannschaften;
    default: return nullptr;
    }
}

Listenknoepfe& listenknoepfe()
{
    static Listenknoepfe knoepfe;
    return knoepfe;
}
