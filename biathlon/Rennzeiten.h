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
