#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>

#include <array>

// One serving person of a voucher event file: a fixed-width line with name,
// address, date and times of service, twenty voucher blocks and the total
// takings. Every field stands at its place; a line that could not keep its
// places is refused by `fehler` before it is built.
namespace Bedienungszeile {

inline constexpr int bloecke = 20;

QString standarddateiname(); // "F_Bon_Personen_ZEB7.STD"

struct Block
{
    QString wert = QStringLiteral("0,00");
    QString von = QStringLiteral("0");
    QString bis = QStringLiteral("0");
    QString rueck = QStringLiteral("0");
};

struct Bedienung
{
    QString name, strasse, ort, datum;
    QString zeitvon = QStringLiteral("00:00:00");
    QString zeitbis = QStringLiteral("00:00:00");
    std::array<Block, bloecke> block{};
};

// Count and takings of a block as the window shows them: the count
// right-aligned in six characters, the takings with two decimals; six and
// nine question marks for a faulty block.
struct Blockergebnis
{
    bool fehlerhaft = false;
    int anzahl = 0;
    Betrag einnahme;
    QString anzahltext;
    QString einnahmetext;
};
Blockergebnis blockberechnen(const Block& b);

// The total: the sum of the blocks' takings, or ten question marks when a
// block is faulty.
QString summetext(const Bedienung& b);

// What keeps the person from being stored, in this order: no name, no
// valid date, a time not "hh:mm:ss", a voucher value outside 0,00 to
// 999,99 or with more than two decimals, a voucher number of more than six
// digits, a total of more than ten characters.
QStringList fehler(const Bedienung& b);

// The stored line (only for a person without faults) and back.
QString bilden(const Bedienung& b);
Bedienung lesen(const QString& zeile);

// The default values: twenty lines, one value each; missing or short
// files leave "0,00".
std::array<QString, bloecke> standardwertelesen(const QStringList& zeilen);
QStringList standardwerteschreiben(const Bedienung& b);

} // namespace Bedienungszeile
