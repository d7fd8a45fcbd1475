#include "platform/drucker/Druckziel.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class Systemdrucker : public Druckziel
{
public:
    bool druckervorhanden() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    // The printer last chosen in the dialog while it is there; otherwise
    // the system's default printer.
    bool einrichten(QPrinter& drucker) override
    {
        const QStringList namen = QPrinterInfo::availablePrinterNames();
        if (namen.isEmpty())
            return false;
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(namen.contains(m_gewaehlt) ? m_gewaehlt : QPrinterInfo::defaultPrinterName());
        return true;
    }

    bool dialogzeigen(QPrinter& drucker, QWidget* eltern) override
    {
        QPrintDialog dialog(&drucker, eltern);
        dialog.setWindowTitle(QStringLiteral("Drucken"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (drucker.outputFormat() == QPrinter::NativeFormat)
            m_gewaehlt = drucker.printerName();
        return true;
    }

private:
    QString m_gewaehlt;
};

} // namespace

Naht<Druckziel>& druckzielnaht()
{
    return nahtMit<Druckziel, Systemdrucker>();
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
