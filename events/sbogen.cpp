/*
 * Runs the window of an archery tournament: archers are typed into the fields t, held as
 * fixed-column text lines in m_zeilen and shown row for row in the list li. listenklick spreads a
 * selected line over the fields and the arrow sheet m_eschuss; eingebenKlick gathers both again
 * and files the new line in sorted order. datengesichert is 0 while changes are unsaved and steers
 * the save button and the questions before loading and closing. Sub-windows and reports open with
 * hilfetext set, because aktivieren takes an empty hilfetext as a fresh start.
 */
#include "events/sbogen.h"

#include "core/Zugriffsrechte.h"
#include "core/Berichtsdatei.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "events/Bogendatei.h"
#include "events/Bogenwertung.h"
#include "events/Sortierteliste.h"
#include "events/Startkarten.h"
#include "events/sbogen_eschuss.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

const QString geaendertfrage = QStringLiteral("Die aktuellen Daten wurde geändert! Sollen die Änderungen gesichert werden?");

// Puts an empty entry in front, so index 0 means "nothing chosen" and the real entries start at
// index 1. berechnenKlick relies on this when it tests the group fields for empty text.
void auswahlFuellen(sevText& feld, const QStringList& eintraege)
{
    feld.eintraegeLeeren();
    feld.eintragHinzufuegen(QString());
    for (const QString& e : eintraege)
        feld.eintragHinzufuegen(e);
}

} // namespace

// m_druck receives references to the two card windows, so both must be built before it. The
// members are declared in that order in the class, which also makes m_druck the first of the three
// to be destroyed.
sbogen::sbogen(QWidget* parent)
    : QDialog(parent)
    , m_eschuss(std::make_unique<sbogen_eschuss>())
    , m_karte(std::make_unique<sbogen_startkarte>())
    , m_vierer(std::make_unique<sbogen_startkarte_4er>())
    , m_druck(std::make_unique<sbogen_Startkartendruck>(*m_karte, *m_vierer))
{
    // The widgets must exist before tabellenfuellen and listenklick use them. The callbacks are
    // hooked in between, so the first results from the arrow sheet already find their labels.
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("sbogen"), QStringLiteral("B O G E N"));
    aufbauen();
    m_eschuss->markieren = [this](bool an) { markieren(an); };
    // Label 2 is left out on purpose: it shows the class number, which kennzahlanzeigen works out
    // from class and bow and not from the arrows.
    m_eschuss->ergebnisanzeigen = [this](const QString& ringe, const QString& x, const QString& zehner) {
        bezerg[0]->setText(ringe);
        bezerg[1]->setText(x);
        bezerg[3]->setText(zehner);
    };
    // Gives the empty text when no row is selected. The current row alone is not enough, since a
    // row can be current in a QListWidget without being selected.
    m_karte->gewaehlteZeile = [this] {
        const int zeile = li->currentRow();
        return zeile >= 0 && li->item(zeile)->isSelected() ? m_zeilen.value(zeile) : QString();
    };
    m_karte->zeilewaehlen = [this](int zeile) { zeilewaehlen(zeile); };
    m_druck->schuetzenzeilen = [this] { return m_zeilen; };
    m_druck->eingabeoffen = [this] { return eingabeoffen(); };
    // dateipfad lives outside this window, so it is emptied here; otherwise the first save would
    // go to the path left there instead of asking for a name.
    dateipfad.clear();
    tabellenfuellen();
    loeschen->setEnabled(false);
    eingeben[1]->setEnabled(false);
    // With nothing selected yet this only sets the buttons: the calculation stays off for the
    // empty list, and so does saving, as datengesichert starts at 1.
    listenklick();
}

sbogen::~sbogen() = default;

void sbogen::aufbauen()
{
    const char* const titel[] = {"Nachname", "Vorname", "Verein", "Startnr", "Klasse",
                                 "Entfernung", "Startblock/Scheibe", "Bogen", "Mannschaft"};
    const int laengen[] = {25, 20, 25, 5, 0, 0, 0, 0, 20};
    // The index decides the kind of field: 4 to 7 are choice lists, 2 and 8 combo fields, the rest
    // plain text. A length of 0 sets no limit, so field 2 takes 25 characters and field 4 gets no
    // maximum.
    for (int i = 0; i < 9; ++i) {
        const bool auswahl = i >= 4 && i <= 7;
        const bool kombi = i == 2 || i == 8;
        auto* feld = benannt(new sevText(QString::fromUtf8(titel[i]),
                                         auswahl ? sevText::Art::Auswahlliste
                                                 : kombi ? sevText::Art::Kombifeld : sevText::Art::Textfeld),
                             feldname("t", i));
        if (laengen[i] > 0)
            feld->setMaxLaenge(laengen[i]);
        t[std::size_t(i)] = feld;
        if (feld->eingabefeld() || feld->auswahlfeld()) {
            // The filter sees the key before the field takes it over, so typing marks the input as
            // open. The start number (field 3) has its keys passed through zifferntastefiltern
            // first.
            feld->setTastenfilter([this, i](int taste) {
                const int code = i == 3 ? zifferntastefiltern(taste) : taste;
                eingabegetippt();
                return code;
            });
        }
        // QComboBox::activated comes only from a choice by the user, not from setIndex in the
        // program, so filling the fields from a list line does not mark them as changed.
        if (feld->auswahlfeld())
            connect(feld->auswahlfeld(), &QComboBox::activated, this, [this] { eingabegetippt(); });
        connect(feld, &sevText::fokusErhalten, this, [feld] {
            if (feld->eingabefeld())
                feld->eingabefeld()->selectAll();
        });
    }
    t[5]->setEinheit(QStringLiteral("Meter"));
    for (int i = 4; i <= 7; ++i)
        t[std::size_t(i)]->setBreiteNachEintraegen();
    // The class number depends on class and bow alone, so these two fields are enough to keep it
    // current, whether the user or the program changes them.
    connect(t[4], &sevText::textGeaendert, this, &sbogen::kennzahlanzeigen);
    connect(t[7], &sevText::textGeaendert, this, &sbogen::kennzahlanzeigen);

    eingeben[0] = knopf(feldname("eingeben", 0), QStringLiteral("Neuer Schütze"));
    eingeben[1] = knopf(feldname("eingeben", 1), QStringLiteral("Schütze ändern"));
    loeschen = knopf(QStringLiteral("löschen"), QStringLiteral("Schütze löschen"));
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("Schütze drucken"));
    pfeile = knopf(QStringLiteral("pfeile"), QStringLiteral("Pfeile-Auswertung"));
    const char* const ergebnistitel[] = {"Ergebnis (Ringe):", "X´er:", "Klassennummer:", "10er (Gesamt):"};
    auto* ergebnisse = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        bezerg[std::size_t(i)] = benannt(new QLabel, feldname("bezerg", i));
        ergebnisse->addWidget(new QLabel(QString::fromUtf8(ergebnistitel[i])), i, 0);
        ergebnisse->addWidget(bezerg[std::size_t(i)], i, 1);
    }
    bild1 = benannt(new QLabel(QStringLiteral("✎ nicht übernommen")), QStringLiteral("bild1"));
    bild1->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    fensterbau::platzBehalten(*bild1);
    bild1->hide();

    auto* felder = new QGridLayout;
    // Three fields to a row: field 5, for example, lands in row 1, column 2.
    for (int i = 0; i < 9; ++i)
        felder->addWidget(t[std::size_t(i)], i / 3, i % 3);
    auto* eingabeknoepfe = new QHBoxLayout;
    for (QWidget* k : {static_cast<QWidget*>(eingeben[0]), static_cast<QWidget*>(eingeben[1]),
                       static_cast<QWidget*>(loeschen), static_cast<QWidget*>(drucken),
                       static_cast<QWidget*>(pfeile), static_cast<QWidget*>(bild1)})
        eingabeknoepfe->addWidget(k);
    eingabeknoepfe->addStretch();
    auto* eingaberahmen = new QVBoxLayout;
    eingaberahmen->addLayout(felder);
    eingaberahmen->addLayout(eingabeknoepfe);
    eingaberahmen->addLayout(ergebnisse);

    konew[0] = fensterbau::kontrollkaestchen(feldname("konew", 0), QStringLiteral("Einzelwertung"));
    konew[1] = fensterbau::kontrollkaestchen(feldname("konew", 1), QStringLiteral("Mannschaftswertung"));
    const char* const tbtitel[] = {"Klasse", "Bogen", "Entfernung"};
    for (int i = 0; i < 3; ++i)
        tb[std::size_t(i)] = benannt(new sevText(QString::fromUtf8(tbtitel[i]), sevText::Art::Auswahlliste),
                                     feldname("tb", i));
    tb[2]->setEinheit(QStringLiteral("Meter"));
    for (sevText* wahl : tb)
        wahl->setBreiteNachEintraegen();
    berechnen = knopf(QStringLiteral("berechnen"), QStringLiteral("Berechnung starten"));
    starterliste = knopf(QStringLiteral("starterliste"), QStringLiteral("Starterliste"));
    auto* berechnungen = new QGridLayout;
    berechnungen->addWidget(konew[0], 0, 0);
    berechnungen->addWidget(konew[1], 0, 1);
    for (int i = 0; i < 3; ++i)
        berechnungen->addWidget(tb[std::size_t(i)], 1, i);
    berechnungen->addWidget(berechnen, 2, 0);
    berechnungen->addWidget(starterliste, 2, 1);

    li = benannt(new QListWidget, QStringLiteral("li"));
    li->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    li->setMinimumSize(700, 240);
    // itemClicked reports clicks and not row changes made by the program. zeilewaehlen therefore
    // calls listenklick itself.
    connect(li, &QListWidget::itemClicked, this, [this] { listenklick(); });

    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    laden = knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern = knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"));
    letztliste = knopf(QStringLiteral("letztliste"), QStringLiteral("Letzte Liste"));
    schiesskarten = knopf(QStringLiteral("schießkarten"), QStringLiteral("Startkarten"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));

    auto* anordnung = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(fensterbau::rahmen(QStringLiteral("Eingabe von Schützen und Ergebnis"), eingaberahmen), 3);
    oben->addWidget(fensterbau::rahmen(QStringLiteral("Berechnungen"), berechnungen), 2);
    anordnung->addLayout(oben);
    // In the rows' fixed-pitch font, so that each name stands over its column.
    auto* listenkopf = benannt(new QLabel(QStringLiteral("SB  NACHNAME                  VORNAME")),
                               QStringLiteral("listenkopf"));
    listenkopf->setFont(li->font());
    anordnung->addWidget(listenkopf);
    anordnung->addWidget(li, 1);
    anordnung->addLayout(fensterbau::knopfreihe({laden, sichern, letztliste, schiesskarten, hilfe, beenden}));

    connect(eingeben[0], &QPushButton::clicked, this, [this] { eingebenKlick(0); });
    connect(eingeben[1], &QPushButton::clicked, this, [this] { eingebenKlick(1); });
    connect(loeschen, &QPushButton::clicked, this, &sbogen::loeschenKlick);
    connect(drucken, &QPushButton::clicked, this, &sbogen::druckenKlick);
    connect(pfeile, &QPushButton::clicked, this, &sbogen::pfeileKlick);
    connect(berechnen, &QPushButton::clicked, this, &sbogen::berechnenKlick);
    connect(starterliste, &QPushButton::clicked, this, &sbogen::starterlisteKlick);
    connect(beenden, &QPushButton::clicked, this, &sbogen::beendenKlick);
    connect(laden, &QPushButton::clicked, this, &sbogen::ladenKlick);
    connect(sichern, &QPushButton::clicked, this, [this] { sichernKlick(); });
    connect(letztliste, &QPushButton::clicked, this, &sbogen::letztlisteKlick);
    connect(schiesskarten, &QPushButton::clicked, this, &sbogen::schiesskartenKlick);
    connect(hilfe, &QPushButton::clicked, this, &sbogen::hilfeKlick);
}

// The entry fields t and the group fields tb get the same lists in the same order. listenklick
// depends on that when it copies an index from one to the other. The team field starts with just
// the empty entry and gains names through eintragErgaenzen or a loaded file.
void sbogen::tabellenfuellen()
{
    auswahlFuellen(*t[4], Bogenzeile::bogenklassen());
    auswahlFuellen(*tb[0], Bogenzeile::bogenklassen());
    auswahlFuellen(*t[5], Bogenzeile::bogenentfernungen());
    auswahlFuellen(*tb[2], Bogenzeile::bogenentfernungen());
    auswahlFuellen(*t[6], Bogenzeile::startplaetze());
    auswahlFuellen(*t[7], Bogenzeile::bogenarten());
    auswahlFuellen(*tb[1], Bogenzeile::bogenarten());
    auswahlFuellen(*t[8], {});
}

// An empty hilfetext means a fresh start: the report file is set to BOGEN.TXT and a start number
// proposed. While a sub-window or report is open hilfetext is not empty, so a start number already
// typed is not overwritten.
void sbogen::aktivieren()
{
    fensterbau::mauszeigernormal();
    if (hilfetext.isEmpty()) {
        listendatei = QStringLiteral("BOGEN.TXT");
        naechstestartnr();
    }
    hilfetext.clear();
}

// The red label is itself the flag for input not yet taken over. isHidden asks for the label's own
// state; isVisible would also be false whenever the window around it is not showing.
bool sbogen::eingabeoffen() const
{
    return !bild1->isHidden();
}

void sbogen::markieren(bool an)
{
    bild1->setVisible(an);
}

void sbogen::eingabegetippt()
{
    markieren(true);
}

void sbogen::kennzahlanzeigen()
{
    bezerg[2]->setText(Bogenzeile::kennzahlbilden(t[4]->text(), t[7]->text()));
}

// Proposes the highest start number in the list plus one, read from columns 52 to 56 of the lines.
// Gaps are not filled: with 1, 2 and 7 in use the proposal is 8, and an empty list gives 1.
void sbogen::naechstestartnr()
{
    int groesste = 0;
    for (const QString& z : m_zeilen)
        groesste = qMax(groesste, Bogenzeile::zahl(Bogenzeile::stelle(z, 52, 56)));
    t[3]->setText(QString::number(groesste + 1));
}

// Selects the entry that equals the text exactly; among equal entries the last one wins. Without a
// match the index becomes -1, and a combo field also loses its text so that nothing from the
// archer shown before remains.
void sbogen::listeneintragwaehlen(int feld, const QString& text)
{
    sevText& f = *t[std::size_t(feld)];
    int gefunden = -1;
    for (int i = 0; i < f.eintragsanzahl(); ++i)
        if (f.eintrag(i) == text)
            gefunden = i;
    f.setIndex(gefunden);
    if (gefunden < 0 && f.art() == sevText::Art::Kombifeld)
        f.setText(QString());
}

// Rebuilds the list so that row n of li is entry n of m_zeilen again, which the code taking a row
// number as an index relies on. The selection is lost here, so callers go on to zeilewaehlen.
void sbogen::listeAnzeigen()
{
    li->clear();
    li->addItems(m_zeilen);
}

// A row outside the list, such as -1, clears both the selection and the current row, since
// listenklick looks at both. It is called in either case, so that the buttons and the open-input
// mark follow.
void sbogen::zeilewaehlen(int zeile)
{
    if (zeile < 0 || zeile >= li->count()) {
        li->clearSelection();
        li->setCurrentRow(-1);
    } else {
        li->setCurrentRow(zeile);
        li->item(zeile)->setSelected(true);
    }
    listenklick();
}

// Brings fields and buttons in line with the selection. With a row selected the line is taken
// apart into the fields and the arrow sheet; without one the fields keep their content and just
// the buttons and the mark change.
void sbogen::listenklick()
{
    const int zeile = li->currentRow();
    const bool gewaehlt = zeile >= 0 && li->item(zeile)->isSelected();
    loeschen->setEnabled(gewaehlt);
    eingeben[1]->setEnabled(gewaehlt);
    if (gewaehlt) {
        const QString z = m_zeilen.at(zeile);
        const Bogenzeile::Schuetze s = Bogenzeile::zeilelesen(z);
        t[0]->setText(s.nachname);
        t[1]->setText(s.vorname);
        t[2]->setText(s.verein);
        t[3]->setText(s.startnr);
        listeneintragwaehlen(4, s.klasse);
        listeneintragwaehlen(5, s.entfernung);
        // The start place is cut from columns 1 to 3 of the line and trimmed, because
        // listeneintragwaehlen finds an entry only by exact equality.
        listeneintragwaehlen(6, Bogenzeile::stelle(z, 1, 3).trimmed());
        listeneintragwaehlen(7, s.bogen);
        listeneintragwaehlen(8, s.mannschaft);
        kennzahlanzeigen();
        // The group for the ranking follows the selected archer, so a ranking of his class, bow
        // and distance can be started without choosing them again. The order differs between the
        // arrays: field 7 is the bow, field 5 the distance.
        tb[0]->setIndex(t[4]->index());
        tb[1]->setIndex(t[7]->index());
        tb[2]->setIndex(t[5]->index());
        // Ends in the sheet's anzeigen, which sends the totals back to the labels here through
        // ergebnisanzeigen.
        m_eschuss->fuellen(s);
    }
    berechnen->setEnabled(!m_zeilen.isEmpty());
    // Callers that change m_zeilen or datengesichert must do so before they come here, as this is
    // where the save button is brought up to date.
    sichern->setEnabled(datengesichert != 1);
    // The fields now count as taken over; a mark left from earlier typing would make pfeileKlick
    // offer to store them.
    markieren(false);
}

// Joins the entry fields with the arrow sheet. Of the sheet the arrows, the nine sum boxes and the
// scorer's name go along; the sums of the single ends are not part of the archer's record.
Bogenzeile::Schuetze sbogen::eingabe() const
{
    Bogenzeile::Schuetze s;
    s.nachname = t[0]->text();
    s.vorname = t[1]->text();
    s.verein = t[2]->text();
    s.startnr = t[3]->text();
    s.klasse = t[4]->text();
    s.entfernung = t[5]->text();
    s.startplatz = t[6]->text();
    s.bogen = t[7]->text();
    s.mannschaft = t[8]->text();
    const Pfeilauswertung::Blatt b = m_eschuss->blatt();
    s.pfeile = b.pfeile;
    s.gsumme = b.gsumme;
    s.schreiber = m_eschuss->tx->text();
    return s;
}

// Adds a club or team once, so that it can be picked for the next archer. The comparison is exact,
// so a different spelling or case makes a second entry.
void sbogen::eintragErgaenzen(sevText& feld, const QString& text)
{
    for (int i = 0; i < feld.eintragsanzahl(); ++i)
        if (feld.eintrag(i) == text)
            return;
    feld.eintragHinzufuegen(text);
}

// Choice lists are emptied by index -1, text fields by an empty text. The team field gets both,
// the index only if it has a list.
void sbogen::eingabeleeren()
{
    for (int i : {0, 1, 2, 3, 8})
        t[std::size_t(i)]->setText(QString());
    for (int i = 4; i <= 7; ++i)
        t[std::size_t(i)]->setIndex(-1);
    if (t[8]->auswahlfeld())
        t[8]->setIndex(-1);
    t[8]->setText(QString());
    t[2]->setText(QString());
}

// Takes the input over as a new line (modus 0) or in place of the selected one (modus 1). All
// checks come before the first change, so a refused input leaves list, fields and arrow sheet as
// they were.
void sbogen::eingebenKlick(int modus)
{
    const Bogenzeile::Schuetze s = eingabe();
    if (s.nachname.trimmed().isEmpty() || s.vorname.trimmed().isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie zuerst mindestens den Vor- und Nachname des Schützen ein!"),
                Symbol::Warnung);
        return;
    }
    // For a change this row is left out of the start number check and removed later; -1 stands for
    // a new archer, for whom all lines are checked.
    const int gewaehlt = modus == 1 ? li->currentRow() : -1;
    // Numbers, not texts: "07" and "7" are the same start number.
    const int nummer = Bogenzeile::zahl(s.startnr.trimmed());
    // Number 0 means "none yet" and may occur any number of times. Any other number may repeat
    // only under the same name, so one archer can stand in the list more than once with a single
    // number.
    if (nummer != 0) {
        const QString name = Bogenzeile::namensschluessel(s.nachname, s.vorname);
        for (int i = 0; i < m_zeilen.size(); ++i) {
            if (i == gewaehlt)
                continue;
            const QString& z = m_zeilen.at(i);
            if (Bogenzeile::zahl(Bogenzeile::stelle(z, 52, 56)) == nummer
                && Bogenzeile::links(Bogenzeile::stelle(z, 5, 51), 47) != name) {
                meldung(QStringLiteral("Die Startnummer existiert bereits unter einem anderen Namen. Bitte geben Sie "
                                       "eine neue Startnummer (oder die Startnummer 0) ein!"),
                        Symbol::Warnung);
                return;
            }
        }
    }
    // Only a new archer is compared by the head of the line. On a change the archer's own old line
    // is still in the list and could match, which would refuse every correction of the results
    // alone.
    if (modus == 0) {
        const QString kopf = Bogenzeile::kopfbilden(s);
        for (const QString& z : m_zeilen)
            if (z.startsWith(kopf)) {
                meldung(QStringLiteral("Dieser Schütze existiert bereits!"));
                return;
            }
    }
    // Must be 0 before zeilewaehlen below, whose listenklick enables the save button by this
    // value.
    datengesichert = 0;
    const QString zeile = Bogenzeile::zeilebilden(s);
    eintragErgaenzen(*t[8], s.mannschaft.trimmed());
    eintragErgaenzen(*t[2], s.verein.trimmed());
    // The old line goes out before the new one comes in: inserting first could shift the rows, and
    // gewaehlt would then point to another archer.
    if (gewaehlt >= 0)
        m_zeilen.removeAt(gewaehlt);
    Sortierteliste::einfuegen(m_zeilen, zeile);
    listeAnzeigen();
    eingabeleeren();
    m_eschuss->sbogenleeren();
    markieren(false);
    m_eschuss->bogenberechnen();
    zeilewaehlen(-1);
    // After a change the number field stays empty; only after a new entry is the next number
    // offered.
    if (modus == 0)
        naechstestartnr();
}

// Asks with "Nein" as the preset answer. Whatever the answer, the selection is dropped afterwards
// and the next start number proposed; the fields are emptied only after a deletion.
void sbogen::loeschenKlick()
{
    const int zeile = li->currentRow();
    if (zeile >= 0 && li->item(zeile)->isSelected()
        && frage(QStringLiteral("Soll der/die markierte Teilnehmer/in wirklich gelöscht werden?"), Antwort::Nein)
               == Antwort::Ja) {
        m_zeilen.removeAt(zeile);
        listeAnzeigen();
        datengesichert = 0;
        eingabeleeren();
        m_eschuss->sbogenleeren();
    }
    zeilewaehlen(-1);
    naechstestartnr();
}

// The sheet writes nothing into m_zeilen. If the input is open afterwards, the user is asked
// whether to store it, and an enabled change button tells that an archer is selected who could
// take the arrows.
void sbogen::pfeileKlick()
{
    hilfetext = QStringLiteral("x");
    modalzeigen(*m_eschuss);
    hilfetext.clear();
    if (!eingabeoffen())
        return;
    if (eingeben[1]->isEnabled()) {
        if (frage(QStringLiteral("Sollen die Daten dem aktuell ausgewählten Schützen zugeordnert werden? Falls es sich "
                                 "um einen neuen Schützen handelt, dann klicken Sie auf [Nein]."))
            == Antwort::Ja)
            eingebenKlick(1);
    } else if (frage(QStringLiteral("Sollen die Daten gleich gespeichert werden?")) == Antwort::Ja) {
        eingebenKlick(0);
    }
}

// Replaces the whole tournament by the content of a file. Nothing of the present data is touched
// until the file has been read successfully.
void sbogen::ladenKlick()
{
    if (datengesichert == 0) {
        const Antwort a = frage(QStringLiteral("Das laden einer neuen Datei löscht die geänderten aktuellen Daten. "
                                               "Sollen die Änderungen vorher gesichert werden?"),
                                Antwort::Ja, true);
        // "Abbrechen" ends the loading, and so does a failed save, so that the changes are still
        // in memory; "Nein" goes on without saving.
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja && sichernKlick() == Sicherung::fehlgeschlagen)
            return;
    }
    hilfetext = QStringLiteral("x");
    // The path is put back after the file choice and set anew only once the file has been read.
    // After a cancelled choice or a read error the next save therefore still goes to the old file.
    const QString alt = dateipfad;
    const QString gewaehlt = dateiauswaehlen(QStringLiteral("*.BOG"));
    hilfetext.clear();
    dateipfad = alt;
    if (gewaehlt.isEmpty())
        return;
    // "-" reports that there are no files to choose from, unlike the empty text above, which ends
    // the loading without a message.
    if (gewaehlt == QLatin1String("-")) {
        meldung(QStringLiteral("Es befinden sich keine Dateien mit den Endung *.BOG auf dem Datenträger"),
                Symbol::Warnung);
        return;
    }
    Bogendatei::Inhalt inhalt;
    if (!Bogendatei::lesen(gewaehlt, inhalt)) {
        meldung(Bogendatei::lesefehlertext(gewaehlt), Symbol::Kritisch);
        return;
    }
    dateipfad = gewaehlt;
    // The path belongs to a file the user has opened, so saving to it later does not ask about
    // overwriting.
    neuerdateiname = 0;
    m_zeilen = inhalt.zeilen;
    t[2]->eintraegeLeeren();
    t[8]->eintraegeLeeren();
    for (const QString& v : inhalt.vereine)
        t[2]->eintragHinzufuegen(v);
    for (const QString& m : inhalt.mannschaften)
        t[8]->eintragHinzufuegen(m);
    listeAnzeigen();
    // Set before zeilewaehlen, so that the save button is switched off for the freshly loaded
    // data.
    datengesichert = 1;
    zeilewaehlen(-1);
    naechstestartnr();
}

// Writes m_zeilen to dateipfad and tells the caller how it went. fehlgeschlagen is kept apart from
// nichts because loading and closing stop only after a failed write.
sbogen::Sicherung sbogen::sichernKlick()
{
    if (m_zeilen.isEmpty())
        return Sicherung::nichts;
    if (dateipfad.isEmpty()) {
        hilfetext = QStringLiteral("x");
        const QString pfad = dateinamenabfragen();
        hilfetext.clear();
        // The name is entered without its ending: "Pokal" becomes "Pokal.BOG". neuerdateiname then
        // remembers that the path was typed and not loaded, so an existing file is overwritten
        // only after a question.
        dateipfad = pfad.isEmpty() ? QString() : pfad + QStringLiteral(".BOG");
        if (!pfad.isEmpty())
            neuerdateiname = 1;
    }
    if (dateipfad.isEmpty())
        return Sicherung::nichts;
    if (neuerdateiname == 1 && QFileInfo::exists(dateipfad)
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return Sicherung::nichts;
    QString fehler;
    if (!Bogendatei::schreiben(dateipfad, m_zeilen, &fehler)) {
        meldung(Bogendatei::schreibfehlertext(dateipfad, fehler), Symbol::Kritisch);
        return Sicherung::fehlgeschlagen;
    }
    // Reached only after a successful write; after a failure datengesichert keeps its value and
    // the save button stays usable.
    datengesichert = 1;
    meldung(QStringLiteral("Die Daten wurden in der Datei ") + dateipfad + QStringLiteral(" gesichert!"),
            Symbol::Warnung);
    neuerdateiname = 0;
    sichern->setEnabled(false);
    return Sicherung::gesichert;
}

void sbogen::beendenKlick()
{
    // A save that failed keeps the window open: closing would lose the
    // tournament without a word.
    if (datengesichert == 0 && frage(geaendertfrage) == Antwort::Ja && sichernKlick() == Sicherung::fehlgeschlagen)
        return;
    // The helper windows are hidden before the dialog ends. done is called directly because reject
    // is overridden to lead back to this method, so Escape and the window's close button ask about
    // unsaved changes too.
    m_druck->hide();
    m_eschuss->hide();
    done(QDialog::Accepted);
}

// Writes the ranking of one group, which needs class, bow and distance, and then shows it.
void sbogen::berechnenKlick()
{
    Bogenwertung::Gruppe g;
    g.klasse = tb[0]->text();
    g.bogen = tb[1]->text();
    g.entfernung = tb[2]->text();
    if (g.klasse.isEmpty() || g.bogen.isEmpty() || g.entfernung.isEmpty()) {
        meldung(Bogenwertung::gruppenmeldung, Symbol::Warnung);
        return;
    }
    // Without a tick there would be nothing to rank, so both kinds are switched on, visibly for
    // the user.
    if (!konew[0]->isChecked() && !konew[1]->isChecked()) {
        konew[0]->setChecked(true);
        konew[1]->setChecked(true);
    }
    g.einzel = konew[0]->isChecked();
    g.mannschaft = konew[1]->isChecked();
    Berichtsdatei datei(listendatei);
    {
        // The block ends the life of the Sanduhr object before the report opens, so it covers only
        // the calculation.
        Sanduhr sanduhr;
        Bogenwertung::ranglisteschreiben(datei, m_zeilen, g);
    }
    hilfetext = QStringLiteral("x");
    berichtzeigen(datei);
    hilfetext.clear();
}

// Takes all lines of the tournament and, unlike the ranking, needs no group.
void sbogen::starterlisteKlick()
{
    Berichtsdatei datei(listendatei);
    Bogenwertung::starterlisteschreiben(datei, m_zeilen);
    hilfetext = QStringLiteral("x");
    berichtzeigen(datei);
    hilfetext.clear();
}

// Prints what stands in the fields and on the arrow sheet at this moment, not the stored line, so
// input not yet taken over appears on the result sheet as well.
void sbogen::druckenKlick()
{
    Berichtsdatei datei(listendatei);
    Bogenwertung::ergebnisblattschreiben(datei, eingabe(), m_eschuss->blatt());
    hilfetext = QStringLiteral("x");
    berichtzeigen(datei);
    hilfetext.clear();
}

void sbogen::letztlisteKlick()
{
    hilfetext = QStringLiteral("x");
    listenausgabezeigen();
    hilfetext.clear();
}

// The print window is prepared by aktivieren before it is shown, and the wait cursor covers that
// time. An override cursor holds for the whole application, so the pointer is reset when the
// window returns.
void sbogen::schiesskartenKlick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hilfetext = QStringLiteral("x");
    m_druck->aktivieren();
    modalzeigen(*m_druck);
    fensterbau::mauszeigernormal();
    hilfetext.clear();
}

void sbogen::hilfeKlick()
{
    // Here hilfetext carries a real value, the help topic; elsewhere in this window a plain "x" is
    // enough to show that it is in use.
    hilfetext = QStringLiteral("sbogen");
    hilfezeigen();
    hilfetext.clear();
}

// Opens the window only for users who may write the club files; the text passed along is the end
// of the sentence that a refused user gets to read.
void bogenzeigen(QWidget*)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Bogenwettkämpfe bearbeitet werden.")))
        return;
    fensteroeffnen<sbogen>();
}
