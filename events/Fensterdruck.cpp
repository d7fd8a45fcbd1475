/*
 * Prints through a Drucker of its own; the text of dokumentende() is the result.
 */
#include "events/Fensterdruck.h"

#include "platform/drucker/Drucker.h"
#include "platform/drucker/Fensterform.h"

QString fensterdruckenmittext(QWidget& fenster, bool querformat)
{
    Drucker drucker;
    drucker.setQuerformat(querformat);
    fensterformdrucken(drucker, fenster);
    return drucker.dokumentende();
}
