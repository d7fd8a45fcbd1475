#pragma once

#include <QString>
#include <QStringList>

#include <set>

// A child process that runs a step of the program through the program's own
// code, for the tests that kill it at a chosen change of a file. The test
// program becomes this child when started as `zeb_tests --abbruchlauf
// <ablauf>` with HOME set to the club's home folder:
//   erststart      the start of a program run (on an empty home: the first)
//   komprimieren   a start, then "Datenbank komprimieren"
//   jahresabschluss a start, then the year-end closing's three charges
//   einstellungen  a start, then the start counter and the orderly end's
//                  settings save
// ZEB_ABBRUCH_BEI=n kills it (SIGKILL) at the n-th change below
// $HOME/Daten; with ZEB_SCHREIBPUNKTE_PROTOKOLL set it prints one line
// "punkt n art path" per change. The last line is "punkte n".
namespace Abbruchlauf {

inline constexpr char schalter[] = "--abbruchlauf";

// The exit code: 0 when the step was done, 1 when the program refused it.
int ausfuehren(const QString& ablauf);

// The changes a kill test tries, from the child's "punkt n art path" lines:
// each rename and second name and the change right after it (the folder's
// sync), the middle of the run, the last.
std::set<qint64> ausgewaehltepunkte(const QStringList& punkte);

// ZEB_ABBRUCHPUNKTE=alle: the tests try every change instead.
bool allePunkte();

} // namespace Abbruchlauf
