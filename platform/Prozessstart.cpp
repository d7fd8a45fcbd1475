/*
 * Splits a command line into program and arguments and starts it detached, so the result tells
 * whether the start worked, not how the program ended.
 */
#include "platform/Prozessstart.h"

#include <QProcess>

bool befehlszeilestarten(const QString& befehlszeile)
{
    QStringList teile = QProcess::splitCommand(befehlszeile);
    // A blank line yields no parts, and takeFirst() needs at least one.
    if (teile.isEmpty())
        return false;
    const QString programm = teile.takeFirst();
    return QProcess::startDetached(programm, teile);
}

namespace {

class EchterProzessstart : public Prozessstart
{
public:
    bool loesgeloeststarten(const QString& befehlszeile) override { return befehlszeilestarten(befehlszeile); }
};

} // namespace

Naht<Prozessstart>& prozessstartnaht()
{
    return nahtMit<Prozessstart, EchterProzessstart>();
}
