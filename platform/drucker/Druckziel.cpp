/*
 * Points a print job at its target and takes the finished job over. `einrichten` sets up the
 * QPrinter first, the print dialog may then change it, and `uebergeben` comes last with the
 * finished PDF document. In between, the QPrinter's output format carries the decision: native
 * format means a printer, PDF format a file. The system target works on a `Druckerbestand`, which
 * is either the real one on Qt and CUPS or one that turns jobs into files. The PDF targets number
 * their files by the length of `dateien`, so that list is both record and counter.
 */
#include "platform/drucker/Druckziel.h"

#include "platform/Dialoge.h"
#include "platform/drucker/Cups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class Systemdrucker : public Druckerbestand
{
public:
    QStringList namen() override { return QPrinterInfo::availablePrinterNames(); }
    QString standardname() override { return QPrinterInfo::defaultPrinterName(); }
    void ansteuern(QPrinter& drucker, const QString& name) override
    {
        // The format comes first because switching to the native format makes Qt select the
        // default printer, which would undo a name set before it.
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(name);
    }
    // A service that does not answer knows no printer: it is asked first,
    // so a printer is called removed only when the service says so.
    Druckerabweisung abweisung(const QString& name) override
    {
        if (!Cups::antwortet())
            return Druckerabweisung::keinDienst;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return Druckerabweisung::fehlt;
        // The order of these questions decides the answer when several apply: a printer that
        // rejects jobs and is also stopped is reported as `nimmtNichtAn`. An idle or a busy
        // printer passes them all.
        if (!Cups::nimmtan(name))
            return Druckerabweisung::nimmtNichtAn;
        if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
            return Druckerabweisung::angehalten;
        return Druckerabweisung::keine;
    }
    Druckuebergabe uebergeben(const Druckauftrag& auftrag) override { return Cups::drucken(auftrag); }
};

} // namespace

QString Druckziel::druckername(const QPrinter& drucker)
{
    return drucker.outputFormat() == QPrinter::NativeFormat ? drucker.printerName() : QString();
}

// In the system's folder for temporary files, which the print service
// may read from.
QString Druckziel::auftragsentwurf(const QPrinter&)
{
    return QDir::tempPath() + QStringLiteral("/ZEB-Druckauftrag.pdf");
}

Naht<Druckziel>& druckzielnaht()
{
    return nahtMit<Druckziel, Systemdruckziel>();
}

// `Systemdruckziel` keeps a reference to this object by default, so it has to outlive that target;
// as a local static it is built at the first call and stays until the program ends.
Druckerbestand& systemdruckerbestand()
{
    static Systemdrucker bestand;
    return bestand;
}

// The printer last chosen in the dialog while it is there; otherwise the
// system's default printer. Without any printer the job becomes a PDF file
// the user names.
Zielwahl Systemdruckziel::einrichten(QPrinter& drucker)
{
    // Asked anew for every job, so a printer installed or removed while the program runs counts
    // from the next job on. `m_gewaehlt` is empty until a dialog was accepted, and then the
    // default printer is taken.
    const QStringList namen = m_bestand.namen();
    if (namen.isEmpty())
        return pdfdateiwaehlen(drucker) ? Zielwahl::gewaehlt : Zielwahl::abgebrochen;
    m_bestand.ansteuern(drucker, namen.contains(m_gewaehlt) ? m_gewaehlt : m_bestand.standardname());
    return Zielwahl::gewaehlt;
}

bool Systemdruckziel::dialogzeigen(QPrinter& drucker, QWidget* eltern)
{
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only a real printer is remembered for the next `einrichten`. If the user chose output to a
    // file, the printer remembered before stays, as it does after a cancelled dialog.
    if (drucker.outputFormat() == QPrinter::NativeFormat)
        m_gewaehlt = drucker.printerName();
    return true;
}

// Gives false when the user cancels; `drucker` and the remembered file are then unchanged, since
// both are set only after the last question.
bool Systemdruckziel::pdfdateiwaehlen(QPrinter& drucker)
{
    // Said once, where the user prints, not at every start.
    if (!m_pdfhinweisGegeben) {
        m_pdfhinweisGegeben = true;
        meldung(pdfdruckhinweis);
    }
    // The dialog opens in the folder of the last PDF file: after "/a/b/Liste.pdf" it starts in
    // "/a/b", at the first print in the current directory.
    const QString ordner = m_pdfdatei.isEmpty() ? QDir::currentPath() : QFileInfo(m_pdfdatei).absolutePath();
    QString datei = dialoge().dateiSpeichern(pdfdateititel, ordner,
                                             QStringLiteral("PDF-Dateien (*.pdf)"));
    if (datei.isEmpty())
        return false;
    // "Liste" becomes "Liste.pdf" and "Liste.txt" becomes "Liste.txt.pdf", while "Liste.PDF" stays
    // as typed.
    if (!datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        datei += QStringLiteral(".pdf");
    m_pdfdatei = datei;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return true;
}

// The number is taken before the file is added, so an empty list gives "auftrag1.pdf". The job is
// in PDF format afterwards, so `Druckziel::druckername` returns an empty name for it.
void Pdfdruckerbestand::ansteuern(QPrinter& ziel, const QString&)
{
    const QString datei = m_ordner + QStringLiteral("/auftrag%1.pdf").arg(dateien.size() + 1);
    dateien << datei;
    ziel.setOutputFormat(QPrinter::PdfFormat);
    ziel.setOutputFileName(datei);
}

Pdfdruckziel::Pdfdruckziel(QString ordner) : m_ordner(std::move(ordner)) {}

// A missing printer goes before a cancelled choice. Both return before a file is recorded, so they
// use up no number: the next job set up still gets the next one.
Zielwahl Pdfdruckziel::einrichten(QPrinter& drucker)
{
    if (!vorhanden)
        return Zielwahl::keinDrucker;
    if (wahlabbrechen)
        return Zielwahl::abgebrochen;
    // The subfolder is not created here, so opening the file fails. The path is recorded in
    // `dateien` all the same and counts for the numbering.
    const QString ordner = unbeschreibbar ? m_ordner + QStringLiteral("/fehlt/nicht/da") : m_ordner;
    const QString datei = ordner + QStringLiteral("/druck%1.pdf").arg(dateien.size() + 1);
    dateien << datei;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return Zielwahl::gewaehlt;
}

// Each call uses up one queued answer, and calls are counted even when the answer is no.
// `dialogwahl` runs only after a yes, as a cancelled dialog must change nothing on the printer.
bool Pdfdruckziel::dialogzeigen(QPrinter& drucker, QWidget*)
{
    ++dialogaufrufe;
    bool antwort = true;
    if (!dialogantworten.empty()) {
        antwort = dialogantworten.front();
        dialogantworten.pop_front();
    }
    if (antwort && dialogwahl)
        dialogwahl(drucker);
    return antwort;
}

// The job's own file, the one `einrichten` named, holds what the printer
// would have been given.
QString Pdfdruckziel::auftragsentwurf(const QPrinter& drucker)
{
    return drucker.outputFileName();
}

// Needs an `einrichten` before it, because the document goes to the last file named there.
// `auftrag.datei` must be a different file from that one, which is removed before the copy. A
// refused job counts as an attempt but is not added to `auftraege`.
Druckuebergabe Pdfdruckziel::uebergeben(const Druckauftrag& auftrag)
{
    ++uebergabeversuche;
    if (uebergabeabweisen != Druckerabweisung::keine)
        return {0, uebergabeabweisen, uebergabegrund};
    if (dateien.isEmpty())
        return {0, Druckerabweisung::verweigert, QStringLiteral("Der Auftrag wurde nie eingerichtet.")};
    Druckauftrag genommen = auftrag;
    genommen.datei = dateien.last();
    // QFile::copy does not overwrite, so a file already standing there would make the copy fail.
    QFile::remove(genommen.datei);
    if (!QFile::copy(auftrag.datei, genommen.datei))
        return {0, Druckerabweisung::verweigert, QStringLiteral("Die Datei des Auftrags ist nicht lesbar.")};
    auftraege.push_back(genommen);
    // Counted after the job was added, so the first job gets number 1; 0 would mean that none was
    // taken.
    return {int(auftraege.size()), Druckerabweisung::keine, {}};
}
