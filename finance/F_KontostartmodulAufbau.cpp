// The layout of the account window: the account choice and its buttons on
// top, the two tabs in the middle, the statistics and the closing buttons
// at the foot.

#include "finance/F_Kontostartmodul.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Together narrower than the list in the window's first size, so every
// column, the balance and the ID too, shows without scrolling; the entry
// fields below take their column's width, so a document number of ten
// digits and a date fit there as well.
const std::array<Listenspalte, 8> spalten{{
    {"Belegnr", 1300, Sortierart::Zahl, Qt::AlignLeft},
    {"Datum", 1350, Sortierart::Datum, Qt::AlignLeft},
    {"Gruppe (Kategorie)", 1800, Sortierart::Text, Qt::AlignLeft},
    {"Verwendungszweck", 2400, Sortierart::Text, Qt::AlignLeft},
    {"Einnahmen", 1300, Sortierart::Betrag, Qt::AlignRight},
    {"Ausgaben", 1300, Sortierart::Betrag, Qt::AlignRight},
    {"Kontostand", 1400, Sortierart::Betrag, Qt::AlignRight},
    {"ID", 700, Sortierart::Zahl, Qt::AlignRight},
}};

// Caption and object name of the column boxes kon(0) to kon(10).
const std::array<const char*, 11> spaltenkaesten{
    "Laufende Nummer", "Buchungsdatum", "Gruppe", "Verwendungszweck", "Einnahmen", "Ausgaben", "Kontostand",
    "Allgemeine Kontoangaben listen", "", "", "Belegnummer"};

// Makes a choice or combo field with the object name that feldname() forms from "kom" and the
// index, so that index has to match the slot in `kom` the result is stored in. The length goes
// straight to setMaxLaenge(); callers that leave it out pass 0.
sevText* auswahl(int i, const QString& beschriftung, sevText::Art art, int laenge = 0)
{
    auto* feld = benannt(new sevText(beschriftung, art), feldname("kom", i));
    feld->setMaxLaenge(laenge);
    return feld;
}

// The caption may stay empty: the first date of the period on the listing page has none, because
// the radio button to its left already reads as its label.
sevText* datumsfeld(int i, const QString& beschriftung = QString())
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tdat", i));
    feld->setMaske(QStringLiteral("dd.mm.yyyy"));
    return feld;
}

// The index also picks the format. Index 2, the document number, is kept as text, while 0 and 1,
// income and expense, are decimal fields. A further number field would become decimal unless the
// condition below is extended.
sevText* zahlfeld(int i, const QString& beschriftung)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tz", i));
    feld->setMaxLaenge(10);
    feld->setRechtsbuendig(true);
    feld->setFormat(i == 2 ? sevText::Format::Text : sevText::Format::Dezimal);
    return feld;
}

} // namespace

// Creates the widgets first, then arranges them, then connects the signals, since connect() needs
// both ends to exist. Widgets start without a parent and get one when their layout is installed,
// after which Qt deletes them with the window. It is meant to run once per window: Qt refuses a
// second layout on a widget that already has one.
void F_Kontostartmodul::aufbauen()
{
    kom[0] = auswahl(0, QStringLiteral("Konto-Auswahl"), sevText::Art::Auswahlliste);
    neueskonto = knopf(QStringLiteral("neueskonto"), QStringLiteral("Neues Konto anlegen"));
    aktkontoloeschen = knopf(QStringLiteral("aktkontolöschen"), QStringLiteral("Aktuelles Konto löschen"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    cmkontoberechnen = knopf(QStringLiteral("cmkontoberechnen"), QStringLiteral("Kontostand/Statistik neu berechnen"));

    auto* kopf = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the account choice. The two buttons keep their own
    // width and sit on its lower edge.
    kopf->addWidget(kom[0], 1);
    kopf->addWidget(neueskonto, 0, Qt::AlignBottom);
    kopf->addWidget(aktkontoloeschen, 0, Qt::AlignBottom);

    sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
    // The two page builders also fill the members for their page, such as `li`, the entry fields
    // and `kon`, so those may be used only after these calls. The order of the calls sets the tab
    // indexes: 0 for entering, 1 for listing. The tab widget takes ownership of the returned
    // pages.
    sstab->addTab(kontenreiter(), QStringLiteral("Buchungen eingeben"));
    sstab->addTab(listenreiter(), QStringLiteral("Buchungen listen"));

    static const std::array<const char*, 5> bezeichnungen{"Anzahl Buchungen:", "Anfangsbetrag:", "Endbetrag:",
                                                          "Ausgaben Liste:", "Einnahmen Liste:"};
    auto* statistik = new QGridLayout;
    QFont fest(QStringLiteral("DejaVu Sans Mono"));
    // If the named font is not installed, the hint makes Qt look for another one with fixed width.
    // Together with the right alignment below this keeps the digits of the figures under each
    // other.
    fest.setStyleHint(QFont::Monospace);
    // Three rows, then on to the next pair of columns: the caption goes into the even column and
    // its value into the odd one beside it. For i = 4 the row is 4 % 3 = 1, the caption column (4
    // / 3) * 2 = 2 and the value column 3.
    for (int i = 0; i < 5; ++i) {
        statistik->addWidget(benannt(new QLabel(QString::fromUtf8(bezeichnungen[std::size_t(i)])),
                                     feldname("Bezeichnung3", i)),
                             i % 3, (i / 3) * 2);
        bezwert[std::size_t(i)] = benannt(new QLabel, feldname("bezwert", i));
        bezwert[std::size_t(i)]->setFont(fest);
        bezwert[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statistik->addWidget(bezwert[std::size_t(i)], i % 3, (i / 3) * 2 + 1);
    }
    auto* statistikrahmen = new QGroupBox;
    statistikrahmen->setLayout(statistik);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(statistikrahmen, 1);
    auto* fussknoepfe = new QVBoxLayout;
    fussknoepfe->addWidget(cmkontoberechnen);
    // Takes up the spare height, so the recalculation button stays at the top and the help and
    // closing buttons at the foot.
    fussknoepfe->addStretch();
    fussknoepfe->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    fuss->addLayout(fussknoepfe);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(kopf);
    anordnung->addWidget(sstab, 1);
    anordnung->addLayout(fuss);
    // The sizes are in 1/1440 inch and are turned into pixels with the screen's logical
    // resolution. At 96 dpi this gives 886 by 500 pixels. Multiplying comes before the integer
    // division; dividing 96 by 1440 first would give 0.
    resize(13300 * logicalDpiX() / 1440, 7500 * logicalDpiY() / 1440);

    // The lambda drops the index that the signal carries, so kontoGewaehlt() runs without
    // arguments. Naming `this` as context ends the connection when the window is destroyed.
    connect(kom[0], &sevText::gewaehlt, this, [this] { kontoGewaehlt(); });
    connect(neueskonto, &QPushButton::clicked, this, &F_Kontostartmodul::neueskontoKlick);
    connect(aktkontoloeschen, &QPushButton::clicked, this, &F_Kontostartmodul::aktkontoloeschenKlick);
    connect(cmkontoberechnen, &QPushButton::clicked, this, &F_Kontostartmodul::kontoberechnen);
    connect(hilfe, &QPushButton::clicked, this, &F_Kontostartmodul::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Kontostartmodul::abbvKlick);
}

// Builds the page for entering bookings: the list, the entry fields under its columns, the
// remembered bookings and the editing buttons. The returned widget has no parent yet; addTab() in
// aufbauen() gives it one.
QWidget* F_Kontostartmodul::kontenreiter()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, spalten);
    li->setSortiert(false);
    tdat[0] = datumsfeld(0, QStringLiteral("Datum"));
    tz[2] = zahlfeld(2, QStringLiteral("Belegnr"));
    // These two are combo fields with limits of 30 and 50 characters, while the choice lists
    // `kom[6]` and `kom[3]` set no length of their own.
    kom[1] = auswahl(1, QStringLiteral("Gruppe"), sevText::Art::Kombifeld, 30);
    kom[2] = auswahl(2, QStringLiteral("Verwendungszweck"), sevText::Art::Kombifeld, 50);
    tz[0] = zahlfeld(0, QStringLiteral("Einnahmen"));
    tz[1] = zahlfeld(1, QStringLiteral("Ausgaben"));
    kom[6] = auswahl(6, QStringLiteral("Buchungen gleich gegenbuchen im Konto"), sevText::Art::Auswahlliste);
    kom[3] = auswahl(3, QStringLiteral("Gemerkte Buchungen"), sevText::Art::Auswahlliste);
    lineu[0] = knopf(QStringLiteral("lineu_0"), QStringLiteral("&Einfügen"));
    lineu[1] = knopf(QStringLiteral("lineu_1"), QStringLiteral("&Ändern"));
    lilsch = knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    // The icons of this button and the next come from the window's current style, so their look
    // can differ between desktops.
    merken = benannt(new roCommand(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                   QStringLiteral("Aktuelle Buchung merken")),
                     QStringLiteral("merken"));
    compapierkorb = benannt(new roCommand(style()->standardIcon(QStyle::SP_TrashIcon),
                                          QStringLiteral("Ausgewählte gemerkte Buchung löschen")),
                            QStringLiteral("compapierkorb"));

    auto* reiter = new QWidget;
    auto* anordnung = new QVBoxLayout(reiter);
    anordnung->addWidget(li, 1);
    // The fields must be given in the order of `spalten`, not of their own indexes: document
    // number, date, group, purpose, income, expense. The last two columns, balance and ID, have no
    // entry field. Whoever moves a column has to move its field here too. The list must already
    // have its columns at this point.
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*li, {tz[2], tdat[0], kom[1], kom[2], tz[0], tz[1]}));
    auto* unten = new QHBoxLayout;
    unten->addWidget(kom[6], 1);
    unten->addWidget(kom[3], 2);
    unten->addWidget(merken, 0, Qt::AlignBottom);
    unten->addWidget(compapierkorb, 0, Qt::AlignBottom);
    anordnung->addLayout(unten);
    anordnung->addLayout(fensterbau::knopfreihe({lineu[0], lineu[1], lilsch}));

    // A changed row and a mouse click are handled apart: the change runs liKlick(), the click puts
    // the focus into the document number field. Moving the focus on a row change as well would
    // take it from the list while the user walks through it with the arrow keys.
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { liKlick(); });
    connect(li, &roListBox::mausGeklickt, this, [this] { tz[2]->setFocus(); });
    // The index is captured by value, because the loop variable is gone when the button is
    // clicked. 0 stands for inserting, 1 for changing.
    for (int i = 0; i < 2; ++i)
        connect(lineu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { lineuKlick(i); });
    connect(lilsch, &QPushButton::clicked, this, &F_Kontostartmodul::lilschKlick);
    connect(merken, &QPushButton::clicked, this, &F_Kontostartmodul::merkenKlick);
    connect(compapierkorb, &QPushButton::clicked, this, &F_Kontostartmodul::papierkorbKlick);
    connect(kom[3], &sevText::gewaehlt, this, &F_Kontostartmodul::gemerktGewaehlt);
    return reiter;
}

// Builds the page for listing bookings: on the left the boxes for the data fields, on the right
// the period, the two filters, the progress bar and the start buttons. Like kontenreiter() it
// returns a page without a parent.
QWidget* F_Kontostartmodul::listenreiter()
{
    auto* spaltenanordnung = new QVBoxLayout;
    // Box 10, the document number, comes first, as it does in the booking list. Boxes 8 and 9 are
    // left out because they belong to the filters and are made further down.
    for (int i : {10, 0, 1, 2, 3, 4, 5, 6, 7}) {
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i),
                                                           QString::fromUtf8(spaltenkaesten[std::size_t(i)]));
        spaltenanordnung->addWidget(kon[std::size_t(i)]);
    }
    // Both radio buttons go into the same layout and so get the same parent, which is what makes
    // Qt treat them as exclusive. Neither is ticked here.
    opti[0] = benannt(new QRadioButton(QStringLiteral("Alle Buchungen")), QStringLiteral("opti_0"));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Buchungen vom")), QStringLiteral("opti_1"));
    tdat[1] = datumsfeld(1);
    tdat[2] = datumsfeld(2, QStringLiteral("bis"));
    auto* zeitraum = new QGridLayout;
    zeitraum->addWidget(opti[0], 0, 0, 1, 3);
    zeitraum->addWidget(opti[1], 1, 0);
    zeitraum->addWidget(tdat[1], 1, 1);
    zeitraum->addWidget(tdat[2], 1, 2);

    // These boxes carry no caption, since the field beside each names the filter: `kon[8]` belongs
    // to `kom[4]`, the group, and `kon[9]` to `kom[5]`, the purpose.
    kon[8] = fensterbau::kontrollkaestchen(feldname("kon", 8), QString());
    kon[9] = fensterbau::kontrollkaestchen(feldname("kon", 9), QString());
    kom[4] = auswahl(4, QStringLiteral("Gruppe"), sevText::Art::Auswahlliste);
    kom[5] = auswahl(5, QStringLiteral("Verwendungszweck"), sevText::Art::Auswahlliste);
    auto* filter = new QGridLayout;
    filter->addWidget(kon[8], 0, 0, Qt::AlignBottom);
    filter->addWidget(kom[4], 0, 1);
    filter->addWidget(kon[9], 1, 0, Qt::AlignBottom);
    filter->addWidget(kom[5], 1, 1);

    buchungenlisten = knopf(QStringLiteral("buchungenlisten"), QStringLiteral("Buchungen listen"));
    kontouebersichtlisten = knopf(QStringLiteral("kontouebersichtlisten"), QStringLiteral("Gesamtübersicht aller Konten"));
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    // A hidden widget takes no room in the layout, so the page shows no gap until the bar is made
    // visible.
    meter->setVisible(false);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Im Listing sollen berücksichtigt werden..."), zeitraum));
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Nur Buchungen listen der..."), filter));
    rechts->addStretch();
    rechts->addWidget(meter);
    rechts->addLayout(fensterbau::knopfreihe({buchungenlisten, kontouebersichtlisten}));
    auto* reiter = new QWidget;
    auto* anordnung = new QHBoxLayout(reiter);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Zu listende Datenfelder"), spaltenanordnung));
    anordnung->addLayout(rechts, 1);

    // Choosing an entry switches its filter on, so the user need not tick the box as well. Entry 0
    // counts as a choice; a negative index, meaning no entry, changes nothing and does not untick
    // the box either.
    connect(kom[4], &sevText::gewaehlt, this, [this](int i) { if (i >= 0) kon[8]->setChecked(true); });
    connect(kom[5], &sevText::gewaehlt, this, [this](int i) { if (i >= 0) kon[9]->setChecked(true); });
    connect(buchungenlisten, &QPushButton::clicked, this, &F_Kontostartmodul::buchungenlistenKlick);
    connect(kontouebersichtlisten, &QPushButton::clicked, this, &F_Kontostartmodul::kontouebersichtKlick);
    return reiter;
}
