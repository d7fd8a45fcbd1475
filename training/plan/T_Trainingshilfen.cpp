/*
 * Lets the user pick a fault and one of its causes, shows the text belonging to that cause and
 * writes a choice of it as a report. Control runs one way: the row of li1 decides what
 * ursachenfiltern puts into li2, and the number at the start of the current li2 entry decides what
 * ursacheanzeigen puts into the two text fields. A new fault therefore needs both calls, in that
 * order. druckenKlick keeps no state of its own and reads back what the widgets hold.
 */
#include "training/plan/T_Trainingshilfen.h"

#include "core/Berichtsdatei.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "training/plan/Trainingsaufrufe.h"
#include "training/plan/Trainingshilfe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// A list as wide as the longest entry it can hold, so no fault or cause is
// cut, whichever fault is chosen.
void breiteFuer(QListWidget& liste, const QStringList& eintraege)
{
    int breite = 0;
    for (const QString& eintrag : eintraege)
        breite = std::max(breite, liste.fontMetrics().horizontalAdvance(eintrag));
    constexpr int rand = 16; // the item's inner margins
    // The scroll bar is counted even while hidden, so its appearing covers no text. With a longest
    // entry of 300, a frame of 1 and a bar of 17 this gives 300 + 16 + 2 + 17 = 335.
    liste.setMinimumWidth(breite + rand + 2 * liste.frameWidth() + liste.verticalScrollBar()->sizeHint().width());
}

QWidget* gerahmt(const QString& titel, QWidget* inhalt)
{
    auto* anordnung = new QVBoxLayout;
    anordnung->addWidget(inhalt);
    return fensterbau::rahmen(titel, anordnung);
}

} // namespace

T_Trainingshilfen::T_Trainingshilfen(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("T_Trainingshilfen"),
                                       QStringLiteral("Trainings-Hilfen  (Nur Stehend-Schießen)"));
    li1 = benannt(new QListWidget, QStringLiteral("li1"));
    li2 = benannt(new QListWidget, QStringLiteral("li2"));
    breiteFuer(*li1, QStringList(Trainingshilfe::fehlertexte.begin(), Trainingshilfe::fehlertexte.end()));
    // Measured once against the entries of the last fault; ursachenfiltern later swaps the entries
    // without touching the width.
    breiteFuer(*li2, Trainingshilfe::ursacheneintraege(Trainingshilfe::fehleranzahl - 1));
    for (int i = 0; i < 2; ++i) {
        t[i] = benannt(new QPlainTextEdit, feldname("t", i));
        t[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    const std::array<QString, 4> optionen{
        QStringLiteral("Alle aktuellen Informationen"), QStringLiteral("Aktuelle Ursachen-Information"),
        QStringLiteral("Alle Trainingsvorschläge"), QStringLiteral("Alle Ursachen-Informationen")};
    auto* wahl = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        opti[i] = benannt(new QRadioButton(optionen[i]), feldname("opti", i));
        wahl->addWidget(opti[i]);
    }
    opti[0]->setChecked(true);
    drucken = fensterbau::knopf(QStringLiteral("drucken"), QStringLiteral("Liste erstellen"), this);
    wahl->addWidget(drucken);
    wahl->addStretch();
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(li1, &QListWidget::itemClicked, this, [this] {
        ursachenfiltern();
        ursacheanzeigen();
    });
    connect(li2, &QListWidget::itemClicked, this, &T_Trainingshilfen::ursacheanzeigen);
    connect(drucken, &QPushButton::clicked, this, &T_Trainingshilfen::druckenKlick);
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("T_Trainingshilfen");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    auto* gitter = new QGridLayout;
    gitter->addWidget(gerahmt(QStringLiteral("Fehler"), li1), 0, 0);
    gitter->addWidget(gerahmt(QStringLiteral("Ursachen"), li2), 0, 1);
    gitter->addWidget(gerahmt(QStringLiteral("Ursachen-Information"), t[0]), 1, 0);
    gitter->addWidget(gerahmt(QStringLiteral("Trainingsvorschläge"), t[1]), 1, 1, 1, 2);
    gitter->addWidget(fensterbau::rahmen(QStringLiteral("Folgende Trainingshilfen anzeigen"), wahl), 0, 2);
    gitter->setRowStretch(1, 1);
    gitter->setColumnStretch(0, 2);
    gitter->setColumnStretch(1, 3);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(gitter, 1);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // 900 by 533 pixels, as QSize rounds 533.33.
    resize(QSize(13500, 8000) / 15);

    for (const QString& fehler : Trainingshilfe::fehlertexte)
        li1->addItem(fehler);
    // Setting the row in code emits no itemClicked, so the two steps of the click handler are
    // called by hand.
    li1->setCurrentRow(0);
    ursachenfiltern();
    ursacheanzeigen();
}

void T_Trainingshilfen::aktivieren()
{
    fensterbau::mauszeigernormal();
}

void T_Trainingshilfen::ursachenfiltern()
{
    li2->clear();
    // Without a current row currentRow is -1, which max turns into 0, the first fault.
    li2->addItems(Trainingshilfe::ursacheneintraege(std::max(li1->currentRow(), 0)));
    li2->setCurrentRow(0);
}

void T_Trainingshilfen::ursacheanzeigen()
{
    // An empty cause list has no current item; the text fields then keep what they hold.
    if (!li2->currentItem())
        return;
    // The number comes from the first two characters and not from the row, because li2 is
    // filtered: an entry starting with 07 gives 7 even in row 0.
    const int n = li2->currentItem()->text().left(2).toInt();
    t[0]->setPlainText(Trainingshilfe::ursachentext(n));
    t[1]->setPlainText(Trainingshilfe::vorschlaege(n));
}

void T_Trainingshilfen::druckenKlick()
{
    int option = 0;
    // Stops at 3 at the latest, which keeps the index inside opti. With opti[2] checked, option
    // runs 0, 1, 2.
    while (option < 3 && !opti[option]->isChecked())
        ++option;
    // Other windows set listendatei too, so it is set right before the report file is opened.
    listendatei = QStringLiteral("TTRHILFE.TXT");
    Berichtsdatei datei(listendatei);
    const QStringList zeilen = Trainingshilfe::bericht(
        option, li1->currentItem() ? li1->currentItem()->text() : QString(),
        li2->currentItem() ? li2->currentItem()->text() : QString(), t[0]->toPlainText(), t[1]->toPlainText());
    for (const QString& zeile : zeilen)
        datei.zeile(zeile);
    if (berichtzeigen(datei))
        aktivieren();
}

void trainingshilfenzeigen(QWidget* parent)
{
    fensteroeffnen<T_Trainingshilfen>(parent);
}
