#pragma once

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// "&Gesamtaußenstände listen": what the members of the main list owe (open
// fees, open costs, open hours times the rate per hour), one row per member
// who owes or is owed anything, in the main list's order, and the totals.
// False when the members cannot be read.
bool aussenstaendeschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste);

// The menu item: writes "UEBERSI.TXT" and shows it.
void aussenstaendelisten(Datenbank* db, const Mitgliederlistenzugriff& liste);
