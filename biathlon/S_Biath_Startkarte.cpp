/*
 * Shows one participant's start card, either for input or as the form that is printed.
 * startkartenmodus steers it: 1 loads the hub's current row if there is one, 2 and 3 print, and
 * otherwise a new card is begun. Leaving a field tidies its text and, where it matters, recomputes
 * the times. okKlick checks the fields, joins them into a row and gives it to the hub, which keeps
 * the data. ausZeileFuellen and zeilenzellen are mirror images: a column moved in one must move in
 * the other.
 */
#include "biathlon/S_Biath_Startkarte.h"

#include "biathlon/Biathletendaten.h"
#include "biathlon/Biathlondatei.h"
#include "biathlon/Biathlonklassen.h"
#include "biathlon/Rennzeiten.h"
#include "biathlon/S_Biath_Klassen.h"
#include "biathlon/S_Biath_Startkartendruck.h"
#include "biathlon/S_Biath_Startmodul.h"
#include "core/Datumprozeduren.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Fensterform.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

QLabel* ueberschrift(const QString& text)
{
    auto* label = new QLabel(text);
    QFont schrift = label->font();
    schrift.setBold(true);
    label->setFont(schrift);
    return label;
}

sevText* feld(const char* name, int index, const QString& beschriftung, int laenge,
              const sevText::Tastenfilter& filter = {})
{
    auto* f = fensterbau::textfeld(feldname(name, index), beschriftung, laenge);
    // Without a filter the field takes any key.
    if (filter)
        f->setTastenfilter(filter);
    return f;
}

} // namespace

Kontrollfeld::Kontrollfeld(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(1);
    setAlignment(Qt::AlignCenter);
    // The width is measured from the font, so the box still fits its letter when the font changes.
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("XX")) + 10);
}

void Kontrollfeld::umschalten()
{
    // Any text counts as set, not just "X", so a click also clears a letter typed by hand.
    setText(text().isEmpty() ? QStringLiteral("X") : QString());
}

void Kontrollfeld::mousePressEvent(QMouseEvent* ereignis)
{
    // The base class acts first, placing focus and cursor, before the click changes the text.
    QLineEdit::mousePressEvent(ereignis);
    umschalten();
}

void Kontrollfeld::focusOutEvent(QFocusEvent* ereignis)
{
    QLineEdit::focusOutEvent(ereignis);
    // Whatever character was typed becomes "X" on leaving; an empty box stays empty.
    if (!text().isEmpty())
        setText(QStringLiteral("X"));
}

// Only builds and wires the window. The fields are filled by aktivieren, each time the card is
// opened.
S_Biath_Startkarte::S_Biath_Startkarte(S_Biath_Startmodul& hub)
    : Biathlonfenster(biathlonfensterarten::startkarte(), &hub), m_hub(hub)
{
    aufbauen();
    verbinden();
    groesseSetzen();
}

void S_Biath_Startkarte::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(kopfbereich());
    haupt->addWidget(zeitbereich());
    haupt->addWidget(kontrollbereich());
    ok[0] = fensterbau::knopf(feldname("ok", 0), QStringLiteral("OK + &Nächster"));
    ok[1] = fensterbau::knopf(feldname("ok", 1), QStringLiteral("&OK"));
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    // The buttons sit in a widget of their own so that kartenDrucken can take them off the printed
    // form in one step.
    knopfrahmen = benannt(new QWidget, QStringLiteral("knopfrahmen"));
    knopfrahmen->setLayout(fensterbau::knopfreihe({ok[0], ok[1], beenden}));
    haupt->addStretch(1);
    haupt->addWidget(knopfrahmen);
}

QWidget* S_Biath_Startkarte::kopfbereich()
{
    auto* bereich = new QWidget;
    auto* gitter = new QGridLayout(bereich);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->addWidget(ueberschrift(QStringLiteral("Schützenbezogene Daten")), 0, 0, 1, 6);
    tz[0] = feld("tz", 0, QStringLiteral("Start-Nr."), 6);
    t[0] = feld("t", 0, QStringLiteral("Nachname + Vorname (Bei Staffel Staffelname + Teilnehmer)"), 100);
    // The caption of t[0] covers this field as well: t[0] is checked as the surname and t[1] as
    // the first name.
    t[1] = feld("t", 1, QStringLiteral(" "), 100);
    t[2] = feld("t", 2, QStringLiteral("Geburtsdatum"), 10, dezimaltastefiltern);
    tz[1] = feld("tz", 1, QStringLiteral("Alter"), 2, zifferntastefiltern);
    t[3] = feld("t", 3, QStringLiteral("Startdatum"), 10, dezimaltastefiltern);
    gitter->addWidget(tz[0], 1, 0);
    gitter->addWidget(t[0], 1, 1);
    gitter->addWidget(t[1], 1, 2);
    gitter->addWidget(t[2], 1, 3);
    gitter->addWidget(tz[1], 1, 4);
    gitter->addWidget(t[3], 1, 5);

    t[4] = feld("t", 4, QStringLiteral("Paß-Nr."), 15);
    t[5] = feld("t", 5, QStringLiteral("Vereins-Nr."), 15);
    kom[0] = benannt(new sevText(QStringLiteral("Verein / Mannschaft"), sevText::Art::Kombifeld), feldname("kom", 0));
    vereinlsch = fensterbau::knopf(QStringLiteral("vereinlsch"), QString());
    vereinlsch->setFixedWidth(16);
    optieinzel[0] = benannt(new QRadioButton(QStringLiteral("Einzellader")), feldname("optieinzel", 0));
    optieinzel[1] = benannt(new QRadioButton(QStringLiteral("Mehrlader")), feldname("optieinzel", 1));
    // Both options get the same parent widget, and Qt lets just one radio button of a parent be
    // checked, so setting one clears the other.
    optieinzel[0]->setChecked(true);
    auto* verein = new QHBoxLayout;
    verein->addWidget(vereinlsch, 0, Qt::AlignBottom);
    verein->addWidget(kom[0], 1);
    auto* lader = new QVBoxLayout;
    lader->addWidget(optieinzel[0]);
    lader->addWidget(optieinzel[1]);
    gitter->addWidget(t[4], 2, 0);
    gitter->addWidget(t[5], 2, 1);
    gitter->addLayout(verein, 2, 2, 1, 2);
    gitter->addLayout(lader, 2, 4, 1, 2);

    tz[2] = feld("tz", 2, QStringLiteral("Startbahn"), 6, zifferntastefiltern);
    kom[1] = benannt(new sevText(QStringLiteral("Wettbewerb und Klasse"), sevText::Art::Auswahlliste),
                     feldname("kom", 1));
    // Distances like "3x2,5" of the relay classes fit whole.
    t[10] = feld("t", 10, QStringLiteral("Strecke km"), 10);
    t[6] = feld("t", 6, QStringLiteral("Schießen (LS)"), 4);
    t[7] = feld("t", 7, QStringLiteral("Disqualifiziert"), 1);
    gitter->addWidget(tz[2], 3, 0);
    gitter->addWidget(kom[1], 3, 1, 1, 2);
    gitter->addWidget(t[10], 3, 3);
    gitter->addWidget(t[6], 3, 4);
    gitter->addWidget(t[7], 3, 5);
    return bereich;
}

QWidget* S_Biath_Startkarte::zeitbereich()
{
    auto* bereich = new QWidget;
    auto* gitter = new QGridLayout(bereich);
    gitter->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ueberschrift(QStringLiteral("Zeiten")));
    kopf->addWidget(new QLabel(QStringLiteral(
        "(Eingabeformat Startzeit/Zielzeit in Std:Min:Sec und Laufzeit/Gesamtzeit in Min:Sek:100stel)")));
    kopf->addStretch(1);
    gitter->addLayout(kopf, 0, 0, 1, 5);
    ttime[0] = feld("ttime", 0, QStringLiteral("Startzeit (hh:mm:ss)"), 8, zeittastefiltern);
    ttime[1] = feld("ttime", 1, QStringLiteral("Zielzeit (hh:mm:ss)"), 8, zeittastefiltern);
    ttime[2] = feld("ttime", 2, QStringLiteral("Laufzeit (mmm:ss:hu)"), 9, zeittastefiltern);
    // Has no key filter, unlike the other three time fields; zeitVerlassen still brings its text
    // into shape.
    ttime[3] = feld("ttime", 3, QStringLiteral("Gesamtzeit (mmm:ss:hu)"), 9);
    if (ttime[3]->eingabefeld()) {
        QFont fett = ttime[3]->eingabefeld()->font();
        fett.setBold(true);
        ttime[3]->eingabefeld()->setFont(fett);
    }
    tz[3] = feld("tz", 3, QStringLiteral("Zeitgutschrift Einzellader in Sek."), 3, zifferntastefiltern);
    for (int i = 0; i < 4; ++i)
        gitter->addWidget(ttime[std::size_t(i)], 1, i);
    gitter->addWidget(tz[3], 1, 4);
    tz[4] = feld("tz", 4, QStringLiteral("Zeitgutschrift in Sek. und Grund"), 3, zifferntastefiltern);
    t[8] = feld("t", 8, QStringLiteral(" "), 30);
    tz[5] = feld("tz", 5, QStringLiteral("Zeitstrafe in Sek. und Grund"), 3, zifferntastefiltern);
    t[9] = feld("t", 9, QStringLiteral(" "), 30);
    gitter->addWidget(tz[4], 2, 0);
    gitter->addWidget(t[8], 2, 1);
    gitter->addWidget(tz[5], 2, 2);
    gitter->addWidget(t[9], 2, 3, 1, 2);
    return bereich;
}

QWidget* S_Biath_Startkarte::kontrollbereich()
{
    auto* bereich = new QWidget;
    auto* spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(ueberschrift(QStringLiteral("Kontrollfelder für Schießen und Laufen")));
    auto* reihe = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto* gitter = new QGridLayout;
        for (int j = 0; j < 5; ++j) {
            gitter->addWidget(new QLabel(QString::number(j + 1)), 0, j + 1, Qt::AlignHCenter);
            for (int zeile = 0; zeile < 2; ++zeile) {
                // Each run has ten boxes, five for shooting and five for the penalty loop. The
                // third penalty box of the second run is 10 * 1 + 5 * 1 + 2 = 17. The row format
                // sees the same boxes as eight groups of five, where 17 is group 3, box 2.
                const int index = 10 * k + 5 * zeile + j;
                tx[std::size_t(index)] = benannt(new Kontrollfeld, feldname("tx", index));
                gitter->addWidget(tx[std::size_t(index)], zeile + 1, j + 1);
            }
        }
        gitter->addWidget(new QLabel(QStringLiteral("Straf-\nrunde")), 2, 0);
        reihe->addWidget(fensterbau::rahmen(QString::number(k + 1) + QStringLiteral(". Lauf"), gitter));
    }
    spalte->addLayout(reihe);
    return bereich;
}

void S_Biath_Startkarte::verbinden()
{
    // The fields of one array share a handler, so the index is captured by value to tell it which
    // field was left.
    for (const int i : {2, 3})
        connect(t[std::size_t(i)], &sevText::fokusVerloren, this, [this, i] { datumVerlassen(i); });
    for (const int i : {6, 7})
        connect(t[std::size_t(i)], &sevText::fokusVerloren, this, [this, i] { textVerlassen(i); });
    for (int i = 0; i < 6; ++i)
        connect(tz[std::size_t(i)], &sevText::fokusVerloren, this, [this, i] { zahlVerlassen(i); });
    for (int i = 0; i < 4; ++i)
        connect(ttime[std::size_t(i)], &sevText::fokusVerloren, this, [this, i] { zeitVerlassen(i); });
    // The mouse press arrives at the inner line edit, not at this window, so eventFilter has to
    // watch that object.
    if (t[7]->eingabefeld())
        t[7]->eingabefeld()->installEventFilter(this);
    connect(kom[0], &sevText::fokusVerloren, this, [this] { vereinVerlassen(); });
    connect(vereinlsch, &roCommand::clicked, this, [this] { vereinlschKlick(); });
    connect(kom[1], &sevText::gewaehlt, this, [this] { klasseGewaehlt(); });
    // clicked comes from the user only, not from setChecked. Code that sets the option has to call
    // klasseGewaehlt itself, as ausZeileFuellen does.
    for (QRadioButton* option : optieinzel)
        connect(option, &QRadioButton::clicked, this, [this] { klasseGewaehlt(); });
    for (int i = 0; i < 2; ++i)
        connect(ok[std::size_t(i)], &roCommand::clicked, this, [this, i] { okKlick(i); });
    connect(beenden, &roCommand::clicked, this, [this] { schliessen(); });
}

QStringList S_Biath_Startkarte::vereine() const
{
    QStringList liste;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        liste << kom[0]->eintrag(i);
    return liste;
}

void S_Biath_Startkarte::vereineSetzen(const QStringList& vereine)
{
    // The club in the field may be missing from the new list, so its text is kept aside and put
    // back after the refill.
    const QString text = kom[0]->text();
    kom[0]->eintraegeLeeren();
    for (const QString& verein : vereine)
        kom[0]->eintragHinzufuegen(verein);
    kom[0]->setText(text);
}

void S_Biath_Startkarte::klassenwahlFuellen()
{
    // Silent until the end of the method, so that neither the emptying nor the reset to -1 acts
    // like a class picked by the user.
    const QSignalBlocker still(kom[1]);
    kom[1]->eintraegeLeeren();
    // Entry i must stay row i + 1 of the class window, because klasseGewaehlt finds the class by
    // position. Sorting or skipping entries here would load the values of another class.
    for (const QString& zeile : m_hub.klassenfenster->klassenzeilen())
        kom[1]->eintragHinzufuegen(biathlonklassen::schluesselVon(zeile));
    kom[1]->setIndex(-1);
}

void S_Biath_Startkarte::oeffnen()
{
    // Printing the chosen athletes' cards leaves the mode at 1: the window
    // is for input only when it was opened for input.
    const bool eingabe = startkartenmodus == 0 || startkartenmodus == 1;
    aktivieren();
    if (eingabe)
        modalzeigen(*this);
}

void S_Biath_Startkarte::aktivieren()
{
    fensterbau::mauszeigernormal();
    // The classes come before the card: ausZeileFuellen searches this list for the participant's
    // class.
    klassenwahlFuellen();
    startkartefuellen();
    tz[0]->setFocus();
    // Mode 2 prints blank cards, mode 3 those of the chosen athletes; neither waits for input.
    if (startkartenmodus == 2 || startkartenmodus == 3)
        kartenDrucken();
}

void S_Biath_Startkarte::kartenDrucken()
{
    knopfrahmen->hide();
    // The layout would otherwise close the gap of the hidden buttons only later, in the event
    // loop, after the card was already drawn.
    if (layout())
        layout()->activate();
    // One job for every card of the run; a cancelled choice of its PDF
    // file prints nothing and says nothing.
    Drucker drucker;
    bool ersteSeite = true;
    const auto karteDrucken = [&] {
        // The page break goes before each card except the first, so the job does not end with a
        // blank page.
        if (!ersteSeite)
            drucker.neueSeite();
        ersteSeite = false;
        drucker.setX(0);
        drucker.setY(0);
        fensterformdrucken(drucker, *this);
    };
    if (startkartenmodus == 2) {
        // neuFuellen has just proposed the next start number, which a blank card must not carry.
        tz[0]->setText(QString());
        for (int n = 0; n < zaehler && !drucker.vorbei(); ++n)
            karteDrucken();
    } else {
        // startkartefuellen loads a row only in mode 1; left at 3 it would print a new card for
        // each athlete.
        startkartenmodus = 1;
        const QListWidget* auswahl = m_hub.druckfenster->li;
        for (int i = 0; i < auswahl->count() && !drucker.vorbei(); ++i) {
            if (!auswahl->item(i)->isSelected())
                continue;
            // The selection counts from 0 and the hub's list from 1, so both must hold the
            // participants in the same order.
            m_hub.li->setAktuelleZeile(i + 1);
            // zaehler is the number of copies for each athlete: three chosen athletes and a count
            // of 2 give six pages.
            for (int n = 0; n < zaehler; ++n) {
                startkartefuellen();
                karteDrucken();
            }
        }
    }
    const QString fehler = drucker.dokumentende();
    // The window is used again for input, so the buttons must be back before it is hidden, also
    // after a failed print.
    knopfrahmen->show();
    hide();
    if (!fehler.isEmpty())
        meldung(QStringLiteral("Die Startkarten konnten nicht gedruckt werden: ") + fehler, Symbol::Warnung);
}

void S_Biath_Startkarte::startkartefuellen()
{
    // Mode 1 without a current row, as with an empty list, falls back to a new card.
    if (startkartenmodus == 1 && m_hub.li->aktuelleZeile() >= 1)
        ausZeileFuellen(m_hub.li->aktuelleZeile());
    else
        neuFuellen();
    // Brings run and total time in line with the values just filled in, instead of relying on the
    // stored texts.
    zeitenberechnen();
}

void S_Biath_Startkarte::ausZeileFuellen(int r)
{
    // Cells count from 1: cell c here is element c - 1 of zeilenzellen.
    const auto zelle = [&](int c) { return m_hub.li->zelltext(r, c); };
    tz[0]->setText(zelle(1));
    t[0]->setText(zelle(2));
    t[1]->setText(zelle(3));
    tz[2]->setText(zelle(4));
    t[2]->setText(zelle(5));
    tz[1]->setText(zelle(6));
    int gefunden = -1;
    for (int i = 0; i < kom[1]->eintragsanzahl(); ++i)
        if (kom[1]->eintrag(i) == zelle(7))
            gefunden = i;
    if (gefunden >= 0)
        kom[1]->setIndex(gefunden); // raises the pick's effect
    t[10]->setText(zelle(8));
    t[6]->setText(zelle(9));
    t[4]->setText(zelle(10));
    t[5]->setText(zelle(11));
    kom[0]->setText(zelle(12));
    t[3]->setText(zelle(13));
    // Anything but "Ja", an empty cell included, counts as "Mehrlader".
    optieinzel[zelle(14) == QStringLiteral("Ja") ? 0 : 1]->setChecked(true);
    // Applies the class for the option just set. If a class is chosen, its distance and shooting
    // text replace those of the row, while the credit is set again below from cell 19 and so stays
    // the participant's own.
    klasseGewaehlt();
    t[7]->setText(zelle(15));
    ttime[0]->setText(zelle(16));
    ttime[1]->setText(zelle(17));
    ttime[2]->setText(zelle(18));
    tz[3]->setText(zelle(19));
    tz[4]->setText(zelle(20));
    t[8]->setText(zelle(21));
    tz[5]->setText(zelle(22));
    t[9]->setText(zelle(23));
    ttime[3]->setText(zelle(24));
    for (int k = 0; k < 8; ++k) {
        // Cells 25 to 32 hold five marks each, shooting and penalty loop in turn. k = 3 reads cell
        // 28 into tx[15] to tx[19], the penalty loop of the second run.
        const auto marken = biathletendaten::markenLesen(zelle(25 + k));
        for (int j = 0; j < 5; ++j)
            tx[std::size_t(5 * k + j)]->setText(marken[std::size_t(j)] ? QStringLiteral("X") : QString());
    }
}

void S_Biath_Startkarte::neuFuellen()
{
    // Fields left out here and below keep the last card's values, among them start date, club
    // number, club, distance, shooting, start time and single-loader credit. Athletes of one club
    // can thus be entered one after the other.
    for (const int i : {0, 1, 2, 4, 7, 8, 9})
        t[std::size_t(i)]->setText(QString());
    for (const int i : {0, 1, 2, 4, 5})
        tz[std::size_t(i)]->setText(QString());
    for (const int i : {1, 2, 3})
        ttime[std::size_t(i)]->setText(QString());
    for (Kontrollfeld* feld : tx)
        feld->clear();
    QStringList nummern;
    // Numbers of all rows are collected so that the proposal takes every one already given into
    // account.
    for (int r = 1; r <= m_hub.li->zeilenanzahl(); ++r)
        nummern << m_hub.li->zelltext(r, 1);
    tz[0]->setText(biathletendaten::naechsteStartnummer(nummern));
}

Rennzeiten S_Biath_Startkarte::rennzeiten() const
{
    // The texts must follow the order of the fields in Rennzeiten; as all are strings, a swap
    // would compile unnoticed. The two colons on the call below reach the free function, since the
    // method of the same name would hide it.
    Rennzeiten zeiten{ttime[0]->text(), ttime[1]->text(), ttime[2]->text(), ttime[3]->text(),
                      tz[3]->text(),    tz[4]->text(),    tz[5]->text()};
    ::zeitenberechnen(zeiten);
    return zeiten;
}

bool S_Biath_Startkarte::zeitenberechnen()
{
    const Rennzeiten zeiten = rennzeiten();
    // A run of 1000 minutes or more would be cut to nine characters
    // ("5999:59:0"), a wrong time that looks right.
    if (!rennzeitfehler(zeiten).isEmpty())
        return false;
    ttime[2]->setText(zeiten.laufzeit);
    ttime[3]->setText(zeiten.gesamtzeit);
    return true;
}

// A refused text stays in its field for the user to mend, with the focus
// back on it. Leaving the same text again tells nothing new, so the window
// can still be closed.
void S_Biath_Startkarte::eingabePruefen(sevText& feld, const QString& fehler)
{
    if (fehler.isEmpty()) {
        // An accepted text wipes the memory of the refusal, so the same wrong text typed again
        // later is reported again.
        m_abgelehnt.remove(&feld);
        return;
    }
    if (m_abgelehnt.contains(&feld) && m_abgelehnt.value(&feld) == feld.text())
        return;
    // Noted before the message and the return of the focus, so that leaving the field once more
    // with this text stays quiet.
    m_abgelehnt.insert(&feld, feld.text());
    meldung(fehler, Symbol::Warnung);
    feld.setFocus();
}

void S_Biath_Startkarte::datumVerlassen(int i)
{
    sevText* datum = t[std::size_t(i)];
    // The date is completed first, because both the age and the check below use the finished text.
    datum->setText(datumergaenzen(datum->text()));
    // A date that is no calendar date gives no age, and the age of the
    // date before it no longer holds.
    if (!t[2]->text().isEmpty())
        tz[1]->setText(biathletendaten::alterBerechnen(t[2]->text(), t[3]->text(), berechnungsdatum));
    eingabePruefen(*datum, biathletendaten::datumsfehler(i == 2 ? QStringLiteral("Geburtsdatum")
                                                                 : QStringLiteral("Startdatum"),
                                                        datum->text()));
}

void S_Biath_Startkarte::zahlVerlassen(int i)
{
    sevText* zahl = tz[std::size_t(i)];
    // A negative number is dropped; credits and penalties have fields of their own and are entered
    // without a sign.
    if (zahllesen(zahl->text()) < 0)
        zahl->setText(QString());
    // Only tz[3] to tz[5] enter the times; start number, age and lane do not. When the result does
    // not fit, the fields still show the old times, so the message is built from a fresh
    // calculation.
    if (i >= 3)
        eingabePruefen(*zahl, zeitenberechnen() ? QString() : rennzeitfehler(rennzeiten()));
}

void S_Biath_Startkarte::zeitVerlassen(int i)
{
    sevText* zeit = ttime[std::size_t(i)];
    // Run and total time are run times "mmm:ss:hu", start and finish
    // clock times.
    zeit->setText(i >= 2 ? zeitmillimake(zeit->text()) : zeitergaenzen(zeit->text()));
    // A total typed by hand is replaced by the computed one if there is a run time, or if neither
    // credit nor penalty is given.
    eingabePruefen(*zeit, zeitenberechnen() ? QString() : rennzeitfehler(rennzeiten()));
}

void S_Biath_Startkarte::textVerlassen(int i)
{
    sevText* feld = t[std::size_t(i)];
    if (i == 6)
        feld->setText(feld->text().toUpper());
    else if (i == 7 && !feld->text().isEmpty())
        feld->setText(QStringLiteral("X"));
}

void S_Biath_Startkarte::disqualifiziertKlick()
{
    t[7]->setText(t[7]->text().isEmpty() ? QStringLiteral("X") : QString());
}

void S_Biath_Startkarte::vereinVerlassen()
{
    const QString verein = kom[0]->text().trimmed();
    // A club not yet offered joins the list for the next cards. The comparison respects letter
    // case, so another spelling becomes an entry of its own.
    if (!verein.isEmpty() && !vereine().contains(verein)) {
        const QString text = kom[0]->text();
        kom[0]->eintragHinzufuegen(verein);
        kom[0]->setText(text);
    }
}

void S_Biath_Startkarte::vereinlschKlick()
{
    const QString verein = kom[0]->text().trimmed();
    if (verein.isEmpty())
        return;
    const QString text = kom[0]->text();
    // Runs backwards because removing an entry moves up those behind it; a forward loop would skip
    // one. All entries that match after trimming go, while the field keeps its text.
    for (int i = kom[0]->eintragsanzahl() - 1; i >= 0; --i)
        if (kom[0]->eintrag(i).trimmed() == verein)
            kom[0]->eintragEntfernen(i);
    kom[0]->setText(text);
}

void S_Biath_Startkarte::klasseGewaehlt()
{
    const int p = kom[1]->index();
    // No class is chosen, so distance, shooting and credit stay as they are.
    if (p < 0)
        return;
    // The pick list counts from 0 and the class rows from 1, hence p + 1.
    const QString zeile = m_hub.klassenfenster->li->zeilentext(p + 1);
    // The class credit belongs to single-loader rifles only; choosing "Mehrlader" empties the
    // field and so lengthens the total again.
    tz[3]->setText(optieinzel[0]->isChecked() ? biathlonklassen::zelle(zeile, biathlonklassen::spalteGutschrift)
                                              : QString());
    t[10]->setText(biathlonklassen::zelle(zeile, biathlonklassen::spalteStrecke));
    t[6]->setText(biathlonklassen::zelle(zeile, biathlonklassen::spalteSchiessen));
    zeitenberechnen();
}

QStringList S_Biath_Startkarte::zeilenzellen() const
{
    // These 24 texts and the eight mark cells below make up the 32 columns that ausZeileFuellen
    // reads back by number. Insert or move a value only in both places.
    QStringList z{tz[0]->text(),  t[0]->text(),  t[1]->text(),  tz[2]->text(), t[2]->text(),
                  tz[1]->text(),  kom[1]->text(), t[10]->text(), t[6]->text(),  t[4]->text(),
                  t[5]->text(),   kom[0]->text(), t[3]->text(),
                  optieinzel[0]->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein"),
                  t[7]->text(),   ttime[0]->text(), ttime[1]->text(), ttime[2]->text(), tz[3]->text(),
                  tz[4]->text(),  t[8]->text(),  tz[5]->text(), t[9]->text(), ttime[3]->text()};
    for (int k = 0; k < 8; ++k) {
        std::array<bool, 5> marken{};
        for (int j = 0; j < 5; ++j)
            marken[std::size_t(j)] = !tx[std::size_t(5 * k + j)]->text().isEmpty();
        z << biathletendaten::markenzelle(marken);
    }
    return z;
}

void S_Biath_Startkarte::okKlick(int i)
{
    // 0 stands for a new participant. The row is remembered here because the current row may move
    // on before the write below.
    const int aktuell = startkartenmodus == 1 ? m_hub.li->aktuelleZeile() : 0;
    biathletendaten::Pruefung pruefung;
    pruefung.startnummer = tz[0]->text();
    for (int r = 1; r <= m_hub.li->zeilenanzahl(); ++r)
        if (r != aktuell)
            pruefung.andereStartnummern << m_hub.li->zelltext(r, 1);
    pruefung.nachname = t[0]->text();
    pruefung.vorname = t[1]->text();
    pruefung.verein = kom[0]->text();
    pruefung.klasseGewaehlt = kom[1]->index() >= 0;
    pruefung.geburtsdatum = t[2]->text();
    pruefung.startdatum = t[3]->text();
    pruefung.startzeit = ttime[0]->text();
    pruefung.zielzeit = ttime[1]->text();
    // Computed afresh rather than read from the fields: these keep older times when a result is
    // too long, and the check has to see the long one.
    const Rennzeiten zeiten = rennzeiten();
    pruefung.laufzeit = zeiten.laufzeit;
    pruefung.gesamtzeit = zeiten.gesamtzeit;
    const QStringList fehler = biathletendaten::eingabefehler(pruefung);
    if (!fehler.isEmpty()) {
        meldung(weilMeldungstext(biathletendaten::fehlerueberschrift, fehler), Symbol::Keines);
        return;
    }
    // Must come before zeilenzellen, which reads the run and total time from the fields.
    zeitenberechnen();
    // An age outside the class limits is only pointed out; the participant is stored all the same.
    if (biathletendaten::alterAusserhalb(tz[1]->text(), m_hub.klassenfenster->klassenzeilen(), kom[1]->text()))
        meldung(biathletendaten::altershinweis);
    const QString zeile = biathlondatei::zeilebilden(zeilenzellen());
    // The next row is chosen before the row is written: a changed start
    // number moves the row, and the next one is the one that followed it.
    if (aktuell >= 1 && i == 0)
        m_hub.li->setAktuelleZeile(aktuell >= m_hub.li->zeilenanzahl() ? 1 : aktuell + 1);
    // Uses the remembered row, not the current one, which may already be the next participant.
    m_hub.teilnehmerSchreiben(aktuell, zeile);
    tz[0]->setFocus();
    if (i == 1) {
        hide();
        return;
    }
    // After the write, so that a new card's proposed number can count the participant just stored.
    // In mode 1 the row chosen above is loaded instead.
    startkartefuellen();
    tz[0]->setFocus();
}

void S_Biath_Startkarte::schliessen()
{
    hide();
}

void S_Biath_Startkarte::hideEvent(QHideEvent* ereignis)
{
    Biathlonfenster::hideEvent(ereignis);
    // Done on hiding, so it covers OK, closing and the end of a print run alike.
    hilfetext.clear();
}

bool S_Biath_Startkarte::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == t[7]->eingabefeld() && ereignis->type() == QEvent::MouseButtonPress)
        disqualifiziertKlick();
    // The press is passed on after the toggle, so the field still gets its focus and cursor.
    return Biathlonfenster::eventFilter(objekt, ereignis);
}
