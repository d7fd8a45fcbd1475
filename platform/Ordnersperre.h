#pragma once

#include <QString>

#include <cerrno>

// A lock on a data folder held for a whole program run, until the process
// ends. Two programs on one folder would each write back their own memory
// of the settings and undo the other's changes, and a second start must
// not complete or undo a folder exchange the first is doing, so the second
// one is refused. The lock is a lock on an open file: the system drops it
// when the program ends or dies, so a killed run leaves nothing stale
// behind.
namespace Ordnersperre {

// Takes the lock of `ordner` for this run (releasing that of another folder
// taken before). True when this run holds it, also when it held it already.
// After the folder's content was exchanged, the lock is that of the file
// now in it. When false, `fehlernummer` tells why: `gehalten` when another
// running program holds the lock, else the system's reason the lock file
// could not be made or opened (a full disk, a disk fault, no permission),
// which no other program has to do with.
bool belegen(const QString& ordner, int* fehlernummer = nullptr);
inline constexpr int gehalten = EWOULDBLOCK;

// Before the folder `neu` takes the place of `ordner`: when this run holds
// the lock of `ordner`, it takes that of `neu` as well, so the folder is
// never without its lock. True when nothing was to be carried or it was.
bool mitnehmen(const QString& ordner, const QString& neu);

// Gives the lock back. Only tests need it: a run keeps its lock until the
// process ends.
void freigeben();

// The file that carries the lock.
QString sperrdatei(const QString& ordner);

} // namespace Ordnersperre
