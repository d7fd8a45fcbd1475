// The layout of the goods window: three tabs (goods, bookings, reports)
// and the help and close buttons beneath them.

#include "stock/F_Wareneinaus.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The six inputs under the goods list follow this order, so a new or moved column also changes the
// fields handed to `eingabenUnterSpalten` in `warenreiter`. The stock and the minimum sort as
// numbers; as text, "10" would come before "9".
const std::array<Listenspalte, 6> warenspalten{{
    {"Warengruppe", 2000, Sortierart::Text, Qt::AlignLeft},
    {"Artikel", 2000, Sortierart::Text, Qt::AlignLeft},
    {"Bestand", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Mindestbest.", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Einheit", 1000, Sortierart::Text, Qt::AlignLeft},
    {"Lieferant/Bemerkung", 3300, Sortierart::Text, Qt::AlignLeft},
}};

// The last column, hidden, keeps each booking's place in the order of entry.
const std::array<Listenspalte, 6> buchungsspalten{{
    {"Datum", 1400, Sortierart::Datum, Qt::AlignLeft},
    {"Warengruppe", 2800, Sortierart::Text, Qt::AlignLeft},
    {"Artikel", 3000, Sortierart::Text, Qt::AlignLeft},
    {"Eingang", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Ausgang", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Nr", 0, Sortierart::Zahl, Qt::AlignRight},
}};

// `kom` is numbered across the three tabs: 0 and 5 edit the goods, 1 and 2 the bookings, while 3,
// 4, 6 and 7 filter the reports. The two goods fields are built as Kombifeld, the other six as
// Auswahlliste.
sevText* auswahlfeld(int i, const QString& beschriftung, sevText::Art art)
{
    auto* feld = benannt(new sevText(beschriftung, art), feldname("kom", i));
    return feld;
}

// Used for `tz`: 0 and 1 are the stock and the minimum under the goods list, 2 and 3 the amounts
// in and out under the bookings. The limit of ten characters includes the decimal comma.
sevText* mengenfeld(int i, const QString& beschriftung)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tz", i));
    feld->setMaxLaenge(10);
    feld->setRechtsbuendig(true);
    feld->setFormat(sevText::Format::Dezimal);
    return feld;
}

// `tdat` 0 is the date of the booking being edited; 1 and 2 are the two ends of the period by
// which the bookings report is filtered.
sevText* datumsfeld(int i, const QString& beschriftung)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tdat", i));
    feld->setMaske(QStringLiteral("dd.mm.yyyy"));
    return feld;
}

// `name` is the array the button belongs to, "opti" for the goods report or "opti2" for the
// bookings report. An empty `text` is meant for a button that stands beside a field with its own
// caption.
QRadioButton* option(const char* name, int i, const QString& text)
{
    return benannt(new QRadioButton(text), feldname(name, i));
}

QProgressBar* fortschritt(int i)
{
    auto* balken = benannt(new QProgressBar, feldname("meter", i));
    // A child hidden explicitly stays hidden when the window is shown, so the bar appears only
    // once some code calls `setVisible(true)`.
    balken->setVisible(false);
    return balken;
}

} // namespace

// Has to run before anything touches the public widget pointers, which are null until then, and
// may run only once: a second call would create a second set of widgets, and Qt does not accept
// another layout on a widget that already has one.
void F_Wareneinaus::aufbauen()
{
    sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
    // The place in this list is the tab's index: 0 goods, 1 bookings, 2 reports. The three
    // builders run here, from left to right, and fill the member pointers while they do so.
    fensterbau::reiterAnlegen(*sstab, {{warenreiter(), QStringLiteral("Warenliste")},
                                       {buchungsreiter(), QStringLiteral("Buchungen (Wareneingang/Warenausgang)")},
                                       {listenreiter(), QStringLiteral("Warenliste/Buchungen listen")}});
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(sstab, 1);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // The sizes are in 1/1440 inch: at 96 dpi the width is 11500 * 96 / 1440 = 766 pixels and the
    // height 506. The multiplication has to come first, because 96 / 1440 is 0 in whole numbers.
    resize(11500 * logicalDpiX() / 1440, 7600 * logicalDpiY() / 1440);

    // This signal answers to a click on the tab bar. A tab switched by `setCurrentIndex` does not
    // emit it and so does not run `reiterGewechselt`.
    connect(sstab, &QTabWidget::tabBarClicked, this, [this](int reiter) { reiterGewechselt(reiter); });
    connect(hilfe, &QPushButton::clicked, this, &F_Wareneinaus::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Wareneinaus::abbvKlick);
}

QWidget* F_Wareneinaus::warenreiter()
{
    liw = benannt(new roListBox, QStringLiteral("liw"));
    fensterbau::spaltenAnlegen(*liw, warenspalten);
    liw->setSortiert(true);
    // The captions of the inputs on this tab are empty because the column heads of the list above
    // already name them.
    kom[0] = auswahlfeld(0, QString(), sevText::Art::Kombifeld);
    kom[0]->setSortiert(true);
    t[0] = fensterbau::textfeld(QStringLiteral("t_0"), QString(), 50);
    tz[0] = mengenfeld(0, QString());
    tz[1] = mengenfeld(1, QString());
    kom[5] = auswahlfeld(5, QString(), sevText::Art::Kombifeld);
    kom[5]->setBreiteNachEintraegen(); // the units
    t[1] = fensterbau::textfeld(QStringLiteral("t_1"), QString(), 50);
    liwneu[0] = knopf(QStringLiteral("liwneu_0"), QStringLiteral("&Einfügen"));
    liwneu[1] = knopf(QStringLiteral("liwneu_1"), QStringLiteral("&Ändern"));
    liwlsch = knopf(QStringLiteral("liwlsch"), QStringLiteral("&Löschen"));
    anzliw = benannt(new QLabel, QStringLiteral("anzliw"));

    // The widgets made above have no parent yet. Adding them to the layout of `reiter` makes the
    // page their owner, and the page in turn goes to the tab widget in `aufbauen`; a widget left
    // out of the layout would have no owner.
    auto* reiter = new QWidget;
    auto* anordnung = new QVBoxLayout(reiter);
    anordnung->addWidget(liw, 1);
    // One input per column, in the order of `warenspalten`. The field numbers jump (`kom[0]`, then
    // `kom[5]`) because the arrays are shared with the other tabs.
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*liw, {kom[0], t[0], tz[0], tz[1], kom[5], t[1]}));
    auto* unten = new QHBoxLayout;
    unten->addWidget(anzliw, 1);
    unten->addLayout(fensterbau::knopfreihe({liwneu[0], liwneu[1], liwlsch}));
    anordnung->addLayout(unten);

    connect(liw, &roListBox::aktuelleZeileGeaendert, this, [this] { liwKlick(); });
    // Kept apart from the row change above: a mouse click leads on to the first input, while
    // moving through the rows with the keys leaves the focus in the list.
    connect(liw, &roListBox::mausGeklickt, this, [this] { kom[0]->setFocus(); });
    // `i` is captured by value, since the loop variable is gone by the time a button is clicked.
    // `liwneuKlick` gets 0 for inserting and 1 for changing.
    for (int i = 0; i < 2; ++i)
        connect(liwneu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { liwneuKlick(i); });
    connect(liwlsch, &QPushButton::clicked, this, &F_Wareneinaus::liwlschKlick);
    return reiter;
}

QWidget* F_Wareneinaus::buchungsreiter()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, buchungsspalten);
    // Unlike the goods list, this one does not sort itself, so the bookings stay in the order in
    // which they are put in.
    li->setSortiert(false);
    // Columns count from 1, so 6 is "Nr", the last entry of `buchungsspalten`. A column added
    // before it moves this number too.
    li->setSpaltenbreite(6, 0);
    tdat[0] = datumsfeld(0, QString());
    kom[1] = auswahlfeld(1, QString(), sevText::Art::Auswahlliste);
    kom[2] = auswahlfeld(2, QString(), sevText::Art::Auswahlliste);
    tz[2] = mengenfeld(2, QString());
    tz[3] = mengenfeld(3, QString());
    lineu[0] = knopf(QStringLiteral("lineu_0"), QStringLiteral("&Einfügen"));
    lineu[1] = knopf(QStringLiteral("lineu_1"), QStringLiteral("&Ändern"));
    lilsch = knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    // The name is spelled with an umlaut, the member without one; a search by name has to use the
    // spelling given here.
    buchungenloeschen = knopf(QStringLiteral("buchungenlöschen"), QStringLiteral("Die 100 ältesten Buchungen löschen"));
    anzli = benannt(new QLabel, QStringLiteral("anzli"));

    auto* reiter = new QWidget;
    auto* anordnung = new QVBoxLayout(reiter);
    anordnung->addWidget(li, 1);
    // Five inputs for six columns: the hidden "Nr" is not for the user to edit, so it gets no
    // field.
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*li, {tdat[0], kom[1], kom[2], tz[2], tz[3]}));
    auto* unten = new QHBoxLayout;
    unten->addWidget(anzli, 1);
    unten->addWidget(buchungenloeschen);
    unten->addLayout(fensterbau::knopfreihe({lineu[0], lineu[1], lilsch}));
    anordnung->addLayout(unten);

    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { liKlick(); });
    connect(li, &roListBox::mausGeklickt, this, [this] { tdat[0]->setFocus(); });
    // As on the goods tab, 0 inserts a booking and 1 changes the current one.
    for (int i = 0; i < 2; ++i)
        connect(lineu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { lineuKlick(i); });
    connect(lilsch, &QPushButton::clicked, this, &F_Wareneinaus::lilschKlick);
    connect(buchungenloeschen, &QPushButton::clicked, this, &F_Wareneinaus::buchungenloeschenKlick);
    return reiter;
}

QWidget* F_Wareneinaus::listenreiter()
{
    // The order fixes the meaning of `kon`: 0 to 5 choose the columns of the goods report, 6 to 9
    // those of the bookings report. The two loops below that fill the boxes depend on this split
    // at 6.
    static const std::array<const char*, 10> kaesten{"Warengruppe", "Produkt", "Aktuelle Menge", "Mindest-Menge",
                                                     "Einheit", "Liferant/Bemerkung", "Datum", "Ware/Produkt",
                                                     "Anzahl Wareneingang", "Anzahl Warenausgang"};
    for (int i = 0; i < 10; ++i)
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(kaesten[std::size_t(i)]));

    auto* warenspaltenbox = new QVBoxLayout;
    for (int i = 0; i < 6; ++i)
        warenspaltenbox->addWidget(kon[std::size_t(i)]);
    // Radio buttons exclude one another among the children of one parent. `opti` and `opti2` end
    // up in different frames, so each report keeps its own choice; in a common parent all eight
    // would form a single group. None is checked here.
    opti[0] = option("opti", 0, QStringLiteral("Alle Einträge"));
    opti[1] = option("opti", 1, QStringLiteral("Einträge, deren Mindestbestand unterschritten ist"));
    opti[2] = option("opti", 2, QString());
    opti[3] = option("opti", 3, QString());
    kom[3] = auswahlfeld(3, QStringLiteral("Die Warengruppe"), sevText::Art::Auswahlliste);
    kom[4] = auswahlfeld(4, QStringLiteral("Die Produkte"), sevText::Art::Auswahlliste);
    auto* warenfilter = new QGridLayout;
    warenfilter->addWidget(opti[0], 0, 0, 1, 2);
    warenfilter->addWidget(opti[1], 1, 0, 1, 2);
    // This button has no text of its own; the field beside it names the filter. The bottom
    // alignment sets it level with the lower edge of that field.
    warenfilter->addWidget(opti[2], 2, 0, Qt::AlignBottom);
    warenfilter->addWidget(kom[3], 2, 1);
    warenfilter->addWidget(opti[3], 3, 0, Qt::AlignBottom);
    warenfilter->addWidget(kom[4], 3, 1);
    listenliw = knopf(QStringLiteral("listenliw"), QStringLiteral("Warenliste erstellen"));
    meter[0] = fortschritt(0);
    auto* waren = new QHBoxLayout;
    waren->addWidget(fensterbau::rahmen(QStringLiteral("Listenauswahl"), warenspaltenbox));
    waren->addWidget(fensterbau::rahmen(QStringLiteral("Im Listing soll berücksichtigt werden..."), warenfilter), 1);
    auto* warenrahmen = new QVBoxLayout;
    warenrahmen->addLayout(waren);
    warenrahmen->addWidget(meter[0]);
    warenrahmen->addLayout(fensterbau::knopfreihe({listenliw}));

    auto* buchungsspaltenbox = new QVBoxLayout;
    for (int i = 6; i < 10; ++i)
        buchungsspaltenbox->addWidget(kon[std::size_t(i)]);
    opti2[0] = option("opti2", 0, QStringLiteral("Alle Einträge"));
    opti2[1] = option("opti2", 1, QString());
    opti2[2] = option("opti2", 2, QString());
    opti2[3] = option("opti2", 3, QString());
    // Both dates belong to `opti2[1]`, which is why they share its grid row and the fields of the
    // two rows below span two columns.
    tdat[1] = datumsfeld(1, QStringLiteral("Buchungsdatum von"));
    tdat[2] = datumsfeld(2, QStringLiteral("bis"));
    kom[6] = auswahlfeld(6, QStringLiteral("Die Warengruppe"), sevText::Art::Auswahlliste);
    kom[7] = auswahlfeld(7, QStringLiteral("Die Produkte"), sevText::Art::Auswahlliste);
    auto* buchungsfilter = new QGridLayout;
    buchungsfilter->addWidget(opti2[0], 0, 0, 1, 3);
    buchungsfilter->addWidget(opti2[1], 1, 0, Qt::AlignBottom);
    buchungsfilter->addWidget(tdat[1], 1, 1);
    buchungsfilter->addWidget(tdat[2], 1, 2);
    buchungsfilter->addWidget(opti2[2], 2, 0, Qt::AlignBottom);
    buchungsfilter->addWidget(kom[6], 2, 1, 1, 2);
    buchungsfilter->addWidget(opti2[3], 3, 0, Qt::AlignBottom);
    buchungsfilter->addWidget(kom[7], 3, 1, 1, 2);
    listenli = knopf(QStringLiteral("listenli"), QStringLiteral("Buchungsliste erstellen"));
    meter[1] = fortschritt(1);
    auto* buchungen = new QHBoxLayout;
    buchungen->addWidget(fensterbau::rahmen(QStringLiteral("Listenauswahl"), buchungsspaltenbox));
    buchungen->addWidget(fensterbau::rahmen(QStringLiteral("Im Listing sollen berücksichtigt werden..."), buchungsfilter), 1);
    auto* buchungsrahmen = new QVBoxLayout;
    buchungsrahmen->addLayout(buchungen);
    buchungsrahmen->addWidget(meter[1]);
    buchungsrahmen->addLayout(fensterbau::knopfreihe({listenli}));

    auto* reiter = new QWidget;
    auto* anordnung = new QHBoxLayout(reiter);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Warenliste listen"), warenrahmen), 1);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Buchungen listen"), buchungsrahmen), 1);

    // Choosing a group or an article also selects the matching option, so the filter counts
    // without a second click. The numbers differ by one or more: `kom` 3 and 4 go with `opti` 2
    // and 3, `kom` 6 and 7 with `opti2` 2 and 3.
    connect(kom[3], &sevText::gewaehlt, this, [this] { opti[2]->setChecked(true); });
    connect(kom[4], &sevText::gewaehlt, this, [this] { opti[3]->setChecked(true); });
    connect(kom[6], &sevText::gewaehlt, this, [this] { opti2[2]->setChecked(true); });
    connect(kom[7], &sevText::gewaehlt, this, [this] { opti2[3]->setChecked(true); });
    for (int i : {1, 2})
        connect(tdat[std::size_t(i)], &sevText::textGeaendert, this, [this, i] {
            // A date filled in by the program, with the field neither focused nor edited since it
            // had the focus, leaves the option alone. Without this test, setting the dates from
            // code would switch the report to the period filter.
            if (tdat[std::size_t(i)]->hasFocus() || tdat[std::size_t(i)]->textSeitFokusGeaendert())
                opti2[1]->setChecked(true);
        });
    connect(listenliw, &QPushButton::clicked, this, &F_Wareneinaus::listenliwKlick);
    connect(listenli, &QPushButton::clicked, this, &F_Wareneinaus::listenliKlick);
    return reiter;
}
