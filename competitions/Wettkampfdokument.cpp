// The competition window's document: its file, "Sichern", "Laden",
// "Neue Datei anlegen" and the autosave.
#include "competitions/Wettkampffenster.h"

#include "competitions/Wettkampfdatei.h"
#include "core/Programmvariablen.h"
#include "core/hilfe/Dateiwahl.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace regeln = teilnehmerregeln;

// The list counts its rows from 1 here, while zeilenzellen() asks the model, which counts from 0.
QStringList Wettkampffenster::zeilentexte() const
{
    QStringList zeilen;
    for (int zeile = 1; zeile <= roli->zeilenanzahl(); ++zeile)
        zeilen << roli->zeilentext(zeile);
    return zeilen;
}

QVector<QStringList> Wettkampffenster::zeilenzellen() const
{
    QVector<QStringList> zeilen;
    for (int zeile = 0; zeile < roli->zeilenanzahl(); ++zeile)
        zeilen << roli->modell()->zeile(zeile);
    return zeilen;
}

// Replaces all rows while display updates are held back; each hold needs its matching release at
// the end. `gesichert` is left alone, so the caller decides whether the new rows count as saved.
void Wettkampffenster::zeilenSetzen(const QStringList& zeilen)
{
    roli->aktualisierungAnhalten();
    roli->leeren();
    for (const QString& zeile : zeilen)
        roli->zeileHinzufuegen(zeile);
    roli->aktualisierungFortsetzen();
}

// Sets the state of an unnamed, empty document: `gesichert` 1 means nothing waits to be written, 0
// means there are changes, and `neuername` 1 marks a path just typed by the user. It asks nothing,
// so unsaved rows must be dealt with before the call.
void Wettkampffenster::neuesDokument()
{
    roli->leeren();
    gesichert = 1;
    neuername = 0;
    dateipfad.clear();
    loeschen->setEnabled(false);
    berechnen->setEnabled(false);
    eingeben[1]->setEnabled(false);
    // This button may be null, as may the tab widget `sstab`, so both are tested before use.
    if (startgeldberechnen)
        startgeldberechnen->setEnabled(false);
    auswahllistenSetzen(regeln::neueGruppenliste(m_art), regeln::neueDisziplinliste());
    if (sstab && sstab->currentIndex() == 2)
        startgeldauswahlfuellen();
}

// True means that no write failed, not that a file exists: a document without a path also gives
// true. After a failure `gesichert` stays 0, so a later call tries again.
bool Wettkampffenster::dateischreiben()
{
    if (dateipfad.isEmpty() || gesichert != 0)
        return true;
    const Wettkampfdokument dokument{gruppen(), disziplinen(), zeilentexte()};
    if (!wettkampfdatei::schreiben(dateipfad, dokument)) {
        meldung(QStringLiteral("Die Datei ") + dateipfad
                    + QStringLiteral(" konnte nicht geschrieben werden! Die Änderungen sind nicht gesichert."),
                Symbol::Warnung);
        statusaktualisieren();
        return false;
    }
    gesichert = 1;
    neuername = 0;
    statusaktualisieren();
    return true;
}

void Wettkampffenster::sichernKlick()
{
    // A named document whose rows were all deleted is written too: else its
    // old rows would come back at the next load.
    if (roli->zeilenanzahl() == 0 && dateipfad.isEmpty())
        return;
    // Set back to its former value on every return below, so no early exit can leave the autosave
    // blocked.
    const QScopedValueRollback<bool> wartet(m_speichertGerade, true);
    if (dateipfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        if (!name.isEmpty()) {
            dateipfad = name + m_art.endung;
            neuername = 1;
        }
    }
    if (dateipfad.isEmpty())
        return;
    // Only a newly typed name leads to the question; a document that was loaded or saved before is
    // overwritten without asking. Any answer but yes drops the path, and the document is unnamed
    // again.
    if (QFileInfo::exists(dateipfad) && neuername == 1
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja) {
        dateipfad.clear();
        neuername = 0;
        statusaktualisieren();
        return;
    }
    dateischreiben();
}

// Unnamed rows with changes lead to a question, and cancelling it returns false. Every other
// document goes to dateischreiben(), which writes a named one if it has changes, so a failed write
// also stops the caller.
bool Wettkampffenster::ungesichertesVerwerfenErlaubt()
{
    if (dateipfad.isEmpty() && gesichert == 0 && roli->zeilenanzahl() > 0) {
        const Antwort antwort = frage(QStringLiteral("Die Teilnehmerliste wurde noch nicht gesichert. Soll sie jetzt "
                                                     "gesichert werden?"),
                                      Antwort::Ja, true);
        if (antwort == Antwort::Abbrechen)
            return false;
        if (antwort == Antwort::Ja) {
            sichernKlick();
            // Giving no name, or refusing to overwrite, leaves `gesichert` at 0, and then the
            // document must not be discarded.
            return gesichert == 1;
        }
        return true;
    }
    return dateischreiben();
}

void Wettkampffenster::ladenKlick()
{
    sichernKlick();
    // Each exit before the document is taken over puts this path back, so the window's rows stay
    // tied to their own file.
    const QString gemerkt = dateipfad;
    const QString gewaehlt = dateiauswaehlen(QStringLiteral("*") + m_art.endung);
    if (gewaehlt.isEmpty()) {
        dateipfad = gemerkt;
        return;
    }
    // The file choice answers "-" when there is no file of this kind to offer, and an empty text
    // when nothing was chosen.
    if (gewaehlt == QStringLiteral("-")) {
        dateipfad = gemerkt;
        meldung(QStringLiteral("Es befinden sich keine ") + m_art.dateiwort + QStringLiteral(" auf dem Datenträger"),
                Symbol::Information);
        return;
    }
    // Read into a local document first, so path, pick lists and rows change only after the whole
    // file proved readable.
    Wettkampfdokument dokument;
    QString fehler;
    if (!wettkampfdatei::lesen(gewaehlt, dokument, fehler)) {
        dateipfad = gemerkt;
        meldung(fehler, Symbol::Warnung);
        return;
    }
    dateipfad = gewaehlt;
    auswahllistenSetzen(dokument.gruppen, dokument.disziplinen);
    zeilenSetzen(dokument.zeilen);
    gesichert = 1;
    neuername = 0;
    if (sstab && sstab->currentIndex() == 2)
        startgeldauswahlfuellen();
    statusaktualisieren();
}

void Wettkampffenster::neuedateianlegenKlick()
{
    if (!ungesichertesVerwerfenErlaubt())
        return;
    neuesDokument();
}

// Counted from 0, nine calls only raise the counter and the tenth writes. While a save is waiting
// the counter stays at 9, so the first call after it writes at once.
void Wettkampffenster::taktKlick()
{
    if (taktzaehler < 9) {
        ++taktzaehler;
        return;
    }
    // While the save waits for a name or the overwrite answer, a write would
    // replace the existing file before the user has answered: it waits.
    if (m_speichertGerade)
        return;
    dateischreiben();
    taktzaehler = 0;
}
