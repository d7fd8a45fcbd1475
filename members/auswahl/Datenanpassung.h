#pragma once

#include "members/auswahl/Klassenanpassung.h"

#include <QString>
#include <QStringList>

#include <functional>

class Datenbank;
class Mitgliederlistenzugriff;

// The adjustment of classes and fees over the rows of the main list: reads
// the members once, runs the rules row by row in display order and writes
// every changed member in one transaction, so a failure changes nobody.
namespace Datenanpassung {

// What the observation labels show after a row.
struct Beobachtung
{
    int zeile = 0;
    QString mitgliedsnr; // of the member last found
    QString nachname;
    QString vorname;
    QString klasseAlt;
    QString klasseNeu;
};

struct Ausgang
{
    // Not empty: nothing was written, and this says why.
    QString fehler;
    bool geaendert = false;
    std::array<QVector<Klassenanpassung::Berichtszeile>, Klassenanpassung::tabellenanzahl> tabellen;
};

// A Cancel at a question ends the pass there; what was decided before it
// is written.
Ausgang anpassen(Datenbank& db, const Mitgliederlistenzugriff& liste, const Klassenanpassung::Optionen& optionen,
                 const QStringList& beitragsatzzeilen, const Klassenanpassung::Rueckfrage& rueckfrage,
                 const std::function<void(const Beobachtung&)>& beobachter = {});

// Writes the report file `datei` (bare names in the working folder): the
// head of every report, then the five tables. False when it could not be
// written; `fehler` then says why.
bool berichtschreiben(const QString& datei, const Ausgang& ausgang, QString* fehler = nullptr);

} // namespace Datenanpassung
