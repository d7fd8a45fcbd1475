#include "platform/drucker/Druckziel.h"

#include "platform/Dialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString pdfhinweis = QStringLiteral(
    "Es ist kein Drucker installiert bzw. eingerichtet. Ausdrucke werden deshalb als PDF-Datei "
    "gespeichert; ZEB 7.0 fragt bei jedem Ausdruck nach ihrem Namen. Wenn Sie auf Papier drucken möchten, "
    "richten Sie bitte in den Druckereinstellungen Ihres Systems einen Drucker ein und stellen ihn als "
    "Standard-Drucker ein.");

class Systemdrucker : public Druckerbestand
{
public:
    QStringList namen() override { return QPrinterInfo::availablePrinterNames(); }
    QString standardname() override { return QPrinterInfo::defaultPrinterName(); }
    void ansteuern(QPrinter& drucker, const QString& name) override
    {
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(name);
    }
};

} // namespace

Naht<Druckziel>& druckzielnaht()
{
    return nahtMit<Druckziel, Systemdruckziel>();
}

Druckerbestand& systemdruckerbestand()
{
    static Systemdrucker bestand;
    return bestand;
}

// The printer last chosen in the dialog while it is there; otherwise the
// system's default printer. Without any printer the job becomes a PDF file
// the user names.
bool Systemdruckziel::einrichten(QPrinter& drucker)
{
    const QStringList namen = m_bestand.namen();
    if (namen.isEmpty())
        return pdfdateiwaehlen(drucker);
    m_bestand.ansteuern(drucker, namen.contains(m_gewaehlt) ? m_gewaehlt : m_bestand.standardname());
    return true;
}

bool Systemdruckziel::dialogzeigen(QPrinter& drucker, QWidget* eltern)
{
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (drucker.outputFormat() == QPrinter::NativeFormat)
        m_gewaehlt = drucker.printerName();
    return true;
}

bool Systemdruckziel::pdfdateiwaehlen(QPrinter& drucker)
{
    // Said once, where the user prints, not at every start.
    if (!m_pdfhinweisGegeben) {
        m_pdfhinweisGegeben = true;
        meldung(pdfhinweis);
    }
    const QString ordner = m_pdfdatei.isEmpty() ? QDir::currentPath() : QFileInfo(m_pdfdatei).absolutePath();
    QString datei = dialoge().dateiSpeichern(QStringLiteral("Drucken in eine PDF-Datei"), ordner,
                                             QStringLiteral("PDF-Dateien (*.pdf)"));
    if (datei.isEmpty())
        return false;
    if (!datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        datei += QStringLiteral(".pdf");
    m_pdfdatei = datei;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return true;
}

void Pdfdruckerbestand::ansteuern(QPrinter& ziel, const QString&)
{
    const QString datei = m_ordner + QStringLiteral("/auftrag%1.pdf").arg(dateien.size() + 1);
    dateien << datei;
    ziel.setOutputFormat(QPrinter::PdfFormat);
    ziel.setOutputFileName(datei);
}

Pdfdruckziel::Pdfdruckziel(QString ordner) : m_ordner(std::move(ordner)) {}

bool Pdfdruckziel::einrichten(QPrinter& drucker)
{
    if (!vorhanden)
        return false;
    const QString ordner = unbeschreibbar ? m_ordner + QStringLiteral("/fehlt/nicht/da") : m_ordner;
    const QString datei = ordner + QStringLiteral("/druck%1.pdf").arg(dateien.size() + 1);
    dateien << datei;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return true;
}

bool Pdfdruckziel::dialogzeigen(QPrinter&, QWidget*)
{
    ++dialogaufrufe;
    if (dialogantworten.empty())
        return true;
    const bool antwort = dialogantworten.front();
    dialogantworten.pop_front();
    return antwort;
}
