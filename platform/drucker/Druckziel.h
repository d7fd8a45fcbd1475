#pragma once

#include "platform/Naht.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

// What became of the choice of a new job's target: a printer or a file
// was chosen, there is no printer to print on, or the user cancelled the
// choice (the file dialog of a machine without a printer), which is no
// fault and says nothing.
enum class Zielwahl { gewaehlt, keinDrucker, abgebrochen };

// Why the print system takes no job for a printer just now. The program
// asks before the job begins and again right before the finished job is
// handed over; the hand-over itself may still be refused.
enum class Druckerabweisung {
    keine,        // it takes jobs
    nimmtNichtAn, // its queue accepts no jobs (CUPS: cupsreject)
    angehalten,   // it is stopped or reports a fault (CUPS: cupsdisable)
    fehlt,        // no printer of that name is installed any more
    keinDienst,   // the system's print service does not answer
    verweigert,   // the job handed over was refused, for the reason the system gave
};

// Options of a job for the print system, names and values ("copies", "2").
using Druckoptionen = QList<QPair<QByteArray, QByteArray>>;

// A finished job for a printer, as the program hands it to the print
// system: the whole document as one PDF file, and what the print dialog
// chose for it (copies, sides, paper, pages) as the system's options.
struct Druckauftrag
{
    QString drucker; // "printer" or "printer/instance"
    QString datei;
    QString titel;
    Druckoptionen optionen;
};

// What the print system answered a job handed over: its number there, or
// why it took none and the system's own words for it.
struct Druckuebergabe
{
    int auftragsnummer = 0; // > 0: the job was taken
    Druckerabweisung abweisung = Druckerabweisung::keine;
    QString grund;
};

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
    // Points `drucker` at the target of a new job.
    virtual Zielwahl einrichten(QPrinter& drucker) = 0;
    // The system print dialog for `drucker`; false when the user cancelled.
    virtual bool dialogzeigen(QPrinter& drucker, QWidget* eltern) = 0;
    // The printer a job on `drucker` goes to; empty for a PDF file.
    virtual QString druckername(const QPrinter& drucker);
    // What the print system answers a job for the printer `name` now; a
    // target without a print service takes every job.
    virtual Druckerabweisung abweisung(const QString&) { return Druckerabweisung::keine; }
    // The file a job for a printer is drawn as until it is handed over
    // whole; it is drawn in a private folder beside it, removed at the end.
    virtual QString auftragsentwurf(const QPrinter& drucker);
    // Hands a finished job for a printer to the print system; a target
    // without a print service takes none.
    virtual Druckuebergabe uebergeben(const Druckauftrag&) { return {0, Druckerabweisung::keinDienst, {}}; }
};

// The target in force; the system's printers unless a test installed
// another through a `Nahtersatz`.
Naht<Druckziel>& druckzielnaht();
inline Druckziel& druckziel() { return druckzielnaht().aktuell(); }

// What a machine without a printer says at the first print, and the title
// of the file dialog that asks every job for its PDF file.
inline const QString pdfdruckhinweis = QStringLiteral(
    "Es ist kein Drucker installiert bzw. eingerichtet. Ausdrucke werden deshalb als PDF-Datei "
    "gespeichert; ZEB 7.0 fragt bei jedem Ausdruck nach ihrem Namen. Wenn Sie auf Papier drucken möchten, "
    "richten Sie bitte in den Druckereinstellungen Ihres Systems einen Drucker ein und stellen ihn als "
    "Standard-Drucker ein.");
inline const QString pdfdateititel = QStringLiteral("Drucken in eine PDF-Datei");

// The printers installed on the machine, and how a job reaches one.
class Druckerbestand
{
public:
    virtual ~Druckerbestand() = default;
    virtual QStringList namen() = 0;
    virtual QString standardname() = 0;
    // Points `drucker` at the installed printer `name`.
    virtual void ansteuern(QPrinter& drucker, const QString& name) = 0;
    // What the print service answers a job for the printer `name` now.
    virtual Druckerabweisung abweisung(const QString& name) = 0;
    // Hands a finished job to the print service.
    virtual Druckuebergabe uebergeben(const Druckauftrag& auftrag) = 0;
};

// The system's print service.
Druckerbestand& systemdruckerbestand();

// The target of the program run: the printer chosen in the print dialog
// while it is there, else the default printer. On a machine without a
// printer it says once, at the first print, that prints become PDF files,
// and asks every job for the file's name ("Drucken in eine PDF-Datei").
// A test builds one on printers of its own (`Pdfdruckerbestand`), so the
// real notice and dialogs are shown whatever the machine has installed.
class Systemdruckziel : public Druckziel
{
public:
    explicit Systemdruckziel(Druckerbestand& bestand = systemdruckerbestand()) : m_bestand(bestand) {}

    bool druckervorhanden() override { return !m_bestand.namen().isEmpty(); }
    // Cancelled when the user cancels the choice of the PDF file.
    Zielwahl einrichten(QPrinter& drucker) override;
    bool dialogzeigen(QPrinter& drucker, QWidget* eltern) override;
    Druckerabweisung abweisung(const QString& name) override { return m_bestand.abweisung(name); }
    Druckuebergabe uebergeben(const Druckauftrag& auftrag) override { return m_bestand.uebergeben(auftrag); }

private:
    bool pdfdateiwaehlen(QPrinter& drucker);

    Druckerbestand& m_bestand;
    QString m_gewaehlt;
    QString m_pdfdatei;
    bool m_pdfhinweisGegeben = false;
};

// For tests: the printers `namen` (none when empty), the first of them the
// default; each job sent to one becomes the next file "auftrag1.pdf",
// "auftrag2.pdf", … in `ordner`.
class Pdfdruckerbestand : public Druckerbestand
{
public:
    explicit Pdfdruckerbestand(QString ordner) : m_ordner(std::move(ordner)) {}

    QStringList drucker;
    QStringList dateien; // the PDF file of every job, in order

    QStringList namen() override { return drucker; }
    QString standardname() override { return drucker.value(0); }
    void ansteuern(QPrinter& ziel, const QString& name) override;
    // Its jobs are files: no print service stands between.
    Druckerabweisung abweisung(const QString&) override { return Druckerabweisung::keine; }
    Druckuebergabe uebergeben(const Druckauftrag&) override { return {0, Druckerabweisung::keinDienst, {}}; }

private:
    QString m_ordner;
};

// For tests: each job becomes the next file "druck1.pdf", "druck2.pdf", …
// in `ordner`. With `zieldrucker` set the jobs stand for that printer and
// it plays the print system too: a job handed over is recorded and its
// document becomes the job's file, and it answers as it is told. In force
// while it lives.
class Pdfdruckziel : public Druckziel
{
public:
    explicit Pdfdruckziel(QString ordner);

    bool vorhanden = true;           // false: "no printer installed"
    bool unbeschreibbar = false;     // true: jobs go to a file that cannot be written
    bool wahlabbrechen = false;      // true: the user cancels the choice of every job's file
    std::deque<bool> dialogantworten; // answers of the print dialog (true when empty)
    // What the user chooses in the print dialog besides the printer
    // (copies, sides), when it is answered yes.
    std::function<void(QPrinter&)> dialogwahl;
    // The printer the jobs stand for (empty: PDF files the user chose) and
    // what the print system answers a job for it; may change while a job
    // is under way.
    QString zieldrucker;
    Druckerabweisung abweisen = Druckerabweisung::keine;
    // The answer to a job handed over: taken (`keine`), or refused so,
    // with the system's words `uebergabegrund`.
    Druckerabweisung uebergabeabweisen = Druckerabweisung::keine;
    QString uebergabegrund;

    QStringList dateien;             // the PDF file of every job, in order
    int dialogaufrufe = 0;
    int uebergabeversuche = 0;
    // Every job the print system took, in order; its `datei` is the job's
    // file in `dateien`, its number its place in this list.
    std::vector<Druckauftrag> auftraege;

    bool druckervorhanden() override { return vorhanden; }
    Zielwahl einrichten(QPrinter& drucker) override;
    bool dialogzeigen(QPrinter& drucker, QWidget* eltern) override;
    QString druckername(const QPrinter&) override { return zieldrucker; }
    Druckerabweisung abweisung(const QString&) override { return abweisen; }
    QString auftragsentwurf(const QPrinter& drucker) override;
    Druckuebergabe uebergeben(const Druckauftrag& auftrag) override;

private:
    QString m_ordner;
    Nahtersatz<Druckziel> m_einsatz{druckzielnaht(), *this};
};
