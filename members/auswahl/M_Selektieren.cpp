/*
 * Changes the selection of many members with one click. Each of the five buttons passes its index
 * to one handler, which turns it into a mode, asks the selection rules whether anything stands in
 * the way, has them form the marks from the text and the chosen column, and then has these stored
 * and shown. The window itself decides nothing about which members match.
 */
#include "members/auswahl/M_Selektieren.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "members/auswahl/Selektionsregeln.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The position is the mode number handed to `selektierenGeklickt`, so the order must match the
// values of `Selektionsregeln::Modus`.
const std::array<const char*, 5> knopftexte{
    "Selektieren", "Alle selektieren", "Selektion invertieren", "Alle entselektieren",
    "Alle selektieren, deren Nachname-Anfangsbuchstabe zwischen den beiden Buchstaben liegt, die im Selektiertext "
    "angegeben wurden (Selektiertext 'AD' = alle Mitglieder, deren Nachname mit A bis D anfängt)"};

} // namespace

// `wahl` is declared before `m_liste` and therefore built first, so it takes the parameter
// `liste`; the member reference is not yet bound at that point.
M_Selektieren::M_Selektieren(Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), wahl(liste, this), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("M_Selektieren"), QStringLiteral("Mitglieder selektieren"));
    for (int i = 0; i < 5; ++i) {
        selektieren[i] = fensterbau::knopf(fensterbau::feldname("selektieren", i), QString::fromUtf8(knopftexte[i]), this);
        // `i` is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(selektieren[i], &QPushButton::clicked, this, [this, i] { selektierenGeklickt(i); });
    }
    meter = fensterbau::benannt(new QProgressBar(this), QStringLiteral("meter"));
    meter->setVisible(false);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("M_Selektieren");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    // The long caption of the letter-range button wraps within its width.
    auto* bereich = fensterbau::hinweistext(QString::fromUtf8(knopftexte[4]), selektieren[4]);
    bereich->setAlignment(Qt::AlignCenter);
    // The label covers the button's face; without this it would receive the clicks meant for the
    // button beneath.
    bereich->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With its own text emptied, the button would have no name for screen readers, so the caption
    // is given to them separately.
    selektieren[4]->setAccessibleName(bereich->text());
    selektieren[4]->setText(QString());
    auto* bereichsanordnung = new QVBoxLayout(selektieren[4]);
    bereichsanordnung->addWidget(bereich);
    // Reserves room for the wrapped lines: three times the hinted height, so a hint of 20 pixels
    // gives 60.
    selektieren[4]->setMinimumHeight(bereich->sizeHint().height() * 3);

    auto* gitter = new QGridLayout;
    gitter->addWidget(selektieren[1], 0, 0);
    gitter->addWidget(selektieren[0], 0, 2);
    gitter->addWidget(selektieren[2], 1, 0);
    gitter->addWidget(selektieren[3], 2, 0);
    gitter->addWidget(selektieren[4], 3, 0, 1, 2);
    auto* rechts = new QVBoxLayout;
    rechts->addStretch();
    rechts->addWidget(meter);
    rechts->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    gitter->addLayout(rechts, 3, 2);
    gitter->setColumnStretch(1, 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(wahl.t0);
    anordnung->addWidget(wahl.kombi);
    anordnung->addLayout(gitter);

    auswahlfenster::datenbankoeffnen(m_db);
}

void M_Selektieren::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
}

void M_Selektieren::selektierenGeklickt(int modus)
{
    // The cast checks no range; it relies on the constructor connecting just 0 to 4.
    const auto art = Selektionsregeln::Modus(modus);
    // Asked before the meter and the wait cursor appear, so a refusal can return with nothing to
    // put back.
    const QString hindernis = Selektionsregeln::hindernis(m_liste, art, wahl.t0->text());
    if (!hindernis.isEmpty()) {
        meldung(hindernis);
        return;
    }
    meter->setRange(0, std::max(m_liste.zeilenanzahl(), 1));
    meter->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The marks are complete before anything is stored, so the whole change goes to
    // `speichernUndZeigen` in one call.
    const auto marken = Selektionsregeln::markenBilden(m_liste, art, wahl.t0->text(), wahl.spalte());
    const auto speicherung = Selektionsregeln::speichernUndZeigen(m_db, m_liste, marken);
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    meter->setVisible(false);
    // Shown after the cursor and meter are reset; success brings no message.
    if (!speicherung.fehler.isEmpty())
        meldung(speicherung.fehler, Symbol::Warnung);
}

void mitgliederselektieren(Mitgliederlistenzugriff& liste, QWidget* parent)
{
    auswahlfenster::zeigen<M_Selektieren>(liste, parent);
}
