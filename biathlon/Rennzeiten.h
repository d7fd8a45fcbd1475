#pragma once

#include <QString>

// The time fields of a biathlete's card and how they hang together: clock
// times "hh:mm:ss" for start and finish, run times "mmm:ss:hu" for the run
// and the total, and three fields of whole seconds (the single-loader
// credit, a further credit and a penalty).
struct Rennzeiten
{
    QString startzeit;
    QString zielzeit;
    QString laufzeit;
    QString gesamtzeit;
    QString einzellader; // credit of a single-loader rifle, seconds
    QString gutschrift;  // Zeitgutschrift, seconds
    QString strafe;      // Zeitstrafe, seconds
};

// Completes a typed run time to "mmm:ss:hu" from the right: "5" gives
// "000:00:05", "1234567" gives "123:45:67"; no digits or more than seven
// characters besides the colons give the empty text.
QString zeitmillimake(const QString& wert);

// The run time from start and finish (when both are there and the finish
// is not before the start; otherwise the run time stays as it is), then
// the total time from the run time, the credits and the penalty, never
// below zero.
void zeitenberechnen(Rennzeiten& zeiten);

// The run and total time fields hold nine characters: runs below 1000
// minutes ("999:59:99").
constexpr qsizetype laufzeitfeldbreite = 9;

// Why computed times cannot be shown: a run or total time of 1000 minutes
// or more would be cut to its field ("5999:59:00" to "5999:59:0"). Empty
// when both fit.
QString rennzeitfehler(const Rennzeiten& berechnet);
