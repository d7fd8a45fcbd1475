/*
 * Shows a given help text read only, with one button to close it. The constructor also sets the
 * shared `zeilenumbruch`, so merely creating the window changes that variable for its other users.
 */
#include "core/hilfe/S_Hilfemodul.h"

#include "core/Zeilenzeichen.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

S_Hilfemodul::S_Hilfemodul(const QString& text, QWidget* parent)
    : QDialog(parent), ht(new QPlainTextEdit(this)), beenden(new roCommand(QStringLiteral("&Schließen"), this))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Hilfemodul"), QStringLiteral("Hilfe"));
    zeilenumbruch = QStringLiteral("\r\n");

    ht->setObjectName(QStringLiteral("ht"));
    ht->setReadOnly(true);
    ht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text arrives with CR LF and is shown with bare line feeds: "eins\r\nzwei" becomes
    // "eins\nzwei". The replacement works on a copy, so the caller's text keeps its line ends.
    ht->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    beenden->setObjectName(QStringLiteral("beenden"));
    connect(beenden, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(beenden);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(ht);
    anordnung->addLayout(knoepfe);
    resize(640, 480);
}

void S_Hilfemodul::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    fensterbau::mauszeigernormal();
    beenden->setFocus();
}
