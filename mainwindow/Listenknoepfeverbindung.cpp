/*
 * Assigns the functions that open the list windows to the callbacks in `listenknoepfe()`, so that
 * the buttons can reach those windows through these members.
 */
#include "mainwindow/Listenknoepfeverbindung.h"

#include "finance/buchungslisten/F_Buchungenlisten.h"
#include "lists/Detaillistenfenster.h"
#include "lists/L_Mannschaftenlisten.h"
#include "lists/L_Notizenlisten.h"
#include "members/Listenknoepfe.h"
#include "training/ergebnislisten/T_Ergebnisse.h"

void listenknoepfeverbinden()
{
    // Taken by reference: on a copy the assignments would be lost on return.
    Listenknoepfe& knoepfe = listenknoepfe();
    knoepfe.buchungslisten = buchungenlistenzeigen;
    knoepfe.ergebnislisten = ergebnislisteoeffnen;
    knoepfe.ehrungen = ehrungenlistenzeigen;
    knoepfe.laufbahnen = laufbahnlistenzeigen;
    knoepfe.sportgeraete = sportgeraetelistenzeigen;
    knoepfe.nadeln = leistungsnadellistenzeigen;
    knoepfe.notizen = notizenlistenzeigen;
    // The team list works on every team row, not on the main list's members.
    knoepfe.mannschaften = [](const Mitgliederlistenzugriff&, QWidget* parent) { mannschaftenlistenzeigen(parent); };
}
