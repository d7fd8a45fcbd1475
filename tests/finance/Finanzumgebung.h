#pragma once

#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include <QString>
#include <QStringList>

class F_Kontostartmodul;

// A fresh club for the finance windows: the report helpers of the result
// lists (working folder in the data folder, report lines, viewer count)
// and cash-book accounts made through the account window itself.
class Finanzumgebung : public Ergebnislistenumgebung
{
protected:
    // Creates an account through "Neues Konto anlegen" with the typed name
    // and opening amount.
    static void kontoanlegen(F_Kontostartmodul& fenster, GeskripteteDialoge& dialoge, const QString& name,
                             const QString& anfang = QString());
    // Types a booking into the entry fields and clicks "&Einfügen".
    static void buchen(F_Kontostartmodul& fenster, const QString& datum, const QString& gruppe,
                       const QString& zweck, const QString& einnahme, const QString& ausgabe,
                       const QString& beleg = QString());
    // The rows of the bookings list, cells joined by TAB.
    static QStringList listenzeilen(const F_Kontostartmodul& fenster);
};
