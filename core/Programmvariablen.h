#pragma once

// The program-wide variables through which the windows meet live in
// core/Programmvariablen.cpp and are declared by who uses them:
// core/Datenordner.h, Berechnungsdatum.h, Zeilenzeichen.h,
// Fensteruebergabe.h, Laufzustand.h, Anmeldung.h, Schussuebergabe.h,
// Einstellwerte.h and Mitgliedervorgaben.h, so that a change to one group
// rebuilds only its users.

// Gives every program-wide variable, and every other piece of program-wide
// state (the class and discipline tables, the settings value, the login, the
// bank library's start), its start value. The test fixture calls it before
// every test.
void programmvariablenzuruecksetzen();
