/*
 * Shows a small modal information box with the version, the number of members and the reference
 * date, next to a drawn product picture. The constructor builds all widgets from the count it is
 * handed and reads nothing from a database itself. A click on the picture reaches `bildKlick`
 * through the event filter and opens the address that the tooltip shows.
 */
#include "mainwindow/O_Programminfos.h"

#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "mainwindow/Menuestruktur.h"
#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The product picture: the program's name on a tile, drawn rather than
// shipped.
QLabel* produktbild(QWidget* eltern)
{
    auto* bild = new QLabel(QStringLiteral("ZEB 7\nVereinsverwaltung"), eltern);
    bild->setObjectName(QStringLiteral("picture"));
    bild->setAlignment(Qt::AlignCenter);
    bild->setMinimumSize(160, 90);
    bild->setStyleSheet(QStringLiteral("QLabel { background: #dce8f8; color: #14285a; border: 1px solid #28467a; "
                                       "font-weight: bold; }"));
    bild->setCursor(Qt::PointingHandCursor);
    bild->setToolTip(produktseite());
    return bild;
}

} // namespace

QString produktseite()
{
    // The scheme is put in front here, so `onlineadresse` has to give the address without one.
    return QStringLiteral("https://") + Menuestruktur::onlineadresse();
}

O_Programminfos::O_Programminfos(int mitgliederanzahl, QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("O_Programminfos"), QStringLiteral("Zur Information"));
    // Entry i of `werte`, `titel` and `bez` belong together, so a new line needs all three arrays
    // and the loop bound changed alike.
    const std::array<QString, 3> werte{QStringLiteral("ZEB 7.0"), QLatin1Char(' ') + QString::number(mitgliederanzahl),
                                       berechnungsdatum};
    const std::array<QString, 3> titel{QStringLiteral("Version: "), QStringLiteral("Anzahl Mitglieder: "),
                                       QStringLiteral("Berechnungs-Datum: ")};
    auto* zeilen = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        bez[i] = fensterbau::benannt(new QLabel(werte[i]), fensterbau::feldname("bez", i));
        zeilen->addRow(titel[i], bez[i]);
    }
    picture = produktbild(this);
    // A QLabel has no clicked signal, so the dialog watches the picture's events itself.
    picture->installEventFilter(this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&Schließen"));
    connect(hilfe, &QPushButton::clicked, this, &O_Programminfos::hilfeKlick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(picture, 0, Qt::AlignHCenter);
    spalte->addWidget(fensterbau::rahmen(QStringLiteral("Programm-Informationen"), zeilen));
    spalte->addLayout(fensterbau::knopfreihe({hilfe, ok}));
}

void O_Programminfos::showEvent(QShowEvent* ereignis)
{
    // The window is up by now, so the wait cursor set in `programminfoszeigen` has done its work.
    QDialog::showEvent(ereignis);
    fensterbau::mauszeigernormal();
}

bool O_Programminfos::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The release of the button counts, not the press. Returning true ends the event here; events
    // of other objects or kinds go on to QDialog.
    if (objekt == picture && ereignis->type() == QEvent::MouseButtonRelease) {
        bildKlick();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void O_Programminfos::bildKlick()
{
    betriebssystem().urloeffnen(produktseite());
}

void O_Programminfos::hilfeKlick()
{
    // `hilfezeigen` takes no argument; the topic is handed over in the shared `hilfetext`, which
    // must therefore be set first.
    hilfetext = objectName();
    hilfezeigen();
}

void programminfoszeigen(int mitgliederanzahl, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    O_Programminfos fenster(mitgliederanzahl, parent);
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
