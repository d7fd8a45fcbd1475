/*
 * Runs the dialog in which a participant list is edited, ranked and kept as a file. The list page,
 * the rankings and the tournament's fee tab are separate widgets whose signals come back here,
 * where a changed list sets `gesichert` to 0 and refreshes the buttons. `dateipfad`, `gesichert`
 * and `neuername` together describe the document; saving, loading, the timer, the member take-over
 * and closing work through them. `dateischreiben` does the writing and acts only with a path and
 * `gesichert` at 0. Widgets have to be built before signals are connected and settings loaded.
 */
#include "competitions/Wettkampffenster.h"

#include "competitions/Eingabereiter.h"
#include "competitions/Mitgliederuebernahme.h"
#include "competitions/Startgeldreiter.h"
#include "competitions/Wertungsreiter.h"
#include "competitions/Wettkampfdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

// `art` is kept as a reference and `mitglieder` as a plain pointer, so both must outlive the
// window. `mitglieder` may be null; the take-over buttons then stay enabled.
Wettkampffenster::Wettkampffenster(const Wettkampfart& art, const Mitgliederlistenzugriff* mitglieder, QWidget* parent)
    : QDialog(parent), m_art(art), m_mitglieder(mitglieder)
{
    setObjectName(art.fenstername);
    setWindowTitle(art.titel);
    aufbauen();
    verbinden();
    // Loading the window.
    neuesDokument();
    einstellungenLaden();
    if (m_art.turnier) {
        // Both conditions must hold for the lock: with `passwortstufe` 0 the ranking and fee tabs
        // stay open whatever the setting says. Tab 0 is not locked, so it can be made the current
        // one.
        const bool gesperrt = wertung->nurMitMasterpasswort() && passwortstufe != 0;
        sstab->setTabEnabled(1, !gesperrt);
        sstab->setTabEnabled(2, !gesperrt);
        sstab->setCurrentIndex(0);
    } else if (m_mitglieder && m_mitglieder->zeilenanzahl() == 0) {
        // Index 1 needs no null check here, because `knopfbereich` creates that button whenever
        // `turnier` is false, which is the case in this branch.
        mtguebernahme[0]->setEnabled(false);
        mtguebernahme[1]->setEnabled(false);
    }
    Timer1->start();
}

Wettkampffenster::~Wettkampffenster() = default;

void Wettkampffenster::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    Timer1 = benannt(new QTimer(this), QStringLiteral("Timer1"));
    // One tick a minute; `taktKlick` counts the ticks and writes on the tenth.
    Timer1->setInterval(60000);
    eingabe = new Eingabereiter(m_art);
    // The rankings and the fee tab receive a reference to the list page, so `eingabe` has to exist
    // first.
    wertung = new Wertungsreiter(m_art, *eingabe);
    if (m_art.turnier) {
        startgeld = new Startgeldreiter(m_art, *eingabe);
        sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
        // The order of these calls fixes the tab numbers used elsewhere: 0 list, 1 rankings, 2
        // fees. `reiterwechsel`, `startgeldauswahlAuffrischen` and the lock in the constructor
        // rely on them.
        sstab->addTab(eingabe, QStringLiteral("Startmodul / Ergebniseingabe"));
        sstab->addTab(fensterbau::rollbar(wertung), QStringLiteral("Mannschafts- und Einzelwertung"));
        sstab->addTab(startgeld, QStringLiteral("&Startgeldberechnung"));
        haupt->addWidget(sstab, 1);
    } else {
        haupt->addWidget(eingabe, 1);
    }
    auto* unten = new QHBoxLayout;
    // The settings frame belongs to the list page but sits below the tabs, so it would stay
    // visible on the other tabs if `reiterwechsel` did not hide it.
    unten->addWidget(eingabe->einstellungsrahmen(), 1);
    if (!m_art.turnier)
        unten->addWidget(wertung, 1);
    haupt->addLayout(unten);
    haupt->addLayout(knopfbereich());
}

// Creates the buttons and returns their layout without a parent; `aufbauen` adds it to the main
// layout, which takes it over.
QVBoxLayout* Wettkampffenster::knopfbereich()
{
    laden = fensterbau::knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern = fensterbau::knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"));
    neuedateianlegen = fensterbau::knopf(QStringLiteral("neuedateianlegen"), QStringLiteral("Neue Datei anlegen"));
    mtguebernahme[0] = fensterbau::knopf(feldname("mtgübernahme", 0), QStringLiteral("Mitgliederübernahme selektierte Mitglieder"));
    // In the tournament this entry stays null, so loops over `mtguebernahme` have to skip null
    // pointers.
    if (!m_art.turnier)
        mtguebernahme[1] = fensterbau::knopf(feldname("mtgübernahme", 1), QStringLiteral("Mitgliederübernahme alle aktiven Mitglieder"));
    klassenanpassung = fensterbau::knopf(QStringLiteral("klassenanpassung"),
                                         m_art.turnier ? QStringLiteral("Verein/Disziplin anpassen")
                                                       : QStringLiteral("Klasse/Disziplin anpassen"));
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte Liste"));
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    // Two rows: in one, the long take-over captions would make the window
    // wider than a laptop screen.
    auto* reihen = new QVBoxLayout;
    auto* oben = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{laden, sichern, neuedateianlegen, mtguebernahme[0], mtguebernahme[1]})
        if (w)
            oben->addWidget(w);
    auto* darunter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{klassenanpassung, letzteliste, hilfe, beenden})
        darunter->addWidget(w);
    reihen->addLayout(oben);
    reihen->addLayout(darunter);
    return reihen;
}

void Wettkampffenster::verbinden()
{
    connect(eingabe, &Eingabereiter::geaendert, this, &Wettkampffenster::listeGeaendert);
    connect(eingabe, &Eingabereiter::zustandGeaendert, this, &Wettkampffenster::statusaktualisieren);
    connect(wertung, &Wertungsreiter::listeGezeigt, this, &Wettkampffenster::aktivieren);
    connect(klassenanpassung, &roCommand::clicked, this, &Wettkampffenster::klassenanpassungKlick);
    connect(hilfe, &roCommand::clicked, this, &Wettkampffenster::hilfeKlick);
    connect(letzteliste, &roCommand::clicked, this, &Wettkampffenster::letztelisteKlick);
    connect(beenden, &roCommand::clicked, this, &Wettkampffenster::beendenKlick);
    connect(laden, &roCommand::clicked, this, &Wettkampffenster::ladenKlick);
    connect(sichern, &roCommand::clicked, this, &Wettkampffenster::sichernKlick);
    connect(neuedateianlegen, &roCommand::clicked, this, &Wettkampffenster::neuedateianlegenKlick);
    connect(Timer1, &QTimer::timeout, this, &Wettkampffenster::taktKlick);
    // The lambda captures `i` by value, so each button keeps its own index after the loop has
    // ended.
    for (int i = 0; i < 2; ++i)
        if (mtguebernahme[i])
            connect(mtguebernahme[i], &roCommand::clicked, this, [this, i] { mitgliederuebernahme(i); });
    if (m_art.turnier) {
        connect(sstab, &QTabWidget::currentChanged, this, &Wettkampffenster::reiterwechsel);
        connect(startgeld, &Startgeldreiter::listeGezeigt, this, &Wettkampffenster::aktivieren);
    }
}

void Wettkampffenster::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    aktivieren();
}

void Wettkampffenster::changeEvent(QEvent* ereignis)
{
    QDialog::changeEvent(ereignis);
    // Qt sends this event when the window loses activation too; the second test lets only the gain
    // through.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void Wettkampffenster::aktivieren()
{
    // Also ends the wait cursor that the two opening functions set before they build the window.
    fensterbau::mauszeigernormal();
    wertung->fortschrittZuruecksetzen();
    statusaktualisieren();
    // `listendatei` is not a member of this class, so it is pointed at this window's own report
    // again on each activation.
    listendatei = m_art.berichtsdatei;
}

// Works from the current rows and `gesichert`, so callers have to change those first. `startgeld`
// is null in the championship, hence the check.
void Wettkampffenster::statusaktualisieren()
{
    eingabe->knoepfeSetzen();
    const bool zeilen = eingabe->roli->zeilenanzahl() > 0;
    wertung->berechnenFreigeben(zeilen);
    if (startgeld)
        startgeld->berechnenFreigeben(zeilen);
    sichern->setEnabled(gesichert != 1);
    // A capture window that just closed set `hilfetext`: the start number
    // typed for its shooter stays.
    if (hilfetext.isEmpty())
        eingabe->startnummerVorschlagen();
    // The mark lasts for one refresh only; the next one proposes a start number again.
    hilfetext.clear();
}

void Wettkampffenster::listeGeaendert()
{
    // Has to come before the refresh, which reads it to enable `sichern`.
    gesichert = 0;
    statusaktualisieren();
}

void Wettkampffenster::reiterwechsel(int reiter)
{
    eingabe->einstellungsrahmen()->setVisible(reiter == 0);
    // Rows may have changed while another tab was open, so the picks are rebuilt on entering the
    // fee tab.
    if (reiter == 2)
        startgeld->auswahlfuellen();
}

void Wettkampffenster::startgeldauswahlAuffrischen()
{
    // `sstab` needs no check of its own: `aufbauen` creates it in the same branch as `startgeld`.
    if (startgeld && sstab->currentIndex() == 2)
        startgeld->auswahlfuellen();
}

void Wettkampffenster::klassenanpassungKlick()
{
    if (frage(m_art.anpassungsfrage, Antwort::Nein) != Antwort::Ja)
        return;
    eingabe->auswahllistenAnpassen();
}

void Wettkampffenster::hilfeKlick()
{
    hilfetext = m_art.fenstername;
    hilfezeigen();
}

void Wettkampffenster::letztelisteKlick()
{
    listenausgabezeigen();
}

void Wettkampffenster::einstellungenLaden()
{
    eingabe->einstellungenLaden();
    wertung->einstellungenLaden();
    if (startgeld)
        startgeld->einstellungenLaden();
}

void Wettkampffenster::einstellungenSpeichern()
{
    eingabe->einstellungenSpeichern();
    wertung->einstellungenSpeichern();
    if (startgeld)
        startgeld->einstellungenSpeichern();
}

// Drops the current document without asking. Callers that may hold user data go through
// `ungesichertesVerwerfenErlaubt` first; the constructor has nothing to lose yet.
void Wettkampffenster::neuesDokument()
{
    eingabe->neueListe();
    // Set after `neueListe`, because a `geaendert` signal sent during that call would run
    // `listeGeaendert` and mark the new document as unsaved.
    gesichert = 1;
    neuername = 0;
    dateipfad.clear();
    wertung->berechnenFreigeben(false);
    if (startgeld)
        startgeld->berechnenFreigeben(false);
    startgeldauswahlAuffrischen();
}

// Writes the list if there is a path and something unsaved. True does not prove that a file
// exists: with rows, `gesichert` 0 and no path it also returns true without writing. False means
// only that a write was tried and failed.
bool Wettkampffenster::dateischreiben()
{
    if (dateipfad.isEmpty() || gesichert != 0)
        return true;
    const Wettkampfdokument dokument{eingabe->gruppen(), eingabe->disziplinen(), eingabe->zeilentexte()};
    QString fehler;
    // After a failure `gesichert` stays 0 and the path is kept, so the next click or autosave
    // tries the same file again.
    if (!wettkampfdatei::schreiben(dateipfad, dokument, &fehler)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei ") + dateipfad
                                                    + QStringLiteral(" konnte nicht geschrieben werden! Die Änderungen "
                                                                     "sind nicht gesichert."),
                                                fehler),
                Symbol::Warnung);
        statusaktualisieren();
        return false;
    }
    gesichert = 1;
    // The file now belongs to this document, so later saves replace it without the overwrite
    // question.
    neuername = 0;
    statusaktualisieren();
    return true;
}

void Wettkampffenster::sichernKlick()
{
    // A named document whose rows were all deleted is written too: else its
    // old rows would come back at the next load.
    if (eingabe->roli->zeilenanzahl() == 0 && dateipfad.isEmpty())
        return;
    // The questions below keep the event loop running, so Timer1 can tick while they are open. The
    // flag tells `taktKlick` about it, and the rollback object resets it on each way out of this
    // function.
    const QScopedValueRollback<bool> wartet(m_speichertGerade, true);
    if (dateipfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        if (!name.isEmpty()) {
            dateipfad = name + m_art.endung;
            // Marks a path that was just typed in. The overwrite question below depends on it, so
            // a document that was loaded or already saved is written without asking.
            neuername = 1;
        }
    }
    if (dateipfad.isEmpty())
        return;
    if (QFileInfo::exists(dateipfad) && neuername == 1
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja) {
        // With the path cleared the document counts as unnamed again, so the next save asks for a
        // name instead of using the refused one.
        dateipfad.clear();
        neuername = 0;
        statusaktualisieren();
        return;
    }
    dateischreiben();
}

// True means the caller may drop the current rows. An unnamed, unsaved list with rows leads to a
// question; otherwise `dateischreiben` decides, which silently saves a named document and returns
// true when there is nothing to write.
bool Wettkampffenster::ungesichertesVerwerfenErlaubt()
{
    if (dateipfad.isEmpty() && gesichert == 0 && eingabe->roli->zeilenanzahl() > 0) {
        const Antwort antwort = frage(QStringLiteral("Die Teilnehmerliste wurde noch nicht gesichert. Soll sie jetzt "
                                                     "gesichert werden?"),
                                      Antwort::Ja, true);
        if (antwort == Antwort::Abbrechen)
            return false;
        if (antwort == Antwort::Ja) {
            sichernKlick();
            // `sichernKlick` returns nothing and can end without writing, for example when no name
            // is given or overwriting is refused. `gesichert` is what shows whether the rows
            // reached the file.
            return gesichert == 1;
        }
        return true;
    }
    return dateischreiben();
}

void Wettkampffenster::ladenKlick()
{
    sichernKlick();
    // Taken after `sichernKlick`, which may have just given the document its name. The early exits
    // below put it back, so the list still on screen keeps its own file.
    const QString gemerkt = dateipfad;
    const QString gewaehlt = dateiauswaehlen(QStringLiteral("*") + m_art.endung);
    if (gewaehlt.isEmpty()) {
        dateipfad = gemerkt;
        return;
    }
    if (gewaehlt == QStringLiteral("-")) {
        dateipfad = gemerkt;
        meldung(QStringLiteral("Es befinden sich keine ") + m_art.dateiwort + QStringLiteral(" auf dem Datenträger"),
                Symbol::Information);
        return;
    }
    // The file is read into a local document first, so a read error leaves the list, its pick
    // lists and `gesichert` as they were.
    Wettkampfdokument dokument;
    QString fehler;
    if (!wettkampfdatei::lesen(gewaehlt, dokument, fehler)) {
        dateipfad = gemerkt;
        meldung(fehler, Symbol::Warnung);
        return;
    }
    dateipfad = gewaehlt;
    eingabe->auswahllistenSetzen(dokument.gruppen, dokument.disziplinen);
    eingabe->zeilenSetzen(dokument.zeilen);
    // Comes after the lists are filled, because a `geaendert` signal from the filling would set it
    // to 0 and the freshly loaded file would count as changed.
    gesichert = 1;
    neuername = 0;
    startgeldauswahlAuffrischen();
    statusaktualisieren();
}

void Wettkampffenster::neuedateianlegenKlick()
{
    if (!ungesichertesVerwerfenErlaubt())
        return;
    neuesDokument();
}

void Wettkampffenster::taktKlick()
{
    // Nine ticks raise the counter from 0 to 9 and the tenth gets past this test, so with one tick
    // a minute the autosave runs every ten minutes.
    if (taktzaehler < 9) {
        ++taktzaehler;
        return;
    }
    // While the save waits for a name or the overwrite answer, a write would
    // replace the existing file before the user has answered: it waits.
    if (m_speichertGerade)
        return;
    dateischreiben();
    // Reset whether or not the write worked; after a failure the next automatic attempt, and its
    // message, come ten ticks later.
    taktzaehler = 0;
}

// Starts a new document and fills it from the member database. The order matters: the user
// confirms, the old rows are saved or given up, and only then is the list replaced.
void Wettkampffenster::mitgliederuebernahme(int index)
{
    if (frage(m_art.uebernahmefrage, Antwort::Ja) != Antwort::Ja)
        return;
    if (!ungesichertesVerwerfenErlaubt())
        return;
    // Clears the path as well, so saving the taken-over rows asks for a new name and cannot
    // overwrite the previous competition's file.
    neuesDokument();
    const bool mitgliedsnummern =
        frage(QStringLiteral("Soll die Startnummer aus der Mitgliedsnummer generiert werden? Es werden dann maximal "
                             "die letzten 6 Ziffern der Mitgliedsnummer als Startnummer übernommen.")
                  + zeilenumbruch + zeilenumbruch + QStringLiteral("Ja = Startnummer entspricht der Mitgliedsnummer")
                  + zeilenumbruch + QStringLiteral("Nein = Startnummer wird fortlaufend ab Startnummer 1 erstellt."),
              Antwort::Ja)
        == Antwort::Ja;
    Uebernahmeergebnis ergebnis;
    {
        const Sanduhr sanduhr;
        Datenbank db;
        std::optional<QString> fehler;
        if (!db.oeffnen(datenbankpfad))
            fehler = db.letzterFehler() ? db.letzterFehler()->meldung : QString();
        else
            fehler = mitgliederuebernahme::lesen(db, m_art.turnier, index == 1, mitgliedsnummern, ergebnis);
        if (fehler) {
            meldung(QStringLiteral("Die Mitglieder können nicht übernommen werden.") + zeilenumbruch + *fehler,
                    Symbol::Warnung);
            statusaktualisieren();
            return;
        }
    }
    // Starts from the groups already offered and passes in each class of the result, so the pick
    // list is extended and not replaced. The disciplines are handed back unchanged.
    QStringList gruppenliste = eingabe->gruppen();
    for (const QString& klasse : ergebnis.klassen)
        teilnehmerregeln::auswahlErgaenzen(gruppenliste, klasse);
    eingabe->auswahllistenSetzen(gruppenliste, eingabe->disziplinen());
    eingabe->zeilenSetzen(ergebnis.zeilen);
    // Must precede the offer to save, since `dateischreiben` skips a document whose `gesichert` is
    // not 0.
    gesichert = 0;
    startgeldauswahlAuffrischen();
    if (frage(QStringLiteral("Sollen die Daten gleich gesichert werden?"), Antwort::Ja) == Antwort::Ja)
        sichernKlick();
    statusaktualisieren();
}

// The one way out for the button, Escape and the close box. Settings are stored and the timer
// stopped only after the last question, so a cancelled close leaves the window working as before.
void Wettkampffenster::beendenKlick()
{
    // A second call after closing must not save or ask again.
    if (m_geschlossen)
        return;
    if (gesichert == 0)
        sichernKlick();
    // A save that closing offered and the user cancelled (or that failed)
    // must not drop the participants without a word.
    if (gesichert == 0 && eingabe->roli->zeilenanzahl() > 0
        && frage(QStringLiteral("Die Teilnehmerliste ist nicht gesichert. Soll das Fenster trotzdem geschlossen "
                                "werden? Die nicht gesicherten Eingaben gehen dann verloren."),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    einstellungenSpeichern();
    if (einzelschussgeladen == 1)
        P_ESchusseingabe::entladen();
    Timer1->stop();
    m_geschlossen = true;
    // Calls the base class by name: a plain `reject()` would come back here through the override,
    // stop at `m_geschlossen` and leave the window open.
    QDialog::reject();
}

void Wettkampffenster::reject()
{
    // QDialog's close event calls `reject()` too and ignores the event if the window is still
    // visible afterwards, so answering "no" keeps it open.
    beendenKlick();
}

// Checks the right to write club files before anything is built. The window lives on the stack and
// is destroyed when this function returns, so nothing may keep a pointer to it.
void wettschiessenoeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Wettschießen bearbeitet werden.")))
        return;
    // Set before the constructor runs, so it covers building the window and loading its settings;
    // `aktivieren` ends it when the window shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Wettkampffenster fenster(turnierart(), &mitglieder, parent);
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}

// The same steps as for the tournament, but with the championship's table, which selects the
// layout without tabs in `aufbauen`.
void vereinsmeisteroeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Vereinsmeisterschaften bearbeitet werden.")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Wettkampffenster fenster(meisterschaftsart(), &mitglieder, parent);
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
