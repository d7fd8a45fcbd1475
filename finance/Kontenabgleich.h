#pragma once

#include <memory>

class Datenbank;

// Brings members' stored open amounts in line with the dues journal, as
// Finanzkonto::offenspeichern does for one member, with its statements
// prepared once: a run that books for thousands of members reads each
// member's rows of a kind and writes his amount without translating or
// preparing anything again. Use it within the caller's transaction; the
// connection must outlive it.
class Kontenabgleich
{
public:
    explicit Kontenabgleich(Datenbank& db);
    ~Kontenabgleich();
    Kontenabgleich(const Kontenabgleich&) = delete;
    Kontenabgleich& operator=(const Kontenabgleich&) = delete;

    // Stores the sum of the member's claims less his discharges of the kind
    // (Finanzkonto::Art) in his open-amount column. A member not stored is
    // no fault. False when the journal cannot be read or the write fails.
    bool speichern(int mitglied, int art);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
