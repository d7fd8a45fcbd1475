// The competition window's member take-over and result capture.
#include "competitions/Wettkampffenster.h"

#include "competitions/Mitgliederuebernahme.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/geraete/Maschinenimport.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QApplication>

#include <QTabWidget>

// Replaces the whole list with rows read from the member database. `index` 1 is passed on as true
// to `lesen`, `index` 0 as false. A "no" to the first question, or a refusal from
// `ungesichertesVerwerfenErlaubt`, ends it before anything has changed.
void Wettkampffenster::mitgliederuebernahme(int index)
{
    if (frage(m_art.uebernahmefrage, Antwort::Ja) != Antwort::Ja)
        return;
    if (!ungesichertesVerwerfenErlaubt())
        return;
    // The old document is given up here, before the database is read, so a failed read below
    // leaves the new document and not the earlier rows.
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
        // An engaged `fehler` means failure even if its text is empty, so a database that gives no
        // error details still ends the take-over.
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
    QStringList gruppenliste = gruppen();
    for (const QString& klasse : ergebnis.klassen)
        teilnehmerregeln::auswahlErgaenzen(gruppenliste, klasse);
    auswahllistenSetzen(gruppenliste, disziplinen());
    zeilenSetzen(ergebnis.zeilen);
    // `dateischreiben` writes only while this is 0, so without this line the save offered next
    // would write nothing.
    gesichert = 0;
    if (sstab && sstab->currentIndex() == 2)
        startgeldauswahlfuellen();
    if (frage(QStringLiteral("Sollen die Daten gleich gesichert werden?"), Antwort::Ja) == Antwort::Ja)
        sichernKlick();
    statusaktualisieren();
}

void Wettkampffenster::einzelschussKlick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    schussringe.fill(0);
    modalzeigen(P_ESchusseingabe::geladen());
    // Set before the early return, so a capture that ends without a result also keeps the typed
    // start number at the next status refresh.
    hilfetext = QStringLiteral("x");
    if (uebergabetext == QStringLiteral("0000000"))
        return;
    if (m_art.turnier) {
        // The tournament field takes only the first four of the characters that the championship
        // field takes seven of: "0095000" gives "0095" here.
        t[3]->setText(uebergabetext.left(4));
        feldVerlassen(3);
    } else {
        t[3]->setText(uebergabetext.left(7));
    }
}

void Wettkampffenster::rikaKlick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shows "Nachname Vorname" and empties `schussringe` before it opens.
    maschinenimportzeigen(t[0]->text(), t[1]->text());
    hilfetext = QStringLiteral("x");
    if (uebergabetext == QStringLiteral("0000000"))
        return;
    if (m_art.turnier) {
        // Whole rings stand in when no tenths came back: "0095000" becomes "0095.0". An existing
        // tenths result takes precedence.
        if (!uebergabetext.isEmpty() && ergebniszehntel.isEmpty())
            ergebniszehntel = uebergabetext.left(4) + QStringLiteral(".0");
        if (zahllesen(ergebniszehntel) == 0)
            return;
        meldung(QStringLiteral("Das Ergebnis wurde übernommen!"), Symbol::Information);
        t[3]->setText(ergebniszehntel);
        t[4]->setText(mitgliederuebernahme::besterTeiler(schussdaten));
        // Both fields are filled before the first leave handler runs, so the handler of field 3
        // already finds the new text in field 4.
        feldVerlassen(3);
        feldVerlassen(4);
        return;
    }
    // The reverse of the tournament case: the first four characters of the tenths result plus
    // "000" stand in for a missing transfer text.
    if (!ergebniszehntel.isEmpty() && uebergabetext.isEmpty())
        uebergabetext = ergebniszehntel.left(4) + QStringLiteral("000");
    if (uebergabetext.isEmpty())
        return;
    meldung(QStringLiteral("Das Ergebnis wurde übernommen!"), Symbol::Information);
    t[3]->setText(uebergabetext);
    t[4]->setText(mitgliederuebernahme::besterTeiler(schussdaten));
}
