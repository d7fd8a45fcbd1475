/*
 * Builds the controls of the direct debit window and connects them to its handlers. fensterBauen
 * puts two tabs above the payment list, each made by its own method that stores the controls in
 * the members and returns the finished widget. Nothing here reads or stores data, but the order of
 * entries is binding: positions in the selection lists, option buttons and boxes are the numbers a
 * Sepawahl carries, and columns follow the cells of a Zahlungszeile. verbinden uses the controls
 * without checking them, so it may run only after fensterBauen.
 */
#include "finance/sepa/lastschrift/frmSEPA.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

// Ten characters are exactly a full date such as 01.03.2020, matching the mask.
sevText* datumsfeld(const QString& name, const QString& beschriftung)
{
    sevText* feld = textfeld(name, beschriftung, 10);
    feld->setMaske(QStringLiteral("dd.mm.yyyy"));
    return feld;
}

// The position of an entry in eintraege becomes its index, and wahl() stores that index.
// Reordering or inserting entries would therefore change the meaning of choices already saved.
sevText* auswahlfeld(const QString& name, const QString& beschriftung, const QStringList& eintraege)
{
    auto* feld = benannt(new sevText(beschriftung, sevText::Art::Auswahlliste), name);
    for (const QString& e : eintraege)
        feld->eintragHinzufuegen(e);
    return feld;
}

// Each column as wide as its widest usual content (a payer's name of 27
// characters, a German IBAN, an amount in the millions) or its caption,
// whichever is wider; the purpose gets room for a few words, the amounts
// stand right-aligned.
void spaltenbreitenSetzen(QTreeWidget& liste)
{
    // One sample per cell, in the order of the cell indexes, as the loop below pairs them by
    // number. A new cell needs its sample at the same place; if it is missing at the end, the text
    // is empty and the caption alone sets the width.
    const std::array<QString, Zahlungszeile::zellenanzahl> muster{
        QStringLiteral("MUELLER-LUEDENSCHEIDT HANS-J"), QStringLiteral("COBADEFFXXX"),
        QStringLiteral("DE89370400440532013000"), QStringLiteral("Mitgliedsbeitrag 2026 1042 Mandat"),
        QStringLiteral("1234567,89"), QStringLiteral("000000"), QStringLiteral("000000"),
        QStringLiteral("01.03.2020")};
    const QFontMetrics text(liste.font());
    const QFontMetrics kopf(liste.header()->font());
    const QStringList titel = Zahlungsliste::spaltentitel();
    constexpr int rand = 16;
    // With a sample 70 pixels wide and a caption of 90, the column gets 90 + 16 = 106 pixels.
    for (int spalte = 0; spalte < Zahlungszeile::zellenanzahl; ++spalte)
        liste.setColumnWidth(spalte, std::max(text.horizontalAdvance(muster[size_t(spalte)]),
                                              kopf.horizontalAdvance(titel[spalte]))
                                         + rand);
    // The caption of the amounts follows the alignment that listeZeigen gives to the cells.
    liste.headerItem()->setTextAlignment(Zahlungszeile::betrag, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void frmSEPA::fensterBauen()
{
    dialograhmeneinrichten(*this, QStringLiteral("frmSEPA"), QStringLiteral("DTA-Datei erstellen im SEPA-Format"));
    // The tab order matters to laden, which opens the second tab by its index.
    m_sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
    m_sstab->addTab(empfaengerreiterBauen(), QStringLiteral("Empfängerdaten (Verein)"));
    m_sstab->addTab(abbuchungsreiterBauen(), QStringLiteral("Abbuchungsdaten"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sstab);
    // The stretch of 1 gives the list all the height left over when the window grows; the tabs
    // have none.
    layout->addWidget(listeBauen(), 1);
    // The size is given in units of 1/1440 inch and converted with the screen's resolution: at 96
    // dots per inch, 16600 * 96 / 1440 gives 1106 pixels and 10500 * 96 / 1440 gives 700.
    // Multiplying first keeps the integer division from losing more than a fraction of a pixel.
    resize(16600 * logicalDpiX() / 1440, 10500 * logicalDpiY() / 1440);
}

QWidget* frmSEPA::empfaengerreiterBauen()
{
    // Names as long as a SEPA file holds them; an IBAN of any country with
    // a blank after every four characters.
    m_txtName = textfeld(QStringLiteral("txtName"), QStringLiteral("Zahlungsanweisender"), Zahlungsliste::namenslaenge);
    m_txtKtoInh =
        textfeld(QStringLiteral("txtKtoInh"), QStringLiteral("Empfänger (Kto.Inh.)"), Zahlungsliste::namenslaenge);
    // 34 characters in groups of four need 8 blanks, 34 + 8 = 42.
    m_txtIBAN = textfeld(QStringLiteral("txtIBAN"), QStringLiteral("IBAN"), 42);
    m_txtBIC = textfeld(QStringLiteral("txtBIC"), QStringLiteral("BIC"), 27);
    m_txtRefId = textfeld(QStringLiteral("txtRefId"), QStringLiteral("Sammler-Refernz"), 27);
    m_txtDatum = datumsfeld(QStringLiteral("txtDatum"), QStringLiteral("Ausführungstermin"));
    m_txtCdtrId = textfeld(QStringLiteral("txtCdtrId"), QStringLiteral("Gläubiger Ident.Nr."), 27);
    m_cmbLcCode = auswahlfeld(QStringLiteral("cmbLcCode"), QStringLiteral("Lastschrift-Art"),
                              {QStringLiteral("Basis-Lastschrift"), QStringLiteral("Firmen-Lastschrift")});
    m_cmbSeqType = auswahlfeld(QStringLiteral("cmbSeqType"), QString(),
                               {QStringLiteral("Erst-Lastschrift"), QStringLiteral("Folge-Lastschrift"),
                                QStringLiteral("Einmal-Lastschrift"), QStringLiteral("letztmalige Lastschrift")});
    m_cmbLcCode->setIndex(0);
    // Counted from 0, so this is the one-time debit. Both presets hold only until laden sets the
    // stored choices.
    m_cmbSeqType->setIndex(2);
    m_datmandat = datumsfeld(QStringLiteral("datmandat"), QStringLiteral("Mandatsdatum"));
    auto* hinweis = benannt(hinweistext(QStringLiteral(
                                "Das Mandatsdatum aus dem Mitglieder-Stammdaten wird vorrangig verwendet!")),
                            QStringLiteral("Label1"));
    auto* reiter = new QWidget;
    auto* g = new QGridLayout(reiter);
    g->addWidget(m_txtName, 0, 0);
    g->addWidget(m_txtKtoInh, 0, 1);
    g->addWidget(m_txtIBAN, 1, 0);
    g->addWidget(m_txtBIC, 1, 1);
    g->addWidget(m_txtRefId, 2, 0);
    g->addWidget(m_txtDatum, 2, 1);
    g->addWidget(m_txtCdtrId, 3, 0);
    g->addWidget(m_cmbLcCode, 3, 1);
    g->addWidget(m_cmbSeqType, 4, 1);
    g->addWidget(m_datmandat, 5, 0);
    g->addWidget(hinweis, 5, 1);
    // The empty row below the fields takes the spare height, so the fields stay together at the
    // top.
    g->setRowStretch(6, 1);
    return reiter;
}

QWidget* frmSEPA::abbuchungsreiterBauen()
{
    m_txtVerwendung = textfeld(QStringLiteral("txtVerwendung"), QStringLiteral("Verwendungszweck"), 100);
    // The position is the option number in a Sepawahl; optionGewaehlt and konGeklickt rely on the
    // open amounts being number 4.
    const QStringList optionen{
        QStringLiteral("Jährliche Zahlung (voller Jahresbeitrag aus der Mitglieder-Eingabemaske)"),
        QStringLiteral("Halbjährliche Zahlung (1/2er Jahresbeitrag aus der Mitglieder-Eingabemaske)"),
        QStringLiteral("Vierteljährliche Zahlung (1/4tel Jahresbeitrag aus der Mitglieder-Eingabemaske)"),
        QStringLiteral("Monatliche Zahlung (1/12tel Jahresbeitrag aus der Mitglieder-Eingabemaske)"),
        QStringLiteral("Offene Mitgliedsbeiträge, Kosten, Ersatzleistugnen aus den Finanzdaten")};
    // Same numbering as kon in a Sepawahl: 0 goes with the options 0 to 3, 1 to 3 name the open
    // amounts, and 4 is whether the chosen ones are settled.
    const QStringList kontexte{
        QStringLiteral("Bei Jährlicher Zahlung, Halbjährlicher Zahlung, Vierteljährlicher Zahlung bzw. Monatlicher "
                       "Zahlung das Standgeld aus der Mitgliedereingabe auch mit abrechnen"),
        QStringLiteral("Beiträge erfassen (alle offenen Mitgliedsbeiträge aus den Finanzbuchungen des Mitglieds)"),
        QStringLiteral("Kosten erfassen (alle offenen Kosten aus den Finanzbuchungen des Mitglieds)"),
        QStringLiteral("Pflichtstunden-Ersatzleistungen erfassen (alle Ersatzleistungen aus den Finanzbuchungen)"),
        QStringLiteral("Die oben ausgewählten Kostenstellen ausgleichen")};
    auto* reiter = new QWidget;
    auto* v = new QVBoxLayout(reiter);
    v->addWidget(m_txtVerwendung);
    // The boxes are only created here; they get their places further down, so that number 0 stands
    // on the tab itself and the others in the group.
    for (int i = 0; i < 5; ++i) {
        m_optizahlungen[size_t(i)] = benannt(new QRadioButton(optionen[i]), feldname("optizahlungen", i));
        v->addWidget(m_optizahlungen[size_t(i)]);
        m_kon[size_t(i)] = kontrollkaestchen(feldname("kon", i), kontexte[i]);
    }
    // Buttons with the same parent exclude each other, and a click cannot uncheck the chosen one.
    // With one checked from the start, wahl() finds an option at any time.
    m_optizahlungen[0]->setChecked(true);
    m_konverwendung = kontrollkaestchen(QStringLiteral("konverwendung"),
        QStringLiteral("Im Verwendungszweck die Mitgliedsnummer, Mandat, Nachname und Vorname anhängen"));
    m_konselekt = kontrollkaestchen(QStringLiteral("konselekt"),
        QStringLiteral("Nur selektierte Mitglieder für den Datenträgeraustausch berücksichtigen"));
    m_konidart = kontrollkaestchen(QStringLiteral("konidart"),
        QStringLiteral("Die Mandanten-ID soll der Mitgliedsnummer entsprechen, statt der Datensatz-ID"));
    auto* sonder = new QVBoxLayout;
    // Boxes 1 to 4 sit in the group that optionGewaehlt hides for the options 0 to 3. Number 0
    // stays outside, as it belongs to those very options.
    for (int i = 1; i <= 4; ++i)
        sonder->addWidget(m_kon[size_t(i)]);
    m_sonderfunktionen = rahmen(QStringLiteral("Sonderfunktionen beim Bankeinzug"), sonder);
    m_comallemtg[0] = knopf(feldname("comallemtg", 0), QStringLiteral("Beiträge aus ZEB einlesen"));
    // The element type is spelled out because the list mixes check boxes and a group box, from
    // which the compiler could not deduce a common type. The order is the order on the tab.
    for (QWidget* w : std::initializer_list<QWidget*>{m_konverwendung, m_konselekt, m_konidart, m_kon[0],
                                                      m_sonderfunktionen})
        v->addWidget(w);
    v->addLayout(knopfreihe({m_comallemtg[0]}));
    return reiter;
}

QWidget* frmSEPA::listeBauen()
{
    m_ListView1 = benannt(new QTreeWidget, QStringLiteral("ListView1"));
    m_ListView1->setRootIsDecorated(false);
    m_ListView1->setUniformRowHeights(true);
    // Sets the number of columns as well, so it comes before spaltenbreitenSetzen, which needs the
    // columns to exist.
    m_ListView1->setHeaderLabels(Zahlungsliste::spaltentitel());
    // gewaehlteZeile takes the first selected item only, so at most one row may be selected.
    m_ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    spaltenbreitenSetzen(*m_ListView1);
    m_comallemtg[1] = knopf(feldname("comallemtg", 1), QStringLiteral("Zuletzt bearbeitete Liste einlesen"));
    m_cmdAdd = knopf(QStringLiteral("cmdAdd"), QStringLiteral("&Hinzufügen"));
    m_cmdEdit = knopf(QStringLiteral("cmdEdit"), QStringLiteral("&Bearbeiten"));
    m_cmdDelete = knopf(QStringLiteral("cmdDelete"), QStringLiteral("&Löschen"));
    m_cmdExit = knopf(QStringLiteral("cmdExit"), QStringLiteral("&Schließen"));
    m_cmdStart = knopf(QStringLiteral("cmdStart"), QStringLiteral("Datenträgerdatei erstellen"));
    auto* teil = new QWidget;
    auto* v = new QVBoxLayout(teil);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_ListView1, 1);
    v->addLayout(knopfreihe({m_comallemtg[1], m_cmdAdd, m_cmdEdit, m_cmdDelete, m_cmdStart, m_cmdExit}));
    return teil;
}

// Uses clicked, which setChecked does not emit: wahlsetzen and the click rules can change buttons
// and boxes without setting off these handlers.
void frmSEPA::verbinden()
{
    connect(m_comallemtg[0], &QPushButton::clicked, this, [this] { einlesen(); });
    connect(m_comallemtg[1], &QPushButton::clicked, this, [this] { zahlungslisteladen(); });
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { bearbeiten(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { schliessen(); });
    connect(m_cmdStart, &QPushButton::clicked, this, [this] { datentraegerdateierstellen(); });
    // Also follows a selection changed by the keyboard, so the buttons for editing and deleting
    // match the selected row.
    connect(m_ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { zeilenknoepfeSteuern(); });
    for (int i = 0; i < 5; ++i) {
        // The number is captured by value; a reference to i would dangle once the loop has ended.
        connect(m_optizahlungen[size_t(i)], &QRadioButton::clicked, this, [this, i] { optionGewaehlt(i); });
        connect(m_kon[size_t(i)], &QCheckBox::clicked, this, [this] { konGeklickt(); });
    }
}
