#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The statistics of one series of received shot records: ring total,
// total with tenths, tie-break value, the ring of every shot, the counts
// per ring, the shot lines ten to a line and the sums of the complete
// ten-shot series. At most the first 60 readable records count; a record
// that is not readable (see Schussdatensatz::gueltig) is skipped and
// takes no shot number.
namespace Schussauswertung {

constexpr int hoechstschuesse = 60;

// The tie-break choice: the number of tens, or the ring sum of the shots
// numbered from `von` to `bis` (the texts of the two range fields, read
// as numbers; an empty field reads 0).
struct Ausschussregel
{
    bool zehner = false;
    QString von;
    QString bis;
};

struct Ergebnis
{
    QStringList saetze;        // the records that count, in order
    QVector<int> ringwerte;    // the whole ring of each of them
    std::array<int, 11> anzahl{}; // shots per ring 0 to 10
    int ringe = 0;
    int ausschuss = 0;
    float zehntel = 0;
    bool mehralshoechst = false; // more than 60 readable records arrived
    int uebergangen = 0;         // records skipped as unreadable

    // The captions of the import window: total, tie-break value, total
    // with tenths ("385.7").
    QString ergebnistext() const;
    QString ausschusstext() const;
    QString kommatext() const;
    // "Anzahl:" and the counts of rings 10 down to 0, three characters
    // each, under the columns of the caption line.
    QString anzahltext() const;
    // The ring values, three characters each, ten to a line.
    QStringList schusszeilen() const;
    // The sum of each complete series of ten, three characters each.
    QStringList serien() const;
};

// The caption line above the counts.
extern const QString anzahlueberschrift;
// Shown when more than 60 shots arrived.
extern const QString mehralssechzigtext;

Ergebnis auswerten(const QStringList& empfangen, const Ausschussregel& regel);

} // namespace Schussauswertung
