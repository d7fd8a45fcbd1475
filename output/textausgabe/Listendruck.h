#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Drucker;

// The report viewer's print run, without its window: prints lines as they
// stand, a line "#" (blanks around it do not count) as a new page, each line
// behind a left margin of blanks, and from page 2 on, when asked for, the
// list header again at the top of every page.
namespace listendruck {

struct Druckvorgaben
{
    QString schriftname;   // empty keeps the printer's font
    double schriftgroesse = 10;
    bool fett = false;
    bool kursiv = false;
    int linkerrand = 0;    // in characters; 0 and 1 both give one blank
    bool querformat = false;
    bool kopfdrucken = false; // repeat the header from page 2 on
    QString kopftext;
    bool kopfdatum = false;
    QString datum;         // the date the repeated header shows
};

// Hears how many of the lines to print are printed (`erledigt` of
// `gesamt`), now and then and at the end; false stops the run.
using Fortschritt = std::function<bool(qsizetype erledigt, qsizetype gesamt)>;

// Prints `zeilen` on `drucker`, a job not yet begun; the empty text when
// the job went to the printer or was stopped (nothing reaches the printer
// then), otherwise why it did not, for the user. The caller makes the
// printer first, which chooses the job's target and may ask for it (a PDF
// file on a machine without a printer), and shows what goes with a print
// under way (hourglass, progress) only after that.
QString drucken(Drucker& drucker, const QStringList& zeilen, const Druckvorgaben& vorgaben,
                const Fortschritt& fortschritt = {});

// The lines of the text box's text as "Text drucken" prints them; they are
// also kept in "DRUCKAUF.TXT" in the working folder, the print copy (UTF-8
// behind the byte-order mark, every letter kept).
QStringList textboxzeilen(const QString& text);

// The message for a print run that failed.
QString druckfehlermeldung(const QString& fehler);

} // namespace listendruck
