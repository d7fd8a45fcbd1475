/*
 * Builds an editor window from a description and carries its clicks to a slot table. The
 * constructor creates the controls, lays them out, connects them and fills the list; the fields
 * get their first texts when the window shows. Storing runs from the current row to its slot,
 * through the table's check and a possible question, into the table and back into a refilled list.
 * The order of `felder` ties everything together, since texts travel to and from the table by
 * position. Closing goes through one handler, which tries to write the file first.
 */
#include "core/klasseneditor/Tabelleneditor.h"

#include "core/Fensteruebergabe.h"
#include "core/KlassenDisziplinen.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/klasseneditor/Slottabelle.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

Tabelleneditor::Tabelleneditor(std::unique_ptr<Slottabelle> tabelle, const Tabelleneditorart& art, QWidget* parent)
    : QDialog(parent),
      m_tabelle(std::move(tabelle)),
      m_eintragsart(art.eintragsart),
      m_loeschfrage(art.loeschfrage),
      m_importfrage(art.importfrage)
{
    fensterbau::dialograhmeneinrichten(*this, art.objektname, art.titel);
    // Sets `li`, as `felderAufbauen` below fills `felder`. Both have to run before
    // `knoepfeVerbinden`, which connects the list, and before `listefuellen`, which writes into
    // it.
    listeAufbauen(art);
    einfuegen[0] = knopf(feldname("einfügen", 0), QStringLiteral("Einfügen"));
    einfuegen[1] = knopf(feldname("einfügen", 1), QStringLiteral("&Löschen"));
    comimport = knopf(QStringLiteral("comimport"), art.importbeschriftung);
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    m_zusatzreihe = new QHBoxLayout;
    m_zusatzreihe->addStretch();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(einfuegen[0]);
    knoepfe->addWidget(einfuegen[1]);
    knoepfe->addWidget(comimport);
    knoepfe->addStretch();
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(abbv);

    // This layout is installed on the window, so the widgets and nested rows added to it become
    // the window's children and are deleted with it.
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addLayout(felderAufbauen(art));
    anordnung->addLayout(m_zusatzreihe);
    anordnung->addLayout(knoepfe);
    knoepfeVerbinden();
    listefuellen();
}

Tabelleneditor::~Tabelleneditor() = default;

void Tabelleneditor::listeAufbauen(const Tabelleneditorart& art)
{
    li = benannt(new roListBox, QStringLiteral("li"));
    li->setShowGrid(true);
    fensterbau::spaltenAnlegen(*li, art.spalten, fensterbau::Spaltenbreite::wieAngegeben);
    // No caption is cut at the user's font size, by the header's own measure.
    QHeaderView& kopf = *li->horizontalHeader();
    // Sections only grow here: a column described as 40 wide whose caption needs 55 becomes 55,
    // while one described as 80 stays at 80. The minimum width below is taken from the header
    // afterwards and so includes the growth.
    for (int i = 0; i < kopf.count(); ++i)
        kopf.resizeSection(i, std::max(kopf.sectionSize(i), kopf.sectionSizeHint(i)));
    const int breite = kopf.length();
    constexpr int sichtbareZeilen = 16;
    li->setMinimumSize(breite + li->verticalScrollBar()->sizeHint().width() + 2 * li->frameWidth(),
                       kopf.sizeHint().height() + sichtbareZeilen * li->verticalHeader()->defaultSectionSize());
}

QGridLayout* Tabelleneditor::felderAufbauen(const Tabelleneditorart& art)
{
    auto* raster = new QGridLayout;
    for (const Tabelleneditorart::Feld& f : art.felder) {
        auto* feld = benannt(new sevText(QString::fromUtf8(f.beschriftung), f.art), feldname(f.name, f.index));
        feld->setFormat(f.format);
        feld->setMaxLaenge(f.maxLaenge);
        feld->setSortiert(f.sortiert);
        feld->setEinheit(QString::fromUtf8(f.einheit));
        for (const QString& vorschlag : f.vorschlaege)
            feld->eintragHinzufuegen(vorschlag);
        // Called after the loop, once the entries are in the field; a field without suggestions is
        // left out.
        if (!f.vorschlaege.isEmpty())
            feld->setBreiteNachEintraegen();
        // The count before the append is the new field's position. With three fields per row the
        // fifth field has position 4 and lands in row 1, column 1, both counted from 0.
        // `felderJeZeile` must therefore not be 0.
        const int stelle = int(felder.size());
        raster->addWidget(feld, stelle / art.felderJeZeile, stelle % art.felderJeZeile);
        felder.push_back(feld);
    }
    return raster;
}

void Tabelleneditor::knoepfeVerbinden()
{
    connect(li, &roListBox::zeileGeklickt, this, [this] { zeileanzeigen(); });
    // A mouse click also moves the focus on to the first field, so typing can start at once. This
    // needs a description with at least one field.
    connect(li, &roListBox::mausGeklickt, this, [this] { feld(0).setFocus(); });
    connect(einfuegen[0], &QPushButton::clicked, this, &Tabelleneditor::einfuegenKlick);
    connect(einfuegen[1], &QPushButton::clicked, this, &Tabelleneditor::loeschenKlick);
    connect(comimport, &QPushButton::clicked, this, &Tabelleneditor::importKlick);
    connect(hilfe, &QPushButton::clicked, this, &Tabelleneditor::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &Tabelleneditor::abbvKlick);
}

roCommand* Tabelleneditor::zusatzknopf(const QString& name, const QString& beschriftung)
{
    roCommand* neu = knopf(name, beschriftung);
    // The stretch put in by the constructor stays last and keeps the buttons to the left. With one
    // button present the count is 2, so the next goes in at index 1, between that button and the
    // stretch.
    m_zusatzreihe->insertWidget(m_zusatzreihe->count() - 1, neu);
    return neu;
}

void Tabelleneditor::listefuellen()
{
    li->aktualisierungAnhalten();
    li->leeren();
    for (int slot = 0; slot < m_tabelle->anzahl(); ++slot)
        li->zeileHinzufuegen(m_tabelle->zellen(slot));
    const int frei = m_tabelle->ersterFreierSlot();
    // Rows count from 1 and slots from 0: free slot 4 makes row 5 current.
    li->setAktuelleZeile(frei < 0 ? 1 : frei + 1);
    li->aktualisierungFortsetzen();
}

int Tabelleneditor::aktuellerSlot() const
{
    return li->aktuelleZeile() - 1;
}

void Tabelleneditor::zeileanzeigen()
{
    const int slot = aktuellerSlot();
    einfuegen[0]->setEnabled(slot >= 0);
    einfuegen[1]->setEnabled(slot >= 0);
    if (slot < 0)
        return;
    const QStringList werte = m_tabelle->felder(slot);
    // Position i of the texts belongs to field i. Should the table return fewer texts than there
    // are fields, `value` yields an empty string and the remaining fields are cleared.
    for (std::size_t i = 0; i < felder.size(); ++i)
        felder[i]->setText(werte.value(int(i)));
}

QStringList Tabelleneditor::feldtexte() const
{
    QStringList werte;
    for (const sevText* f : felder)
        werte << f->text();
    return werte;
}

bool Tabelleneditor::ersetzenBestaetigt(int slot, const QStringList& werte) const
{
    // A free slot or an unchanged name needs no question, so changing other fields of an entry is
    // stored straight away.
    if (!m_tabelle->ersetztAnderenEintrag(slot, werte))
        return true;
    // The three texts are put in by one `arg` call, in a single pass. Chained calls would also
    // replace a "%1" or "%2" that happens to stand in an entry's name.
    const QString frage_ = QStringLiteral("In der markierten Zeile steht bereits die %1 \"%2\". Soll sie durch \"%3\" "
                                          "ersetzt werden? Was bisher auf diese %1 verweist, gehört dann zur neuen %1.")
                               .arg(m_eintragsart, m_tabelle->name(slot).trimmed(), werte.value(0).trimmed());
    return frage(frage_, Antwort::Nein) == Antwort::Ja;
}

// Check, question and storing come in this order, so a refused input or a "no" leaves the table
// and the fields as they were, and the user is not asked about texts that could not be stored
// anyway.
void Tabelleneditor::einfuegenKlick()
{
    const int slot = aktuellerSlot();
    if (slot < 0)
        return;
    const QStringList werte = feldtexte();
    const QString fehler = m_tabelle->eingabefehler(werte);
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    if (!ersetzenBestaetigt(slot, werte))
        return;
    m_tabelle->uebernehmen(slot, werte);
    // The refill moves the current row on to the lowest free slot, so a further click on the
    // button addresses that slot and not the one just stored, unless the table is full.
    listefuellen();
}

void Tabelleneditor::loeschenKlick()
{
    const int slot = aktuellerSlot();
    if (slot < 0 || frage(m_loeschfrage, Antwort::Nein) != Antwort::Ja)
        return;
    m_tabelle->leeren(slot);
    listefuellen();
    // The refill may make another row current: with slot 2 free, clearing slot 7 leads to slot 2.
    // It does not touch the fields, so without this call the texts of the cleared entry would stay
    // there, ready to be stored again.
    zeileanzeigen();
}

// Reloading throws away every entry typed so far, so a stray Return must
// not do it.
void Tabelleneditor::importKlick()
{
    if (frage(m_importfrage, Antwort::Nein) != Antwort::Ja)
        return;
    m_tabelle->vorbelegen();
    listefuellen();
}

void Tabelleneditor::hilfeKlick()
{
    hilfetext = objectName();
    hilfezeigen();
}

bool Tabelleneditor::speichern()
{
    // A "no" here counts as not written but shows no message; `abbvKlick` then goes on to ask
    // whether to close all the same.
    if (!tabellendateiueberschreiben(m_tabelle->dateipfad()))
        return false;
    QString grund, dateifehler;
    if (m_tabelle->speichern(&grund, &dateifehler))
        return true;
    meldung(speicherfehlertext(*m_tabelle, grund, dateifehler), Symbol::Warnung);
    return false;
}

void Tabelleneditor::abbvKlick()
{
    if (!speichern()
        && frage(QStringLiteral("Soll das Fenster trotzdem geschlossen werden? Die Änderungen gelten dann nur bis "
                                "zum Programmende."),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    // This must be `accept`: `reject` is overridden to call this method, so using it here would
    // recurse without end.
    accept();
}

void Tabelleneditor::reject()
{
    abbvKlick();
}

void Tabelleneditor::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    fensterbau::mauszeigernormal();
    // Filling the list in the constructor left the fields alone; this loads the current row into
    // them and sets the state of the two slot buttons.
    zeileanzeigen();
}

QStringList utf8texte(std::initializer_list<const char*> texte)
{
    QStringList ergebnis;
    for (const char* text : texte)
        ergebnis << QString::fromUtf8(text);
    return ergebnis;
}

void editorzeigen(const std::function<std::unique_ptr<Tabelleneditor>()>& bauen)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pointer owns the window for the length of the modal run. If the window also has a
    // parent, deleting it here removes it from the parent's children, so it is not deleted twice.
    const std::unique_ptr<Tabelleneditor> fenster = bauen();
    modalzeigen(*fenster);
    fensterbau::mauszeigernormal(); // also when the window never showed
}
