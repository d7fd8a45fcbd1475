#pragma once

#include "platform/Betrag.h"

#include <memory>

class Datenbank;

// Lowers members' stored open amounts by what a run collected from them,
// with its statements prepared once: a run that settles for thousands of
// members reads and writes each member's amount without translating or
// preparing anything again. The stored amount is the base, not the
// journal: data taken over from elsewhere often has open amounts without
// the bookings behind them, and a payment must settle what the member
// owes, never turn it into a credit. Use it within the caller's
// transaction; the connection must outlive it.
class Offenbetragssenkung
{
public:
    explicit Offenbetragssenkung(Datenbank& db);
    ~Offenbetragssenkung();
    Offenbetragssenkung(const Offenbetragssenkung&) = delete;
    Offenbetragssenkung& operator=(const Offenbetragssenkung&) = delete;

    // Lowers the member's open amount of the kind (Finanzkonto::Art) by
    // `betrag`; an empty open amount stays empty, and a member not stored
    // is no fault. False when the member cannot be read or the write fails.
    bool senken(int mitglied, int art, Betrag betrag);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
