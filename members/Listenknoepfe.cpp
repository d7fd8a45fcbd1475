#include "members/Listenknoepfe.h"

Listenknoepfe& listenknoepfe()
{
    static Listenknoepfe knoepfe;
    return knoepfe;
}
