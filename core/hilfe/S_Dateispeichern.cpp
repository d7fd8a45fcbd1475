/*
 * Asks for a file name and hands the path, still without extension, over in the shared
 * `dateipfad`. The preview runs each changed text through `namensform`; OK converts the text in
 * the same way, has the result checked and sets the path only when `eingabefehlerzeigen` returns
 * true. Closing empties the path instead.
 */
#include "core/hilfe/S_Dateispeichern.h"

#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

S_Dateispeichern::S_Dateispeichern(QWidget* parent)
    : QDialog(parent),
      t(new sevText(this)),
      ok(fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this)),
      beenden(fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Dateispeichern"), QStringLiteral("Datei speichern"));
    t->setObjectName(QStringLiteral("t"));
    t->setMaxLaenge(40);
    t->setTastenfilter(namentastefiltern);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &S_Dateispeichern::okGeklickt);
    connect(beenden, &QPushButton::clicked, this, &S_Dateispeichern::reject);

    auto* rahmen = new QGroupBox(QStringLiteral("Bitte geben Sie den Dateinamen (ohne Endung) ein"), this);
    auto* rahmeninhalt = new QVBoxLayout(rahmen);
    rahmeninhalt->addWidget(t);
    // Must exist before the connection below is used, since the lambda writes to it without
    // testing for null.
    namensvorschau = fensterbau::benannt(new QLabel(rahmen), QStringLiteral("namensvorschau"));
    rahmeninhalt->addWidget(namensvorschau);
    // Trimming and conversion match those in okGeklickt; changing one place alone would make the
    // preview show a name other than the one used.
    connect(t, &sevText::textGeaendert, this, [this] {
        namensvorschau->setText(QStringLiteral("Gespeichert wird unter dem Namen: ") + namensform(t->text().trimmed()));
    });
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(rahmen);
    anordnung->addLayout(fensterbau::knopfreihe({ok, beenden}));
}

void S_Dateispeichern::okGeklickt()
{
    // Umlauts and blanks are written out as the preview showed.
    const QString name = namensform(t->text().trimmed());
    // The converted name is checked rather than the typed text, because it is the one that ends up
    // in the path.
    const QStringList fehler = dateinamenfehler(name);
    if (!eingabefehlerzeigen(QStringLiteral("Der Dateiname kann nicht übernommen werden weil..."), fehler))
        return;
    dateipfad = datenordner + name;
    accept();
}

void S_Dateispeichern::reject()
{
    dateipfad.clear();
    QDialog::reject();
}

void S_Dateispeichern::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    fensterbau::mauszeigernormal();
    // A dialog shown again starts blank, and a text set before the show is lost.
    t->setText(QString());
    t->eingabefeld()->setFocus();
}
