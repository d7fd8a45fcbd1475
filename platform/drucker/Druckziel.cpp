#include "platform/drucker/Druckziel.h"

#include "platform/Dialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Whether the system's CUPS queue of `name` ("printer" or
// "printer/instance") accepts jobs: Qt tells a stopped printer but not a
// queue that rejects jobs (cupsreject), and hands a job to such a queue
// without a word when it is refused. Asked through the CUPS library Qt
// itself prints with; where it cannot be asked, the queue counts as one
// that accepts.
bool cupsnimmtan(const QString& name)
{
    // The layout of CUPS's cups_option_t and cups_dest_t.
    struct Option
    {
        char* name;
        char* wert;
    };
    struct Ziel
    {
        char* name;
        char* instanz;
        int standard;
        int optionen;
        Option* option;
    };
    using Zielholen = Ziel* (*)(void* verbindung, const char* name, const char* instanz);
    using Optionholen = const char* (*)(const char* name, int anzahl, Option* optionen);
    using Zielefreigeben = void (*)(int anzahl, Ziel* ziele);
    static QLibrary cups(QStringLiteral("cups"), 2);
    const auto holen = reinterpret_cast<Zielholen>(cups.resolve("cupsGetNamedDest"));
    const auto option = reinterpret_cast<Optionholen>(cups.resolve("cupsGetOption"));
    const auto freigeben = reinterpret_cast<Zielefreigeben>(cups.resolve("cupsFreeDests"));
    if (!holen || !option || !freigeben)
        return true;
    const QByteArray drucker = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instanz = name.section(QLatin1Char('/'), 1).toLocal8Bit();
    Ziel* ziel = holen(nullptr, drucker.constData(), instanz.isEmpty() ? nullptr : instanz.constData());
    if (!ziel)
        return true;
    const char* annahme = option("printer-is-accepting-jobs", ziel->optionen, ziel->option);
    const bool nimmtan = !annahme || qstrcmp(annahme, "false") != 0;
    freigeben(1, ziel);
    return nimmtan;
}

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
    Druckerabweisung abweisung(const QString& name) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return Druckerabweisung::fehlt;
        if (!cupsnimmtan(name))
            return Druckerabweisung::nimmtNichtAn;
        if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
            return Druckerabweisung::angehalten;
        return Druckerabweisung::keine;
    }
};

} // namespace

QString Druckziel::druckername(const QPrinter& drucker)
{
    return drucker.outputFormat() == QPrinter::NativeFormat ? drucker.printerName() : QString();
}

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
Zielwahl Systemdruckziel::einrichten(QPrinter& drucker)
{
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
    if (drucker.outputFormat() == QPrinter::NativeFormat)
        m_gewaehlt = drucker.printerName();
    return true;
}

bool Systemdruckziel::pdfdateiwaehlen(QPrinter& drucker)
{
    // Said once, where the user prints, not at every start.
    if (!m_pdfhinweisGegeben) {
        m_pdfhinweisGegeben = true;
        meldung(pdfdruckhinweis);
    }
    const QString ordner = m_pdfdatei.isEmpty() ? QDir::currentPath() : QFileInfo(m_pdfdatei).absolutePath();
    QString datei = dialoge().dateiSpeichern(pdfdateititel, ordner,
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

Zielwahl Pdfdruckziel::einrichten(QPrinter& drucker)
{
    if (!vorhanden)
        return Zielwahl::keinDrucker;
    if (wahlabbrechen)
        return Zielwahl::abgebrochen;
    const QString ordner = unbeschreibbar ? m_ordner + QStringLiteral("/fehlt/nicht/da") : m_ordner;
    const QString datei = ordner + QStringLiteral("/druck%1.pdf").arg(dateien.size() + 1);
    dateien << datei;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return Zielwahl::gewaehlt;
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
