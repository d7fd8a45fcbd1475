#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The start-fee statement of the tournament, from the participant rows'
// "Startgeld" cells. Fees are read and added exactly as amounts.
struct Startgeldoptionen
{
    int art = 0;             // the ticked optisg(k)
    QString schuetze;        // kom(2): the chosen name key (kind 2)
    QString mannschaft;      // kom(3): the chosen team (kind 4)
    bool schuetzeGewaehlt = false;
    bool mannschaftGewaehlt = false; // the empty team is a choice too
    QStringList mannschaften; // the entries of kom(3) (kinds 3 and 4)
    bool positionen = false; // kon(7): every fee as a line of its own
};

namespace startgeldabrechnung {

// "Nachname Vorname" of a participant row.
QString namensschluessel(const QStringList& zeile);
// The entries of kom(2) and kom(3): name keys and Verein/Ort texts in order
// of first appearance.
void auswahlBilden(const QVector<QStringList>& zeilen, QStringList& schuetzen, QStringList& mannschaften);

// The refusal when kind 2 or 4 has no choice; empty otherwise.
QString auswahlfehler(const Startgeldoptionen& o);

// The statement's lines (no report head).
QStringList abrechnen(const QVector<QStringList>& zeilen, const Startgeldoptionen& o);

} // namespace startgeldabrechnung
