// The settings window's handlers and the exchange of its values with the
// settings value.

#include "core/einstellungen/O_Einstellungen.h"

#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/mail/Mailversand.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Indexed by the number of the clicked separator button, so the order here must match makettab and
// an index has to lie in 0 to 6. Button 3, for example, gives a bar with a blank on either side.
const std::array<const char*, 7> trennzeichen{";", "|", ":", " | ", " ; ", " ", "  "};
const QString standardtrenner = QStringLiteral(" | ");

// Both calls raise model signals that aenderungenVerbinden ties to the write-back, so the caller
// has to hold m_ohneRueckgabe while this runs.
void listeFuellen(QListWidget& liste, const QStringList& zeilen)
{
    liste.clear();
    liste.addItems(zeilen);
}

} // namespace

// The drop-down entries have to exist before bezahltvorgabeZeigen runs, because it checks the
// stored number against the entry count; with an empty list every value would fall back to 0.
void O_Einstellungen::laden()
{
    // Emptied first so that a repeated load does not double the entries. Their positions are the
    // stored values: 0 for blank, 1 for J, 2 for N.
    komb[0]->eintraegeLeeren();
    komb[0]->eintragHinzufuegen(QString());
    komb[0]->eintragHinzufuegen(QStringLiteral("J"));
    komb[0]->eintragHinzufuegen(QStringLiteral("N"));
    fensterwerteSetzen(einstellungsobjekt());
    ttab->setText(tabellentrenner);
    tdat->setText(berechnungsdatum);
    mailprogrammZeigen();

    bezahltvorgabeZeigen();
    sstab->setCurrentIndex(0);
    // Run as if the lists had been clicked, so that buttons and input fields match the marking the
    // fresh lists have.
    liKlick();
    libKlick();
}

// The refill comes before aktivieren because it rebuilds the bank list and drops its marking; the
// liKlick at the end of aktivieren then sets the bank buttons to fit.
void O_Einstellungen::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    fensterwerteSetzen(einstellungsobjekt());
    aktivieren();
}

// Date, separator, mail program and the "Bezahlt" default are not part of fensterwerte(); edits to
// them wait in the controls until okKlick takes them over. Rereading them here discards what was
// typed and then abandoned.
void O_Einstellungen::aktivieren()
{
    fensterbau::mauszeigernormal();
    // The window is loaded before the login: the fee rates are finance data
    // and stay out of reach of a login that may not see them.
    const bool finanzen = Zugriffsrechte::aktuell().finanzdatenSehen();
    // Leaves the tab before it is disabled, since Qt would otherwise move on to another enabled
    // tab by its own choice.
    if (!finanzen && sstab->currentIndex() == beitragsreiter)
        sstab->setCurrentIndex(0);
    sstab->setTabEnabled(beitragsreiter, finanzen);
    tdat->setText(berechnungsdatum);
    ttab->setText(tabellentrenner);
    mailprogrammZeigen();
    // A change cancelled last time is not shown again, nor stored by a
    // later OK that never touched it.
    bezahltvorgabeZeigen();
    liKlick();
}

void O_Einstellungen::mailprogrammZeigen()
{
    tmail->setText(mailprogrammanzeige());
    const QString umgebung = mailprogrammumgebung();
    mailumgebung->setText(QStringLiteral("Die Umgebungsvariable ZEB7_MAILPROGRAMM gilt vorrangig: ") + umgebung);
    mailumgebung->setVisible(!umgebung.isEmpty());
}

void O_Einstellungen::bezahltvorgabeZeigen()
{
    const int bezahlt = einstellwerte[Einstellslot::bezahltvorgabe];
    // A stored number outside the list shows the blank entry: with three entries, 2 selects N,
    // while 3 or -1 becomes 0.
    komb[0]->setIndex(bezahlt >= 0 && bezahlt < komb[0]->eintragsanzahl() ? bezahlt : 0);
}

int O_Einstellungen::gewaehlteMaschine() const
{
    // checkedId is -1 while no button of the group is checked; callers get 0 then and can use the
    // result as an array index.
    return std::max(m_maschinen->checkedId(), 0);
}

int O_Einstellungen::gewaehlteSchnittstelle() const
{
    return std::max(m_schnittstellen->checkedId(), 0);
}

// Takes a full snapshot of the controls, with both lists in the order they are displayed.
// wertezurueckgeben assigns it as a whole, so a field added to Fenstereinstellungen must be read
// here and set in fensterwerteSetzen, or the next edit resets it to its default.
Fenstereinstellungen O_Einstellungen::fensterwerte() const
{
    Fenstereinstellungen w;
    w.landeswaehrung = t->text();
    w.klasseautozuordnung = klasseautozuordnung->isChecked();
    w.kopfdatum = kopfdatum->isChecked();
    w.kopfdrucken = kopfdrucken->isChecked();
    w.kopftext = kopftext->text();
    for (int i = 0; i < anzahlanreden; ++i) {
        w.anreden[i] = tanrede[i]->text();
        w.geschlechter[i] = tges[i]->text();
    }
    w.beitragsatzzeilen = listenzeilen(*lib);
    w.terminelisten = terminelisten->isChecked();
    w.bankzeilen = listenzeilen(*li);
    for (int i = 0; i < anzahlstatistiktexte; ++i)
        w.statistiktexte[i] = tstat[i]->text();
    w.auswertemaschine = gewaehlteMaschine();
    w.schnittstelle = gewaehlteSchnittstelle();
    return w;
}

void O_Einstellungen::fensterwerteSetzen(const Fenstereinstellungen& w)
{
    const bool vorher = m_ohneRueckgabe;
    // The callers pass the settings value itself as w. Without this block the first changed
    // control would write the half-filled window back into it; li->clear(), for instance, would
    // empty w.bankzeilen just before the loop reads it.
    m_ohneRueckgabe = true;
    t->setText(w.landeswaehrung);
    klasseautozuordnung->setChecked(w.klasseautozuordnung);
    kopfdatum->setChecked(w.kopfdatum);
    kopfdrucken->setChecked(w.kopfdrucken);
    kopftext->setText(w.kopftext);
    for (int i = 0; i < anzahlanreden; ++i) {
        tanrede[i]->setText(w.anreden[i]);
        tges[i]->setText(w.geschlechter[i]);
    }
    listeFuellen(*lib, w.beitragsatzzeilen);
    terminelisten->setChecked(w.terminelisten);
    // Banks go in one by one so that each lands at the place bankeinfuegestelle finds. The fee
    // rates above keep their given order, because their row number becomes part of the line.
    li->clear();
    for (const QString& zeile : w.bankzeilen)
        bankzeileEinfuegen(zeile);
    for (int i = 0; i < anzahlstatistiktexte; ++i)
        tstat[i]->setText(w.statistiktexte[i]);
    // An index outside the array is pulled to the nearest button: -1 checks the first, a number
    // too large the last.
    opti[std::clamp(w.auswertemaschine, 0, anzahlauswertemaschinen - 1)]->setChecked(true);
    opticom[std::clamp(w.schnittstelle, 0, anzahlschnittstellen - 1)]->setChecked(true);
    // Restores the former state instead of false, so a caller that had already blocked the
    // write-back keeps it blocked.
    m_ohneRueckgabe = vorher;
}

void O_Einstellungen::wertezurueckgeben()
{
    if (!m_ohneRueckgabe)
        einstellungsobjekt() = fensterwerte();
}

// Links the controls covered by fensterwerte() to the write-back. tdat, ttab, tmail and komb are
// left out on purpose of the OK button: their values take effect only in okKlick.
void O_Einstellungen::aenderungenVerbinden()
{
    const auto zurueck = [this] { wertezurueckgeben(); };
    for (sevText* feld : {t, kopftext})
        connect(feld, &sevText::textGeaendert, this, zurueck);
    for (const auto& felder : {tanrede, tges})
        for (sevText* feld : felder)
            connect(feld, &sevText::textGeaendert, this, zurueck);
    for (sevText* feld : tstat)
        connect(feld, &sevText::textGeaendert, this, zurueck);
    for (QCheckBox* kasten : {klasseautozuordnung, kopfdatum, kopfdrucken, terminelisten})
        connect(kasten, &QCheckBox::toggled, this, zurueck);
    // Switching within an exclusive group fires twice, for the button going off and the one coming
    // on; the second write just repeats the whole value.
    for (QButtonGroup* gruppe : {m_maschinen, m_schnittstellen})
        connect(gruppe, &QButtonGroup::idToggled, this, zurueck);
    // The models report what the handlers do to the lists: insertItem raises rowsInserted,
    // takeItem rowsRemoved, a new item text dataChanged and clear modelReset.
    for (QListWidget* liste : {li, lib}) {
        QAbstractItemModel* modell = liste->model();
        connect(modell, &QAbstractItemModel::rowsInserted, this, zurueck);
        connect(modell, &QAbstractItemModel::rowsRemoved, this, zurueck);
        connect(modell, &QAbstractItemModel::dataChanged, this, zurueck);
        connect(modell, &QAbstractItemModel::modelReset, this, zurueck);
    }
}

QStringList listenzeilen(const QListWidget& liste)
{
    QStringList zeilen;
    for (int i = 0; i < liste.count(); ++i)
        zeilen << liste.item(i)->text();
    return zeilen;
}

// Date and mail program are both checked before any program-wide value is changed, so a rejected
// OK leaves those values as they were and the window open. The errors are collected to show them
// in one message.
void O_Einstellungen::okKlick()
{
    t->setText(t->text().toUpper());
    const QDate datum = regionaldatumlesen(tdat->text());
    QStringList fehler;
    if (!datum.isValid())
        fehler << QStringLiteral("...das Berechnungsdatum nicht korrekt ist");
    if (const QString mailfehler = mailprogrammpruefen(tmail->text()); !mailfehler.isEmpty())
        fehler << mailfehler;
    if (!fehler.isEmpty()) {
        eingabefehlerzeigen(QStringLiteral("Die Datenübernahme ist nicht möglich weil..."), fehler);
        return;
    }
    // Stores the text rebuilt from the parsed date, not the typed one, so the shared date has one
    // notation.
    berechnungsdatum = datumtextbilden(datum);
    mailprogrammuebernehmen(tmail->text());
    // Called here as well, so that an empty separator is replaced even if the field's own leave
    // handler has not run.
    ttabVerlassen();
    tabellentrenner = ttab->text();
    einstellwerte[Einstellslot::bezahltvorgabe] = std::max(komb[0]->index(), 0);
    einstellungenspeichern();
    hide();
}

// Drops only the edits that wait for OK. Whatever wertezurueckgeben has already handed over stays
// in the settings value.
void O_Einstellungen::beendenKlick()
{
    hide();
}

void O_Einstellungen::hilfeKlick()
{
    hilfetext = QStringLiteral("O_Einstellungen");
    hilfezeigen();
}

// --- bank directory --------------------------------------------------------

bool O_Einstellungen::bankMarkiert() const
{
    return li->currentRow() >= 0;
}

// Also called from code to bring the buttons in line with the marking. With nothing marked, the
// two input fields keep their text.
void O_Einstellungen::liKlick()
{
    const bool markiert = bankMarkiert();
    bankeinf[1]->setEnabled(markiert);
    bankeinf[2]->setEnabled(markiert);
    if (!markiert)
        return;
    const QString zeile = li->currentItem()->text();
    tbank[0]->setText(bankzeilenname(zeile));
    tblz[0]->setText(bankzeilenblz(zeile));
}

int O_Einstellungen::bankzeileEinfuegen(const QString& zeile)
{
    const int stelle = bankeinfuegestelle(listenzeilen(*li), zeile);
    li->insertItem(stelle, zeile);
    return stelle;
}

// Fills zeile only when it returns true. The trimmed texts go back into the fields first, so the
// user sees exactly what is checked and stored.
bool O_Einstellungen::bankeingabeUebernehmen(QString& zeile)
{
    tbank[0]->setText(tbank[0]->text().trimmed());
    tblz[0]->setText(tblz[0]->text().trimmed());
    const QString fehler = bankeingabepruefen(tbank[0]->text(), tblz[0]->text());
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return false;
    }
    zeile = bankzeilebilden(tbank[0]->text(), tblz[0]->text());
    return true;
}

void O_Einstellungen::bankLoeschen()
{
    if (!bankMarkiert()
        || frage(QStringLiteral("Soll die markierte Bank wirklich aus dem Bankenverzeichnis entfernt werden?"))
               != Antwort::Ja)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete li->takeItem(li->currentRow());
    li->setCurrentRow(-1); // nothing marked, so a second click deletes nothing
    liKlick();
}

void O_Einstellungen::bankeinfKlick(int index)
{
    if (index == 2) {
        bankLoeschen();
        return;
    }
    if (index == 1 && !bankMarkiert())
        return;
    QString zeile;
    if (!bankeingabeUebernehmen(zeile))
        return;
    if (index == 1) {
        // The changed bank moves to its sorted place.
        delete li->takeItem(li->currentRow());
        // Marks the bank again at its new row, since removing the old item shifts the marking; a
        // further change or deletion then still applies to the same bank.
        li->setCurrentRow(bankzeileEinfuegen(zeile));
        return;
    }
    // Compares the complete line, so the same name with a different BLZ counts as a different
    // bank.
    if (listenzeilen(*li).contains(zeile)) {
        meldung(QStringLiteral("Die Bank wird nicht in das Bankenverzeichnis eingefügt, weil die Bank bereits im "
                               "Verzeichnis enthalten ist!"));
        return;
    }
    bankzeileEinfuegen(zeile);
    tbank[0]->eingabefeld()->setFocus();
}

// --- fee rates -------------------------------------------------------------

void O_Einstellungen::beitragsfelderFreigeben(bool an)
{
    for (sevText* feld : tb)
        feld->setNurLesen(!an);
}

// Without a marked row the fields are locked, because an input would have no record to go to.
// Field 0 holds the name, fields 1 to 4 the remaining parts of the line.
void O_Einstellungen::libKlick()
{
    const int zeile = lib->currentRow();
    beitragsfelderFreigeben(zeile >= 0);
    if (zeile < 0)
        return;
    const QString text = lib->item(zeile)->text();
    tb[0]->setText(beitragsatzname(text));
    for (int feld = 1; feld <= 4; ++feld)
        tb[feld]->setText(beitragsatzfeldtext(text, feld));
    tb[0]->eingabefeld()->setFocus();
}

void O_Einstellungen::beitrageinKlick()
{
    const int zeile = lib->currentRow();
    if (zeile < 0) {
        meldung(QStringLiteral("Bitte markieren Sie in der obigen Liste zuerst, welchen Datensatz Sie aktualisieren "
                               "möchten!"));
        return;
    }
    const QString fehler =
        beitragsatzpruefen(tb[0]->text(), tb[1]->text(), tb[2]->text(), tb[3]->text(), tb[4]->text());
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    const Beitragsatz satz =
        beitragsatzausEingaben(tb[0]->text(), tb[1]->text(), tb[2]->text(), tb[3]->text(), tb[4]->text());
    // Read before the line is overwritten. Replacing one name by another needs a confirmation;
    // filling a row without a name or keeping the name does not.
    const QString alterName = beitragsatzname(lib->item(zeile)->text());
    if (!alterName.isEmpty() && alterName != satz.name
        && frage(QStringLiteral("Soll der Beitragsatz '") + alterName + QStringLiteral("' auf '") + satz.name
                     + QStringLiteral("' geändert werden?"))
               != Antwort::Ja)
        return;
    // Rows count from 0, the numbers in the lines from 1: row 0 is written with number 1. The new
    // text also triggers the write-back through dataChanged.
    lib->item(zeile)->setText(beitragsatzzeilebilden(zeile + 1, satz));
    tb[0]->eingabefeld()->setFocus();
}

// Progress callback of the reassignment. The report with erledigt 1 sets up and shows the bar, so
// a run that reports no member leaves it hidden.
void O_Einstellungen::neuzuordnungZeigen(int erledigt, int anzahl)
{
    if (erledigt == 1) {
        meter->setRange(0, anzahl);
        meter->setVisible(true);
        listenaktualisierung = 1;
    }
    meter->setValue(erledigt);
}

void O_Einstellungen::saetzeneuzuordnenKlick()
{
    // Declared outside the block because the messages need it after the hourglass and the database
    // object have ended.
    Neuzuordnung ergebnis;
    {
        Sanduhr sanduhr;
        Datenbank db;
        if (!db.oeffnen(datenbankpfad)) {
            ergebnis.fehler = QStringLiteral("Die Datenbank konnte nicht geöffnet werden.");
        } else {
            // The leading :: is required: inside the class the plain name means the button
            // saetzeneuzuordnen, which hides the function.
            ergebnis = ::saetzeneuzuordnen(db, listenzeilen(*lib),
                                           [this](int erledigt, int anzahl) { neuzuordnungZeigen(erledigt, anzahl); });
        }
        meter->reset();
        meter->setVisible(false);
    }
    if (!ergebnis.fehler.isEmpty()) {
        meldung(QStringLiteral("Die Beitragsätze konnten den Mitgliedern nicht zugeordnet werden; es wurde nichts "
                               "geändert.")
                    + zeilenumbruch + zeilenumbruch + ergebnis.fehler,
                Symbol::Warnung);
        return;
    }
    if (ergebnis.mitglieder > 0)
        meldung(neuzuordnungsmeldung(ergebnis));
}

// --- small field rules -----------------------------------------------------

void O_Einstellungen::tgesVerlassen(int index)
{
    // Empty stays empty, "w" becomes "W", and any other input, such as "x" or "m", becomes "M".
    const QString geschlecht = tges[index]->text().toUpper();
    tges[index]->setText(geschlecht.isEmpty() || geschlecht == QStringLiteral("W") ? geschlecht
                                                                                   : QStringLiteral("M"));
}

void O_Einstellungen::ttabVerlassen()
{
    // Only a truly empty field is replaced; a single blank is a valid separator and stays.
    if (ttab->text().isEmpty())
        ttab->setText(standardtrenner);
}

void O_Einstellungen::makettabKlick(int index)
{
    ttab->setText(QString::fromLatin1(trennzeichen[index]));
}
