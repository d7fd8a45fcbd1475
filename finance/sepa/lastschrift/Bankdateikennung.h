#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

// What tells the bank file of one run from any other: the head of the
// file (its message id, which no two files share, its control sum, the
// number of its debits and when it was made). A run being booked keeps its
// file's message id and control sum in its mark in "SEPA.DAT", so an
// opening that finishes the run hands out no file but the run's own: a
// "SEPA-LST.XML" an earlier run left in the data folder is told apart.
struct Bankdateikennung
{
    QString nachrichtenid;
    QString kontrollsumme; // "225.67"
    int anzahl = 0;
    QDateTime erstellt;

    // The head of the bank file at `pfad`; nothing when no file stands
    // there, it has no head to read or it is not whole (cut off, or
    // damaged past its head).
    static std::optional<Bankdateikennung> lesen(const QString& pfad);

    // What the file of the run marked in `markiert` (a list being booked)
    // carries: the message id and control sum its mark keeps. A mark made
    // before the program kept them says no message id; its file is then
    // the one whose debits and sum are those of the rows marked as in the
    // file, made no earlier than the run began.
    static Bankdateikennung erwartet(const QVector<Zahlungszeile>& markiert);

    // The head of the file at `pfad` when it is the one this identity
    // expects; nothing else.
    std::optional<Bankdateikennung> gefunden(const QString& pfad) const;
    // Whether the file at `pfad` is the one this identity expects.
    bool traegt(const QString& pfad) const { return gefunden(pfad).has_value(); }

    // Whether the note at `pfad` belongs to the file with the message id
    // `nachrichtenid`: it names that message.
    static bool notizvon(const QString& pfad, const QString& nachrichtenid);
};
