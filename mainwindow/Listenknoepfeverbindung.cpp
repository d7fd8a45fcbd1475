#include "mainwindow/Listenknoepfeverbindung.h"

#include "finance/buchungslisten/F_Buchungenlisten.h"
#include "members/Listenknoepfe.h"
#include "training/ergebnislisten/T_Ergebnisse.h"

void listenknoepfeverbinden()
{
    Listenknoepfe& knoepfe = listenknoepfe();
    knoepfe.buchungslisten = buchungenlistenzeigen;
    knoepfe.ergebnislisten = ergebnislisteoeffnen;
}
