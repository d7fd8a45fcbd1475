/*
 * Turns the entry line into list rows and rows back into the entry line, for tournament and
 * championship alike; `m_art` decides where they differ. An entry passes from the fields through
 * the checks and the row building of `teilnehmerregeln` into `roli`, which alone holds the rows.
 * Shot entry and scoring machine hand their results over in shared variables such as
 * `uebergabetext`, which are read as soon as the dialog call returns. Start number proposals,
 * clicked rows and the clearing of fields all write the same controls, so the order of signals and
 * writes matters.
 */
#include "competitions/Eingabereiter.h"

#include "competitions/Mitgliederuebernahme.h"
#include "competitions/Wettkampfbau.h"
#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/geraete/Maschinenimport.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

namespace regeln = teilnehmerregeln;

namespace {

// The index is both the number of the check box and the value `doppelpruefung()` returns. Entry 0
// has no text because kon[0] is not built here.
const char* const doppelpruefungstexte[6] = {nullptr,
                                              "Startnummer automatisch hochzählen",
                                              "Name auf Doppeleingabe prüfen",
                                              "Startnummer auf Doppeleingabe prüfen",
                                              "Name und Startnr. auf Doppeleingabe prüfen",
                                              "Name und Verein/Ort auf Doppeleingabe prüfen"};

sevText* eingabefeld(int index, const QString& titel, int laenge, const QString& zeichen)
{
    sevText* feld = fensterbau::textfeld(feldname("t", index), titel, laenge);
    feld->setErlaubteZeichen(zeichen);
    return feld;
}

sevText* auswahlfeld(int index, const QString& titel)
{
    auto* feld = benannt(new sevText(titel, sevText::Art::Kombifeld), feldname("kom", index));
    feld->setBreiteNachEintraegen(); // classes and disciplines as the competition names them
    return feld;
}

} // namespace

// The order is binding: the entry line is laid out under the columns of `roli`, and `verbinden()`
// needs every control it connects. `art` is kept as a reference and must outlive the page.
Eingabereiter::Eingabereiter(const Wettkampfart& art, QWidget* parent) : QWidget(parent), m_art(art)
{
    auto* seite = new QVBoxLayout(this);
    seite->addWidget(listenbereich(), 1);
    seite->addWidget(eingabezeile());
    seite->addLayout(eingabeknoepfe());
    m_einstellungen = einstellungenBauen();
    verbinden();
}

QWidget* Eingabereiter::listenbereich()
{
    roli = benannt(new roListBox, QStringLiteral("roli"));
    fensterbau::spaltenAnlegen(*roli, m_art.spalten);
    roli->setSortiert(true);
    // A competition has dozens of rows: the list keeps room for a score of
    // them however much the frames below ask for.
    roli->setMinimumHeight(steuerelemente::twipsInPixel(4800, roli));
    return roli;
}

QWidget* Eingabereiter::eingabezeile()
{
    t[0] = eingabefeld(0, QStringLiteral("Nachname"), 40, QString());
    t[1] = eingabefeld(1, QStringLiteral("Vorname"), 40, QString());
    t[2] = eingabefeld(2, QStringLiteral("Startnr"), 6, m_art.startnrZeichen);
    t[3] = eingabefeld(3, QStringLiteral("Ringe"), m_art.ringeLaenge, m_art.ringeZeichen);
    t[4] = eingabefeld(4, QStringLiteral("Teiler"), 6, QStringLiteral("0123456789.,"));
    // The group field takes its name from the sixth column, so field and column agree in each
    // competition.
    kom[0] = auswahlfeld(0, m_art.spalten[5].titel);
    kom[1] = auswahlfeld(1, QStringLiteral("Diszplin"));
    // The forms show as the fields' units; the labels stay for the code
    // that names them, owned by this page and never shown.
    Label1[0] = benannt(new QLabel(m_art.ringeForm, this), feldname("Label1", 0));
    Label1[1] = benannt(new QLabel(QStringLiteral("TTTT.T"), this), feldname("Label1", 1));
    for (QLabel* form : Label1)
        form->hide();
    t[3]->setEinheit(m_art.ringeForm);
    t[4]->setEinheit(QStringLiteral("TTTT.T"));
    // Only the tournament has a fee. Elsewhere t[5] stays null, which is why other methods test it
    // before use.
    if (m_art.turnier) {
        t[5] = eingabefeld(5, QStringLiteral("Startgeld"), 8, QString());
        t[5]->setRechtsbuendig(true);
        t[5]->setText(QStringLiteral("0,00 €"));
        return fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3], t[4], kom[0], kom[1], t[5]});
    }
    return fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3], t[4], kom[0], kom[1]});
}

QHBoxLayout* Eingabereiter::eingabeknoepfe()
{
    eingeben[0] = fensterbau::knopf(feldname("eingeben", 0), QStringLiteral("&Einfügen"));
    eingeben[1] = fensterbau::knopf(feldname("eingeben", 1), QStringLiteral("&Ändern"));
    eingeben[2] = fensterbau::knopf(feldname("eingeben", 2), QStringLiteral("&Einfügen + neues Ergebnis von selbem Schützen"));
    loeschen = fensterbau::knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"));
    einzelschuss = fensterbau::knopf(QStringLiteral("einzelschuss"), QStringLiteral("Einzelschußeingabe"));
    rika = fensterbau::knopf(QStringLiteral("rika"), QStringLiteral("Auswertemaschine"));
    auto* reihe = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{eingeben[0], eingeben[1], eingeben[2], loeschen, einzelschuss, rika})
        reihe->addWidget(w);
    reihe->addStretch();
    return reihe;
}

QWidget* Eingabereiter::einstellungenBauen()
{
    QList<QWidget*> kaestchen;
    // Builds only as many checks as the competition has: with letzteDoppelpruefung at 3, kon[4]
    // stays null and later loops have to skip it.
    for (int i = 1; i <= m_art.letzteDoppelpruefung; ++i) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(doppelpruefungstexte[i]));
        kaestchen << kon[i];
    }
    // Here kon[5] is no duplicate check but an option for the calculation. This needs
    // letzteDoppelpruefung below 5, or the box made in the loop would be replaced.
    if (!m_art.turnier) {
        kon[5] = fensterbau::kontrollkaestchen(feldname("kon", 5), QStringLiteral("Startnummer bei Berechnung mit listen"));
        kaestchen << kon[5];
    }
    // The tournament's frame spans the window alone: two columns leave its
    // height to the tabs above.
    QGridLayout* spalte = wettkampfbau::spaltenweise(kaestchen, m_art.turnier ? 2 : 1);
    return fensterbau::rahmen(m_art.turnier ? QStringLiteral("Einstellungen für Dateneingabe")
                                            : QStringLiteral("Sonstige Einstellungen"),
                              spalte);
}

void Eingabereiter::verbinden()
{
    for (int k = 0; k < 3; ++k)
        connect(eingeben[k], &roCommand::clicked, this, [this, k] { eingebenKlick(k); });
    connect(loeschen, &roCommand::clicked, this, &Eingabereiter::teilnehmerloeschen);
    connect(roli, &roListBox::zeileGeklickt, this, &Eingabereiter::zeileKlick);
    if (!m_art.turnier)
        connect(roli, &roListBox::mausGeklickt, this, [this] { t[0]->setFocus(); });
    // t[5] is left out: the fee stays as typed.
    for (int i = 0; i < 5; ++i)
        connect(t[i], &sevText::fokusVerloren, this, [this, i] { feldVerlassen(i); });
    // `clicked` answers the user only. The setChecked calls that untick the other boxes or load
    // the settings do not emit it, so the handler cannot set itself off.
    for (int i = 1; i <= m_art.letzteDoppelpruefung; ++i)
        connect(kon[i], &QCheckBox::clicked, this, [this, i] { kontrollkaestchenKlick(i); });
    connect(einzelschuss, &roCommand::clicked, this, &Eingabereiter::einzelschussKlick);
    connect(rika, &roCommand::clicked, this, &Eingabereiter::rikaKlick);
}

// Takes the fields as they stand, unchecked and uncleaned; without t[5] the fee is an empty text.
Teilnehmereingabe Eingabereiter::eingabe() const
{
    return Teilnehmereingabe{t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), t[4]->text(),
                             kom[0]->text(), kom[1]->text(), t[5] ? t[5]->text() : QString()};
}

// Number of the ticked duplicate check, 0 for none. kon[1] is passed over because it only governs
// the number proposal. Loaded settings could tick several boxes; the lowest number then counts.
int Eingabereiter::doppelpruefung() const
{
    for (int i = 2; i <= m_art.letzteDoppelpruefung; ++i)
        if (kon[i]->isChecked())
            return i;
    return 0;
}

QStringList Eingabereiter::gruppen() const
{
    QStringList liste;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        liste << kom[0]->eintrag(i);
    return liste;
}

QStringList Eingabereiter::disziplinen() const
{
    QStringList liste;
    for (int i = 0; i < kom[1]->eintragsanzahl(); ++i)
        liste << kom[1]->eintrag(i);
    return liste;
}

void Eingabereiter::auswahllistenSetzen(const QStringList& gruppenliste, const QStringList& disziplinliste)
{
    // Remembered before the entries are exchanged and written back afterwards, so that a
    // half-filled entry line survives the rebuilding of its pick lists.
    const QString gruppe = kom[0]->text();
    const QString disziplin = kom[1]->text();
    wettkampfbau::eintraegeSetzen(*kom[0], gruppenliste);
    wettkampfbau::eintraegeSetzen(*kom[1], disziplinliste);
    kom[0]->setText(gruppe);
    kom[1]->setText(disziplin);
}

void Eingabereiter::auswahllistenAnpassen()
{
    QStringList gruppenliste, disziplinliste;
    regeln::auswahllistenAnpassen(*roli->modell(), gruppenliste, disziplinliste);
    auswahllistenSetzen(gruppenliste, disziplinliste);
}

QStringList Eingabereiter::zeilentexte() const
{
    QStringList zeilen;
    for (int zeile = 1; zeile <= roli->zeilenanzahl(); ++zeile)
        zeilen << roli->zeilentext(zeile);
    return zeilen;
}

QVector<QStringList> Eingabereiter::zeilenzellen() const
{
    QVector<QStringList> zeilen;
    // The model counts rows from 0, `zeilentext` of the list from 1: the first row is 0 here and 1
    // in `zeilentexte()`.
    for (int zeile = 0; zeile < roli->zeilenanzahl(); ++zeile)
        zeilen << roli->modell()->zeile(zeile);
    return zeilen;
}

// Emits no signal, so the caller decides whether the document counts as changed. Updates are held
// back while the rows are exchanged and must be resumed at the end.
void Eingabereiter::zeilenSetzen(const QStringList& zeilen)
{
    roli->aktualisierungAnhalten();
    roli->leeren();
    for (const QString& zeile : zeilen)
        roli->zeileHinzufuegen(zeile);
    roli->aktualisierungFortsetzen();
}

// Switches off the two buttons that need a current row itself, since no signal is emitted here.
// Text already in the entry line stays.
void Eingabereiter::neueListe()
{
    roli->leeren();
    loeschen->setEnabled(false);
    eingeben[1]->setEnabled(false);
    auswahllistenSetzen(regeln::neueGruppenliste(m_art), regeln::neueDisziplinliste());
}

// k is the button: 0 inserts, 1 changes the current row, 2 inserts and keeps the shooter. The list
// is not touched until the entry has passed the field check, the row check and the duplicate
// question.
void Eingabereiter::eingebenKlick(int k)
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
    // The last argument names the row being changed, counted from 0 (current row 3 gives 2), so
    // that it need not count as its own duplicate; -1 stands for no such row. The question is
    // asked only when a duplicate was found.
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
    // A group or discipline typed by hand joins the pick lists, cleaned first. The controls are
    // refilled only if something was really added.
    QStringList gruppenliste = gruppen(), disziplinliste = disziplinen();
    regeln::auswahlErgaenzen(gruppenliste, regeln::feldbereinigen(e.gruppe).trimmed());
    regeln::auswahlErgaenzen(disziplinliste, regeln::feldbereinigen(e.disziplin).trimmed());
    if (gruppenliste != gruppen() || disziplinliste != disziplinen())
        auswahllistenSetzen(gruppenliste, disziplinliste);
    // "Einfügen + neues Ergebnis" keeps the shooter for the next result.
    const int erstes = k == 2 ? 3 : 0;
    for (int i = erstes; i <= 4; ++i)
        t[i]->setText(QString());
    t[erstes]->setFocus();
    // Comes last: a start number that a receiver puts into t[2] through `startnummerVorschlagen()`
    // would be wiped by the clearing above if the signal went out earlier.
    emit geaendert();
}

void Eingabereiter::teilnehmerloeschen()
{
    if (roli->aktuelleZeile() < 1)
        return;
    if (frage(QStringLiteral("Soll der/die markierte Teilnehmer/in wirklich gelöscht werden?"), Antwort::Ja)
        != Antwort::Ja) {
        // Nothing was deleted, so the window is told only to bring its buttons and proposal into
        // line, not that the document changed.
        emit zustandGeaendert();
        return;
    }
    roli->zeileEntfernen(roli->aktuelleZeile());
    // Unlike after an insertion, the fee is emptied too; the test covers the championship's null
    // t[5].
    for (sevText* feld : t)
        if (feld)
            feld->setText(QString());
    t[0]->setFocus();
    emit geaendert();
}

void Eingabereiter::zeileKlick(int zeile)
{
    // Must precede the filling below: if the window answers with a proposal for t[2], the clicked
    // row's own start number still overwrites it.
    emit zustandGeaendert();
    // Rows count from 1; a click that hits no row leaves the entry line alone.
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

// Formats by field: Teiler as a decimal in both competitions, rings as a decimal in the tournament
// and in the championship's own form otherwise. Other fields stay as typed. The result handlers
// call it directly, because filling a field from code does not make it lose the focus.
void Eingabereiter::feldVerlassen(int index)
{
    const QString text = t[index]->text();
    if (index == 4 || (index == 3 && m_art.turnier))
        t[index]->setText(regeln::dezimalfeldformatieren(text));
    else if (index == 3)
        t[index]->setText(regeln::meisterschaftsringeformatieren(text));
}

void Eingabereiter::kontrollkaestchenKlick(int index)
{
    if (!kon[index]->isChecked())
        return;
    // The number proposal is independent of the duplicate checks and may stay ticked beside one of
    // them.
    if (index == 1) {
        emit zustandGeaendert();
        return;
    }
    // The duplicate checks exclude each other.
    for (int i = 2; i <= m_art.letzteDoppelpruefung; ++i)
        if (i != index)
            kon[i]->setChecked(false);
}

void Eingabereiter::knoepfeSetzen()
{
    const bool zeileAktuell = roli->aktuelleZeile() >= 1;
    loeschen->setEnabled(zeileAktuell);
    eingeben[1]->setEnabled(zeileAktuell);
}

void Eingabereiter::startnummerVorschlagen()
{
    if (kon[1]->isChecked())
        t[2]->setText(QString::number(regeln::startnummervorschlag(m_art, *roli->modell())));
}

void Eingabereiter::einzelschussKlick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared before the dialog opens, so that it does not start with the shots of an earlier
    // entry.
    schussringe.fill(0);
    modalzeigen(P_ESchusseingabe::geladen());
    hilfetext = QStringLiteral("x");
    // Seven zeros count as no result, and the ring field keeps its text.
    if (uebergabetext == QStringLiteral("0000000"))
        return;
    // The tournament takes the first four characters and formats them, the championship all seven:
    // "0385012" gives "0385" or "0385012".
    if (m_art.turnier) {
        t[3]->setText(uebergabetext.left(4));
        feldVerlassen(3);
    } else {
        t[3]->setText(uebergabetext.left(7));
    }
}

void Eingabereiter::rikaKlick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shows "Nachname Vorname" and empties `schussringe` before it opens.
    maschinenimportzeigen(t[0]->text(), t[1]->text());
    hilfetext = QStringLiteral("x");
    if (uebergabetext == QStringLiteral("0000000"))
        return;
    // The tournament reads the result with tenths. If only the other form arrived, it is derived:
    // "0385012" becomes "0385.0". A value of zero ends the transfer before any field is written.
    if (m_art.turnier) {
        if (!uebergabetext.isEmpty() && ergebniszehntel.isEmpty())
            ergebniszehntel = uebergabetext.left(4) + QStringLiteral(".0");
        if (zahllesen(ergebniszehntel) == 0)
            return;
        meldung(QStringLiteral("Das Ergebnis wurde übernommen!"), Symbol::Information);
        t[3]->setText(ergebniszehntel);
        t[4]->setText(mitgliederuebernahme::besterTeiler(schussdaten));
        // Brings both values into the form they would have after typing.
        feldVerlassen(3);
        feldVerlassen(4);
        return;
    }
    // The reverse case for the championship: with only "0385.4" at hand, the first four characters
    // and three zeros make "0385000".
    if (!ergebniszehntel.isEmpty() && uebergabetext.isEmpty())
        uebergabetext = ergebniszehntel.left(4) + QStringLiteral("000");
    if (uebergabetext.isEmpty())
        return;
    meldung(QStringLiteral("Das Ergebnis wurde übernommen!"), Symbol::Information);
    t[3]->setText(uebergabetext);
    t[4]->setText(mitgliederuebernahme::besterTeiler(schussdaten));
}

// A box is loaded only if it exists and its number lies below the competition's count, which keeps
// the loop within the slots the competition uses. With erstesEinstellslot at 20, kon[3] reads slot
// 23.
void Eingabereiter::einstellungenLaden()
{
    for (int i = 1; i < int(kon.size()); ++i)
        if (kon[i] && i < m_art.kontrollkaestchen)
            kon[i]->setChecked(einstellwerte[m_art.erstesEinstellslot + i] != 0);
}

// Must use the same condition and slot formula as the loading, or a tick would return in another
// box. Only the shared `einstellwerte` are changed.
void Eingabereiter::einstellungenSpeichern() const
{
    for (int i = 1; i < int(kon.size()); ++i)
        if (kon[i] && i < m_art.kontrollkaestchen)
            einstellwerte[m_art.erstesEinstellslot + i] = kon[i]->isChecked() ? 1 : 0;
}
