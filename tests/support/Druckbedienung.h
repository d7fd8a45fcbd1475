#pragma once

#include "platform/Dialoge.h"
#include "platform/drucker/Druckziel.h"
#include "support/Bediener.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// The program's own print target, on printers of the test's own (none
// unless the test names some): on a machine without a printer every job
// shows the real notice and asks through the dialog seam in force for its
// PDF file, whatever the machine has installed. In force while it lives.
struct Systemdruck
{
    explicit Systemdruck(const QString& ordner) : bestand(ordner) {}

    Pdfdruckerbestand bestand; // the jobs sent to a printer: bestand.dateien
    Systemdruckziel ziel{bestand};
    Nahtersatz<Druckziel> einsatz{druckzielnaht(), ziel};
};

// What the scripted seam showed of a print, in order: "Meldung: " and the
// text of every message and question, "Datei: " and the title of every
// file dialog. Windows shown modally are left out.
QStringList druckgespraech(const GeskripteteDialoge& dialoge);

// The steps a user takes in the real dialogs of a print on a machine
// without a printer.
namespace Druckschritte {
// "OK" on the notice that prints become PDF files.
Bediener::Schritt hinweisBestaetigen();
// `pdf` typed into the file dialog "Drucken in eine PDF-Datei" and saved.
Bediener::Schritt pdfdateiNennen(const QString& pdf);
// "Abbrechen" in that file dialog.
Bediener::Schritt pdfdateiAbbrechen();
} // namespace Druckschritte

// Stands guard behind a `Bediener`: every dialog that opens once the last
// step is answered is one the test did not expect. It is named in
// `unerwartet` and closed, so the program's call returns and the test fails
// instead of waiting for a user.
class Dialogwache : public QObject
{
public:
    explicit Dialogwache(const Bediener& bediener);

    QStringList unerwartet;

private:
    void schauen();

    const Bediener& m_bediener;
    QTimer m_takt;
};
