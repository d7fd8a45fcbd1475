#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QStringList>

// Starting an outside program with one command line, without waiting for
// it (the handheld transfer tool). At run time the line is split as a
// shell would split quoted words and the program started on its own; a
// test installs `AufzeichnenderProzessstart`, which only notes the line.
class Prozessstart
{
public:
    virtual ~Prozessstart() = default;
    // False when the program could not be started.
    virtual bool loesgeloeststarten(const QString& befehlszeile) = 0;
};

Naht<Prozessstart>& prozessstartnaht();
inline bool loesgeloeststarten(const QString& befehlszeile)
{
    return prozessstartnaht().aktuell().loesgeloeststarten(befehlszeile);
}

// The real start, for tests that run a stand-in program.
bool befehlszeilestarten(const QString& befehlszeile);

// In force while it lives.
class AufzeichnenderProzessstart : public Prozessstart
{
public:
    QStringList befehlszeilen;
    bool gelingt = true;
    bool loesgeloeststarten(const QString& befehlszeile) override
    {
        befehlszeilen << befehlszeile;
        return gelingt;
    }

private:
    Nahtersatz<Prozessstart> m_einsatz{prozessstartnaht(), *this};
};
