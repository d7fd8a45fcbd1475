/*
 * Runs one detail tab: its list, its inputs and its buttons, all described by m_art. Showing a
 * member loads the list, a click on a row copies its cells into the inputs, and a button checks
 * the inputs where they are needed, writes through Detaildaten and loads the list again. The
 * position i ties everything together: eingaben[i], m_art.eingaben[i] and the entry i of werte()
 * belong to the same input. The buttons for changing and deleting depend on the current row and on
 * m_nurLesen.
 */
#include "members/details/Detailreiter.h"

#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Berechnungsdatum.h"
#include "members/Datenbankmeldung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QLabel>

using namespace Detailarten;

namespace {

const QString pruefueberschrift = QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...");

// The values are the indexes into buchen, so their order must stay that of the buttons.
enum Knopf { einfuegenKnopf, aendernKnopf, loeschenKnopf, kopierenKnopf };

// Free slots are added as well, as empty entries. Leaving them out would shift the later names,
// and the index stored for a choice would point to the wrong slot.
void namenZeigen(sevText& feld, const QString* namen, int anzahl)
{
    feld.eintraegeLeeren();
    for (int slot = 0; slot < anzahl; ++slot)
        feld.eintragHinzufuegen(namen[slot].trimmed());
}

} // namespace

// The tab is created without a parent, so the caller has to take it over. A page without a
// description gets a plain Mitgliedsreiter, so the result is never nullptr.
Mitgliedsreiter* detailreiterbauen(int reiter, Datenbank& db, Mitgliederlistenzugriff& liste)
{
    if (const Detailart* art = Detailarten::fuerReiter(reiter))
        return new Detailreiter(*art, db, liste);
    return new Mitgliedsreiter;
}

Detailreiter::Detailreiter(const Detailart& art, Datenbank& db, Mitgliederlistenzugriff& liste, QWidget* parent)
    : Mitgliedsreiter(parent), m_art(art), m_db(db), m_liste(liste)
{
    // The order matters: the connections need the list, the inputs and the buttons to be in place.
    aufbauen();
    ereignisseVerbinden();
}

void Detailreiter::ereignisseVerbinden()
{
    connect(li, &roListBox::zeileGeklickt, this, &Detailreiter::zeileGeklickt);
    // After a click into the list the user types into the inputs.
    connect(li, &roListBox::mausGeklickt, this, [this] { eingaben.front()->setFocus(Qt::MouseFocusReason); });
    for (int i = 0; i < int(buchen.size()); ++i)
        connect(buchen[i], &roCommand::clicked, this, [this, i] { buchenKlick(i); });
    // The index is copied into a capture of its own, because before C++20 a lambda cannot capture
    // a name from a structured binding.
    for (const auto& [index, korb] : compapierkorb)
        connect(korb, &roCommand::clicked, this, [this, i = index] { papierkorbKlick(i); });
}

// Name and index are both needed, since the control arrays count separately: the weapons tab has a
// "te" 3 and a "td" 3. Gives nullptr when the tab has no such input.
sevText* Detailreiter::eingabe(const char* name, int index) const
{
    for (std::size_t i = 0; i < eingaben.size(); ++i)
        if (QLatin1String(m_art.eingaben[i].name) == QLatin1String(name) && m_art.eingaben[i].index == index)
            return eingaben[i];
    return nullptr;
}

void Detailreiter::mitgliedZeigen(int id)
{
    Mitgliedsreiter::mitgliedZeigen(id);
    // The selection lists are read only once, with the first member shown. Texts booked later
    // reach them through vorschlaegeAufnehmen, not by reading the table again.
    if (!m_auswahlGelesen) {
        auswahllistenfuellen();
        m_auswahlGelesen = true;
    }
    listefuellen();
}

// The proposals of the texts already stored (honours and careers), and the
// names of the class and discipline slots in slot order, so that an
// entry's index is its slot.
void Detailreiter::auswahllistenfuellen()
{
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        const Eingabe& e = m_art.eingaben[i];
        if (e.art == Eingabeart::Klassenwahl)
            namenZeigen(*eingaben[i], klassennamen.data(), klassenanzahl);
        else if (e.art == Eingabeart::Disziplinwahl)
            namenZeigen(*eingaben[i], disziplinnamen.data(), disziplinanzahl);
        else if (e.art == Eingabeart::Vorschlag && m_art.vorschlaegeLesen)
            for (const QString& text : Detaildaten::vorschlaege(m_db, m_art, e))
                eingaben[i]->eintragHinzufuegen(text);
    }
}

void Detailreiter::listefuellen()
{
    // Has to be matched by aktualisierungFortsetzen at the end, so no return may be added in
    // between.
    li->aktualisierungAnhalten();
    li->leeren();
    if (mitglied() > 0) {
        const auto zeilen = Detaildaten::zeilenlesen(m_db, m_art, mitglied());
        if (!zeilen)
            datenbankfehlerzeigen(&m_db, QStringLiteral("Die Einträge dieses Mitglieds können nicht gelesen werden."));
        // After a failed read this runs over an empty list, so the count shows 0 and the inputs
        // and buttons are still brought into order.
        for (const QStringList& zellen : zeilen.value_or(Detaildaten::Listenzeilen{}))
            li->zeileHinzufuegen(zellen);
        anzahl->setText(QString::fromUtf8(m_art.zaehltext) + QLatin1Char(' ') + QString::number(li->zeilenanzahl()));
        eingabevorbelegen();
        // A tab in the background must not pull the focus away from the page the user is working
        // on.
        if (isVisible())
            eingaben.front()->setFocus(Qt::OtherFocusReason);
        aenderungsknoepfeSetzen();
    }
    li->aktualisierungFortsetzen();
}

void Detailreiter::eingabevorbelegen()
{
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        sevText& feld = *eingaben[i];
        switch (m_art.eingaben[i].vorbelegung) {
        case Vorbelegung::Behalten: break;
        case Vorbelegung::Leeren: feld.setText(QString()); break;
        case Vorbelegung::GueltigesDatum:
            // A valid date stays, so several bookings for the same day need it typed only once. An
            // empty or unreadable one gives way to the reference date.
            if (!regionaldatumlesen(feld.text()).isValid())
                feld.setText(berechnungsdatum);
            break;
        // Takes the year out of a date written as dd.mm.yyyy: from "31.12.2024" the four
        // characters from position 6 are "2024".
        case Vorbelegung::Jahr: feld.setText(berechnungsdatum.mid(6, 4)); break;
        }
    }
}

void Detailreiter::zeileGeklickt()
{
    const int zeile = li->aktuelleZeile();
    if (zeile == 0)
        return;
    // Each input fetches the cell of the column it names, not the cell at its own position; on the
    // honours tab the second input reads column 3.
    for (std::size_t i = 0; i < eingaben.size(); ++i)
        zelleUebernehmen(m_art.eingaben[i], *eingaben[i], li->zelltext(zeile, m_art.eingaben[i].spalte));
    aenderungsknoepfeSetzen();
}

// A slot list chooses the last entry equal to the cell (free slots all
// share the empty name) and keeps its choice when none is.
void Detailreiter::zelleUebernehmen(const Eingabe& e, sevText& feld, const QString& zelle)
{
    switch (e.art) {
    case Eingabeart::Datum: feld.setText(jahrergaenzen(zelle)); return;
    case Eingabeart::Klassenwahl:
    case Eingabeart::Disziplinwahl: {
        int gewaehlt = -1;
        for (int i = 0; i < feld.eintragsanzahl(); ++i)
            if (feld.eintrag(i) == zelle)
                gewaehlt = i;
        if (gewaehlt >= 0)
            feld.setIndex(gewaehlt);
        return;
    }
    default: feld.setText(zelle); return;
    }
}

void Detailreiter::aenderungsknoepfeSetzen()
{
    const bool an = li->aktuelleZeile() != 0 && !m_nurLesen;
    buchen[aendernKnopf]->setEnabled(an);
    buchen[loeschenKnopf]->setEnabled(an);
}

void Detailreiter::nurLesenSetzen()
{
    // Remembered here because aenderungsknoepfeSetzen runs again with every row click and every
    // reload, and would otherwise switch the two buttons back on.
    m_nurLesen = true;
    Mitgliedsreiter::nurLesenSetzen();
}

Detaildaten::Eingabewerte Detailreiter::werte() const
{
    Detaildaten::Eingabewerte w;
    for (const sevText* feld : eingaben)
        w.push_back({feld->text(), feld->index()});
    return w;
}

bool Detailreiter::eingabenpruefen() const
{
    return eingabefehlerzeigen(pruefueberschrift, Detaildaten::pruefen(m_art, werte()));
}

QString Detailreiter::aktuelleZeilenid() const
{
    const int zeile = li->aktuelleZeile();
    // The ID stands in the last column of the list. Without a current row the result is empty,
    // which aendern and loeschen take as a reason to stop.
    return zeile == 0 ? QString() : li->zelltext(zeile, li->spaltenanzahl());
}

void Detailreiter::buchenKlick(int index)
{
    switch (index) {
    case einfuegenKnopf: einfuegen(); break;
    case aendernKnopf: aendern(); break;
    case loeschenKnopf: loeschen(); break;
    case kopierenKnopf:
        // Only honours and careers carry this flag; on the other tabs the click does nothing.
        if (m_art.kopieren)
            kopieren();
        break;
    default: break;
    }
}

void Detailreiter::einfuegen()
{
    if (!eingabenpruefen())
        return;
    // Taken before the list is loaded again, because listefuellen resets inputs and may empty or
    // replace their texts. vorschlaegeAufnehmen still needs the texts that were booked.
    const auto w = werte();
    if (!Detaildaten::einfuegen(m_db, m_art, mitglied(), w)) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung kann nicht gespeichert werden."));
        return;
    }
    listefuellen();
    vorschlaegeAufnehmen(w);
}

void Detailreiter::aendern()
{
    if (!eingabenpruefen())
        return;
    const QString id = aktuelleZeilenid();
    if (id.isEmpty())
        return;
    const auto w = werte();
    switch (Detaildaten::aendern(m_db, m_art, id, mitglied(), w)) {
    case Detaildaten::Ausgang::Geschrieben:
        listefuellen();
        vorschlaegeAufnehmen(w);
        break;
    case Detaildaten::Ausgang::Fehler:
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung kann nicht geändert werden."));
        break;
    case Detaildaten::Ausgang::NichtGefunden: break;
    }
}

// The inputs are not checked, since deleting needs nothing but the ID of the current row.
void Detailreiter::loeschen()
{
    const QString id = aktuelleZeilenid();
    if (id.isEmpty())
        return;
    switch (Detaildaten::loeschen(m_db, m_art, id)) {
    case Detaildaten::Ausgang::Geschrieben: listefuellen(); break;
    case Detaildaten::Ausgang::Fehler:
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung kann nicht gelöscht werden."));
        break;
    case Detaildaten::Ausgang::NichtGefunden: break;
    }
}

void Detailreiter::kopieren()
{
    if (!eingabenpruefen())
        return;
    const auto w = werte();
    if (frage(QStringLiteral("Soll die Buchung wirklich auf alle selektierte Mitglieder übertragen werden?"),
              Antwort::Ja) == Antwort::Ja) {
        const QVector<int> mitglieder = selektierteMitglieder();
        if (!Detaildaten::kopieren(m_db, m_art, mitglieder, w)) {
            datenbankfehlerzeigen(&m_db, QStringLiteral("Die Buchung wurde bei keinem Mitglied vorgenommen."));
            // Leaves before vorschlaegeAufnehmen, so a text that could not be booked is not
            // offered as a proposal.
            return;
        }
        // The member shown may be one of those selected, so its list can have a new row.
        listefuellen();
        // Counts the selected members, including those who already held exactly this row and
        // therefore got no second one.
        meldung(QStringLiteral("Es waren %1 Mitglieder selektiert, auf die die Buchung übertragen wurde!")
                    .arg(mitglieder.size()));
    }
    vorschlaegeAufnehmen(w);
}

// Goes by the marks shown in the main list, in its order; a selected member who is not in the list
// is not reached. Without a mark the result is empty.
QVector<int> Detailreiter::selektierteMitglieder() const
{
    QVector<int> ids;
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        if (m_liste.selektiert(zeile))
            ids << m_liste.mitgliedsnummer(zeile);
    return ids;
}

// A text booked is offered at once for the next booking; an exact equal
// (upper and lower case count) is not offered twice.
void Detailreiter::vorschlaegeAufnehmen(const Detaildaten::Eingabewerte& w)
{
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        if (m_art.eingaben[i].art != Eingabeart::Vorschlag)
            continue;
        sevText& feld = *eingaben[i];
        bool vorhanden = false;
        for (int e = 0; e < feld.eintragsanzahl() && !vorhanden; ++e)
            vorhanden = feld.eintrag(e) == w[i].text;
        if (!vorhanden)
            feld.eintragHinzufuegen(w[i].text);
    }
}

void Detailreiter::papierkorbKlick(int index)
{
    // index is the number of the control, not its position among the inputs. Only "te" fields are
    // looked up, so the proposals for Art on the honours tab, a "komb" field, are out of reach
    // here.
    sevText* feld = eingabe("te", index);
    // -1 means that the text was typed and not chosen from the list, so there is no entry to
    // remove. Only the proposal list changes; no table row is touched.
    if (feld && feld->index() != -1)
        feld->eintragEntfernen(feld->index());
}
