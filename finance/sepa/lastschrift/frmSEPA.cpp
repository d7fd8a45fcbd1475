/*
 * Runs the direct debit window: fills its controls from the stored choices, builds or loads the
 * payment list, lets rows be changed by hand and starts the bank file. The list is held in
 * m_zeilen and in SEPA.DAT. A change by hand goes to m_zeilen, then to the tree, then to the file,
 * while a build writes the file first and reads it back. wahl() and wahlsetzen() carry the choices
 * between the controls and a Sepawahl. Building and writing the bank file start with
 * Lastschriftlauf::nachholen, changes by hand with listeUnabgeschlossen, so an unfinished run is
 * looked for before its list is replaced.
 */
#include "finance/sepa/lastschrift/frmSEPA.h"

#include "core/Bankbibliothek.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Berechnungsdatum.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/Zahlungslistenaufbau.h"
#include "finance/sepa/lastschrift/frmSEPAEdit.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

// The member list is kept as a reference, so it has to outlive the window. The order of the three
// steps is fixed: fensterBauen creates the controls that verbinden connects and laden fills.
frmSEPA::frmSEPA(const Mitgliederlistenzugriff& liste, QWidget* parent) : QDialog(parent), m_liste(liste)
{
    fensterBauen();
    verbinden();
    laden();
}

frmSEPA::~frmSEPA() = default;

void frmSEPA::laden()
{
    // Opens on the second tab, the debit choices; this relies on the order in which fensterBauen
    // adds the tabs.
    m_sstab->setCurrentIndex(1);
    bankbibliothekstarten();
    Sepawahl wahl;
    QString lesefehler;
    wahl.lesen(Sepawahl::pfad(), &lesefehler);
    m_wahlunlesbar = !lesefehler.isEmpty();
    if (m_wahlunlesbar)
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei frmSEPA.txt mit den Angaben des Zahlungsempfängers kann nicht gelesen "
                                   "werden. Damit nichts verloren geht, wird sie beim Schließen nicht überschrieben."),
                    lesefehler),
                Symbol::Warnung);
    // The box for the stand money starts unticked at every opening, whatever the file holds for
    // it.
    wahl.kon[0] = false;
    wahlsetzen(wahl);
    // Has to follow wahlsetzen, which puts the stored execution date into the same field; each
    // opening starts from the calculation date instead.
    m_txtDatum->setText(berechnungsdatum);
    m_cmdStart->setEnabled(true);
    zeilenknoepfeSteuern();
    fensterbau::mauszeigernormal();
    // A run the program did not finish is finished or undone before the
    // list can be built, loaded or written again. One still unfinished
    // shows its list, whose rows are then locked against changes by hand
    // that would write over its mark.
    if (Lastschriftlauf::nachholen([this]() { return verbindung(); }) == Lastschriftlauf::Nachholung::offen)
        listeeinlesen(false);
}

// Reads the controls as they stand, without checking them. A negative list index counts as the
// first entry, so both indexes are 0 or more. Exactly one option button is expected to be checked;
// without one, option would keep the default of Sepawahl.
Sepawahl frmSEPA::wahl() const
{
    Sepawahl w;
    w.name = m_txtName->text();
    w.ktoinhaber = m_txtKtoInh->text();
    w.iban = m_txtIBAN->text();
    w.bic = m_txtBIC->text();
    w.refid = m_txtRefId->text();
    w.datum = m_txtDatum->text();
    w.cdtrid = m_txtCdtrId->text();
    w.lastschriftart = qMax(0, m_cmbLcCode->index());
    w.sequenz = qMax(0, m_cmbSeqType->index());
    w.mandatsdatum = m_datmandat->text();
    w.verwendung = m_txtVerwendung->text();
    for (int i = 0; i < 5; ++i) {
        if (m_optizahlungen[size_t(i)]->isChecked())
            w.option = i;
        w.kon[size_t(i)] = m_kon[size_t(i)]->isChecked();
    }
    w.konverwendung = m_konverwendung->isChecked();
    w.konselekt = m_konselekt->isChecked();
    w.konidart = m_konidart->isChecked();
    return w;
}

// Sets the controls as a user would, so the click rules apply: ticking an
// open amount chooses option 4, options 0 to 3 untick them again.
void frmSEPA::wahlsetzen(const Sepawahl& w)
{
    // setChecked does not emit clicked, so the rules that verbinden ties to a click are called by
    // hand below. w.option is used as an array index and must lie between 0 and 4.
    m_txtName->setText(w.name);
    m_txtKtoInh->setText(w.ktoinhaber);
    m_txtIBAN->setText(w.iban);
    m_txtBIC->setText(w.bic);
    m_txtRefId->setText(w.refid);
    m_txtDatum->setText(w.datum);
    m_txtCdtrId->setText(w.cdtrid);
    m_cmbLcCode->setIndex(w.lastschriftart);
    m_cmbSeqType->setIndex(w.sequenz);
    m_datmandat->setText(w.mandatsdatum);
    m_txtVerwendung->setText(w.verwendung);
    m_optizahlungen[size_t(w.option)]->setChecked(true);
    optionGewaehlt(w.option);
    m_konverwendung->setChecked(w.konverwendung);
    m_konselekt->setChecked(w.konselekt);
    m_konidart->setChecked(w.konidart);
    // An open amount wins over the stored option: with option 0 and kon[2] ticked, the pass for i
    // = 2 moves the choice to option 4 and shows the group of special functions.
    for (int i = 0; i < 5; ++i) {
        m_kon[size_t(i)]->setChecked(w.kon[size_t(i)]);
        konGeklickt();
    }
    for (int i = 0; i < 5; ++i)
        if (m_optizahlungen[size_t(i)]->isChecked())
            optionGewaehlt(i);
}

// Unticks only the boxes 1 to 3, the open amounts; kon[0] and kon[4] keep their state. No click
// signal results from this, so konGeklickt is not called back.
void frmSEPA::optionGewaehlt(int option)
{
    if (option < 4)
        for (int i = 1; i <= 3; ++i)
            m_kon[size_t(i)]->setChecked(false);
    m_sonderfunktionen->setVisible(option == 4);
}

// Called for a click on any of the five boxes, but only 1 to 3 decide. Unticking the last of them
// leaves option 4 chosen with no amount named, which vorpruefung then stops.
void frmSEPA::konGeklickt()
{
    if (m_kon[1]->isChecked() || m_kon[2]->isChecked() || m_kon[3]->isChecked()) {
        m_optizahlungen[4]->setChecked(true);
        optionGewaehlt(4);
    }
}

// Opens the database at the first need and hands out the same connection until done() closes it. A
// null pointer means it could not be opened, and the next call tries again. The pointer belongs to
// the window.
Datenbank* frmSEPA::verbindung()
{
    if (!m_db.istOffen() && !m_db.oeffnen(datenbankpfad))
        return nullptr;
    return &m_db;
}

void frmSEPA::einlesen()
{
    // A run still unfinished keeps its list: building a new one would
    // drop the mark that lets the next opening finish it.
    if (Lastschriftlauf::nachholen([this]() { return verbindung(); }) == Lastschriftlauf::Nachholung::offen)
        return;
    Sepawahl w = wahl();
    const QString halt = Zahlungslistenaufbau::vorpruefung(w);
    // vorpruefung trims the purpose in w, so the field is set from it even when the build stops
    // here.
    m_txtVerwendung->setText(w.verwendung);
    if (!halt.isEmpty()) {
        meldung(halt, w.verwendung.isEmpty() ? Symbol::Information : Symbol::Information);
        return;
    }
    if (QFile::exists(Zahlungsliste::pfad())
        && frage(QStringLiteral("Es existiert noch eine Datendatei vom letzten Datenträgeraustausch. Soll diese "
                                "jetzt überschrieben werden?"))
               != Antwort::Ja)
        return;
    Sanduhr sanduhr;
    Datenbank* db = verbindung();
    // Three outcomes: nothing when the database or its table cannot be read, a text when member
    // numbers are shared, the empty text when the build may go on.
    const auto doppelt = db ? Zahlungslistenaufbau::mitgliedsnummernpruefung(*db, w) : std::nullopt;
    if (doppelt && !doppelt->isEmpty()) {
        meldung(*doppelt);
        return;
    }
    // A value in doppelt implies that db is not null, so it can be dereferenced here. An
    // unreadable database thus ends in the same message as a failed build or a failed write.
    const auto aufbau = doppelt ? Zahlungslistenaufbau::aufbauen(*db, m_liste, w) : std::nullopt;
    if (!aufbau || !Zahlungsliste::speichern(aufbau->zeilen)) {
        meldung(QStringLiteral("Die Zahlungsliste konnte nicht erstellt werden, weil die Datenbank oder die Datei "
                               "SEPA.DAT nicht zugänglich ist. Die bisherige Liste bleibt erhalten."),
                Symbol::Kritisch);
        return;
    }
    // Who owes something and was left out is named with the reason; that
    // says more than the general hint at the bank data.
    const bool ausgelassen = !aufbau->ausgelassen.isEmpty();
    // Shows the list as read back from the file, not the rows just built. When members were left
    // out, the hint about an empty list is suppressed in favour of the message naming them.
    listeeinlesen(!ausgelassen);
    if (ausgelassen)
        meldung(Zahlungslistenaufbau::auslassungstext(aufbau->ausgelassen), Symbol::Warnung);
}

void frmSEPA::zahlungslisteladen()
{
    listeeinlesen(true);
}

// A file that cannot be read shows as an empty list here. listeUnabgeschlossen tells the two apart
// later, before a change by hand writes to the file.
void frmSEPA::listeeinlesen(bool leermelden)
{
    m_zeilen = Zahlungsliste::laden().value_or(QVector<Zahlungszeile>());
    listeZeigen();
    m_cmdStart->setEnabled(!m_zeilen.isEmpty());
    if (m_zeilen.isEmpty() && leermelden)
        meldung(QStringLiteral("Mit der aktuellen Einstellung konnten keine Daten eingelesen werden. Bitte prüfen "
                               "Sie die Bankdaten (BIC und IBAN) oder lesen Sie nicht nur die selektierten "
                               "Mitglieder ein!"));
}

// Writes the whole list, not just the changed row. If that fails, the rows stay in the window and
// the next change by hand tries to write them all again.
void frmSEPA::zahlungslistespeichern()
{
    QString fehler;
    if (!Zahlungsliste::speichern(m_zeilen, Zahlungsliste::pfad(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei SEPA.DAT konnte nicht geschrieben werden."), fehler),
                Symbol::Warnung);
    m_cmdStart->setEnabled(!m_zeilen.isEmpty());
}

// Builds the tree anew in the order of m_zeilen, so the position of an item is also the index of
// its row. The handlers depend on that: sorting the tree would make them change the wrong row.
// Clearing loses the selection, so callers that want one call zeileWaehlen afterwards.
void frmSEPA::listeZeigen()
{
    m_ListView1->clear();
    QList<QTreeWidgetItem*> eintraege;
    eintraege.reserve(m_zeilen.size());
    for (const Zahlungszeile& z : m_zeilen) {
        QStringList zellen;
        for (const QString& zelle : z.zellen)
            zellen.append(zelle);
        auto* eintrag = new QTreeWidgetItem(zellen);
        eintrag->setTextAlignment(Zahlungszeile::betrag, Qt::AlignRight | Qt::AlignVCenter);
        eintraege.append(eintrag);
    }
    m_ListView1->addTopLevelItems(eintraege);
    zeilenknoepfeSteuern();
}

void frmSEPA::zeilenknoepfeSteuern()
{
    const bool gewaehlt = gewaehlteZeile() >= 0;
    m_cmdEdit->setEnabled(gewaehlt);
    m_cmdDelete->setEnabled(gewaehlt);
}

int frmSEPA::gewaehlteZeile() const
{
    const auto gewaehlt = m_ListView1->selectedItems();
    return gewaehlt.isEmpty() ? -1 : m_ListView1->indexOfTopLevelItem(gewaehlt.first());
}

// An index outside the list, such as -1, finds no item and leaves nothing selected, which also
// disables the buttons for editing and deleting.
void frmSEPA::zeileWaehlen(int index)
{
    m_ListView1->clearSelection();
    if (QTreeWidgetItem* eintrag = m_ListView1->topLevelItem(index)) {
        eintrag->setSelected(true);
        m_ListView1->setCurrentItem(eintrag);
    }
    zeilenknoepfeSteuern();
}

// Changes the row only when the dialog was confirmed. The position counts from 1: a row added to a
// list of three is edited as position 4.
bool frmSEPA::zeilebearbeiten(Zahlungszeile& zeile, int position)
{
    frmSEPAEdit dialog(this);
    dialog.zeilesetzen(zeile);
    modalzeigen(dialog);
    if (!dialog.bestaetigt())
        return false;
    zeile = dialog.zeile(zeile, position);
    return true;
}

bool frmSEPA::listeUnabgeschlossen() const
{
    // No list shown may be one that cannot be read, holding a run not
    // finished yet: a row added by hand is not written over it.
    if (m_zeilen.isEmpty()) {
        QString lesefehler;
        // Read only for the error text; the rows are dropped and the window keeps its empty list.
        Zahlungsliste::laden(Zahlungsliste::pfad(), &lesefehler);
        if (!lesefehler.isEmpty()) {
            meldung(Lastschriftlauf::unlesbar(lesefehler), Symbol::Kritisch);
            return true;
        }
    }
    const QString unfertig = Lastschriftlauf::unabgeschlossen(m_zeilen);
    if (!unfertig.isEmpty())
        meldung(unfertig, Symbol::Warnung);
    return !unfertig.isEmpty();
}

void frmSEPA::hinzufuegen()
{
    if (listeUnabgeschlossen())
        return;
    // The new row stays outside m_zeilen until it is confirmed, so cancelling changes neither the
    // list nor the file.
    Zahlungszeile neu;
    if (zeilebearbeiten(neu, int(m_zeilen.size()) + 1)) {
        m_zeilen.append(neu);
        listeZeigen();
        zeileWaehlen(int(m_zeilen.size()) - 1);
        zahlungslistespeichern();
    }
    m_ListView1->setFocus();
}

void frmSEPA::bearbeiten()
{
    if (listeUnabgeschlossen())
        return;
    const int index = gewaehlteZeile();
    if (index >= 0 && zeilebearbeiten(m_zeilen[index], index + 1)) {
        listeZeigen();
        zeileWaehlen(index);
        zahlungslistespeichern();
    }
    m_ListView1->setFocus();
}

void frmSEPA::loeschen()
{
    if (listeUnabgeschlossen())
        return;
    const int index = gewaehlteZeile();
    if (index >= 0 && frage(QStringLiteral("Eintrag wirklich löschen?"), Antwort::Nein) == Antwort::Ja) {
        m_zeilen.removeAt(index);
        listeZeigen();
        // Selects the row that moved up, or the new last one. Deleting index 2 of three rows gives
        // min(2, 1) = 1; deleting the only row gives min(0, -1) = -1, which selects nothing.
        zeileWaehlen(qMin(index, int(m_zeilen.size()) - 1));
        zahlungslistespeichern();
    }
    m_ListView1->setFocus();
}

void frmSEPA::schliessen()
{
    // With an unreadable file the write is skipped and no message appears. A failed write is
    // reported, but the window closes all the same.
    QString fehler;
    if (!m_wahlunlesbar && !wahl().schreiben(Sepawahl::pfad(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei frmSEPA.txt konnte nicht geschrieben werden."),
                                                fehler),
                Symbol::Warnung);
    accept();
}

// Only "Schließen" keeps the creditor data and choices; leaving by Escape
// or the close box is leaving without keeping what was typed since.
void frmSEPA::done(int ergebnis)
{
    // accept(), Escape and the close box all end in done(), so this one place closes the
    // connection for each of them.
    m_db.schliessen();
    QDialog::done(ergebnis);
}

void frmSEPA::datentraegerdateierstellen()
{
    // Any outcome but keine ends this click: the list is shown as the file now holds it, and a new
    // bank file takes another press of the button.
    if (Lastschriftlauf::nachholen([this]() { return verbindung(); }) != Lastschriftlauf::Nachholung::keine) {
        m_zeilen = Zahlungsliste::laden().value_or(QVector<Zahlungszeile>());
        listeZeigen();
        return;
    }
    Sepawahl w = wahl();
    Lastschriftlauf lauf(w, m_zeilen);
    // The callback brings corrections into the window while the run is still going. It touches
    // three fields only; the full choices follow with wahlsetzen after the run.
    lauf.korrekturanzeige([this](const Sepawahl& korrigiert) { korrekturenZeigen(korrigiert); });
    lauf.ausfuehren([this]() { return verbindung(); });
    wahlsetzen(w);
    if (lauf.listeGeaendert()) {
        m_zeilen = lauf.zeilen();
        listeZeigen();
    }
}

void frmSEPA::korrekturenZeigen(const Sepawahl& w)
{
    m_txtRefId->setText(w.refid);
    m_datmandat->setText(w.mandatsdatum);
    m_txtDatum->setText(w.datum);
}

void sepafensterzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    // This object lives until the modal window has closed, which is why laden sets the mouse
    // pointer back to normal itself.
    Sanduhr sanduhr;
    frmSEPA fenster(liste, parent);
    modalzeigen(fenster);
}
