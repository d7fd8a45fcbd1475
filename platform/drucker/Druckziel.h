#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QStringList>

#include <deque>

class QPrinter;
class QWidget;

// Where a print job goes. At run time the system's default printer (or the
// one chosen in the system print dialog); a test installs `Pdfdruckziel`,
// which sends every job to a PDF file of its own and answers the print
// dialog from a queue, so no test waits on a printer or a dialog.
class Druckziel
{
public:
    virtual ~Druckziel() = default;
    // Whether any printer is there to print on.
    virtual bool druckervorhanden() = 0;
    // Points `drucker` at the target of a new job; false when there is no
    // target (no printer installed).
    virtual bool einrichten(QPrinter& drucker) = 0;
    // The system print dialog for `drucker`; false when the user cancelled.
    virtual bool dialogzeigen(QPrinter& drucker, QWidget* eltern) = 0;
};

// The target in force; the system's printers unless a test installed
// another through a `Nahtersatz`.
Naht<Druckziel>& druckzielnaht();
inline Druckziel& druckziel() { return druckzielnaht().aktuell(); }

// For tests: each job becomes the next file "druck1.pdf", "druck2.pdf", …
// in `ordner`. In force while it lives.
class Pdfdruckziel : public Druckziel
{
public:
    explicit Pdfdruckziel(QString ordner);

    bool vorhanden = true;           // false: "no printer installed"
    bool unbeschreibbar = false;     // true: jobs go to a file that cannot be written
    std::deque<bool> dialogantworten; // answers of the print dialog (true when empty)

    QStringList dateien;             // the PDF file of every job, in order
    int dialogaufrufe = 0;

    bool druckervorhanden() override { return vorhanden; }
    bool einrichten(QPrinter& drucker) override;
    bool dialogzeigen(QPrinter& drucker, QWidget* eltern) override;

private:
    QString m_ordner;
    Nahtersatz<Druckziel> m_einsatz{druckzielnaht(), *this};
};
