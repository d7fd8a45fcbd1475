/*
 * Builds the modal report window and carries out what its controls ask for: showing the laid-out
 * list, changing its type, printing it and handing it to a spreadsheet. The constructor creates
 * the controls, connects them and then loads the stored choices. Each activation lays the list
 * file out again and fills the text box, or hides the window when the file is missing or
 * unreadable. Type size, bold, italic and left margin are shared through `einstellwerte`, which
 * the handlers update along with the controls. Both print buttons end in one print routine and
 * differ only in where their lines come from.
 */
#include "output/textausgabe/A_Textausgabe.h"

#include "core/Einstellslots.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/textausgabe/Ausgabeschrift.h"
#include "output/textausgabe/Druckfortschritt.h"
#include "output/textausgabe/Listendruck.h"
#include "output/textausgabe/Tabellenexport.h"
#include "output/textausgabe/Textausgabedateien.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ausgabeschrift;

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;
using fensterbau::rahmen;

namespace {

constexpr int fensterhoeheabzugTwips = 800;

// The print under way over `fenster`, with the hourglass and the progress
// box.
QString drucklauf(QWidget* fenster, Drucker& drucker, const QStringList& zeilen,
                  const listendruck::Druckvorgaben& vorgaben)
{
    // Declared before the progress run, so it is destroyed after it: the progress box is gone
    // before the hourglass ends, also when printing is stopped.
    const Sanduhr sanduhr;
    Druckfortschrittslauf lauf(fenster);
    return listendruck::drucken(drucker, zeilen, vorgaben, [&lauf](qsizetype erledigt, qsizetype gesamt) {
        return lauf.weiter(erledigt, gesamt);
    });
}

} // namespace

A_Textausgabe::A_Textausgabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("A_Textausgabe"));
    setWindowTitle(QStringLiteral("Listen-Ausgabe"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    // The order matters: connecting needs the controls to exist, and loading relies on the
    // connections, because a stored bold or italic reaches the text box through the check boxes'
    // toggled signal.
    anordnen();
    verbinden();
    laden();
}

A_Textausgabe::~A_Textausgabe() = default;

QGroupBox* A_Textausgabe::schriftartrahmenAufbauen()
{
    kom = benannt(new sevText(QString(), sevText::Art::Auswahlliste), QStringLiteral("kom"));
    kom->setSortiert(true);
    kom->setBreiteNachEintraegen(); // the fonts of the machine
    kon[0] = benannt(new QCheckBox(QStringLiteral("Fett")), feldname("kon", 0));
    kon[1] = benannt(new QCheckBox(QStringLiteral("Kursiv")), feldname("kon", 1));
    auto* inhalt = new QGridLayout;
    inhalt->addWidget(kom, 0, 0, 1, 2);
    inhalt->addWidget(kon[0], 1, 0);
    inhalt->addWidget(kon[1], 1, 1);
    inhalt->addWidget(new QLabel(QStringLiteral("# = Seitenumbruch")), 2, 0, 1, 2);
    return rahmen(QStringLiteral("Schriftart"), inhalt);
}

QGroupBox* A_Textausgabe::groessenrahmenAufbauen()
{
    plus1[0] = knopf(feldname("plus1", 0), QStringLiteral("-1"));
    plus1[1] = knopf(feldname("plus1", 1), QStringLiteral("+1"));
    plus5[0] = knopf(feldname("plus5", 0), QStringLiteral("-5"));
    plus5[1] = knopf(feldname("plus5", 1), QStringLiteral("+5"));
    groesse = benannt(new QLabel(QString::number(anfangsgroesse)), QStringLiteral("groesse"));
    groesse->setAlignment(Qt::AlignCenter);
    auto* inhalt = new QGridLayout;
    inhalt->addWidget(plus1[0], 0, 0);
    inhalt->addWidget(groesse, 0, 1, 2, 1);
    inhalt->addWidget(plus1[1], 0, 2);
    inhalt->addWidget(plus5[0], 1, 0);
    inhalt->addWidget(plus5[1], 1, 2);
    return rahmen(QStringLiteral("Schriftgröße"), inhalt);
}

QGroupBox* A_Textausgabe::druckrahmenAufbauen()
{
    tz = benannt(new sevText(QStringLiteral("Linker Rand =")), QStringLiteral("tz"));
    tz->setEinheit(QStringLiteral("Zeichen"));
    tz->setMaxLaenge(3);
    tz->setText(QStringLiteral("0"));
    befehl1 = knopf(QStringLiteral("befehl1"), QStringLiteral("&Einstellungen"));
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("Text drucken"));
    command1 = knopf(QStringLiteral("command1"), QStringLiteral("Datei drucken"));
    optiformat[0] = benannt(new QRadioButton(QStringLiteral("Hochformat")), feldname("optiformat", 0));
    optiformat[1] = benannt(new QRadioButton(QStringLiteral("Querformat")), feldname("optiformat", 1));
    optiformat[0]->setChecked(true);
    auto* inhalt = new QGridLayout;
    inhalt->addWidget(tz, 0, 0, 1, 2);
    inhalt->addWidget(befehl1, 0, 2);
    inhalt->addWidget(drucken, 1, 0);
    inhalt->addWidget(command1, 1, 1);
    inhalt->addWidget(optiformat[0], 2, 0);
    inhalt->addWidget(optiformat[1], 2, 1);
    return rahmen(QStringLiteral("Drucken"), inhalt);
}

QGroupBox* A_Textausgabe::tabellenrahmenAufbauen()
{
    listtabelle = knopf(QStringLiteral("listtabelle"), QStringLiteral("Excel"));
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(listtabelle);
    inhalt->addStretch();
    return rahmen(QStringLiteral("Übergabe an Tabellenkalkulation"), inhalt);
}

void A_Textausgabe::anordnen()
{
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont schrift(wunschschrift, anfangsgroesse);
    // When "Courier New" is not installed, the hint steers Qt to another typewriter face, so that
    // the columns still line up.
    schrift.setStyleHint(QFont::TypeWriter);
    t->setFont(schrift);
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(abbv);
    auto* unten = new QHBoxLayout;
    unten->addWidget(schriftartrahmenAufbauen());
    unten->addWidget(groessenrahmenAufbauen());
    unten->addWidget(druckrahmenAufbauen());
    unten->addWidget(tabellenrahmenAufbauen());
    unten->addStretch();
    unten->addLayout(knoepfe);
    auto* anordnung = new QVBoxLayout(this);
    // Only the text box has a stretch factor, so it takes the extra height when the window grows.
    anordnung->addWidget(t, 1);
    anordnung->addLayout(unten);
}

void A_Textausgabe::verbinden()
{
    connect(abbv, &QPushButton::clicked, this, &A_Textausgabe::abbvKlick);
    connect(hilfe, &QPushButton::clicked, this, &A_Textausgabe::hilfeKlick);
    connect(kom, &sevText::gewaehlt, this, &A_Textausgabe::komGewaehlt);
    for (int i = 0; i < 2; ++i)
        connect(kon[size_t(i)], &QCheckBox::toggled, this, [this, i] { konKlick(i); });
    // The step buttons start from the stored size, not from the label, and leave the limits to
    // schriftgroessesetzen: from 28, "+5" asks for 33 and gets 30.
    connect(plus1[0], &QPushButton::clicked, this, [this] { schriftgroessesetzen(aktuelleschriftgroesse() - 1); });
    connect(plus1[1], &QPushButton::clicked, this, [this] { schriftgroessesetzen(aktuelleschriftgroesse() + 1); });
    connect(plus5[0], &QPushButton::clicked, this, [this] { schriftgroessesetzen(aktuelleschriftgroesse() - 5); });
    connect(plus5[1], &QPushButton::clicked, this, [this] { schriftgroessesetzen(aktuelleschriftgroesse() + 5); });
    connect(tz, &sevText::fokusVerloren, this, &A_Textausgabe::tzVerlassen);
    connect(befehl1, &QPushButton::clicked, this, &A_Textausgabe::befehl1Klick);
    connect(drucken, &QPushButton::clicked, this, &A_Textausgabe::textdrucken);
    connect(command1, &QPushButton::clicked, this, &A_Textausgabe::command1Klick);
    connect(listtabelle, &QPushButton::clicked, this, &A_Textausgabe::listtabelleKlick);
}

// Once per program run, before the first activation.
void A_Textausgabe::laden()
{
    schriftenFuellen();
    // Checking a box that was unchecked fires konKlick, which sets the style of the text box and
    // writes the setting back as 1. A stored 0 changes nothing, as the boxes start unchecked.
    kon[0]->setChecked(einstellwerte[Einstellslot::fettschrift] != 0);
    kon[1]->setChecked(einstellwerte[Einstellslot::kursivschrift] != 0);
    // Zero means that no size is stored; the label then keeps the starting size of 10 it was built
    // with.
    if (einstellwerte[Einstellslot::schriftgroesse] != 0)
        groesse->setText(QString::number(einstellwerte[Einstellslot::schriftgroesse]));
    tz->setText(QString::number(einstellwerte[Einstellslot::linkerrand]));
    fensterplatzieren();
    // Called by hand because schriftenFuellen selects the font with the signals of the list
    // blocked. It also brings the stored size into the text box.
    komGewaehlt();
}

void A_Textausgabe::schriftenFuellen()
{
    kom->eintraegeLeeren();
    // Holds back the list's signals until the method ends, so that filling and selecting do not
    // run komGewaehlt on a half-filled list.
    const QSignalBlocker still(kom);
    for (const QString& name : QFontDatabase::families())
        kom->eintragHinzufuegen(name);
    // The entries are read back from the control because it sorts them: the index set below must
    // count in its order, not in that of the font database.
    QStringList eintraege;
    for (int i = 0; i < kom->eintragsanzahl(); ++i)
        eintraege << kom->eintrag(i);
    const QString wahl =
        schriftartwaehlen(eintraege, QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    // With no fonts at all the choice is empty and indexOf gives -1, so nothing is selected;
    // komGewaehlt and druckvorgang both check for that.
    kom->setIndex(int(eintraege.indexOf(wahl)));
}

void A_Textausgabe::fensterplatzieren()
{
    fensterbau::bildschirmbreitOben(*this, fensterhoeheabzugTwips);
}

bool A_Textausgabe::aktivieren()
{
    // Every list is named by its whole path, wherever it was written.
    setWindowTitle(QStringLiteral("Listen-Ausgabe ") + QDir::toNativeSeparators(QFileInfo(listendatei).absoluteFilePath()));
    // The old text goes first, so a report that cannot be read never leaves the previous one in
    // the box.
    t->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const textausgabe::Ausgelegt ausgelegt = textausgabe::listendateiauslegen();
    // Comes before the switch, so that the messages below do not appear under the wait cursor set
    // for the layout.
    fensterbau::mauszeigernormal();
    switch (ausgelegt.ergebnis) {
    // In this case and the next there is nothing to show: the window hides itself, and false keeps
    // listenausgabezeigen from opening it modally.
    case textausgabe::Auslegung::DateiFehlt:
        meldung(textausgabe::dateifehltmeldung());
        verbergen();
        return false;
    case textausgabe::Auslegung::DateiUnlesbar:
        meldung(textausgabe::dateiunlesbarmeldung());
        verbergen();
        return false;
    // Only the message differs from success: the laid-out lines are already in memory, so they are
    // shown all the same.
    case textausgabe::Auslegung::NichtGeschrieben:
        meldung(textausgabe::textdateifehlermeldung(ausgelegt.fehler));
        break;
    case textausgabe::Auslegung::Gelungen:
        break;
    }
    textzeigen(textausgabe::textfeldinhaltbilden(ausgelegt.zeilen));
    return true;
}

void A_Textausgabe::textzeigen(const QString& text)
{
    t->setPlainText(text);
}

void A_Textausgabe::verbergen()
{
    listenausgabegeladen = 1;
    // The base class is named on purpose: the override of reject leads back here through
    // abbvKlick, and an unqualified call would recurse without end.
    QDialog::reject();
}

void A_Textausgabe::reject()
{
    abbvKlick();
}

void A_Textausgabe::abbvKlick()
{
    verbergen();
}

// Coming back from the help window lays the report out again, as every
// activation does; edits in the text box are dropped.
void A_Textausgabe::hilfeKlick()
{
    hilfetext = QStringLiteral("A_Textausgabe");
    hilfezeigen();
    // The result can be ignored: if the report has disappeared in the meantime, aktivieren has
    // already told the user and hidden the window.
    aktivieren();
}

void A_Textausgabe::komGewaehlt()
{
    // Starting from the present font keeps bold and italic, which are set separately in konKlick.
    // Without a selected entry the family stays, and without a stored size the size stays.
    QFont schrift = t->font();
    if (kom->index() >= 0)
        schrift.setFamily(kom->text().trimmed());
    if (einstellwerte[Einstellslot::schriftgroesse] != 0)
        schrift.setPointSize(einstellwerte[Einstellslot::schriftgroesse]);
    t->setFont(schrift);
}

// Index 0 is bold, 1 is italic. Runs on a user's click and also while laden restores the stored
// choices.
void A_Textausgabe::konKlick(int index)
{
    const bool an = kon[size_t(index)]->isChecked();
    QFont schrift = t->font();
    if (index == 0)
        schrift.setBold(an);
    else
        schrift.setItalic(an);
    t->setFont(schrift);
    einstellwerte[index == 0 ? Einstellslot::fettschrift : Einstellslot::kursivschrift] = an ? 1 : 0;
}

void A_Textausgabe::schriftgroessesetzen(int neu)
{
    // Limited before anything is stored, so the label, the setting and the text box all get the
    // same size: 6 less 5 would be 1 and becomes 4.
    neu = schriftgroessebegrenzen(neu);
    groesse->setText(QString::number(neu));
    einstellwerte[Einstellslot::schriftgroesse] = neu;
    QFont schrift = t->font();
    schrift.setPointSize(neu);
    t->setFont(schrift);
}

// The margin takes effect when the field loses the focus, since printing reads the setting and not
// the field. What was understood is written back for the user to see: 35 becomes 20.
void A_Textausgabe::tzVerlassen()
{
    const int rand = linkerrandlesen(tz->text());
    einstellwerte[Einstellslot::linkerrand] = rand;
    tz->setText(QString::number(rand));
}

void A_Textausgabe::befehl1Klick()
{
    druckereinrichten(this);
}

// What the print run takes from the viewer (font of the text box, style,
// margin, orientation) and from the live settings (the header to repeat).
void A_Textausgabe::druckvorgang(const QStringList& zeilen)
{
    listendruck::Druckvorgaben vorgaben;
    // Without a selected font the name stays empty, and the print run then leaves the printer's
    // own font in place.
    if (kom->index() >= 0)
        vorgaben.schriftname = kom->text();
    vorgaben.schriftgroesse = t->font().pointSizeF();
    vorgaben.fett = kon[0]->isChecked();
    vorgaben.kursiv = kon[1]->isChecked();
    vorgaben.linkerrand = einstellwerte[Einstellslot::linkerrand];
    vorgaben.querformat = !optiformat[0]->isChecked();
    vorgaben.kopfdrucken = kopfdrucken();
    vorgaben.kopftext = kopftext();
    vorgaben.kopfdatum = kopfdatum();
    vorgaben.datum = berechnungsdatum;
    // The printer comes first: on a machine without one it asks for the PDF
    // file, and that notice and dialog take the user's input only while no
    // hourglass or progress box stands over them. A cancelled choice of
    // that file prints nothing and says nothing.
    Drucker drucker;
    if (drucker.abgebrochen())
        return;
    // A printer that already reports an error prints no lines; the text from dokumentende goes
    // into the message instead. An empty result stands for a finished print as well as for one the
    // user stopped, so neither brings up a message.
    const QString fehler = drucker.fehler().isEmpty() ? drucklauf(this, drucker, zeilen, vorgaben) : drucker.dokumentende();
    if (!fehler.isEmpty())
        meldung(listendruck::druckfehlermeldung(fehler), Symbol::Warnung);
}

void A_Textausgabe::textdrucken()
{
    // Prints the text with the user's edits. Splitting it also writes the copy file DRUCKAUF.TXT,
    // and a line end at the close of the text yields one more, empty line: "a\nb\n" gives three.
    druckvorgang(listendruck::textboxzeilen(t->toPlainText()));
}

void A_Textausgabe::command1Klick()
{
    QStringList zeilen;
    // The lines come from the file on disk, so edits in the text box are not printed. If it cannot
    // be read, no printer is opened.
    if (!Textdatei::lesen(textausgabe::textdateipfad(), zeilen)) {
        meldung(listendruck::druckfehlermeldung(QStringLiteral("Die Datei ") + textausgabe::textdateipfad() +
                                                QStringLiteral(" kann nicht gelesen werden.")),
                Symbol::Warnung);
        return;
    }
    druckvorgang(zeilen);
}

void A_Textausgabe::listtabelleKlick()
{
    tabellenexport::tabelleuebergeben();
}
