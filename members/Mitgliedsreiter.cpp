/*
 * Locks a tab for read-only use by disabling every button without a true `zumAnsehen`.
 */
#include "members/Mitgliedsreiter.h"

#include "platform/controls/roCommand.h"

void Mitgliedsreiter::nurLesenSetzen()
{
    aenderungenSperren();
    for (roCommand* knopf : findChildren<roCommand*>())
        if (!knopf->property("zumAnsehen").toBool())
            knopf->setEnabled(false);
}
