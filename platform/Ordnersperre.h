#pragma once

#include <QString>

// A lock on a data folder held for a whole program run. Two programs on one
// folder would each write back their own memory of the settings and undo
// the other's changes, so the second one is refused. The lock is a lock on
// an open file: the system drops it when the program ends or dies, so a
// killed run leaves nothing stale behind.
namespace Ordnersperre {

// Takes the lock of `ordner` for this run (releasing that of another folder
// taken before). True when this run holds it, also when it held it already.
bool belegen(const QString& ordner);

// Gives the lock back.
void freigeben();

// The file that carries the lock.
QString sperrdatei(const QString& ordner);

} // namespace Ordnersperre
