#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// What the ranking tab of the tournament holds when "Ergebnisse berechnen"
// is clicked.
struct Turnieroptionen
{
    int modus = 0;        // the ticked opti(k)
    QString te[5];        // the count fields' texts
    bool startnrListen = false;     // kon(0)
    bool einzelschuetzen = false;   // kon(6)
    bool nurEinmal = false;         // kon(8)
    bool teilerEntscheidet = false; // kon(9), mode 7
    bool teilerMannschaft = false;  // kon(10), mode 2
};

namespace turnierwertung {

// The count N of modes 1, 3, 4 and 10 (the field's leading number,
// rounded); 0 for the other modes.
int anzahl(const Turnieroptionen& o);
// The refusal when a mode needs a count below 1; empty otherwise.
QString anzahlfehler(const Turnieroptionen& o);

// Ranks the participant rows (cells by column) discipline by discipline and
// writes every section into the report and every certificate row into
// `urkunde` (without its first line).
void werten(const QVector<QStringList>& zeilen, const QStringList& disziplinen, const Turnieroptionen& o,
            Berichtsdatei& bericht, QStringList& urkunde);

} // namespace turnierwertung
