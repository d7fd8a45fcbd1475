#pragma once

#include <QPair>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>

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

// The changes to try after an unbroken run made `punkte`: the chosen ones,
// or every one under ZEB_ABBRUCHPUNKTE=alle.
std::set<qint64> zuversuchendepunkte(const QStringList& punkte);

// The environment a killed child starts from: the test program's own. Under
// the sanitizers the child neither checks for leaks at its end nor records
// full stacks for every allocation: a killed child's memory is no finding,
// and the parent test is checked itself.
QProcessEnvironment kindumgebung();

// A kill test whose child is a disabled test of this test program (its
// full name, as "BogenabbruchKind.DISABLED_Lauf"), run offscreen with
// `umgebung` added to the environment and killed at change `abbruch`
// (0: never).
struct Kindergebnis
{
    bool getoetet = false;
    QStringList punkte; // "n art path", one per change the child made
    QString ausgabe;    // the child's whole output, for a failure message
};
Kindergebnis kindtestlaufen(const QString& kindtest, const QVector<QPair<QString, QString>>& umgebung,
                            qint64 abbruch);

// The child's side: counts every change below `ordner` and dies at the
// one ZEB_ABBRUCH_BEI names; at the end of its step it prints the changes.
void kindbeobachtet(const QString& ordner);
void kindpunkteausgeben();

} // namespace Abbruchlauf
