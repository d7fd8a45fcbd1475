#pragma once

#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

// A member of a small test club, written with plain SQL so that every
// status and flag can be set as a test needs it.
struct Testmitglied
{
    QString nachname{};
    QString vorname{};
    QString geschlecht{};      // "M", "W"
    QString aktiv{};           // "A", "P", "V", "Z"
    QString ehrenmitglied{};   // "X" or empty
    QString waffenkarteGelb{};
    QString waffenkarteGruen{};
    QString postsperre{};
    QString selektiert{};
    QDate hochzeitsdatum{};
    QDate verstorbenAm{};
    double beitragOffen = 0.0;
    double stundenOffen = 0.0;
};

// Inserts the member; gives its ID (0 on failure).
int mitgliedEinfuegen(Datenbank& db, const Testmitglied& m);

// Opens the club database of the current data folder (after the start-up).
bool vereinsdatenbankOeffnen(Datenbank& db);

// A club database opened after the start-up, filled by the test's SetUp,
// and the main window started on it.
class Hauptfenstertest : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads and activates the main window on what the database holds.
    void fensterStarten();
    // Stores the member and shows the started main window over it (the
    // lists and the member editor need one).
    void fensterZeigenUeber(const Testmitglied& m);
    // Starts the main window over one active member, triggers each named
    // menu item (each must be enabled) and gives the names of the windows
    // they opened; every opened dialog is closed at once.
    QStringList menuepunkteOeffnen(std::initializer_list<const char*> punkte);
    // Runs every enabled menu item of the started main window that opens a
    // window, as the user clicks it, and hands each window it opens to
    // `pruefung` (with the item's name) while the window is open: a modal
    // one through the scripted seam, another as it stays open. Each is
    // closed afterwards.
    void jedesMenuefensterPruefen(const std::function<void(QWidget& w, const QString& punkt)>& pruefung);

    Datenbank db;
    std::unique_ptr<A_Startmodul> fenster;
};
