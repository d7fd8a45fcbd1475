/*
 * Runs the year-end closing from a dialog: the controls are gathered into one Auswahl, checked,
 * confirmed by the user and handed to Jahresabschluss, whose returned lines become the change list
 * that is shown. The constructor builds the controls before it opens the database, because the
 * lists it then fills must exist. Check boxes are known by number throughout, and the same numbers
 * index Auswahl::kon. If the database does not open, the dialog stays without its lists and
 * jahresabschlusszeigen() does not show it.
 */
#include "finance/S_Jahresabschluss.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The position is the number of the check box and of its entry in Auswahl::kon, so moving a
// caption changes what the user believes is chosen, not what is done. The place on screen is set
// separately in aufbauen().
const std::array<const char*, 14> beschriftungen{
    "Jahres-Mitgliedsbeitrag dazubuchen",
    "Folgende Ergebnisse löschen (zu löschende markieren)",
    "Leistungsnadeln löschen",
    "Offene Jahrespflichtstunden als Kosten umbuchen",
    "Jahres-Arbeitspflichtstunden dazubuchen",
    "Gesamte Mitgliedsbeiträge löschen",
    "Gesamte Kostenbeträge löschen",
    "Gesamte Arbeitsstunden löschen",
    "Folgende Ehrungen löschen (zu löschende markieren) ",
    "Sportgeräte (Waffen) löschen",
    "Notizen löschen",
    "Mannschaftseinträge löschen",
    "Laufbahn/Funktionen löschen",
    "Bei Ehrungen, Ergebnissen, Laufbahnen und Leistungsnadeln nur löschen bis zum Termin:",
};

} // namespace

S_Jahresabschluss::S_Jahresabschluss(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Jahresabschluß"), QStringLiteral("Jahres-Abschluß"));
    aufbauen();
    // A failed opening leaves geladen() false, which the caller tests after construction.
    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    m_arten[1] = Jahresabschluss::artenlesen(m_db, QStringLiteral("Ergebnisse"));
    m_arten[0] = Jahresabschluss::artenlesen(m_db, QStringLiteral("Ehrungen"));
    // Items are added in the order of m_arten, so row i of a list stands for entry i; markierte()
    // depends on this, and sorting or filtering the widget alone would pick the wrong kinds.
    for (std::size_t l = 0; l < 2; ++l)
        for (const auto& art : m_arten[l])
            li[l]->addItem(art.anzeige);
    aktivieren();
}

S_Jahresabschluss::~S_Jahresabschluss() = default;

// Creates every control before any layout uses it. Needs no database, but has to come before the
// lists are filled and before aktivieren(), which uses the progress bar.
void S_Jahresabschluss::aufbauen()
{
    for (std::size_t i = 0; i < kon.size(); ++i)
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", int(i)), QString::fromUtf8(beschriftungen[i]));
    for (std::size_t i = 0; i < 2; ++i) {
        li[i] = benannt(new QListWidget, feldname("li", int(i)));
        li[i]->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    tdat = benannt(new sevText, QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    t = fensterbau::textfeld(QStringLiteral("t"), QStringLiteral("Jahresabschluß-Code = ZEB"));
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    meter->setVisible(false);
    starten = knopf(QStringLiteral("starten"), QStringLiteral("Jahresabschluß starten"));
    befehl1 = knopf(QStringLiteral("befehl1"), QStringLiteral("Letzte Info-Liste"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* links = new QVBoxLayout;
    // These numbers only set the order on screen. Boxes 8 and 1 stand above their lists on the
    // right, and 13 beside its date field.
    for (int i : {0, 3, 4, 5, 6, 7, 12, 2, 11, 9, 10})
        links->addWidget(kon[std::size_t(i)]);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(kon[8]);
    rechts->addWidget(li[0]);
    rechts->addWidget(kon[1]);
    rechts->addWidget(li[1]);
    auto* rahmen = new QGridLayout;
    rahmen->addLayout(links, 0, 0);
    rahmen->addLayout(rechts, 0, 1);
    auto* termin = new QHBoxLayout;
    termin->addWidget(kon[13]);
    termin->addWidget(tdat);
    termin->addStretch();
    rahmen->addLayout(termin, 1, 0, 1, 2);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Jahresabschluß-Kriterien"), rahmen));
    anordnung->addWidget(t);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({befehl1, starten, hilfe, abbv}));

    connect(starten, &QPushButton::clicked, this, &S_Jahresabschluss::startenKlick);
    connect(befehl1, &QPushButton::clicked, this, &S_Jahresabschluss::befehl1Klick);
    connect(hilfe, &QPushButton::clicked, this, &S_Jahresabschluss::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Puts the window back into its starting state. listendatei is no member of this class, so the
// name is set again after the list output; startenKlick() writes its change list to it.
void S_Jahresabschluss::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = QStringLiteral("JAHRAB.TXT");
    meter->setValue(0);
}

// Translates marked rows into the kinds read from the database, in list order; with nothing marked
// the result is empty.
QVector<Jahresabschluss::Art> S_Jahresabschluss::markierte(int liste) const
{
    QVector<Jahresabschluss::Art> arten;
    for (int i = 0; i < li[std::size_t(liste)]->count(); ++i)
        if (li[std::size_t(liste)]->item(i)->isSelected())
            arten << m_arten[std::size_t(liste)][i];
    return arten;
}

// Copies the controls as they stand: marked kinds are passed on even when box 1 or 8 is not
// ticked, and the date stays text even without box 13. What counts is left to Jahresabschluss.
Jahresabschluss::Auswahl S_Jahresabschluss::auswahl() const
{
    Jahresabschluss::Auswahl a;
    for (std::size_t i = 0; i < kon.size(); ++i)
        a.kon[i] = kon[i]->isChecked();
    a.ergebnisarten = markierte(1);
    a.ehrungsarten = markierte(0);
    a.grenzdatum = tdat->text();
    return a;
}

void S_Jahresabschluss::startenKlick()
{
    // Taken once at the start, so the checks, the question and the run all work on the same
    // values.
    const Jahresabschluss::Auswahl a = auswahl();
    switch (Jahresabschluss::kriterienpruefen(a, t->text())) {
    case Jahresabschluss::Pruefung::keineKriterien:
        meldung(Jahresabschluss::kriterienmeldung);
        return;
    case Jahresabschluss::Pruefung::falscherCode:
        meldung(Jahresabschluss::codemeldung);
        return;
    default:
        break;
    }
    // "Nein" is preselected and the code is emptied after a run, so that
    // a stray second click cannot charge every fee again.
    if (frage(Jahresabschluss::frage(), Antwort::Nein) != Antwort::Ja)
        return;
    // Still ahead of the run, so a rejected date changes nothing; the code stays in its field and
    // the user can correct the date and start again.
    if (!Jahresabschluss::datumpruefen(a)) {
        meldung(Jahresabschluss::datummeldung);
        return;
    }
    // Declared outside the block because the result outlives it, while the hourglass object ends
    // with the block, before a message or the report appears.
    std::optional<QStringList> zeilen;
    {
        Sanduhr sanduhr;
        meter->setMaximum(18);
        meter->setValue(0);
        meter->setVisible(true);
        zeilen = Jahresabschluss::ausfuehren(m_db, a, berechnungsdatum, [this](int n) { meter->setValue(n); });
        meter->setValue(0);
        meter->setVisible(false);
    }
    // Emptied after a failed run too, so every further attempt needs the code typed again.
    t->setText(QString());
    // Only a missing value means failure; an empty list of lines is a completed run and still gets
    // its change list.
    if (!zeilen) {
        const auto fehler = m_db.letzterFehler();
        meldung(QStringLiteral("Der Jahresabschluß konnte nicht ausgeführt werden; die Datenbank ist unverändert.")
                    + (fehler ? zeilenumbruch + zeilenumbruch + fehler->meldung : QString()),
                Symbol::Kritisch);
        return;
    }
    Berichtsdatei datei(listendatei);
    Jahresabschluss::aenderungslisteschreiben(datei, *zeilen);
    if (berichtzeigen(datei, QStringLiteral("Der Jahresabschluß ist ausgeführt. ")))
        aktivieren();
}

void S_Jahresabschluss::befehl1Klick()
{
    listenausgabezeigen();
    aktivieren();
}

void S_Jahresabschluss::hilfeKlick()
{
    // hilfezeigen() takes no argument, so the topic has to be set before the call.
    hilfetext = QStringLiteral("S_Jahresabschluß");
    hilfezeigen();
}

// The wait cursor covers the constructor, which opens the database and reads both lists, and is
// taken back before the window or nothing at all is shown. The dialog is a local object, so its
// database member lives just until this function returns.
void jahresabschlusszeigen(QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    S_Jahresabschluss fenster(parent);
    QApplication::restoreOverrideCursor();
    if (fenster.geladen())
        modalzeigen(fenster);
}
