// The layout of a detail tab: the list, one row of inputs beneath it, each
// under the column it edits, then the count and the buttons.

#include "members/details/Detailreiter.h"

#include "core/Datumprozeduren.h"
#include "core/Fensteruebergabe.h"
#include "members/Listenknoepfe.h"
#include "members/Mitgliedssymbole.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Detailarten;
using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The position is the button index that buchenKlick takes, so the order must stay insert, change,
// delete, copy. The fourth text is used only on tabs whose Detailart sets kopieren.
const char* const knopftexte[] = {"&Einfügen", "&Ändern", "&Löschen",
                                  "Buchung bei allen selektierten Mitgliedern vornehmen"};

// Date, number and plain text inputs fall to the default and share the text field; eingabeBauen
// tells them apart later by mask, format and range.
sevText::Art feldart(Eingabeart art)
{
    switch (art) {
    case Eingabeart::Vorschlag: return sevText::Art::Kombifeld;
    case Eingabeart::Klassenwahl:
    case Eingabeart::Disziplinwahl: return sevText::Art::Auswahlliste;
    default: return sevText::Art::Textfeld;
    }
}

} // namespace

// The columns must exist before the input row is built: mitPapierkorb reads their widths and
// eingabenUnterSpalten aligns the inputs with them.
void Detailreiter::aufbauen()
{
    li = benannt(new roListBox, QString::fromLatin1(m_art.liste));
    std::vector<Listenspalte> spalten;
    for (const Spalte& s : m_art.spalten)
        spalten.push_back(s.liste);
    fensterbau::spaltenAnlegen(*li, spalten);
    li->setShowGrid(true);
    li->setSortierspalte(1);
    li->setSortiert(true);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addWidget(eingabezeileAufbauen());
    anordnung->addWidget(knopfzeileAufbauen());
}

// Each input stands under the column it edits; nothing under the ID.
QWidget* Detailreiter::eingabezeileAufbauen()
{
    // One slot per column except the last, the ID. Spalte counts from 1, so with five columns
    // there are four slots and inputs may name columns 1 to 4; a 5 would write past the end. A
    // column without an input keeps nullptr.
    std::vector<QWidget*> unterSpalten(m_art.spalten.size() - 1, nullptr);
    for (const Eingabe& e : m_art.eingaben) {
        sevText* feld = eingabeBauen(e);
        // The bare field is kept here, not the pair with the bin, so eingaben follows the order of
        // m_art.eingaben.
        eingaben.push_back(feld);
        unterSpalten[std::size_t(e.spalte - 1)] = mitPapierkorb(e, feld);
    }
    return fensterbau::eingabenUnterSpalten(*li, unterSpalten);
}

// A text with proposals the user may prune gets the bin beside it, both
// under its column; the bin widens the column, so the text keeps its width.
QWidget* Detailreiter::mitPapierkorb(const Eingabe& e, sevText* feld)
{
    // Names are plain char pointers; wrapping them in QLatin1String compares the characters
    // instead of the addresses.
    if (e.art != Eingabeart::Vorschlag || QLatin1String(e.name) != QLatin1String("te"))
        return feld;
    auto* korb = benannt(new roCommand(papierkorbsymbol(),
                                       QStringLiteral("Element aus Liste löschen")),
                         feldname("compapierkorb", e.index));
    // The key is the index of the te field, not a running number, so gaps between the indexes do
    // no harm.
    compapierkorb[e.index] = korb;
    auto* paar = new QWidget;
    auto* reihe = new QHBoxLayout(paar);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    reihe->addWidget(feld, 1);
    reihe->addWidget(korb, 0, Qt::AlignBottom);
    // A column 120 wide with a bin 24 wide gives the pair a minimum of 144, which leaves the text
    // its 120.
    paar->setMinimumWidth(li->columnWidth(e.spalte - 1) + korb->sizeHint().width());
    return paar;
}

// The label comes from the title of the column the input edits, so both read the same. The object
// name is formed from the name and index of the Eingabe.
sevText* Detailreiter::eingabeBauen(const Eingabe& e)
{
    const QString& titel = m_art.spalten[std::size_t(e.spalte - 1)].liste.titel;
    auto* feld = benannt(new sevText(titel, feldart(e.art)), feldname(e.name, e.index));
    feld->setMaxLaenge(e.laenge);
    switch (e.art) {
    case Eingabeart::Datum:
        feld->setMaske(QStringLiteral("dd.mm.yyyy"));
        // The field is also the context object, so the connection ends with it and the captured
        // pointer cannot outlive it.
        connect(feld, &sevText::geaendertVerlassen, feld, [feld] { feld->setText(datumergaenzen(feld->text())); });
        break;
    case Eingabeart::Zahl:
        feld->setFormat(sevText::Format::Ganzzahl);
        // An upper bound of 0 means the input has no range; the field then takes only the
        // whole-number format.
        if (e.bis > 0)
            feld->setBereich(e.von, e.bis);
        break;
    case Eingabeart::Vorschlag: feld->setSortiert(true); break;
    case Eingabeart::Klassenwahl:
    case Eingabeart::Disziplinwahl:
        feld->setBreiteNachEintraegen();
        break;
    case Eingabeart::Text: break;
    }
    return feld;
}

// Creates the count label and the buttons and stores them in the members; apart from the list
// button, nothing is connected here.
QWidget* Detailreiter::knopfzeileAufbauen()
{
    anzahl = benannt(new QLabel, QString::fromLatin1(m_art.zaehler));
    const int knoepfe = m_art.kopieren ? 4 : 3;
    for (int i = 0; i < knoepfe; ++i)
        buchen.push_back(knopf(feldname(m_art.knopf, i), QString::fromUtf8(knopftexte[i])));
    // The tab's report list works on the main list, not on the member shown.
    comlisten = knopf(QString::fromLatin1(m_art.listenknopf), QStringLiteral("Listen"));
    comlisten->setProperty("zumAnsehen", true);
    // The opener may be missing or registered empty, and either case disables the button. This is
    // decided once, so an opener registered after the tab is built does not enable it.
    const Listenknoepfe::Fensteroeffner* oeffner = listenknoepfe().detailliste(m_art.reiter);
    comlisten->setEnabled(oeffner && *oeffner);
    connect(comlisten, &QPushButton::clicked, this, [this] {
        // The opener is looked up again at the click instead of keeping the pointer from the
        // build.
        if (const Listenknoepfe::Fensteroeffner* o = listenknoepfe().detailliste(m_art.reiter); o && *o) {
            (*o)(m_liste, window());
            hilfetext = QStringLiteral("x"); // the editor was left for another window
        }
    });

    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->addWidget(anzahl);
    reihe->addStretch();
    for (roCommand* k : buchen)
        reihe->addWidget(k);
    reihe->addWidget(comlisten);
    return zeile;
}
