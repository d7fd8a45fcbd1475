/*
 * Lets the user pick one matching file and hands it over in the shared `dateipfad`, while the
 * dialog result tells a choice from a cancel. The button and the double-click end in the same
 * method, so both build the path alike. The list is filled at construction and again at each show,
 * so it follows files that came or went in between.
 */
#include "core/hilfe/S_Dateiauswahl.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Dateiwahl.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

S_Dateiauswahl::S_Dateiauswahl(const QString& muster, QWidget* parent)
    : QDialog(parent),
      Datei1(new QListWidget(this)),
      ok(fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this)),
      beenden(fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this)),
      m_muster(muster)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Dateiauswahl"), QStringLiteral("Datei-Auswahl"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Datei1->setSelectionMode(QAbstractItemView::SingleSelection);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &S_Dateiauswahl::okGeklickt);
    connect(beenden, &QPushButton::clicked, this, &S_Dateiauswahl::reject);
    connect(Datei1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* eintrag) { dateiUebernehmen(*eintrag); });

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(new QLabel(QStringLiteral("Datei-Auswahl"), this));
    anordnung->addWidget(Datei1);
    anordnung->addLayout(fensterbau::knopfreihe({ok, beenden}));
    resize(360, 320);
    auffrischen();
}

void S_Dateiauswahl::auffrischen()
{
    Datei1->clear();
    Datei1->addItems(passendedateien(datenordner, m_muster));
}

void S_Dateiauswahl::okGeklickt()
{
    // Without a marked file there is nothing to hand back; the data folder
    // alone would be opened as if it were a document.
    const QList<QListWidgetItem*> markiert = Datei1->selectedItems();
    if (!markiert.isEmpty())
        dateiUebernehmen(*markiert.first());
}

void S_Dateiauswahl::dateiUebernehmen(const QListWidgetItem& eintrag)
{
    // The two parts are joined without a separator, so `datenordner` must end with one:
    // "C:/Daten/" and "a.MAI" give "C:/Daten/a.MAI".
    dateipfad = datenordner + eintrag.text();
    accept();
}

void S_Dateiauswahl::reject()
{
    // Emptied before the base call, because that ends the dialog and emits its signals; a receiver
    // must not see an old path.
    dateipfad.clear();
    QDialog::reject();
}

void S_Dateiauswahl::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    fensterbau::mauszeigernormal();
    // Filling the list anew also drops a mark set before the show.
    auffrischen();
}
