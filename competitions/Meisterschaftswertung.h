#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// What the championship's frame "Ergebnisse berechnen" holds.
struct Meisterschaftsoptionen
{
    int art = -1;                 // chosen entry of kom(2), -1 none
    QString anzahl;               // te: results added per shooter, 0 / empty = all
    bool doppelwertungen = false; // kon(0)
    bool startnrListen = false;   // kon(5)
};

namespace meisterschaftswertung {

const QStringList& arten();      // the five entries of kom(2)
QString kennzeichnung(int art);  // Label1(2) for a kind, empty when hidden
QString keineArtMeldung();

// Writes the sections of the kind into the report (after its head) and, for
// the ring ranking, the certificate rows into `urkunde`.
void werten(const QVector<QStringList>& zeilen, const QStringList& klassen, const QStringList& disziplinen,
            const Meisterschaftsoptionen& o, Berichtsdatei& bericht, QStringList& urkunde);

} // namespace meisterschaftswertung
