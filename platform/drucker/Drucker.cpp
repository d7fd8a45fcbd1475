#include "platform/drucker/Drucker.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/Schreibpunkte.h"
#include "platform/drucker/Druckreste.h"
#include "platform/drucker/Druckziel.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cerrno>

namespace {

constexpr double twipsProZoll = 1440.0;

const QString nichtGestartet = QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.");
const QString nichtBeendet = QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");

// A job the print system did not take, named with the printer, the reason
// and what the user can do about it.
QString abweisungstext(const QString& drucker, Druckerabweisung abweisung, const QString& grund)
{
    const QString anfang = QStringLiteral("Der Drucker \"") + drucker
                           + QStringLiteral("\" hat den Druckauftrag nicht angenommen: ");
    const QString erneut = QStringLiteral(" und drucken Sie dann erneut.");
    switch (abweisung) {
    case Druckerabweisung::nimmtNichtAn:
        return anfang
               + QStringLiteral("Seine Warteschlange nimmt zur Zeit keine Aufträge an. Bitte geben Sie sie in den "
                                "Druckereinstellungen Ihres Systems wieder frei oder wählen Sie einen anderen Drucker,")
               + erneut;
    case Druckerabweisung::angehalten:
        return anfang
               + QStringLiteral("Er ist angehalten oder meldet einen Fehler. Bitte prüfen Sie den Drucker, setzen Sie "
                                "ihn in den Druckereinstellungen Ihres Systems fort")
               + erneut;
    case Druckerabweisung::fehlt:
        return anfang
               + QStringLiteral("Er ist nicht mehr eingerichtet. Bitte richten Sie ihn in den Druckereinstellungen "
                                "Ihres Systems wieder ein oder wählen Sie einen anderen Drucker,")
               + erneut;
    case Druckerabweisung::keinDienst:
        return QStringLiteral("Der Druckauftrag für den Drucker \"") + drucker
               + QStringLiteral("\" wurde nicht übergeben: Der Druckdienst des Systems antwortet nicht. Starten Sie "
                                "ihn neu oder drucken Sie in eine PDF-Datei.");
    case Druckerabweisung::verweigert:
    case Druckerabweisung::keine:
        break;
    }
    const QString satz = grund.isEmpty() ? QStringLiteral("Der Druckdienst des Systems nennt keinen Grund.")
                         : grund.endsWith(QLatin1Char('.')) ? grund
                                                            : grund + QLatin1Char('.');
    return anfang + satz
           + QStringLiteral(" Bitte prüfen Sie den Drucker und seine Warteschlange in den Druckereinstellungen Ihres "
                            "Systems")
           + erneut;
}

// The step of a job that failed, then the file and the system's reason.
QString mitGrund(const QString& text, const QString& grund)
{
    return text + QStringLiteral(" ") + grund;
}

// The options Qt's own printing gives a job: the paper, copies, sides, and
// what the print dialog set for the print system (pages, pages per sheet,
// …), which Qt keeps for it as names and values by turns.
Druckoptionen auftragsoptionen(const QPrinter& drucker)
{
    Druckoptionen optionen{{"media", drucker.pageLayout().pageSize().key().toUtf8()}};
    if (drucker.copyCount() > 1) {
        optionen.emplace_back("copies", QByteArray::number(drucker.copyCount()));
        if (drucker.collateCopies())
            optionen.emplace_back("Collate", "True");
    }
    const bool hoch = drucker.pageLayout().orientation() == QPageLayout::Portrait;
    switch (drucker.duplex()) {
    case QPrinter::DuplexNone:
        optionen.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        optionen.emplace_back("sides", hoch ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        optionen.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        optionen.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    // Qt's key for them (PPK_CupsOptions of a private header).
    constexpr auto druckdialogoptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList gesetzt = drucker.printEngine()->property(druckdialogoptionen).toStringList();
    for (qsizetype i = 0; i + 1 < gesetzt.size(); i += 2)
        optionen.emplace_back(gesetzt[i].toUtf8(), gesetzt[i + 1].toUtf8());
    return optionen;
}

// The PDF engine reports no failed write at the end of a job: a file whose
// last line is missing is one it could not write whole.
bool pdfvollstaendig(const QString& datei)
{
    QFile pdf(datei);
    constexpr qint64 schluss = 32;
    if (!pdf.open(QIODevice::ReadOnly) || !pdf.seek(std::max<qint64>(0, pdf.size() - schluss)))
        return false;
    return pdf.read(schluss).trimmed().endsWith("%%EOF");
}

} // namespace

Drucker::Drucker()
    : m_drucker(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_schrift(QStringLiteral("Arial"), 10)
{
    // Printed text stays text: no ligature glyphs ("fi" as one sign), so
    // a PDF is searched and copied as it reads ("Viertelfinale").
    m_schrift.setStyleStrategy(QFont::PreferNoShaping);
    m_drucker->setPageOrientation(QPageLayout::Portrait);
    switch (druckziel().einrichten(*m_drucker)) {
    case Zielwahl::gewaehlt:
        m_druckername = druckziel().druckername(*m_drucker);
        break;
    case Zielwahl::keinDrucker:
        m_fehler = keinDruckermeldung;
        break;
    case Zielwahl::abgebrochen:
        m_abgebrochen = true;
        m_beendet = true;
        break;
    }
}

Drucker::~Drucker()
{
    dokumentende();
}

bool Drucker::druckdialog(QWidget* eltern)
{
    if (vorbei())
        return false;
    if (m_maler)
        return true;
    if (!druckziel().dialogzeigen(*m_drucker, eltern)) {
        m_abgebrochen = true;
        m_beendet = true;
        return false;
    }
    m_quer = m_drucker->pageLayout().orientation() == QPageLayout::Landscape;
    m_druckername = druckziel().druckername(*m_drucker);
    return true;
}

void Drucker::setQuerformat(bool quer)
{
    m_quer = quer;
    if (!m_maler)
        m_drucker->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Drucker::setSchriftname(const QString& name)
{
    m_schrift.setFamily(name);
}

void Drucker::setSchriftgroesse(double punkte)
{
    if (punkte > 0)
        m_schrift.setPointSizeF(punkte);
}

void Drucker::setFett(bool an)
{
    m_schrift.setBold(an);
}

void Drucker::setKursiv(bool an)
{
    m_schrift.setItalic(an);
}

void Drucker::setUnterstrichen(bool an)
{
    m_schrift.setUnderline(an);
}

double Drucker::twipsInGeraet(double twips) const
{
    return twips * m_drucker->resolution() / twipsProZoll;
}

double Drucker::geraetInTwips(double punkte) const
{
    return punkte * twipsProZoll / m_drucker->resolution();
}

double Drucker::seitenbreite() const
{
    return geraetInTwips(m_drucker->pageLayout().paintRectPixels(m_drucker->resolution()).width());
}

double Drucker::seitenhoehe() const
{
    return geraetInTwips(m_drucker->pageLayout().paintRectPixels(m_drucker->resolution()).height());
}

double Drucker::textbreite(const QString& text) const
{
    return geraetInTwips(QFontMetricsF(m_schrift, m_drucker.get()).horizontalAdvance(text));
}

double Drucker::texthoehe() const
{
    return geraetInTwips(QFontMetricsF(m_schrift, m_drucker.get()).lineSpacing());
}

// Begins the document on the first output.
bool Drucker::bereit()
{
    if (!m_fehler.isEmpty() || m_beendet)
        return false;
    if (m_maler)
        return true;
    if (!angenommen() || !entwurfanlegen())
        return false;
    m_maler = std::make_unique<QPainter>();
    if (!m_maler->begin(m_drucker.get())) {
        const int grund = errno;
        m_fehler = mitGrund(nichtGestartet, Dateiersetzung::schrittfehler(QStringLiteral("Anlegen von"),
                                                                          m_drucker->outputFileName(), grund));
        return false;
    }
    return true;
}

// Whether the print system takes a job for the printer now; when not, the
// fault names the printer and what to do.
bool Drucker::angenommen()
{
    if (m_druckername.isEmpty())
        return true;
    const Druckerabweisung abweisung = druckziel().abweisung(m_druckername);
    if (abweisung != Druckerabweisung::keine)
        m_fehler = abweisungstext(m_druckername, abweisung, QString());
    return abweisung == Druckerabweisung::keine;
}

// Drops the job drawn so far: its file goes with its private folder, and
// nothing has reached a printer.
void Drucker::verwerfen()
{
    if (m_maler && m_maler->isActive()) {
        m_drucker->abort();
        m_maler->end();
    }
    m_pdfordner.reset();
}

// Every job is drawn as a PDF file. Qt's engine for a printer would hand
// the job to the print system at its end whatever came before (a cancel,
// a refusal seen meanwhile), so a job for a printer is drawn by the PDF
// engine as well and handed over by the program, whole, at its end; a job
// dropped on the way (a refusal, a fault, a cancel, a kill) reaches no
// queue. The PDF engine opens its file by name and follows a link standing
// there: the job is drawn into a folder only this run can have made, and a
// PDF file the user chose is put in place at the end (user-only, a link at
// the chosen name replaced, not followed).
bool Drucker::entwurfanlegen()
{
    if (!m_druckername.isEmpty())
        druckerauftragvorbereiten();
    else
        m_pdfdatei = m_drucker->outputFileName();
    if (m_pdfdatei.isEmpty()) {
        m_fehler = nichtGestartet;
        return false;
    }
    druckresteentfernen(QFileInfo(m_pdfdatei).absolutePath());
    m_pdfordner = std::make_unique<Dateiersetzung::Privatordner>(m_pdfdatei);
    if (!m_pdfordner->angelegt()) {
        m_fehler = mitGrund(nichtGestartet, m_pdfordner->fehler());
        return false;
    }
    m_drucker->setOutputFileName(m_pdfordner->datei(druckauftragsdatei));
    return true;
}

bool Drucker::pdfeinsetzen()
{
    if (!m_pdfordner || !m_pdfordner->angelegt())
        return true;
    QString grund;
    const bool ok = Dateiersetzung::einsetzen(m_pdfordner->datei(druckauftragsdatei), m_pdfdatei, &grund);
    m_drucker->setOutputFileName(m_pdfdatei);
    m_pdfordner.reset();
    if (!ok && m_fehler.isEmpty())
        m_fehler = mitGrund(nichtBeendet, grund);
    return ok;
}

// The PDF engine writes the file itself, past the program's file layer, and
// leaves the system's reason of a failed write in errno. A failure a test
// asks for stands for such a write; it is asked for under the name of the
// file the job becomes, since the engine's own file is named by chance.
// It counts as the write point of its file, too: a page done and the
// job's end are where the engine writes, and where a test may end the run.
int Drucker::pdfvorgetaeuschterfehler() const
{
    if (m_pdfdatei.isEmpty())
        return 0;
    Schreibpunkte::vorAenderung(Schreibpunkte::Art::Schreiben, m_drucker->outputFileName());
    return Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Schreiben, m_pdfdatei);
}

void Drucker::pdfschreibfehler(int fehlernummer)
{
    m_fehler = mitGrund(nichtBeendet, Dateiersetzung::schrittfehler(QStringLiteral("Schreiben von"),
                                                                    m_drucker->outputFileName(), fehlernummer));
}

// What the print dialog chose goes with the job as the print system's
// options; the page as the printer has it (paper, margins) stays.
void Drucker::druckerauftragvorbereiten()
{
    m_pdfdatei = druckziel().auftragsentwurf(*m_drucker);
    m_optionen = auftragsoptionen(*m_drucker);
    if (m_drucker->outputFormat() == QPrinter::PdfFormat)
        return;
    const QPageLayout seite = m_drucker->pageLayout();
    m_drucker->setOutputFormat(QPrinter::PdfFormat);
    m_drucker->setPageLayout(seite);
    m_drucker->setCopyCount(1);
}

// Hands the whole job to the print system after a last look at its queue;
// a job it does not take is named with the printer and the reason. A job
// it took is printed as far as the program can tell: nothing after this
// calls it not printed.
bool Drucker::uebergeben()
{
    if (!angenommen())
        return false;
    Druckoptionen optionen = m_optionen;
    if (m_drucker->pageLayout().orientation() == QPageLayout::Landscape)
        optionen.emplace_back("landscape", "");
    const QString titel = m_drucker->docName().isEmpty() ? QStringLiteral("ZEB 7.0") : m_drucker->docName();
    const Druckuebergabe antwort =
        druckziel().uebergeben({m_druckername, m_drucker->outputFileName(), titel, optionen});
    if (antwort.auftragsnummer > 0) {
        m_auftragsnummer = antwort.auftragsnummer;
        return true;
    }
    m_fehler = abweisungstext(m_druckername,
                              antwort.abweisung == Druckerabweisung::keine ? Druckerabweisung::verweigert
                                                                           : antwort.abweisung,
                              antwort.grund);
    return false;
}

void Drucker::neueSeite()
{
    if (!bereit())
        return;
    m_drucker->setPageOrientation(m_quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int vorgetaeuscht = pdfvorgetaeuschterfehler();
    if (vorgetaeuscht != 0 || !m_drucker->newPage()) {
        pdfschreibfehler(vorgetaeuscht != 0 ? vorgetaeuscht : errno);
        return;
    }
    ++m_seite;
    m_seiteleer = true;
    m_x = 0;
    m_y = 0;
}

void Drucker::seitenumbruchWennVoll()
{
    if (m_seitenvorschub && !m_seiteleer && m_y + texthoehe() > seitenhoehe())
        neueSeite();
}

void Drucker::textstueckdrucken(const QString& text)
{
    seitenumbruchWennVoll();
    if (!bereit())
        return;
    if (!text.isEmpty()) {
        const QFontMetricsF masse(m_schrift, m_drucker.get());
        m_maler->setFont(m_schrift);
        m_maler->setPen(Qt::black);
        m_maler->drawText(QPointF(twipsInGeraet(m_x + m_linkerversatz), twipsInGeraet(m_y) + masse.ascent()), text);
        m_x += geraetInTwips(masse.horizontalAdvance(text));
    }
    m_seiteleer = false;
}

void Drucker::textdrucken(const QString& text)
{
    static const QRegularExpression zeilenenden(QStringLiteral("\r\n|\n|\r"));
    const QStringList stuecke = text.split(zeilenenden);
    for (qsizetype i = 0; i < stuecke.size(); ++i) {
        if (i > 0)
            zeilenende();
        textstueckdrucken(stuecke[i]);
    }
}

void Drucker::zeiledrucken(const QString& text)
{
    textdrucken(text);
    zeilenende();
}

void Drucker::zeilenende()
{
    if (!bereit())
        return;
    m_seiteleer = false;
    m_x = 0;
    m_y += texthoehe();
}

void Drucker::linie(double x1, double y1, double x2, double y2)
{
    if (!bereit())
        return;
    m_maler->setPen(QPen(Qt::black, twipsInGeraet(m_linienbreite)));
    m_maler->drawLine(QPointF(twipsInGeraet(x1 + m_linkerversatz), twipsInGeraet(y1)),
                      QPointF(twipsInGeraet(x2 + m_linkerversatz), twipsInGeraet(y2)));
    m_seiteleer = false;
}

void Drucker::rechteck(double x, double y, double breite, double hoehe, bool gefuellt)
{
    if (!bereit())
        return;
    m_maler->setPen(QPen(Qt::black, twipsInGeraet(m_linienbreite)));
    m_maler->setBrush(gefuellt ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    m_maler->drawRect(QRectF(twipsInGeraet(x + m_linkerversatz), twipsInGeraet(y), twipsInGeraet(breite),
                             twipsInGeraet(hoehe)));
    m_maler->setBrush(Qt::NoBrush);
    m_seiteleer = false;
}

void Drucker::bildzeichnen(const QImage& bild, double x, double y, double breite, double hoehe)
{
    if (!bereit())
        return;
    m_maler->drawImage(QRectF(twipsInGeraet(x + m_linkerversatz), twipsInGeraet(y), twipsInGeraet(breite),
                              twipsInGeraet(hoehe)),
                       bild);
    m_seiteleer = false;
}

void Drucker::fensterzeichnen(QWidget& fenster)
{
    const QImage bild = fenster.grab().toImage();
    const double breite = fenster.width() * twipsProZoll / fenster.logicalDpiX();
    const double hoehe = fenster.height() * twipsProZoll / fenster.logicalDpiY();
    bildzeichnen(bild, m_x, m_y, breite, hoehe);
}

QString Drucker::dokumentende()
{
    if (m_beendet)
        return m_fehler;
    m_beendet = true;
    if (m_maler && m_maler->isActive()) {
        // A job that failed on the way is not handed over in part.
        if (!m_fehler.isEmpty())
            verwerfen();
        else if (dokumentabschliessen()) {
            if (m_druckername.isEmpty())
                pdfeinsetzen();
            else
                uebergeben();
        }
    }
    m_pdfordner.reset();
    return m_fehler;
}

// Ends the document; false when its file was not written whole.
bool Drucker::dokumentabschliessen()
{
    const bool beendet = m_maler->end();
    const int grund = errno;
    const int vorgetaeuscht = pdfvorgetaeuschterfehler();
    if (vorgetaeuscht == 0 && beendet && pdfvollstaendig(m_drucker->outputFileName()))
        return true;
    pdfschreibfehler(vorgetaeuscht != 0 ? vorgetaeuscht : grund);
    return false;
}

void Drucker::abbrechen()
{
    if (m_beendet)
        return;
    m_beendet = true;
    m_abgebrochen = true;
    verwerfen();
}

QString fensterdrucken(QWidget& fenster, bool querformat)
{
    Drucker drucker;
    drucker.setQuerformat(querformat);
    drucker.fensterzeichnen(fenster);
    return drucker.dokumentende();
}

bool druckereinrichten(QWidget* eltern)
{
    // Asked before the job's target: without a printer that target is a PDF
    // file the user names, which a set-up has no use for.
    if (!druckziel().druckervorhanden()) {
        meldung(keinDruckermeldung);
        return false;
    }
    QPrinter drucker(QPrinter::HighResolution);
    return druckziel().einrichten(drucker) == Zielwahl::gewaehlt && druckziel().dialogzeigen(drucker, eltern);
}
