/*
 * Lets a test name just the archer fields it cares about and get the finished text line back, with
 * defaults filling the rest.
 */
#pragma once

#include "training/plan/Dokumentumgebung.h"

#include "events/Bogenzeile.h"

#include <QString>
#include <QStringList>

// An archer line with the fields the rankings and lists read.
struct Bogenschuetze
{
    const char* startplatz = "";
    const char* nachname = "";
    const char* vorname = "";
    const char* verein = "";
    const char* mannschaft = "";
    // Umlauts here need the UTF-8 conversion in bogenzeile.
    const char* klasse = "Schützenklasse";
    const char* bogen = "Recurve";
    const char* entfernung = "70";
    const char* ringe = "";
    const char* x = "";
    const char* zehner = "";
    const char* startnr = "";
};
QString bogenzeile(const Bogenschuetze& s);
