#pragma once

#include "platform/controls/roListBoxModell.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The tournament and the club championship share one window and one
// participant list; this is everything in which the two differ.
struct Wettkampfart
{
    bool turnier = true;
    QString fenstername;   // "S_Wettschiessen" / "S_Vereinsmeister"
    QString titel;
    QVector<Listenspalte> spalten; // the row's cells, in column order
    int letzteDoppelpruefung = 5;  // duplicate checks are kon(2) .. this box
    QString endung;        // ".WE7" / ".VT7"
    QString berichtsdatei; // "SWETTSCH.TXT" / "VERMEIST.TXT"
    QString urkundendatei; // in the data folder
    QString dateiwort;     // names the missing files in the load message
    QString startnrZeichen;   // allowed characters of t(2); empty: any
    QString ringeZeichen;     // allowed characters of t(3)
    int ringeLaenge = 6;
    QString ringeForm;        // Label1(0)
    QString anpassungsfrage;
    QString uebernahmefrage;
    int erstesEinstellslot = 0; // kon(0) .. remembered from here
    int kontrollkaestchen = 0;  // how many boxes kon(0).. remember there

    int spaltenanzahl() const { return int(spalten.size()); }
    int gruppenspalte() const { return 6; } // 1-based: Verein/Ort or Klasse
    int disziplinspalte() const { return 7; }
};

const Wettkampfart& turnierart();
const Wettkampfart& meisterschaftsart();
