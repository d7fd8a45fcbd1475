// The finance tab: its list, its inputs and the handlers of its buttons.

#include "members/finanzen/Finanzbuchungen.h"

#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Berechnungsdatum.h"
#include "core/Laufzustand.h"
#include "members/Datenbankmeldung.h"
#include "members/finanzen/Standgeldumbuchung.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QLabel>
#include <QRadioButton>

// Shows one member's account of one kind and books into it. A new member or another kind leads to
// finanzlistefuellen(), which rereads the list and resets the inputs; a chosen row is copied into
// those inputs by li1Klick(). The booking buttons pass through buchen1Klick() to a single booking
// or one for all selected members, and success refills the list and emits gebucht(). The widget
// pointers start as null, so aufbauen() must run before the signals are connected.
Finanzbuchungen::Finanzbuchungen(Datenbank& db, Mitgliederlistenzugriff& liste, QWidget* parent)
    : Mitgliedsreiter(parent), m_db(db), m_liste(liste)
{
    aufbauen();
    ereignisseVerbinden();
    aendernloeschenfreigeben();
}

void Finanzbuchungen::ereignisseVerbinden()
{
    // A change of kind toggles two buttons, one off and one on; reacting only to the one switched
    // on reads the account once instead of twice.
    for (QRadioButton* knopf : optibuchart1)
        connect(knopf, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                finanzlistefuellen();
        });
    connect(li1, &roListBox::zeileGeklickt, this, &Finanzbuchungen::li1Klick);
    connect(li1, &roListBox::mausGeklickt, this, [this] { td0->setFocus(); });
    connect(td0, &sevText::geaendertVerlassen, this, [this] { td0->setText(datumergaenzen(td0->text())); });
    for (int i = 0; i < int(buchen1.size()); ++i)
        connect(buchen1[i], &QPushButton::clicked, this, [this, i] { buchen1Klick(i); });
    connect(standgeldumbuchen, &QPushButton::clicked, this, &Finanzbuchungen::standgeldumbuchenKlick);
    connect(comlisten_finanzen, &QPushButton::clicked, this, &Finanzbuchungen::buchungslistenGewuenscht);
}

void Finanzbuchungen::mitgliedZeigen(int id)
{
    // The base class goes first, because finanzlistefuellen() asks mitglied() whose account to
    // read.
    Mitgliedsreiter::mitgliedZeigen(id);
    finanzlistefuellen();
}

void Finanzbuchungen::aenderungenSperren()
{
    // Only the transfer is locked here, as it reaches beyond the member shown;
    // standgeldumbuchenKlick() tests this enabled state again.
    standgeldumbuchen->setEnabled(false);
}

void Finanzbuchungen::nurLesenSetzen()
{
    // The flag has to outlast this call: aendernloeschenfreigeben() runs after each refill and row
    // choice and would otherwise enable change and delete again.
    m_nurLesen = true;
    Mitgliedsreiter::nurLesenSetzen();
}

int Finanzbuchungen::buchungsart() const
{
    // The position in `optibuchart1` is the kind itself; with no button checked the result is
    // `beitraege`.
    for (int art = 0; art < Finanzkonto::artenanzahl; ++art)
        if (optibuchart1[art]->isChecked())
            return art;
    return Finanzkonto::beitraege;
}

// Without a member (a new one is being entered) the list stays empty and
// nothing is read.
void Finanzbuchungen::finanzlistefuellen()
{
    // Updates stay suspended until the last line, so an early return in between would leave the
    // list frozen.
    li1->aktualisierungAnhalten();
    li1->leeren();
    if (mitglied() != 0) {
        const auto zeilen = Finanzkonto::kontolesen(m_db, mitglied(), buchungsart());
        const auto saetze = Finanzkonto::saetzelesen(m_db, mitglied());
        // A failed read is reported but does not end the method: missing rows become an empty
        // list, and the inputs are still reset.
        if (!zeilen || !saetze)
            datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchungen des Mitglieds können nicht gelesen werden."));
        QVector<QStringList> zellen;
        for (const Finanzkonto::Kontozeile& zeile : zeilen.value_or(QVector<Finanzkonto::Kontozeile>()))
            zellen.append(zeile.zellen());
        li1->setzeZeilen(zellen);
        // Testing `saetze` in the condition keeps the loop from dereferencing an empty optional.
        for (int i = 0; i < int(bezbeit1.size()) && saetze; ++i)
            bezbeit1[i]->setText((*saetze)[std::size_t(i)]);
        finanzeingabevorbelegen();
        // The list is also filled while the tab is hidden, and the focus should not be asked for
        // then.
        if (isVisible())
            td0->setFocus();
    }
    // Stands outside the member check so that change and delete are also disabled when no member
    // is shown.
    aendernloeschenfreigeben();
    li1->aktualisierungFortsetzen();
}

void Finanzbuchungen::finanzeingabevorbelegen()
{
    if (!regionaldatumlesen(td0->text()).isValid())
        td0->setText(berechnungsdatum);
    te0->setText(QString());
    // The amounts are preset with a decimal comma.
    for (sevText* feld : tz)
        feld->setText(QStringLiteral("0,00"));
}

// Change and delete act on the row the user chose; a read-only login
// keeps them disabled.
void Finanzbuchungen::aendernloeschenfreigeben()
{
    const bool frei = !m_nurLesen && mitglied() != 0 && li1->aktuelleZeile() != 0;
    // Here 1 is change and 2 is delete, the reverse of the results tab.
    buchen1[1]->setEnabled(frei);
    buchen1[2]->setEnabled(frei);
}

void Finanzbuchungen::li1Klick(int zeile)
{
    // Rows count from 1, so 0 means that none is chosen.
    if (zeile < 1 || zeile > li1->zeilenanzahl())
        return;
    td0->setText(jahrergaenzen(li1->zelltext(zeile, 1)));
    tz[0]->setText(li1->zelltext(zeile, 2));
    tz[1]->setText(li1->zelltext(zeile, 3));
    // Cell 4 has no input and is passed over; cell 6 holds the ID that einzelbuchung() reads.
    te0->setText(li1->zelltext(zeile, 5));
    aendernloeschenfreigeben();
}

Finanzkonto::Eingabe Finanzbuchungen::eingabe() const
{
    // The values are bound by position: date, claim, discharge, remark.
    return {td0->text(), tz[0]->text(), tz[1]->text(), te0->text()};
}

// Shows the faults and gives false when there are any.
bool Finanzbuchungen::eingabegeprueft() const
{
    return !Finanzkonto::pruefen(eingabe()).fehlerzeigen();
}

void Finanzbuchungen::buchen1Klick(int index)
{
    // The handler is public and can be called without a click, so it checks the button's state
    // itself.
    if (index < 0 || index >= int(buchen1.size()) || !buchen1[index]->isEnabled() || mitglied() == 0)
        return;
    if (index == 3)
        alleselektiertenbuchen();
    else
        einzelbuchung(index);
}

void Finanzbuchungen::einzelbuchung(int index)
{
    using Finanzkonto::Ergebnis;
    // Deleting needs only the ID of the row, so faulty inputs do not hinder it.
    if (index != 2 && !eingabegeprueft())
        return;
    // Taken before the booking, because gebuchtzeigen() refills the list and thereby empties
    // `te0`.
    const QString bemerkung = te0->text();
    const Finanzkonto::Buchung buchung = Finanzkonto::buchung(eingabe());
    // toInt() gives 0 for an empty or non-numeric cell; change and delete are then skipped and the
    // outcome stays `nichtgefunden`.
    const int id = li1->zelltext(li1->aktuelleZeile(), 6).toInt();
    Ergebnis ergebnis = Ergebnis::nichtgefunden;
    switch (index) {
    case 0: ergebnis = Finanzkonto::einfuegen(m_db, mitglied(), buchungsart(), buchung); break;
    case 1:
        if (id != 0)
            ergebnis = Finanzkonto::aendern(m_db, id, mitglied(), buchungsart(), buchung);
        break;
    default:
        if (id != 0)
            ergebnis = Finanzkonto::loeschen(m_db, id);
        break;
    }
    if (ergebnis == Ergebnis::fehler)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung kann nicht gespeichert werden."));
    // `nichtgefunden` ends here without a message; the inputs keep their text after either
    // failure.
    if (ergebnis != Ergebnis::erledigt)
        return;
    gebuchtzeigen();
    if (index != 2)
        bemerkungmerken(bemerkung);
}

void Finanzbuchungen::gebuchtzeigen()
{
    finanzlistefuellen();
    emit gebucht(mitglied());
}

void Finanzbuchungen::alleselektiertenbuchen()
{
    if (!eingabegeprueft())
        return;
    const QString bemerkung = te0->text();
    if (frage(QStringLiteral("Soll die Buchung wirklich auf alle selektierte Mitglieder übertragen werden?"))
        == Antwort::Ja) {
        const auto anzahl = Finanzkonto::kopieren(m_db, selektiertemitglieder(), buchungsart(),
                                                  Finanzkonto::buchung(eingabe()));
        // An empty optional means failure, whereas a count of 0 is a valid outcome and goes on to
        // the message.
        if (!anzahl) {
            datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung kann nicht übertragen werden; "
                                                        "es wurde keinem Mitglied etwas gebucht."));
            return;
        }
        listenaktualisierung = 1; // the open amounts of the selected members changed
        gebuchtzeigen();
        meldung(QStringLiteral("Es waren ") + QString::number(*anzahl)
                + QStringLiteral(" Mitglieder selektiert, auf die die Buchung übertragen wurde!"));
    }
    bemerkungmerken(bemerkung);
}

QVector<int> Finanzbuchungen::selektiertemitglieder() const
{
    QVector<int> mitglieder;
    // Rows of the main list count from 1 up to and including zeilenanzahl().
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        if (m_liste.selektiert(zeile))
            mitglieder.append(m_liste.mitgliedsnummer(zeile));
    return mitglieder;
}

// The remarks booked while the editor is open are offered again.
void Finanzbuchungen::bemerkungmerken(const QString& bemerkung)
{
    // The comparison is exact, so "Miete" and "miete" become two entries, while a repeated "Miete"
    // adds none.
    for (int i = 0; i < te0->eintragsanzahl(); ++i)
        if (te0->eintrag(i) == bemerkung)
            return;
    te0->eintragHinzufuegen(bemerkung);
}

void Finanzbuchungen::standgeldumbuchenKlick()
{
    if (!standgeldumbuchen->isEnabled())
        return;
    // Counting first separates three cases: no value is a database fault, 0 ends with a notice,
    // and a larger number goes into the question. Nothing is moved before the answer is yes.
    const auto anzahl = Standgeldumbuchung::offeneanzahl(m_db);
    if (!anzahl) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Trainingseinheiten können nicht gelesen werden."));
        return;
    }
    if (*anzahl == 0) {
        meldung(QStringLiteral("Es liegen keine offenen Standgebühren vor."));
        return;
    }
    if (frage(Standgeldumbuchung::fragetext(*anzahl)) != Antwort::Ja)
        return;
    if (!Standgeldumbuchung::umbuchen(m_db)) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Standgebühren können nicht umgebucht werden; "
                                                    "es wurde nichts gebucht."));
        return;
    }
    listenaktualisierung = 1; // the open costs of every member were recomputed
    meldung(QStringLiteral("Die Standgebühren wurden umgebucht."));
    // The member shown may be among those charged, so the account is reread; the signal names no
    // member because the transfer is not tied to one.
    finanzlistefuellen();
    emit standgelderUmgebucht();
}
