/*
 * Builds the dialog in which the results for a report are chosen, checks the entries and runs the
 * report with a progress bar. aufbauen() creates the fields; fertigstellen() lays them out, opens
 * the database, fills the lists and restores the remembered choice. Between the two, further
 * fields can be added to m_optionen. starten() lets pruefen() collect the faults, takes the state
 * of the fields through auswahl() and hands it to berichtschreiben(). Row numbers of the lists
 * serve as indexes into the choice, so the filling order is binding. done() stores the choice.
 */
#include "training/ergebnislisten/Ergebnisauswahlfenster.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using fensterbau::benannt;
using fensterbau::feldname;

// Empty entries keep their state; they stand in the lists so that row numbers stay equal to slot
// numbers.
void nichtleereWaehlen(QListWidget& liste, bool an)
{
    for (int i = 0; i < liste.count(); ++i)
        if (!liste.item(i)->text().isEmpty())
            liste.item(i)->setSelected(an);
}

namespace {

QListWidget* auswahlliste(const QString& name)
{
    auto* liste = benannt(new QListWidget, name);
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    return liste;
}

// Empty entries cannot be chosen; true when an entry is left chosen.
bool leereAbwaehlen(QListWidget& liste)
{
    bool gewaehlt = false;
    for (int i = 0; i < liste.count(); ++i) {
        QListWidgetItem* eintrag = liste.item(i);
        if (eintrag->text().isEmpty())
            eintrag->setSelected(false);
        // Runs over the whole list without an early exit, since an empty entry further down must
        // be cleared too.
        gewaehlt = gewaehlt || eintrag->isSelected();
    }
    return gewaehlt;
}

int gerundet(const QString& text)
{
    return int(std::lround(zahllesen(QVariant(text))));
}

} // namespace

Ergebnisauswahlfenster::Ergebnisauswahlfenster(Auswahlvorgaben vorgaben, const Mitgliederlistenzugriff& liste,
                                               QWidget* parent)
    : QDialog(parent), m_vorgaben(std::move(vorgaben)), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, m_vorgaben.name, m_vorgaben.titel);
}

Ergebnisauswahlfenster::~Ergebnisauswahlfenster() = default;

void Ergebnisauswahlfenster::aufbauen()
{
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte &Liste"), this);
    meter = benannt(new QProgressBar(this), QStringLiteral("meter"));
    fensterbau::platzBehalten(*meter); // a run leaves the window as it was shown
    meter->setVisible(false);
    connect(hilfe, &QPushButton::clicked, this, &Ergebnisauswahlfenster::hilfeKlick);
    connect(letzteliste, &QPushButton::clicked, this, &Ergebnisauswahlfenster::letztelisteKlick);
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    m_spalten = new QHBoxLayout;
    m_spalten->addWidget(
        listenrahmen(lidiszi, QStringLiteral("lidiszi"), QStringLiteral("Zu berücksichtigende Disziplinen"), 0), 1);
    // Without a class list liklasse is not set here, and the other methods take that as the sign
    // to leave classes out.
    if (m_vorgaben.mitKlassen)
        m_spalten->addWidget(
            listenrahmen(liklasse, QStringLiteral("liklasse"), QStringLiteral("Zu berücksichtigende Klassen"), 2), 1);
    li = auswahlliste(QStringLiteral("li"));
    auto* arten = new QVBoxLayout;
    arten->addWidget(li);
    m_spalten->addWidget(fensterbau::rahmen(m_vorgaben.artenrahmen, arten), 1);

    auto* mitte = new QVBoxLayout;
    if (m_vorgaben.mitMitgliederwahl) {
        auto* wahl = new QVBoxLayout;
        opti[0] = benannt(new QRadioButton(QStringLiteral("Alle Mitglieder")), feldname("opti", 0));
        opti[1] = benannt(new QRadioButton(QStringLiteral("Selektierte Mitglieder")), feldname("opti", 1));
        wahl->addWidget(opti[0]);
        wahl->addWidget(opti[1]);
        opti[0]->setChecked(true);
        mitte->addWidget(fensterbau::rahmen(QStringLiteral("Mitglieder-Selektion"), wahl));
    }
    mitte->addWidget(statusrahmen());
    mitte->addWidget(zeitraumrahmen());
    mitte->addStretch();
    m_spalten->addLayout(mitte);
    m_optionen = new QVBoxLayout;
    m_spalten->addLayout(m_optionen);
}

// A choice list with its "Alle" and "Keine" buttons `alle(erster)` and
// `alle(erster + 1)` under it.
QWidget* Ergebnisauswahlfenster::listenrahmen(QListWidget*& liste, const QString& name, const QString& titel, int erster)
{
    // `erster` is 0 for disciplines and 2 for classes, and alleKlick() depends on that: below 2
    // means disciplines, an even number means "Alle".
    liste = auswahlliste(name);
    alle[std::size_t(erster)] = fensterbau::knopf(feldname("alle", erster), QStringLiteral("Alle"));
    alle[std::size_t(erster + 1)] = fensterbau::knopf(feldname("alle", erster + 1), QStringLiteral("Keine"));
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(liste);
    inhalt->addLayout(fensterbau::knopfreihe({alle[std::size_t(erster)], alle[std::size_t(erster + 1)]}));
    return fensterbau::rahmen(titel, inhalt);
}

QWidget* Ergebnisauswahlfenster::statusrahmen()
{
    // The order here is that of Ergebnisauswahl::status (A, P, V, Z), and auswahl() repeats the
    // same table. The fourth box may have another number than 3, but is still read into status[3].
    const std::array<int, 4> boxen{0, 1, 2, m_vorgaben.ausgetretenebox};
    const std::array<const char*, 4> texte{"Aktive Mitglieder berücksichtigen", "Passive Mitglieder berücksichtigen",
                                           "Verstorbene Mitglieder berücksichtigen",
                                           "Ausgetretene Mitglieder berücksichtigen"};
    auto* inhalt = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const int b = boxen[std::size_t(i)];
        kon[std::size_t(b)] = fensterbau::kontrollkaestchen(feldname("kon", b), QString::fromUtf8(texte[std::size_t(i)]));
        inhalt->addWidget(kon[std::size_t(b)]);
    }
    return fensterbau::rahmen(QStringLiteral("Status"), inhalt);
}

QWidget* Ergebnisauswahlfenster::zeitraumrahmen()
{
    optizeit[0] = benannt(new QRadioButton(m_vorgaben.zeitraumtext), feldname("optizeit", 0));
    optizeit[1] = benannt(new QRadioButton, feldname("optizeit", 1));
    optizeit[0]->setChecked(true);
    const std::array<const char*, 2> texte{"Vom", "bis"};
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(optizeit[1]);
    for (int i = 0; i < 2; ++i) {
        tdat[std::size_t(i)] = fensterbau::textfeld(feldname("tdat", i), QString::fromUtf8(texte[std::size_t(i)]), 10);
        tdat[std::size_t(i)]->setMaske(QStringLiteral("dd.mm.yyyy"));
        tdat[std::size_t(i)]->setStartbreiteTwips(1300);
        // Editing a date chooses the period, so that the dates entered take effect without a
        // further click. auswahlLesen() has to allow for this.
        connect(tdat[std::size_t(i)], &sevText::textGeaendert, this, [this] { optizeit[1]->setChecked(true); });
        zeile->addWidget(tdat[std::size_t(i)]);
    }
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(optizeit[0]);
    inhalt->addLayout(zeile);
    return fensterbau::rahmen(QStringLiteral("Zeitraum (Schießdatum)"), inhalt);
}

// Has to follow aufbauen() and the filling of m_optionen; the stretch added here goes below the
// fields already in it. The order at the end matters: the lists come first, then the remembered
// kinds, which can be selected only once their entries exist.
void Ergebnisauswahlfenster::fertigstellen(std::initializer_list<QWidget*> startknoepfe)
{
    m_optionen->addStretch();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(meter, 1);
    knoepfe->addStretch(); // keeps the buttons at the right while the bar is hidden
    knoepfe->addWidget(hilfe);
    for (QWidget* k : startknoepfe)
        knoepfe->addWidget(k);
    knoepfe->addWidget(letzteliste);
    knoepfe->addWidget(abbv);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(m_spalten, 1);
    anordnung->addLayout(knoepfe);
    for (int i = 0; i < 4; ++i)
        if (alle[std::size_t(i)])
            connect(alle[std::size_t(i)], &QPushButton::clicked, this, [this, i] { alleKlick(i); });

    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank konnte nicht geöffnet werden: ")
                    + (m_db.letzterFehler() ? m_db.letzterFehler()->meldung : QString()),
                Symbol::Kritisch);
        return;
    }
    listenfuellen();
    auswahlLesen();
    einstellungenLesen();
    // Disciplines and classes are not part of what auswahlSpeichern() keeps, so the window starts
    // with every named entry chosen.
    nichtleereWaehlen(*lidiszi, true);
    if (liklasse)
        nichtleereWaehlen(*liklasse, true);
}

void Ergebnisauswahlfenster::listenfuellen()
{
    // li and m_arten keep the same order, as auswahl() finds the stored value by row number;
    // sorting the list would break this.
    m_arten = Ergebnisarten::lesen(m_db);
    for (const Ergebnisart& art : m_arten)
        li->addItem(art.text);
    // Kinds are short names: the list is as wide as the longest, so that
    // none is cut.
    li->setMinimumWidth(li->sizeHintForColumn(0) + 2 * li->frameWidth() + li->verticalScrollBar()->sizeHint().width());
    for (const QString& name : disziplinnamen)
        lidiszi->addItem(name.trimmed());
    if (liklasse) {
        // Row 0 is "Ohne Klasse", which puts the class with number n in row n. Empty names are
        // added as well, or the later rows would move up.
        liklasse->addItem(QStringLiteral("Ohne Klasse"));
        for (const QString& name : klassennamen)
            liklasse->addItem(name.trimmed());
    }
}

void Ergebnisauswahlfenster::auswahlLesen()
{
    if (m_vorgaben.mitMitgliederwahl && m_vorgaben.mitgliederwahlMerken)
        opti[einstellwerte[Einstellslot::mitgliederwahl] == 0 ? 0 : 1]->setChecked(true);
    // Boxes 0 to 2 have neighbouring slots beginning at ergebnisstatus; the one for "Ausgetretene"
    // is not restored here.
    for (int i = 0; i < 3; ++i)
        kon[std::size_t(i)]->setChecked(einstellwerte[std::size_t(Einstellslot::ergebnisstatus + i)] != 0);
    tdat[0]->setText(einstelltexte[Einstelltextslot::ergebnisvom]);
    tdat[1]->setText(einstelltexte[Einstelltextslot::ergebnisbis]);
    // Set after the dates, because a change in a date field switches to the period on its own and
    // would overrule a remembered "whole period".
    optizeit[einstellwerte[Einstellslot::ergebniszeitraum] == 0 ? 0 : 1]->setChecked(true);
    const QString arten = einstelltexte[Einstelltextslot::ergebnisarten];
    for (int i = 0; i < li->count(); ++i)
        li->item(i)->setSelected(Ergebnisarten::gewaehlt(arten, li->item(i)->text()));
    if (m_vorgaben.serienslot >= 0 && t[0])
        t[0]->setText(QString::number(einstellwerte[std::size_t(m_vorgaben.serienslot)]));
}

// Counterpart of auswahlLesen(): both must use the same slots under the same conditions. A
// negative serienslot means there is none, and then the number of series is not kept.
void Ergebnisauswahlfenster::auswahlSpeichern()
{
    if (m_vorgaben.mitMitgliederwahl && m_vorgaben.mitgliederwahlMerken)
        einstellwerte[Einstellslot::mitgliederwahl] = opti[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        einstellwerte[std::size_t(Einstellslot::ergebnisstatus + i)] = kon[std::size_t(i)]->isChecked() ? 1 : 0;
    einstelltexte[Einstelltextslot::ergebnisvom] = tdat[0]->text();
    einstelltexte[Einstelltextslot::ergebnisbis] = tdat[1]->text();
    einstellwerte[Einstellslot::ergebniszeitraum] = optizeit[1]->isChecked() ? 1 : 0;
    QStringList gewaehlt;
    for (int i = 0; i < li->count(); ++i)
        if (li->item(i)->isSelected())
            gewaehlt << li->item(i)->text();
    einstelltexte[Einstelltextslot::ergebnisarten] = Ergebnisarten::einstelltext(gewaehlt);
    if (m_vorgaben.serienslot >= 0 && t[0])
        einstellwerte[std::size_t(m_vorgaben.serienslot)] = gerundet(t[0]->text());
}

// QDialog comes through here whether the window is accepted or rejected, so this one place stores
// the choice. It is left out when the window was not loaded, as the fields would then overwrite
// the remembered values with their initial state; m_gespeichert keeps a second call from storing
// again.
void Ergebnisauswahlfenster::done(int ergebnis)
{
    if (!m_gespeichert && geladen()) {
        m_gespeichert = true;
        auswahlSpeichern();
        einstellungenSpeichern();
    }
    QDialog::done(ergebnis);
}

// Puts pointer, bar and listendatei back for this window; called before it is shown and again
// after a list has been displayed.
void Ergebnisauswahlfenster::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    listendatei = m_vorgaben.berichtsdatei;
}

// Reads the fields as they are, without checking. The limits guard against lists that are shorter
// than the arrays, as they are when fertigstellen() could not open the database.
Ergebnisauswahl Ergebnisauswahlfenster::auswahl() const
{
    Ergebnisauswahl a;
    for (int d = 0; d < disziplinanzahl && d < lidiszi->count(); ++d)
        a.disziplinen[std::size_t(d)] = lidiszi->item(d)->isSelected();
    a.mitKlassen = liklasse != nullptr;
    for (int k = 0; liklasse && k < int(a.klassen.size()) && k < liklasse->count(); ++k)
        a.klassen[std::size_t(k)] = liklasse->item(k)->isSelected();
    for (int i = 0; i < li->count() && i < m_arten.size(); ++i)
        if (li->item(i)->isSelected())
            a.arten << m_arten[i];
    a.nurSelektierte = m_vorgaben.mitMitgliederwahl && opti[1]->isChecked();
    const std::array<int, 4> boxen{0, 1, 2, m_vorgaben.ausgetretenebox};
    for (int i = 0; i < 4; ++i)
        a.status[std::size_t(i)] = kon[std::size_t(boxen[std::size_t(i)])]->isChecked();
    a.zeitraum = optizeit[1]->isChecked();
    a.vom = tdat[0]->text();
    a.bis = tdat[1]->text();
    return a;
}

void Ergebnisauswahlfenster::alleKlick(int index)
{
    // Button 3 gives the class list and false, that is, "Keine" for classes.
    QListWidget* liste = index < 2 ? lidiszi : liklasse;
    if (liste)
        nichtleereWaehlen(*liste, index % 2 == 0);
}

void Ergebnisauswahlfenster::hilfeKlick()
{
    hilfetext = m_vorgaben.name;
    hilfezeigen();
}

void Ergebnisauswahlfenster::letztelisteKlick()
{
    listenausgabezeigen();
    aktivieren();
}

void Ergebnisauswahlfenster::serienregelAnwenden(QStringList& fehler)
{
    using Regel = Auswahlvorgaben::Serienregel;
    sevText* feld = t[0];
    if (!feld || m_vorgaben.serienregel == Regel::Keine)
        return;
    if (m_vorgaben.serienregel == Regel::ZehnWennNichtPositiv) {
        // Written as a negation so that NaN would be replaced too; "0" and "-3" become "10", "5"
        // stays.
        if (!(zahllesen(QVariant(feld->text())) > 0))
            feld->setText(QStringLiteral("10"));
        return;
    }
    // The other rules look at emptiness alone: Pflicht reports a blank field as a fault, any other
    // rule fills in "0".
    feld->setText(feld->text().trimmed());
    if (!feld->text().isEmpty())
        return;
    if (m_vorgaben.serienregel == Regel::Pflicht)
        fehler << Auswahlfehler::serien;
    else
        feld->setText(QStringLiteral("0"));
}

// Collects the faults of all tests for one message. It also changes fields: empty entries lose
// their selection and the series may be filled in. auswahl() is therefore read after these steps.
QStringList Ergebnisauswahlfenster::pruefen()
{
    QStringList fehler;
    if (!leereAbwaehlen(*lidiszi))
        fehler << m_vorgaben.disziplinfehler;
    if (liklasse && !leereAbwaehlen(*liklasse))
        fehler << Auswahlfehler::klasse;
    serienregelAnwenden(fehler);
    const Ergebnisauswahl a = auswahl();
    if (std::none_of(a.status.begin(), a.status.end(), [](bool an) { return an; }))
        fehler << Auswahlfehler::status;
    if (a.zeitraum) {
        const QString zeitraum = Auswahlfehler::zeitraum(a.vom, a.bis);
        if (!zeitraum.isEmpty())
            fehler << zeitraum;
    }
    zusatzpruefen(fehler);
    if (li->count() == 0)
        fehler << Auswahlfehler::keinedaten;
    return fehler;
}

int Ergebnisauswahlfenster::fortschrittsmaximum() const
{
    // One step for each list row and discipline: 200 rows and 3 disciplines give 600.
    return m_liste.zeilenanzahl() * int(auswahl().gewaehlteDisziplinen().size());
}

void Ergebnisauswahlfenster::fortschritt(int wert)
{
    if (wert == meter->value())
        return;
    // QProgressBar ignores a value above its maximum, so it is capped to let the bar reach the
    // end.
    meter->setValue(std::min(wert, meter->maximum()));
}

void Ergebnisauswahlfenster::starten(int knopf)
{
    if (!geladen())
        return;
    if (Fehlersammlung(m_vorgaben.ueberschrift, pruefen()).fehlerzeigen())
        return;
    nachPruefung(knopf);
    // No kind chosen counts as all. This has to happen before auswahl() is called for the report,
    // since Ergebnisarten::bedingung() makes an empty choice match no row.
    if (li->selectedItems().isEmpty())
        for (int i = 0; i < li->count(); ++i)
            li->item(i)->setSelected(true);
    // A report that walks the main list needs its "Selektiert" column; without it the run ends
    // quietly, before the pointer and the bar change.
    if (m_vorgaben.hauptlisteLaufen && Mitgliederlauf::selektionsspalte(m_liste) == 0)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lower limit of 1 matters because QProgressBar shows a range from 0 to 0 as an endless
    // busy bar.
    meter->setRange(0, std::max(fortschrittsmaximum(), 1));
    meter->setValue(0);
    meter->setVisible(true);
    Berichtsdatei datei(m_vorgaben.berichtsdatei);
    datei.nachUndNach(); // a list of a large club never stands in memory whole
    const QString fehler = berichtschreiben(datei, auswahl(), knopf);
    const bool geschrieben = fehler.isEmpty() && datei.schliessen();
    // Comes before any message or list, so that neither appears under the wait cursor.
    laufBeenden();
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    if (berichtzeigen(m_vorgaben.berichtsdatei, geschrieben, QString(), datei.fehler()))
        aktivieren();
}

void Ergebnisauswahlfenster::laufBeenden()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    meter->setVisible(false);
}

void auswahlfensterzeigen(Ergebnisauswahlfenster& fenster)
{
    if (fenster.geladen()) {
        fenster.aktivieren();
        modalzeigen(fenster);
    }
    // The pointer is reset in both cases, also when the window was not loaded and is not shown.
    fensterbau::mauszeigernormal();
}
