// The participant list of the competition window: entry, change, deletion,
// row click, field formatting, duplicate checks, pick lists, remembered
// settings and closing.
#include "competitions/Wettkampffenster.h"

#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "mainwindow/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace regeln = teilnehmerregeln;

namespace {

// Where the tournament remembers te(0) .. te(4).
constexpr int zaehlslots[5] = {137, 138, 139, 140, 211};

} // namespace

// The fee field t(5) may be null; the fee is then an empty text.
Teilnehmereingabe Wettkampffenster::eingabe() const
{
    return Teilnehmereingabe{t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), t[4]->text(),
                             kom[0]->text(), kom[1]->text(), t[5] ? t[5]->text() : QString()};
}

// Returns the number of the lowest checked box, or 0 when no duplicate check is wanted.
int Wettkampffenster::doppelpruefung() const
{
    for (int i = 2; i <= m_art.letzteDoppelpruefung; ++i)
        if (kon[i]->isChecked())
            return i;
    return 0;
}

QStringList Wettkampffenster::gruppen() const
{
    QStringList liste;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        liste << kom[0]->eintrag(i);
    return liste;
}

QStringList Wettkampffenster::disziplinen() const
{
    QStringList liste;
    for (int i = 0; i < kom[1]->eintragsanzahl(); ++i)
        liste << kom[1]->eintrag(i);
    return liste;
}

void Wettkampffenster::eintraegeSetzen(sevText& feld, const QStringList& eintraege)
{
    feld.eintraegeLeeren();
    for (const QString& eintrag : eintraege)
        feld.eintragHinzufuegen(eintrag);
}

// Both texts are remembered before the lists are emptied and put back afterwards, so refilling
// does not cost the user what stands in the fields.
void Wettkampffenster::auswahllistenSetzen(const QStringList& gruppenliste, const QStringList& disziplinliste)
{
    const QString gruppe = kom[0]->text();
    const QString disziplin = kom[1]->text();
    eintraegeSetzen(*kom[0], gruppenliste);
    eintraegeSetzen(*kom[1], disziplinliste);
    kom[0]->setText(gruppe);
    kom[1]->setText(disziplin);
}

// Takes the fields over into the list: `k` 1 replaces the current row, other values append one.
// Nothing is changed until the input check, the row check and the duplicate question have all been
// passed.
void Wettkampffenster::eingebenKlick(int k)
{
    const Teilnehmereingabe e = eingabe();
    const QString fehler = regeln::eingabefehler(e);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    const int aktuelle = roli->aktuelleZeile();
    if (k == 1 && aktuelle < 1)
        return;
    // A changed row must not count as its own duplicate, so its index is left out of the search:
    // row 3 of the list is row 2 of the model. When appending, -1 leaves out none.
    if (regeln::doppelteingabe(*roli->modell(), e, doppelpruefung(), k == 1 ? aktuelle - 1 : -1)
        && frage(QStringLiteral("Der Schütze und/oder die Startnummer existiert bereits. Soll der Schütze trotzdem "
                                "übernommen werden?"),
                 Antwort::Ja)
               != Antwort::Ja)
        return;
    const QString zeile = regeln::zeileBilden(m_art, e);
    if (k == 1)
        roli->setZeilentext(aktuelle, zeile);
    else
        roli->zeileHinzufuegen(zeile);
    // The lists are extended as copies and set only if they differ, which spares refilling the
    // fields for a group and discipline already known.
    QStringList gruppenliste = gruppen(), disziplinliste = disziplinen();
    regeln::auswahlErgaenzen(gruppenliste, regeln::feldbereinigen(e.gruppe).trimmed());
    regeln::auswahlErgaenzen(disziplinliste, regeln::feldbereinigen(e.disziplin).trimmed());
    if (gruppenliste != gruppen() || disziplinliste != disziplinen())
        auswahllistenSetzen(gruppenliste, disziplinliste);
    // With `k` 2 only t(3) and t(4) are cleared, so another result for the same participant can
    // follow at once. Otherwise clearing starts at t(0). The fee field and both pick fields keep
    // their contents in either case.
    const int erstes = k == 2 ? 3 : 0;
    for (int i = erstes; i <= 4; ++i)
        t[i]->setText(QString());
    feldFokus(erstes);
    // This must come before the status update, which enables "Sichern" by it. The update in turn
    // must follow the clearing, since it may put a proposed start number into t(2).
    gesichert = 0;
    statusaktualisieren();
}

void Wettkampffenster::feldFokus(int index)
{
    t[index]->setFocus();
}

void Wettkampffenster::teilnehmerloeschen()
{
    if (roli->aktuelleZeile() < 1)
        return;
    if (frage(QStringLiteral("Soll der/die markierte Teilnehmer/in wirklich gelöscht werden?"), Antwort::Ja)
        == Antwort::Ja) {
        roli->zeileEntfernen(roli->aktuelleZeile());
        // Unlike after an entry, the fee field is cleared too, if there is one.
        for (sevText* feld : t)
            if (feld)
                feld->setText(QString());
        feldFokus(0);
        gesichert = 0;
    }
    statusaktualisieren();
}

// The status update runs first because it may write a proposed start number into t(2); called
// later, it would overwrite the number of the clicked row.
void Wettkampffenster::zeileKlick(int zeile)
{
    statusaktualisieren();
    if (zeile < 1 || zeile > roli->zeilenanzahl())
        return;
    const Teilnehmereingabe e = regeln::eingabeAusZeile(m_art, roli->zeilentext(zeile));
    t[0]->setText(e.nachname);
    t[1]->setText(e.vorname);
    t[2]->setText(e.startnr);
    t[3]->setText(e.ringe);
    t[4]->setText(e.teiler);
    kom[0]->setText(e.gruppe);
    kom[1]->setText(e.disziplin);
    if (t[5])
        t[5]->setText(e.startgeld);
}

// Formats the field being left: t(4) as a decimal number for both kinds, t(3) as one for the
// tournament but by the championship's own form there. Other fields stay as typed.
void Wettkampffenster::feldVerlassen(int index)
{
    const QString text = t[index]->text();
    if (index == 4 || (index == 3 && m_art.turnier))
        t[index]->setText(regeln::dezimalfeldformatieren(text));
    else if (index == 3)
        t[index]->setText(regeln::meisterschaftsringeformatieren(text));
}

// Keeps at most one duplicate check chosen: checking kon(3) unchecks kon(2), kon(4) and, in the
// tournament, kon(5). Unchecking changes nothing else. Box 1 lies outside that group and only
// refreshes the status, which can fill in a start number.
void Wettkampffenster::kontrollkaestchenKlick(int index)
{
    if (!kon[index]->isChecked())
        return;
    if (index == 1) {
        statusaktualisieren();
        return;
    }
    for (int i = 2; i <= m_art.letzteDoppelpruefung; ++i)
        if (i != index)
            kon[i]->setChecked(false);
}

// `index` must be 0 to 4. Typing in te(2), for example, selects opti(4).
void Wettkampffenster::zaehlfeldTaste(int index)
{
    static const int modus[5] = {1, 3, 4, 6, 10};
    opti[modus[index]]->setChecked(true);
}

void Wettkampffenster::reiterwechsel(int reiter)
{
    eingabeeinstellungen->setVisible(reiter == 0);
    if (reiter == 2)
        startgeldauswahlfuellen();
}

// Brings the buttons in line with the rows and `gesichert`, so it has to run after either has
// changed. It also writes into t(2) when kon(1) is checked.
void Wettkampffenster::statusaktualisieren()
{
    const bool zeileAktuell = roli->aktuelleZeile() >= 1;
    loeschen->setEnabled(zeileAktuell);
    eingeben[1]->setEnabled(zeileAktuell);
    const bool zeilen = roli->zeilenanzahl() > 0;
    berechnen->setEnabled(zeilen);
    if (startgeldberechnen)
        startgeldberechnen->setEnabled(zeilen);
    sichern->setEnabled(gesichert != 1);
    // A text left by hilfeKlick() holds back the proposal for one call; it is cleared below, so
    // the next call proposes again.
    if (hilfetext.isEmpty() && kon[1]->isChecked())
        t[2]->setText(QString::number(regeln::startnummervorschlag(m_art, *roli->modell())));
    hilfetext.clear();
}

// The new lists start empty and are built from the rows, so entries that no row uses are not
// carried over.
void Wettkampffenster::klassenanpassungKlick()
{
    if (frage(m_art.anpassungsfrage, Antwort::Nein) != Antwort::Ja)
        return;
    QStringList gruppenliste, disziplinliste;
    regeln::auswahllistenAnpassen(*roli->modell(), gruppenliste, disziplinliste);
    auswahllistenSetzen(gruppenliste, disziplinliste);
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
    const int basis = m_art.erstesEinstellslot;
    // Boxes this kind does not have are null and are skipped, but their slots stay reserved:
    // kon(i) belongs to basis + i regardless of gaps.
    for (int i = 0; i < m_art.kontrollkaestchen; ++i)
        if (kon[i])
            kon[i]->setChecked(einstellwerte[basis + i] != 0);
    if (!m_art.turnier)
        return;
    // The stored number is limited to 0 to 11, so a value outside that range cannot index past the
    // radio buttons.
    opti[std::clamp(einstellwerte[136], 0, 11)]->setChecked(true);
    const char* const vorgaben[5] = {"1", "3", "3", "100", "0"};
    for (int i = 0; i < 5; ++i) {
        // A stored 0 stands for "not set" and shows the default, so te(3) then shows 100. For
        // te(4) the default is 0 itself.
        const int wert = einstellwerte[zaehlslots[i]];
        te[i]->setText(wert == 0 ? QString::fromLatin1(vorgaben[i]) : QString::number(wert));
    }
    optisg[std::clamp(einstellwerte[149], 0, 4)]->setChecked(true);
    kon[11]->setChecked(einstellwerte[235] != 0);
}

void Wettkampffenster::einstellungenSpeichern()
{
    const int basis = m_art.erstesEinstellslot;
    for (int i = 0; i < m_art.kontrollkaestchen; ++i)
        if (kon[i])
            einstellwerte[basis + i] = kon[i]->isChecked() ? 1 : 0;
    if (!m_art.turnier)
        return;
    // If no mode is checked, the slot keeps its earlier value.
    for (int k = 0; k < 12; ++k)
        if (opti[k]->isChecked())
            einstellwerte[136] = k;
    for (int i = 0; i < 5; ++i)
        einstellwerte[zaehlslots[i]] = int(zahllesen(te[i]->text()));
    for (int i = 0; i < 5; ++i)
        if (optisg[i]->isChecked())
            einstellwerte[149] = i;
    einstellwerte[235] = kon[11]->isChecked() ? 1 : 0;
}

// Ends the window once: a second call returns at the top. The settings are stored while the
// controls still hold their values.
void Wettkampffenster::beendenKlick()
{
    if (m_geschlossen)
        return;
    if (gesichert == 0)
        sichernKlick();
    einstellungenSpeichern();
    if (einzelschussgeladen == 1)
        P_ESchusseingabe::entladen();
    Timer1->stop();
    m_geschlossen = true;
    // Named with its class, this calls the base version directly; a plain reject() would come back
    // here through the override.
    QDialog::reject();
}

// QDialog also calls this for the Escape key and the title bar's close button, so these ways out
// save like the button does.
void Wettkampffenster::reject()
{
    beendenKlick();
}
