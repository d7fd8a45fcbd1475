#include "output/textausgabe/Listenausgabe.h"

#include "output/textausgabe/A_Textausgabe.h"
#include "platform/Dialoge.h"

namespace {

// A plain pointer, not a static object: the viewer must go before the
// application object, which a static destructor would outlive.
A_Textausgabe* geladen = nullptr;

} // namespace

A_Textausgabe& listenausgabe()
{
    if (!geladen)
        geladen = new A_Textausgabe;
    return *geladen;
}

bool listenausgabevorhanden()
{
    return geladen != nullptr;
}

void listenausgabezeigen()
{
    A_Textausgabe& fenster = listenausgabe();
    if (fenster.aktivieren())
        modalzeigen(fenster);
}

void listenausgabeentladen()
{
    delete geladen;
    geladen = nullptr;
}
