/*
 * Builds the team list dialog from the fixed class and discipline tables and runs its report. The
 * constructor creates the controls, restores the remembered columns, team range and year, and
 * starts with every named class and discipline marked. A run takes one snapshot of the controls
 * through auswahl(), checks it, opens the database and writes the report while the meter follows;
 * each failing step returns with the dialog still open. listendatei lives outside the class and is
 * set again on activation and before each run.
 */
#include "lists/L_Mannschaftenlisten.h"

#include "core/Berichtsdatei.h"
#include "core/Fehlersammlung.h"
#include "core/KlassenDisziplinen.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "lists/Listenfenster.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

const QString mannschaftsbericht = QStringLiteral("MANNLIST.TXT");

// Adds one entry per table slot, free ones included, so list row r stands for table index r - 1.
// auswahl() relies on this; leaving out a free slot would shift every class after it.
QStringList klasseneintraege()
{
    QStringList e;
    for (int k = 0; k < klassenanzahl; ++k)
        e << tabelleneintrag(klassennamen[std::size_t(k)], klassennummern[std::size_t(k)]);
    return e;
}

QStringList disziplineintraege()
{
    QStringList e;
    for (int k = 0; k < disziplinanzahl; ++k)
        e << tabelleneintrag(disziplinnamen[std::size_t(k)], disziplinnummern[std::size_t(k)]);
    return e;
}

// Keeps the order of the table, so a name's position in the result equals its slot number counted
// from 0. The auto parameter lets one function take both tables.
QStringList namen(const auto& tabelle)
{
    QStringList n;
    for (const QString& name : tabelle)
        n << name;
    return n;
}

// Marks every entry with a text (an = true) or none; a free slot is never marked.
void markieren(roListBox& liste, bool an)
{
    for (int r = 1; r <= liste.zeilenanzahl(); ++r)
        liste.setMarkiert(r, an && !liste.zelltext(r, 1).isEmpty());
}

// Takes four characters from index 6 of the reference date: "31.12.2024" gives "2024". A text of
// six characters or fewer gives an empty string.
QString bezugsjahr()
{
    return berechnungsdatum.mid(6, 4);
}

} // namespace

L_Mannschaftenlisten::L_Mannschaftenlisten(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("L_Mannschaftenlisten"),
                                       QStringLiteral("Mannschaften listen"));
    const Berichtsknoepfe k =
        berichtsknoepfebauen(*this, QStringLiteral("L_Mannschaftenlisten"), [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &L_Mannschaftenlisten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Mannschaftenlisten::abbvKlick);

    auto* spalten = new QHBoxLayout;
    spalten->addWidget(tabellenlisteBauen(lik, allek, "lik", "allek", QStringLiteral("Zu listende Klassen")), 1);
    spalten->addWidget(tabellenlisteBauen(lid, alled, "lid", "alled", QStringLiteral("Zu listende Disziplinen")), 1);
    // The index is captured by value because the loop variable is gone by the time a button is
    // clicked. tabellenlisteBauen() creates the buttons but does not connect them, so this has to
    // follow both calls.
    for (int i = 0; i < 2; ++i) {
        connect(allek[std::size_t(i)], &QPushButton::clicked, this, [this, i] { allekKlick(i); });
        connect(alled[std::size_t(i)], &QPushButton::clicked, this, [this, i] { alledKlick(i); });
    }

    auto* mannschaften = new QVBoxLayout;
    opti[0] = benannt(new QRadioButton(QStringLiteral("Alle Mannschaften")), feldname("opti", 0));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Mannschaft")), feldname("opti", 1));
    mannschaften->addWidget(opti[0]);
    auto* bereich = new QHBoxLayout;
    bereich->addWidget(opti[1]);
    for (int i = 0; i < 2; ++i) {
        t[std::size_t(i)] = fensterbau::textfeld(feldname("t", i), i == 1 ? QStringLiteral("bis") : QString(), 2);
        t[std::size_t(i)]->setBereich(1, 99);
        bereich->addWidget(t[std::size_t(i)]);
    }
    mannschaften->addLayout(bereich);
    // clicked fires on user action only, so the setChecked() further down restores the choice
    // without moving the focus.
    connect(opti[1], &QRadioButton::clicked, this, [this] { t[0]->setFocus(); });
    komzeit = fensterbau::textfeld(QStringLiteral("komzeit"), QStringLiteral("Mannschaften listen für das Jahr"), 4);
    komzeit->setBereich(1901, 2099);
    // The order gives each text its index in kon and in the remembered a.spalten, so a text moved
    // here would change the meaning of stored choices. The texts go through fromLatin1 and have to
    // stay plain ASCII.
    const std::array<const char*, 7> texte{"Laufende Nummer in der Mannschaft", "Nach- und Vorname", "Geburtsdatum",
                                           "Alter (bis heute in Jahren)", "In der Mannschaft seit...",
                                           "In der Mannschaft bis...", "In der Mannschaft (Anzahl Jahre)"};
    auto* felder = new QVBoxLayout;
    for (int i = 0; i < 7; ++i) {
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromLatin1(texte[std::size_t(i)]));
        felder->addWidget(kon[std::size_t(i)]);
    }
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Zu listende Mannschaften"), mannschaften));
    rechts->addWidget(komzeit);
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Zu listende Datenfelder"), felder));
    rechts->addStretch();
    spalten->addLayout(rechts);
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));

    // Only columns, range and year are taken from the remembered choice. The marks of both lists
    // are set afresh below, whatever was chosen last time.
    const Mannschaftslistenauswahl a = Mannschaftslistenauswahl::gemerkte(bezugsjahr());
    for (std::size_t i = 0; i < kon.size(); ++i)
        kon[i]->setChecked(a.spalten[i]);
    t[0]->setText(a.von);
    t[1]->setText(a.bis);
    komzeit->setText(a.jahr);
    opti[a.bereichAn ? 1 : 0]->setChecked(true);
    markieren(*lik, true);
    markieren(*lid, true);
}

// liste and knoepfe are references to the caller's members and are filled here, so those members
// are null until this has run.
QWidget* L_Mannschaftenlisten::tabellenlisteBauen(roListBox*& liste, std::array<roCommand*, 2>& knoepfe,
                                                  const char* name, const char* knopfname, const QString& titel)
{
    liste = benannt(new roListBox, QString::fromLatin1(name));
    liste->spalteHinzufuegen(titel, 3000);
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    int breitester = 0;
    // Only the control name "lik" selects the classes; every other name gets the disciplines.
    // Renaming that control means changing this test too.
    for (const QString& eintrag : QString::fromLatin1(name) == QLatin1String("lik") ? klasseneintraege()
                                                                                      : disziplineintraege()) {
        liste->zeileHinzufuegen(QStringList{eintrag});
        breitester = std::max(breitester, liste->fontMetrics().horizontalAdvance(eintrag));
    }
    // Every class and discipline name whole, without scrolling sideways.
    const int noetig = breitester + 2 * liste->fontMetrics().averageCharWidth();
    // The text is measured in pixels, the column is set in twips, and 3000 is the lower limit. At
    // 15 twips per pixel, a widest entry of 250 pixels with an average character of 6 needs 262
    // pixels, or 3930 twips, which wins; 162 pixels give 2430 and the column stays at 3000.
    liste->setSpaltenbreite(1, std::max(3000, steuerelemente::pixelInTwips(noetig, liste)));
    // Column 0 here is the column that setSpaltenbreite() calls 1. Its width is read back in
    // pixels, so this must come after the width is set; scroll bar and both frame edges are added
    // to keep the text uncovered.
    liste->setMinimumWidth(liste->columnWidth(0) + liste->verticalScrollBar()->sizeHint().width()
                           + 2 * liste->frameWidth());
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(liste, 1);
    auto* reihe = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        knoepfe[std::size_t(i)] =
            fensterbau::knopf(feldname(knopfname, i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"));
        reihe->addWidget(knoepfe[std::size_t(i)]);
    }
    inhalt->addLayout(reihe);
    return fensterbau::rahmen(titel, inhalt);
}

// Index 0 is the "Alle" button and 1 is "Keine", as tabellenlisteBauen() lays them out.
void L_Mannschaftenlisten::allekKlick(int index)
{
    markieren(*lik, index == 0);
}

void L_Mannschaftenlisten::alledKlick(int index)
{
    markieren(*lid, index == 0);
}

// Reads the controls without changing them. Rows count from 1 and array places from 0, so row 1
// fills klassen[0] and row 31 fills klassen[30]; the limits 31 and 61 keep extra rows from writing
// past that.
Mannschaftslistenauswahl L_Mannschaftenlisten::auswahl() const
{
    Mannschaftslistenauswahl a;
    // A free slot never counts as chosen, whatever mark reached it.
    for (int r = 1; r <= lik->zeilenanzahl() && r <= 31; ++r)
        a.klassen[std::size_t(r - 1)] = lik->markiert(r) && !lik->zelltext(r, 1).isEmpty();
    for (int r = 1; r <= lid->zeilenanzahl() && r <= 61; ++r)
        a.disziplinen[std::size_t(r - 1)] = lid->markiert(r) && !lid->zelltext(r, 1).isEmpty();
    a.bereichAn = opti[1]->isChecked();
    a.von = t[0]->text();
    a.bis = t[1]->text();
    a.jahr = komzeit->text();
    for (std::size_t i = 0; i < kon.size(); ++i)
        a.spalten[i] = kon[i]->isChecked();
    return a;
}

void L_Mannschaftenlisten::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = mannschaftsbericht;
    meter->setValue(0);
}

// Works on the snapshot a throughout, so the check and the report see the same choices. Nothing is
// remembered here; that happens in abbvKlick().
void L_Mannschaftenlisten::okKlick()
{
    const Mannschaftslistenauswahl a = auswahl();
    if (!eingabefehlerzeigen(QStringLiteral("Die Mannschaften können nicht gelistet werden, weil..."),
                             mannschaftslistepruefen(a)))
        return;
    Datenbank db;
    if (!listendatenbankoeffnen(db))
        return;
    listendatei = mannschaftsbericht;
    Berichtsdatei datei(listendatei);
    QString fehler;
    // The lambda fills fehler by reference, and its result comes back through mitfortschritt().
    // The message below therefore has the reason for a failed read.
    const bool gelesen = mitfortschritt(*meter, 31, [&](const auto& fortschritt) {
        return mannschaftslisteschreiben(datei, db, a, bezugsjahr(), namen(klassennamen), namen(disziplinnamen),
                                         fehler, fortschritt);
    });
    if (!gelesen) {
        meldung(lesefehlertext(fehler), Symbol::Warnung);
        return;
    }
    // The meter goes back to zero only after the list was put out.
    if (listeausgeben(datei))
        aktivieren();
}

// The choices are stored before the dialog is rejected. Escape calls reject() directly and so
// bypasses this, leaving the remembered choices as they were.
void L_Mannschaftenlisten::abbvKlick()
{
    auswahl().merken();
    reject();
}

void mannschaftenlistenzeigen(QWidget* parent)
{
    fensteroeffnen<L_Mannschaftenlisten>(parent);
}
