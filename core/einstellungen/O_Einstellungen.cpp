/*
 * Builds the modal settings dialog and owns its single instance. The constructor calls one builder
 * per tab page; each builder creates the input widgets, keeps them in members for the handlers and
 * returns a page whose layout takes them over. Signals are connected only after all five pages
 * stand, so the handlers can rely on every widget the builders make. The instance is created and
 * loaded on the first request, stays alive between uses and goes only through the explicit unload.
 * On destruction the window first cuts its children's connections to itself.
 */
#include "core/einstellungen/O_Einstellungen.h"

#include "core/einstellungen/Bankverzeichnis.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/controls/Fensterbau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::rahmen;
using fensterbau::textfeld;

namespace {

// Bank and fee-rate lines are padded with blanks to fixed columns, which line up only in a
// fixed-pitch font. The list has no parent yet; it gets one when the page's layout takes it in.
QListWidget* festbreitenliste(const QString& name)
{
    auto* liste = benannt(new QListWidget, name);
    liste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    return liste;
}

// Uses the same system font as festbreitenliste(), because the blanks inside the heading texts
// place each title over its list column. Changing the font in only one of the two helpers shifts
// the titles.
QLabel* festbreitenbeschriftung(const QString& text)
{
    auto* beschriftung = new QLabel(text);
    beschriftung->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return beschriftung;
}

// The position is the button number that makettabKlick() receives, so order matters. The builder
// reads one entry for each element of `makettab`; the two arrays must keep the same length. An
// underscore in a caption makes a blank visible.
const std::array<const char*, 7> trennvorlagen{"; Semikolon", "| Strich", ": Doppelpunkt", "_|_ Strich mit Leerz.",
                                               "_;_ Semikolon mit Leerz.", "1 Leerzeichen", "2 Leerzeichen"};

// The position becomes the radio button's id, 0 to 2, the same range as the `auswertemaschine`
// setting. Reordering the names would make a stored number point to another machine.
const std::array<const char*, anzahlauswertemaschinen> maschinennamen{
    "Rika Easy Score (ab Software 1.95)", "SAM 4000", "DISAG RM III + RM III Universal"};

// Captions of `tstat` 0 to 10. The repeated captions are two separate fields each, not duplicates
// to be merged: dropping one would shift the index of every later field.
const std::array<const char*, 11> statistikbeschriftungen{
    "Zugehör. Sportbund", "Bezirk",      "Gau (Sektion)", "Kreis",       "Vereinskennummer", "Vereinsname",
    "Landkreis",          "Schießstände", "Schießstände", "Waffenarten", "Waffenarten"};

// Each frame holds three uncaptioned lines, which continue the numbering after the captioned
// fields: 11 to 13, 14 to 16 and 17 to 19. Together that is 11 + 3 * 3 = 20, the value of
// `anzahlstatistiktexte`.
const std::array<const char*, 3> personenrahmen{"Name und Anschrift des 1. Vorsitzenden",
                                                "Name und Anschrift des Sportleiters",
                                                "Name und Anschrift des Jugendleiters"};

} // namespace

O_Einstellungen::O_Einstellungen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("O_Einstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
    sstab->addTab(allgemeinAufbauen(), QStringLiteral("Allgemein"));
    sstab->addTab(anredenAufbauen(), QStringLiteral("Anreden"));
    sstab->addTab(bankenAufbauen(), QStringLiteral("Banken mit BLZ"));
    sstab->addTab(beitragsaetzeAufbauen(), QStringLiteral("Beitragsätze"));
    sstab->addTab(statistikAufbauen(), QStringLiteral("Statistikdaten"));

    ok = benannt(new roCommand(QStringLiteral("&OK")), QStringLiteral("ok"));
    beenden = benannt(new roCommand(QStringLiteral("&Schließen")), QStringLiteral("beenden"));
    hilfe = benannt(new roCommand(QStringLiteral("&Hilfe")), QStringLiteral("hilfe"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok);
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(hilfe);
    knoepfe->addStretch();

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(sstab);
    anordnung->addLayout(knoepfe);
    // Connecting comes last for two reasons: the connections need the widgets made by the
    // builders, and the starting values set there ("0,00", the checked radio buttons) must not run
    // a handler while the window is half built.
    knoepfeVerbinden();
    aenderungenVerbinden();
}

// findChildren() searches recursively, so fields deep inside the tab pages are reached too. The
// connections made with lambdas name this window as their context object and are therefore cut by
// the same call.
O_Einstellungen::~O_Einstellungen()
{
    m_ohneRueckgabe = true;
    // The fields and lists go after this window's own part, raising changes
    // as they empty themselves: none may reach a window that is no longer
    // whole and copy its half-gone values into the settings.
    for (QObject* kind : findChildren<QObject*>())
        disconnect(kind, nullptr, this, nullptr);
}

namespace {

// Not destroyed at program exit on purpose: a widget must go before the
// application object, so the shut-down unloads it explicitly.
O_Einstellungen* geladenesFenster = nullptr;

} // namespace

// The pointer is set before laden() runs, so code reached from there that asks for the window gets
// this instance instead of starting a second one. The window has no parent that would delete it;
// the returned reference holds until einstellungsfensterEntladen().
O_Einstellungen& einstellungsfenster()
{
    if (!geladenesFenster) {
        geladenesFenster = new O_Einstellungen;
        geladenesFenster->laden();
    }
    return *geladenesFenster;
}

// Lets a caller ask for the window without creating and loading it, which einstellungsfenster()
// would do.
bool einstellungsfensterGeladen()
{
    return geladenesFenster != nullptr;
}

// Without a window this does nothing, so it may be called repeatedly. References handed out
// earlier are invalid afterwards, and the next einstellungsfenster() builds and loads a new
// window.
void einstellungsfensterEntladen()
{
    delete geladenesFenster;
    geladenesFenster = nullptr;
}

QWidget* O_Einstellungen::allgemeinAufbauen()
{
    tdat = textfeld(QStringLiteral("tdat"), QStringLiteral("Berechnungsdatum"), 10);
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    t = textfeld(QStringLiteral("t"), QStringLiteral("Landeswährung"), 2);
    komb[0] = benannt(new sevText(QStringLiteral("Standard-Eintrag 'Bezahlt' im Modul Trainingseingabe"),
                                  sevText::Art::Auswahlliste),
                      feldname("komb", 0));
    terminelisten = benannt(new QCheckBox(QStringLiteral("Termine bei Programmstart berechnen")),
                            QStringLiteral("terminelisten"));
    // This member, like `terminelisten`, `kopftext`, `kopfdatum` and `kopfdrucken`, has the name
    // of a free function in Einstellungsobjekt.h. Inside the class the member hides the function,
    // so a method that wants the setting must write ::klasseautozuordnung().
    klasseautozuordnung =
        benannt(new QCheckBox(QStringLiteral("Klasse bei den Mitgliedereingabe automatisch zurodnen")),
                QStringLiteral("klasseautozuordnung"));

    auto* links = new QVBoxLayout;
    auto* felder = new QHBoxLayout;
    felder->addWidget(tdat);
    felder->addWidget(t);
    felder->addStretch();
    links->addLayout(felder);
    links->addWidget(komb[0]);
    links->addWidget(terminelisten);
    links->addWidget(klasseautozuordnung);
    links->addWidget(kopfrahmenAufbauen());
    links->addWidget(trennzeichenrahmenAufbauen());
    links->addWidget(mailrahmenAufbauen());
    links->addStretch();

    auto* seite = new QWidget;
    auto* anordnung = new QHBoxLayout(seite);
    // Stretch 2 against 1 gives the left column about two thirds of the width and the machine
    // column the rest.
    anordnung->addLayout(links, 2);
    anordnung->addWidget(maschinenrahmenAufbauen(), 1);
    return seite;
}

QWidget* O_Einstellungen::kopfrahmenAufbauen()
{
    kopftext = textfeld(QStringLiteral("kopftext"), QStringLiteral("Kopftext"));
    kopfdatum = benannt(new QCheckBox(QStringLiteral("Datum schreiben")), QStringLiteral("kopfdatum"));
    kopfdrucken = benannt(new QCheckBox(QStringLiteral("Listenkopf auch auf den Folgeseiten ab Seite 2 drucken")),
                          QStringLiteral("kopfdrucken"));
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kopftext);
    inhalt->addWidget(kopfdatum);
    inhalt->addWidget(kopfdrucken);
    return rahmen(QStringLiteral("Der Listen-Kopf"), inhalt);
}

QWidget* O_Einstellungen::trennzeichenrahmenAufbauen()
{
    ttab = textfeld(QStringLiteral("ttab"), QStringLiteral("Tabellentrennzeichen"), 3);
    ttab->setTabulatorBehalten(true);
    auto* inhalt = new QGridLayout;
    inhalt->addWidget(ttab, 0, 0, 1, 4);
    // The field fills row 0 across four columns, and the buttons follow four to a row. Button 5,
    // for example, goes to row 1 + 5 / 4 = 2, column 5 % 4 = 1.
    for (std::size_t i = 0; i < makettab.size(); ++i) {
        makettab[i] = benannt(new roCommand(QString::fromUtf8(trennvorlagen[i])), feldname("makettab", int(i)));
        inhalt->addWidget(makettab[i], 1 + int(i) / 4, int(i) % 4);
    }
    return rahmen(QStringLiteral("Tabellentrennzeichen bei Tabellenausgabe"), inhalt);
}

QWidget* O_Einstellungen::mailrahmenAufbauen()
{
    tmail = textfeld(QStringLiteral("tmail"), QStringLiteral("Mailprogramm (sendmail-kompatibel)"));
    // Starts with an empty text; word wrap keeps a long text from forcing the window wider.
    mailumgebung = benannt(fensterbau::hinweistext(QString()), QStringLiteral("mailumgebung"));
    mailumgebung->setWordWrap(true);
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(tmail);
    inhalt->addWidget(mailumgebung);
    return rahmen(QStringLiteral("Mailversand"), inhalt);
}

QWidget* O_Einstellungen::maschinenrahmenAufbauen()
{
    // Two groups keep the choices of machine and port independent of each other. A button group is
    // no widget and no layout adopts it, so the dialog is made its parent and deletes it.
    m_maschinen = new QButtonGroup(this);
    auto* maschinen = new QVBoxLayout;
    for (int i = 0; i < anzahlauswertemaschinen; ++i) {
        opti[i] = benannt(new QRadioButton(QString::fromUtf8(maschinennamen[i])), feldname("opti", i));
        m_maschinen->addButton(opti[i], i);
        maschinen->addWidget(opti[i]);
    }
    m_schnittstellen = new QButtonGroup(this);
    auto* schnittstellen = new QGridLayout;
    for (int i = 0; i < anzahlschnittstellen; ++i) {
        opticom[i] = benannt(new QRadioButton(QStringLiteral("COM%1").arg(i + 1)), feldname("opticom", i));
        m_schnittstellen->addButton(opticom[i], i);
        // Fills column by column: COM1 to COM4 stand on the left, and COM5 (i = 4) starts the
        // right column at row 0. The id stays i, one less than the port number shown.
        schnittstellen->addWidget(opticom[i], i % 4, i / 4);
    }
    // Matches the first-run value 0 of both settings. With one button checked in each exclusive
    // group, checkedId() gives a valid index from the start instead of -1.
    opti[0]->setChecked(true);
    opticom[0]->setChecked(true);

    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addWidget(rahmen(QStringLiteral("Angeschlossene Auswertemaschine"), maschinen));
    anordnung->addWidget(rahmen(QStringLiteral("Serielle Schnittstelle der Auswertemaschine"), schnittstellen));
    anordnung->addStretch();
    return seite;
}

QWidget* O_Einstellungen::anredenAufbauen()
{
    auto* seite = new QWidget;
    auto* anordnung = new QGridLayout(seite);
    anordnung->addWidget(new QLabel(QStringLiteral("Anrede")), 0, 0);
    anordnung->addWidget(new QLabel(QStringLiteral("Geschlecht (M/W)")), 0, 1);
    for (int i = 0; i < anzahlanreden; ++i) {
        tanrede[i] = textfeld(feldname("tanrede", i), QString());
        tges[i] = textfeld(feldname("tges", i), QString(), 1);
        anordnung->addWidget(tanrede[i], i + 1, 0);
        anordnung->addWidget(tges[i], i + 1, 1);
    }
    // Row 0 holds the headings and entry i stands in row i + 1, so the rows end at 5. The empty
    // row 6 takes the spare height and keeps the entries together at the top.
    anordnung->setRowStretch(anzahlanreden + 1, 1);
    anordnung->setColumnStretch(0, 1);
    return seite;
}

QWidget* O_Einstellungen::bankenAufbauen()
{
    li = festbreitenliste(QStringLiteral("li"));
    // The two limits are the column widths from the bank directory, the same source the bank lines
    // rely on; literal numbers here could drift away from them.
    tbank[0] = textfeld(feldname("tbank", 0), QStringLiteral("Bank"), banknamenlaenge);
    tblz[0] = textfeld(feldname("tblz", 0), QStringLiteral("BLZ"), blzlaenge);
    tblz[0]->setErlaubteZeichen(QStringLiteral("0123456789"));
    const std::array<const char*, 3> beschriftungen{"&Einfügen", "&Ändern", "&Löschen"};
    auto* eingabe = new QGridLayout;
    eingabe->addWidget(tbank[0], 0, 0);
    eingabe->addWidget(tblz[0], 0, 1);
    auto* knoepfe = new QHBoxLayout;
    // The position is the action number given to bankeinfKlick(): 0 inserts, 1 changes, 2 deletes.
    // The captions must stay in that order.
    for (std::size_t i = 0; i < bankeinf.size(); ++i) {
        bankeinf[i] = benannt(new roCommand(QString::fromUtf8(beschriftungen[i])), feldname("bankeinf", int(i)));
        knoepfe->addWidget(bankeinf[i]);
    }
    eingabe->addLayout(knoepfe, 1, 0, 1, 2);

    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addWidget(festbreitenbeschriftung(QStringLiteral("Bank                           BLZ")));
    anordnung->addWidget(li, 1);
    anordnung->addWidget(rahmen(QStringLiteral("Bankdaten einfügen / ändern"), eingabe));
    return seite;
}

QWidget* O_Einstellungen::beitragsaetzeAufbauen()
{
    lib = festbreitenliste(QStringLiteral("lib"));
    auto* zeile = new QHBoxLayout;
    // The 20 equals the name column of a rate line. The amounts get 7, one less than their
    // 8-character columns: "9999,99" fills it exactly.
    tb[0] = textfeld(feldname("tb", 0), QString(), 20);
    zeile->addWidget(tb[0], 3);
    for (std::size_t i = 1; i < tb.size(); ++i) {
        tb[i] = textfeld(feldname("tb", int(i)), QString(), 7);
        tb[i]->setRechtsbuendig(true);
        tb[i]->setText(QStringLiteral("0,00"));
        zeile->addWidget(tb[i], 1);
    }
    beitragein = benannt(new roCommand(QStringLiteral("Die Einträge in die obige Liste an der markierten Stelle "
                                                      "einfügen")),
                         QStringLiteral("beitragein"));
    // The button has the name of the free function in Beitragsaetze.h and hides it inside the
    // class; a method has to call ::saetzeneuzuordnen() to reach the function.
    saetzeneuzuordnen = benannt(new roCommand(QStringLiteral("Beitragsätze, Stunden, Ersatzleistung und "
                                                             "Standgebühr nach den Vorgaben (links) bei allen "
                                                             "Mitgliedern neu zuordnen")),
                                QStringLiteral("saetzeneuzuordnen"));
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    meter->setVisible(false);
    auto* hinweis = new QLabel(QStringLiteral("Im Menue Optionen / Klassendaten können Sie die Jahresbeiträge und "
                                              "Pflichtstunden auch nach den Klassen bestimmen."));
    hinweis->setWordWrap(true);

    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addWidget(festbreitenbeschriftung(QStringLiteral("Nr Beitragsatz          Beitrag Stunden Ersatzl Standg.")));
    anordnung->addWidget(lib, 1);
    anordnung->addWidget(festbreitenbeschriftung(QStringLiteral("Beitragsatz           Beitrag   Stunden  Ersatzl   Standg.")));
    anordnung->addLayout(zeile);
    anordnung->addWidget(beitragein);
    anordnung->addWidget(saetzeneuzuordnen);
    anordnung->addWidget(meter);
    anordnung->addWidget(hinweis);
    // Comes at the end because the page's fields and buttons must exist before their state can be
    // switched.
    beitragsfelderFreigeben(false);
    return seite;
}

QWidget* O_Einstellungen::statistikAufbauen()
{
    auto* seite = new QWidget;
    auto* anordnung = new QGridLayout(seite);
    for (std::size_t i = 0; i < statistikbeschriftungen.size(); ++i) {
        tstat[i] = textfeld(feldname("tstat", int(i)), QString::fromUtf8(statistikbeschriftungen[i]));
        anordnung->addWidget(tstat[i], int(i) / 2, int(i) % 2);
    }
    // Rounds up, since an odd count leaves a half-filled row: 11 fields at two a row take rows 0
    // to 5, so the frames begin at (11 + 1) / 2 = 6.
    const int ersteZeile = int(statistikbeschriftungen.size() + 1) / 2;
    for (std::size_t r = 0; r < personenrahmen.size(); ++r) {
        auto* zeilen = new QVBoxLayout;
        for (int z = 0; z < 3; ++z) {
            // Continues the numbering across the frames: the last line of the third frame is 11 +
            // 2 * 3 + 2 = 19, the highest valid index of the 20 statistics texts. Another caption
            // or frame needs a larger array.
            const int index = int(statistikbeschriftungen.size() + r * 3) + z;
            tstat[index] = textfeld(feldname("tstat", index), QString());
            zeilen->addWidget(tstat[index]);
        }
        anordnung->addWidget(rahmen(QString::fromUtf8(personenrahmen[r]), zeilen), ersteZeile + int(r) / 2,
                             int(r) % 2);
    }
    // Three frames at two a row use rows 6 and 7, so row 8 is the first free one and takes the
    // spare height.
    anordnung->setRowStretch(ersteZeile + 2, 1);
    return seite;
}

void O_Einstellungen::knoepfeVerbinden()
{
    connect(ok, &QPushButton::clicked, this, &O_Einstellungen::okKlick);
    connect(beenden, &QPushButton::clicked, this, &O_Einstellungen::beendenKlick);
    connect(hilfe, &QPushButton::clicked, this, &O_Einstellungen::hilfeKlick);
    // Unlike clicked, currentRowChanged is also raised when code moves the current row or refills
    // the list, and it reports -1 when no row is current. Both list handlers must expect that.
    connect(li, &QListWidget::currentRowChanged, this, &O_Einstellungen::liKlick);
    connect(lib, &QListWidget::currentRowChanged, this, &O_Einstellungen::libKlick);
    for (std::size_t i = 0; i < bankeinf.size(); ++i)
        connect(bankeinf[i], &QPushButton::clicked, this, [this, i] { bankeinfKlick(int(i)); });
    connect(beitragein, &QPushButton::clicked, this, &O_Einstellungen::beitrageinKlick);
    connect(saetzeneuzuordnen, &QPushButton::clicked, this, &O_Einstellungen::saetzeneuzuordnenKlick);
    // Runs when the field loses the focus, not at each key, so the handler sees the finished
    // entry. The index is captured by value because the loop variable is gone by the time the
    // handler runs.
    for (std::size_t i = 0; i < tges.size(); ++i)
        connect(tges[i], &sevText::fokusVerloren, this, [this, i] { tgesVerlassen(int(i)); });
    connect(ttab, &sevText::fokusVerloren, this, &O_Einstellungen::ttabVerlassen);
    for (std::size_t i = 0; i < makettab.size(); ++i)
        connect(makettab[i], &QPushButton::clicked, this, [this, i] { makettabKlick(int(i)); });
}
