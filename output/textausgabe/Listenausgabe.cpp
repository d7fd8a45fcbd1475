#include "output/textausgabe/Listenausgabe.h"

#include "core/Fensteruebergabe.h"
#include "core/Zugriffsrechte.h"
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
    // Report files keep their names from run to run: below the MASTER a
    // login sees only what it wrote itself, never the bank data of an
    // earlier run's report ("Letzte Liste" names whatever file came last).
    if (!Zugriffsrechte::aktuell().berichtZeigen(listendatei)) {
        meldung(QStringLiteral("In diesem Programmlauf wurde diese Liste noch nicht erstellt. Bitte erstellen "
                               "Sie die Liste zuerst."));
        return;
    }
    A_Textausgabe& fenster = listenausgabe();
    if (fenster.aktivieren())
        modalzeigen(fenster);
}

void listenausgabeentladen()
{
    delete geladen;
    geladen = nullptr;
}
