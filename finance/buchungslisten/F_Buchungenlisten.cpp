/*
 * Builds the dialog for the fee lists, translates between its widgets and
 * `Buchungslistenoptionen`, and runs the report. The constructor fills the widgets from the
 * remembered choices; OK reads them back, has them checked, remembers them and only then starts
 * the run. The run opens the database, lets `buchungslisteschreiben` fill the report while the bar
 * advances, and shows the result. `aktivieren` restores the idle state, including the shared
 * `listendatei`, before the window opens and after a list has been shown.
 */
#include "finance/buchungslisten/F_Buchungenlisten.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "finance/Mitgliederauswahlrahmen.h"
#include "finance/buchungslisten/Buchungslistenbericht.h"
#include "output/Berichtsausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

const QString berichtsname = QStringLiteral("BLBEIT.TXT");

// The column boxes stand in two columns under the first option.
constexpr int spaltenkaestchenJeSpalte = 7;

} // namespace

// The list is kept by reference, so it must outlive the dialog.
F_Buchungenlisten::F_Buchungenlisten(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Buchungenlisten"),
                                       QStringLiteral("Beiträge, Pflichtstunden und Kosten listen"));
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte &Liste"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    // Showing the last list needs no check and no database; afterwards the window is put back into
    // its idle state just as after a run of its own.
    connect(letzteliste, &QPushButton::clicked, this, [this] {
        listenausgabezeigen();
        aktivieren();
    });
    connect(hilfe, &QPushButton::clicked, this, [] {
        // `hilfetext` is shared state and names the topic, so it is set before the help is called.
        hilfetext = QStringLiteral("F_Buchungenlisten");
        hilfezeigen();
    });
    connect(ok, &QPushButton::clicked, this, &F_Buchungenlisten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Buchungenlisten::reject);

    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    fensterbau::platzBehalten(*meter); // a run leaves the window as it was shown
    meter->setVisible(false);
    auto* spalten = new QHBoxLayout;
    // "Ausgetretene" with two blanks, as this window has always spelt it.
    spalten->addWidget(
        Mitgliederauswahlrahmen{opti, kon}.bauen(QStringLiteral("Ausgetretene  Mitglieder berücksichtigen")));
    spalten->addWidget(datenBauen(), 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));

    // Has to come last: it writes into the widget pointers that the frame builder and `datenBauen`
    // have filled above.
    optionenZeigen(buchungslistenoptionenlesen());
}

// The columns of the master-data table, indented under its option.
QLayout* F_Buchungenlisten::spaltenBauen()
{
    auto* raster = new QGridLayout;
    raster->setContentsMargins(24, 0, 0, 6);
    for (int i = 0; i < stammdatenspaltenanzahl; ++i) {
        konlist[i] = fensterbau::kontrollkaestchen(
            feldname("konlist", i), QString::fromUtf8(stammdatenspalten()[std::size_t(i)].beschriftung));
        // Fills the grid column by column: box 6 lands in row 6 of column 0, box 7 in row 0 of
        // column 1, and box 9 in row 2 of column 1.
        raster->addWidget(konlist[i], i % spaltenkaestchenJeSpalte, i / spaltenkaestchenJeSpalte);
    }
    return raster;
}

QWidget* F_Buchungenlisten::datenBauen()
{
    // All option buttons are made first and placed afterwards, because the column boxes have to
    // stand between the first option and the remaining six. The index of a button is the value of
    // its `Buchungslistenart`.
    for (int i = 0; i < buchungslistenartenanzahl; ++i)
        optilist[i] = benannt(new QRadioButton(buchungslistenartbeschriftung(Buchungslistenart(i))),
                              feldname("optilist", i));
    auto* daten = new QVBoxLayout;
    daten->addWidget(optilist[0]);
    daten->addLayout(spaltenBauen());
    for (int i = 1; i < buchungslistenartenanzahl; ++i)
        daten->addWidget(optilist[i]);
    // Both fields carry the same caption; the first is the period's start.
    auto* zeitraum = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        tdat[i] = fensterbau::textfeld(feldname("tdat", i), QStringLiteral("Zeitraum von"), 10);
        tdat[i]->setMaske(QStringLiteral("dd.mm.yyyy"));
        zeitraum->addWidget(tdat[i]);
    }
    zeitraum->addStretch();
    daten->addLayout(zeitraum);
    daten->addStretch();
    return fensterbau::rahmen(QStringLiteral("Zu listende Daten"), daten);
}

void F_Buchungenlisten::optionenZeigen(const Buchungslistenoptionen& o)
{
    Mitgliederauswahlrahmen{opti, kon}.zeigen(o.mitglieder);
    // Checking one radio button unchecks its siblings, so the others need no explicit reset. The
    // index is in range because `buchungslistenoptionenlesen` replaces unknown kinds.
    optilist[std::size_t(o.art)]->setChecked(true);
    for (std::size_t i = 0; i < konlist.size(); ++i)
        konlist[i]->setChecked(o.spalten[i]);
    tdat[0]->setText(o.von);
    tdat[1]->setText(o.bis);
}

Buchungslistenoptionen F_Buchungenlisten::optionen() const
{
    // If no option button is checked, `art` keeps its default `Stammdaten`. The dates are taken
    // over as typed; whether they can be read is decided by the check.
    Buchungslistenoptionen o;
    o.mitglieder = Mitgliederauswahlrahmen::auswahl(opti, kon);
    for (std::size_t i = 0; i < optilist.size(); ++i)
        if (optilist[i]->isChecked())
            o.art = Buchungslistenart(i);
    for (std::size_t i = 0; i < konlist.size(); ++i)
        o.spalten[i] = konlist[i]->isChecked();
    o.von = tdat[0]->text();
    o.bis = tdat[1]->text();
    return o;
}

// Calling this repeatedly does no harm, since it only sets fixed values.
void F_Buchungenlisten::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    listendatei = berichtsname;
}

void F_Buchungenlisten::okKlick()
{
    const Buchungslistenoptionen o = optionen();
    const QString fehler = buchungslistenoptionenpruefen(o);
    // Faulty choices end here, before they are remembered, so the stored settings keep the last
    // set that passed the check.
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    // Remembered before the run, so the choices survive even if the list has no selection column
    // or the report fails.
    buchungslistenoptionenmerken(o);
    if (!m_liste.selektionsspalteVorhanden())
        return;
    // The return to the idle state is tied to success; after a failure the window simply stays
    // open with the choices unchanged.
    if (listeZeigen(o))
        aktivieren();
}

bool F_Buchungenlisten::listeZeigen(const Buchungslistenoptionen& o)
{
    // The database is opened for this run alone and closed with the local object on every way out.
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank ") + datenbankpfad + QStringLiteral(" konnte nicht geöffnet werden."),
                Symbol::Warnung);
        return false;
    }
    // Set before the report object is built, because its constructor takes the name from here.
    listendatei = berichtsname;
    Berichtsdatei datei(listendatei);
    // The bookings of a whole club make a long report: it goes to its file
    // as it is made, never held whole.
    datei.nachUndNach();
    QString fehler;
    // Declared outside the block so that the result outlives the hourglass. The block ends the
    // life of `sanduhr` before a message or the report appears.
    bool gelesen = false;
    {
        Sanduhr sanduhr;
        // An empty list still shows an empty bar rather than a busy one.
        meter->setRange(0, std::max(1, m_liste.zeilenanzahl()));
        meter->setValue(0);
        meter->setVisible(true);
        // The callback runs while the report is being made and captures only `this`. Its row
        // number fits the bar because the range was set to the row count of the same list.
        gelesen = buchungslisteschreiben(datei, db, m_liste, o, beitragsatzzeilen(), fehler,
                                         [this](int zeile) { meter->setValue(zeile); });
        // Bar and range are cleaned up before the result is looked at, so success and failure
        // leave the window alike.
        meter->setValue(0);
        meter->setVisible(false);
    }
    // A report that was only partly read is never passed on to `berichtzeigen`.
    if (!gelesen) {
        meldung(fehler, Symbol::Warnung);
        return false;
    }
    return berichtzeigen(datei);
}

void buchungenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    // The dialog lives on the stack for the length of the modal call, so its reference to the
    // caller's list stays valid. `aktivieren` must come before it is shown, and the pointer is
    // reset once more after closing.
    F_Buchungenlisten fenster(liste, parent);
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
