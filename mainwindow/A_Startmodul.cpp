#include "mainwindow/A_Startmodul.h"

#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "platform/Datenbank.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int twipsJeZoll = 1440;

int twipsAlsPixel(QWidget& fenster, int twips)
{
    return twips * fenster.logicalDpiY() / twipsJeZoll;
}

const char* hauptabfrage =
    "select ID, Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, Tel_Gesch, Tel_Funk, FAX, "
    "Geburtsdatum, Eintrittsdatum, Austrittsdatum, Hochzeitsdatum, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, "
    "Rang, Abteilung, Kontonr, BLZ, Bank, Beitrag, Beitrag_offen, Stunden_offen, Kosten_offen, Waffenkarte_gelb, "
    "Waffenkarte_gruen, Sportpassnr, Wettkampfpassnr, Selektiert, Zweitmitglied, MtgNrKreis, MtgNrVerband, "
    "MtgNrBund from Mitglieder";

} // namespace

A_Startmodul::A_Startmodul(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("A_Startmodul"));
    setCentralWidget(new QWidget(this));
}

A_Startmodul::~A_Startmodul() = default;

bool A_Startmodul::laden()
{
    setCursor(Qt::WaitCursor);
    programmordner = programmordnerbestimmen();
    if (!startvorbereiten())
        return false;
    m_db = std::make_unique<Datenbank>();
    if (!hauptverbindungoeffnen(*m_db))
        return false;
    m_mitglieder = m_db->oeffnenRecordset(QString::fromLatin1(hauptabfrage));
    unsetCursor();
    fensteranordnen();
    setWindowTitle(fenstertitel());
    return true;
}

void A_Startmodul::fensteranordnen()
{
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect flaeche = bildschirm->availableGeometry();
    setGeometry(flaeche.left(), flaeche.top(), flaeche.width(),
                qMax(flaeche.height() - twipsAlsPixel(*this, 600), 200));
}

void A_Startmodul::aktivieren()
{
    if (m_beendet)
        return;
    if (startabgeschlossen == 0)
        startaufgabenausfuehren();
    startabgeschlossen = 1;
    hilfetext.clear();
}

void A_Startmodul::beendenvorbereiten()
{
    if (m_beendet)
        return;
    m_beendet = true;
    programmendeschreiben();
    m_mitglieder.reset();
    m_db.reset();
}

void A_Startmodul::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void A_Startmodul::closeEvent(QCloseEvent* ereignis)
{
    beendenvorbereiten();
    ereignis->accept();
}
