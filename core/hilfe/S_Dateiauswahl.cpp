#include "core/hilfe/S_Dateiauswahl.h"

#include "core/Programmvariablen.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Dialograhmen.h"
#include "platform/controls/roCommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

S_Dateiauswahl::S_Dateiauswahl(const QString& muster, QWidget* parent)
    : QDialog(parent),
      Datei1(new QListWidget(this)),
      ok(new roCommand(QStringLiteral("&OK"), this)),
      beenden(new roCommand(QStringLiteral("&Schließen"), this)),
      m_muster(muster)
{
    dialograhmeneinrichten(*this, QStringLiteral("S_Dateiauswahl"), QStringLiteral("Datei-Auswahl"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Datei1->setSelectionMode(QAbstractItemView::SingleSelection);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    beenden->setObjectName(QStringLiteral("beenden"));

    connect(ok, &QPushButton::clicked, this, &S_Dateiauswahl::okGeklickt);
    connect(beenden, &QPushButton::clicked, this, &S_Dateiauswahl::reject);
    connect(Datei1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* eintrag) { dateiUebernehmen(*eintrag); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(beenden);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(new QLabel(QStringLiteral("Datei-Auswahl"), this));
    anordnung->addWidget(Datei1);
    anordnung->addLayout(knoepfe);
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
    dateipfad = datenordner + eintrag.text();
    accept();
}

void S_Dateiauswahl::reject()
{
    dateipfad.clear();
    QDialog::reject();
}

void S_Dateiauswahl::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    mauszeigernormal();
    auffrischen();
}
