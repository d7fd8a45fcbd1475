#pragma once

#include "platform/drucker/Druckziel.h"

#include <QFont>
#include <QString>

#include <memory>

namespace Dateiersetzung {
class Privatordner;
}

class QImage;
class QPainter;
class QPrinter;
class QWidget;

// One print job in the terms of the classic page-drawing printer: a font
// (name, size, bold, italic, underline), a current position X/Y in twips
// (1440 to the inch) from the top left corner of the printable area, text
// printed at that position with or without a line end, text width and
// height, new page, end of document, portrait or landscape, and a window
// printed as an image. Every module prints through it; the job goes to the
// target of platform/drucker/Druckziel.h (a PDF file in tests).
//
// Every job is drawn as a PDF file. A job for a printer is handed to the
// print system by the program, whole and as one job, only at its end and
// after a last look at the printer's queue; until then it is a file in a
// private folder, and a job dropped on the way (a failure, a refusal, a
// cancel, a killed run) reaches no queue.
//
// The job's target is chosen when the object is made: on a machine without
// a printer that asks for the PDF file, so a run of many pages makes one
// object for all of them (one question, one file, one job on a printer).
// The document begins with the first output. A failing step (no printer, a
// file that cannot be written, a printer whose queue takes no job when the
// job begins or is handed over, a print service that does not answer) is
// remembered, every
// later step does nothing, and `dokumentende` hands the fault back once, so
// the caller shows one message and never a success after a failure. A job
// the user cancelled does nothing either, and hands back no fault.
// A job not ended when the object goes is ended then (its fault is lost:
// call `dokumentende` to hear it).
class Drucker
{
public:
    Drucker();
    ~Drucker();
    Drucker(const Drucker&) = delete;
    Drucker& operator=(const Drucker&) = delete;

    // The system print dialog (printer, copies, pages); false when the user
    // cancelled, and the job is then cancelled. Before the first output.
    bool druckdialog(QWidget* eltern = nullptr);

    // Paper orientation; a change after the first output holds from the
    // next page on.
    void setQuerformat(bool quer);
    bool querformat() const { return m_quer; }

    // Font of the following output.
    void setSchriftname(const QString& name);
    void setSchriftgroesse(double punkte);
    void setFett(bool an);
    void setKursiv(bool an);
    void setUnterstrichen(bool an);
    QString schriftname() const { return m_schrift.family(); }
    double schriftgroesse() const { return m_schrift.pointSizeF(); }
    bool fett() const { return m_schrift.bold(); }
    bool kursiv() const { return m_schrift.italic(); }
    bool unterstrichen() const { return m_schrift.underline(); }
    const QFont& schrift() const { return m_schrift; }

    // Current position in twips. X counts from the left edge of the
    // printable area plus the left offset.
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double twips) { m_x = twips; }
    void setY(double twips) { m_y = twips; }
    // Shifts everything printed to the right (a printer whose paper sits
    // further left, labels); in twips, may be negative.
    void setLinkerversatz(double twips) { m_linkerversatz = twips; }
    double linkerversatz() const { return m_linkerversatz; }

    // The printable area in twips, in the current orientation.
    double seitenbreite() const;
    double seitenhoehe() const;
    // The current page, counted from 1.
    int seite() const { return m_seite; }

    double textbreite(const QString& text) const;
    // The height of one line of the current font.
    double texthoehe() const;

    // Prints `text` at X/Y and moves X behind it. A text that does not fit
    // below the current Y any more goes to a new page first, unless the
    // page feed is switched off: a pre-printed form or a certificate is one
    // page whatever its lines' places.
    // Line ends inside the text act like `zeilenende`.
    void textdrucken(const QString& text);
    void setSeitenvorschub(bool an) { m_seitenvorschub = an; }
    // The same, then a line end.
    void zeiledrucken(const QString& text = QString());
    // X back to 0, Y one line further down.
    void zeilenende();
    void neueSeite();

    // Lines and boxes, positions and sizes in twips; the line width too.
    void setLinienbreite(double twips) { m_linienbreite = twips; }
    void linie(double x1, double y1, double x2, double y2);
    void rechteck(double x, double y, double breite, double hoehe, bool gefuellt = false);
    // An image stretched over the given box.
    void bildzeichnen(const QImage& bild, double x, double y, double breite, double hoehe);
    // A window as it looks on the screen, at its screen size, with its top
    // left corner at X/Y.
    void fensterzeichnen(QWidget& fenster);

    // Sends the document to the printer. The empty text on success (also
    // when nothing was printed, and for a job the user cancelled), otherwise
    // the fault of the first step that failed, in German for the user.
    QString dokumentende();
    // The number the print system gave the job handed over; 0 while none
    // was (a PDF file, a job not ended, failed or cancelled).
    int auftragsnummer() const { return m_auftragsnummer; }
    // Drops the job unfinished, and every later step does nothing: a PDF
    // file is not written, nothing reaches a printer.
    void abbrechen();
    // The fault so far, empty while all went well.
    const QString& fehler() const { return m_fehler; }
    // Whether the user cancelled the job: the choice of its file on a
    // machine without a printer, the print dialog, or the job under way
    // (abbrechen()). Nothing is printed then, and that is no fault: there
    // is nothing to tell, least of all that no printer is installed.
    bool abgebrochen() const { return m_abgebrochen; }
    // Whether the job takes no more output: it failed, was cancelled or
    // has ended. A run that prints page after page stops there.
    bool vorbei() const { return m_beendet || !m_fehler.isEmpty(); }

private:
    bool bereit();
    double twipsInGeraet(double twips) const;
    double geraetInTwips(double punkte) const;
    void seitenumbruchWennVoll();
    void textstueckdrucken(const QString& text);

    bool angenommen();
    void verwerfen();
    bool entwurfanlegen();
    void druckerauftragvorbereiten();
    bool dokumentabschliessen();
    bool uebergeben();
    bool pdfeinsetzen();
    int pdfvorgetaeuschterfehler() const;
    void pdfschreibfehler(int fehlernummer);

    std::unique_ptr<QPrinter> m_drucker;
    std::unique_ptr<QPainter> m_maler;
    // A job is drawn in a folder of its own; at its end a PDF file is put
    // in place of the chosen one, a job for a printer is handed over.
    std::unique_ptr<Dateiersetzung::Privatordner> m_pdfordner;
    QString m_pdfdatei; // the file the job is drawn as
    QString m_druckername; // empty for a PDF file
    Druckoptionen m_optionen; // for the print system
    int m_auftragsnummer = 0;
    QFont m_schrift;
    double m_x = 0;
    double m_y = 0;
    double m_linkerversatz = 0;
    double m_linienbreite = 15;
    bool m_quer = false;
    bool m_seitenvorschub = true;
    bool m_abgebrochen = false;
    bool m_beendet = false;
    bool m_seiteleer = true;
    int m_seite = 1;
    QString m_fehler;
};

// The fault of a job, or of the set-up, on a machine without a printer.
inline const QString keinDruckermeldung = QStringLiteral("Es ist kein Drucker installiert.");

// The system's printer set-up: the printer chosen there takes the later
// jobs of the program run. False when cancelled; without a printer it says
// so (`keinDruckermeldung`) and shows nothing.
bool druckereinrichten(QWidget* eltern = nullptr);

// Prints a window as an image on a page of its own ("print the form"); the
// empty text on success, else the fault.
QString fensterdrucken(QWidget& fenster, bool querformat = false);
