// The tab "Persönliche Daten": its values in and out, its pick lists and
// storing them.

#include "members/PersoenlicheDaten.h"

#include "core/Bankbibliothek.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/KlassenDisziplinen.h"
#include "members/Datenbankmeldung.h"
#include "members/Eingabepruefung.h"
#include "members/Feldergaenzung.h"
#include "members/Mitgliedsdaten.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// `maske` and `maskezeigen` both ask here whether a pick field travels by its index or by its
// text, so reading and showing agree on which of `komindex` and `kom` is in use.
bool nurWahl(const sevText* feld)
{
    return feld->art() == sevText::Art::Auswahlliste;
}

} // namespace

// The order matters: the editor's key fields must stand in `t` before the events are connected, or
// leaving them would derive nothing, and `aufbauen` must have filled `tdat`, `kom` and the
// buttons, which are connected without a null check.
PersoenlicheDaten::PersoenlicheDaten(Datenbank& db, const std::array<sevText*, 3>& schluesselfelder, QWidget* parent)
    : Mitgliedsreiter(parent), m_db(db)
{
    for (std::size_t i = 0; i < schluesselfelder.size(); ++i)
        t[i] = schluesselfelder[i];
    aufbauen();
    ereignisseVerbinden();
}

PersoenlicheDaten::~PersoenlicheDaten() = default;

void PersoenlicheDaten::ereignisseVerbinden()
{
    // What leaving a field derives runs only when the user changed its
    // text during the visit: tabbing through a stored member changes
    // nothing, so stepping on writes nothing.
    for (int i = 0; i < Mitgliedsmaske::textfelderanzahl; ++i)
        if (t[i])
            connect(t[i], &sevText::geaendertVerlassen, this, [this, i] { tVerlassen(i); });
    for (int i = 0; i < Mitgliedsmaske::datumsfelderanzahl; ++i)
        connect(tdat[i], &sevText::geaendertVerlassen, this, [this, i] { tdatVerlassen(i); });
    for (int i = 0; i < Mitgliedsmaske::auswahlfelderanzahl; ++i) {
        connect(kom[i], &sevText::fokusErhalten, this, [this, i] { komBetreten(i); });
        connect(kom[i], &sevText::geaendertVerlassen, this, [this, i] { komVerlassen(i); });
        connect(kom[i], &sevText::gewaehlt, this, [this, i](int eintrag) { komGewaehlt(i, eintrag); });
    }
    connect(ok, &QPushButton::clicked, this, &PersoenlicheDaten::okKlick);
    connect(rovonn, &QPushButton::clicked, this, &PersoenlicheDaten::rovonnKlick);
    for (int i = 0; i < 2; ++i)
        connect(mtgpapierkorb[i], &QPushButton::clicked, this, [this, i] { mtgpapierkorbKlick(i); });
}

// Shows the values under `ladesperre`, then reads the baseline for `geaendert` back from the
// controls instead of keeping the loaded values. Whatever a control makes of a value while showing
// it therefore does not count as a change by the user.
void PersoenlicheDaten::mitgliedZeigen(int id)
{
    Mitgliedsreiter::mitgliedZeigen(id);
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    if (id == 0) {
        maskezeigen(Mitgliedsdaten::neuesmitglied(maske()));
        kom[Maskenfeld::abteilung]->setIndex(-1);
        kom[Maskenfeld::rang]->setIndex(-1);
    } else if (const auto rs = Mitgliedsdaten::mitgliedoeffnen(m_db, id); rs && !rs->eof()) {
        maskezeigen(Mitgliedsdaten::laden(*rs, maske()));
    } else {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Mitglied kann nicht gelesen werden."));
    }
    m_geladeneWerte = maske();
    m_geburtsdatum = tdat[Maskenfeld::geburtsdatum]->text();
    // Only a new member can have taken the payment kind over, and only
    // "Barzahler" keeps him out of the direct debit.
    zahlungsarthinweis->setVisible(id == 0 && kom[Maskenfeld::zahlungsart]->index() == 1);
}

// The fields behind the frame keep their values and still appear in `maske`; unchanged, they are
// not written for a stored member. `eingabenpruefen` passes on to the check that the frame is
// hidden.
void PersoenlicheDaten::finanzenVerbergen()
{
    finanzdaten->hide();
    bez37->show();
}

// Disabling `ok` also blocks direct calls of `okKlick`, which asks for the button's state first.
void PersoenlicheDaten::aenderungenSperren()
{
    for (roCommand* knopf : {ok, mtgpapierkorb[0], mtgpapierkorb[1]})
        knopf->setEnabled(false);
}

void PersoenlicheDaten::fokusNachname()
{
    if (t[Maskenfeld::nachname]->isVisible() && t[Maskenfeld::nachname]->isEnabled())
        t[Maskenfeld::nachname]->setFocus();
}

// The department and rank lists offer what the members already have. Each
// is read when the user first enters its field (or removes an entry from
// it), so opening the editor reads no more than the member shown.
void PersoenlicheDaten::wertelisteBereitstellen(int i)
{
    // Expects the department or the rank field; any other index would be handled as the rank.
    const int liste = i == Maskenfeld::abteilung ? 0 : 1;
    if (m_wertelisteGelesen[liste])
        return;
    // Marked before the query runs, so a failed read is reported once and not tried again at each
    // later visit to the field.
    m_wertelisteGelesen[liste] = true;
    const QString spalte = liste == 0 ? QStringLiteral("Abteilung") : QStringLiteral("Rang");
    // A column name cannot be a bound parameter; it is put into the text here because it is one of
    // the two constants above.
    auto rs = m_db.oeffnenRecordset(QStringLiteral("select distinct %1 from Mitglieder order by %1").arg(spalte));
    if (!rs) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Liste \"%1\" kann nicht gelesen werden.").arg(spalte));
        return;
    }
    QStringList werte;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        werte << regionaltextbilden(rs->feld(0));
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    // The text is kept because a combo box that was empty chooses its first entry as soon as one
    // is inserted, which would replace what the member has.
    const QString text = kom[i]->text();
    for (int e = 0; e < werte.size(); ++e) // before what was typed anew in this window
        kom[i]->auswahlfeld()->insertItem(e, werte[e]);
    kom[i]->setText(text); // chooses its entry
}

// The position of an entry is its meaning, since choose-only lists are kept by index: new entries
// in the middle would shift stored choices. Department and rank are left out because
// `wertelisteBereitstellen` reads them on demand.
void PersoenlicheDaten::auswahllistenfuellen()
{
    namespace F = Maskenfeld;
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    for (int i = 0; i <= 3; ++i)
        kom[i]->eintraegeLeeren();
    // Entry 0 means no class, so the first of `klassennamen` is entry 1.
    kom[F::klasse]->eintragHinzufuegen(QStringLiteral("Keine Klasse"));
    for (const QString& name : klassennamen)
        kom[F::klasse]->eintragHinzufuegen(name.trimmed());
    for (int i = 0; i < 5; ++i)
        kom[F::anrede]->eintragHinzufuegen(anrede(i));
    for (const QString& zeile : bankzeilen())
        kom[F::bank]->eintragHinzufuegen(bankzeilenname(zeile));
    kom[F::beitragsatz]->eintragHinzufuegen(QString());
    kom[F::beitragsatz]->eintragHinzufuegen(QStringLiteral("Klassenabhängig"));
    const QStringList saetze = beitragsatzzeilen();
    for (int r = 0; r < anzahlbeitragsaetze; ++r)
        kom[F::beitragsatz]->eintragHinzufuegen(beitragsatzname(saetze.value(r)).trimmed());
    kom[F::zahlungsart]->eintraegeLeeren();
    // Entry 0 is direct debit and entry 1 cash; `mitgliedZeigen` tests for 1 when it decides about
    // the notice. Entry 0 is also what the first new member takes over.
    kom[F::zahlungsart]->eintragHinzufuegen(QStringLiteral("Datenträgeraustausch"));
    kom[F::zahlungsart]->eintragHinzufuegen(QStringLiteral("Barzahler"));
    kom[F::zahlungsart]->setIndex(0);
    kom[F::geschlecht]->eintraegeLeeren();
    kom[F::geschlecht]->eintragHinzufuegen(QStringLiteral("M"));
    kom[F::geschlecht]->eintragHinzufuegen(QStringLiteral("W"));
}

void PersoenlicheDaten::standgeldUebernehmen(const QString& standgeld)
{
    t[Maskenfeld::standgeld]->setText(standgeld);
    // Only this one value of the baseline moves, so other edits not yet stored still count as
    // changes.
    m_geladeneWerte.t[Maskenfeld::standgeld] = standgeld;
}

bool PersoenlicheDaten::geaendert() const
{
    return maske() != m_geladeneWerte;
}

int PersoenlicheDaten::eingabenpruefen()
{
    Mitgliedsmaske werte = maske();
    // `isHidden` tells whether the frame itself was hidden; `isVisible` would also be false
    // whenever another tab is in front. The check works on the copy `werte`, whose texts are then
    // shown again.
    const Fehlersammlung fehler = Eingabepruefung::mitgliedpruefen(werte, !finanzdaten->isHidden());
    textfelderzeigen(werte);
    return fehler.fehlerzeigen() ? 1 : 0;
}

bool PersoenlicheDaten::okKlick()
{
    const bool neu = mitglied() == 0;
    // A member shown unchanged is never written back; a new member is
    // always checked, so an empty form says what is missing.
    if (!ok->isEnabled() || (!neu && !geaendert()))
        return false;
    // Storing runs only after a passed check, and `speichern` reads the controls anew, so it
    // stores the texts the check wrote back into them.
    const bool gespeichert = eingabenpruefen() == 0 && speichern();
    fokusNachname();
    return gespeichert;
}

// A new member's form shows the defaults again for the next one; a changed
// member keeps what the user typed, which is now what is stored.
bool PersoenlicheDaten::speichern()
{
    const bool neu = mitglied() == 0;
    int id = mitglied();
    // `id` is passed by reference and holds the new member's ID afterwards. A new member has no
    // baseline, so the null pointer has every column written; otherwise only changed ones are.
    if (const auto fehler = Mitgliedsdaten::speichern(m_db, id, maske(), neu ? nullptr : &m_geladeneWerte)) {
        meldung(fehler->text, fehler->datenbank ? Symbol::Kritisch : Symbol::Information);
        return false;
    }
    // Showing member 0 again hands the values just stored to `neuesmitglied`, which is how the
    // payment kind carries over to the next new member.
    if (neu)
        mitgliedZeigen(0);
    else
        m_geladeneWerte = maske();
    // Sent after the baseline is renewed, so a receiver that asks `geaendert` gets false. The
    // local `id` is needed because `mitglied()` is 0 again after adding.
    emit gespeichert(id);
    return true;
}

void PersoenlicheDaten::rovonnKlick()
{
    namespace F = Maskenfeld;
    t[F::kontoinhaber]->setText(t[F::vorname]->text().trimmed() + QLatin1Char(' ') + t[F::nachname]->text().trimmed());
}

void PersoenlicheDaten::mtgpapierkorbKlick(int liste)
{
    const int i = liste == 0 ? Maskenfeld::abteilung : Maskenfeld::rang;
    // The list is read before the removal; otherwise the first later visit to the field would read
    // the removed entry in again. Only the list changes here, no member's row.
    wertelisteBereitstellen(i);
    sevText* feld = kom[i];
    if (feld->index() >= 0)
        feld->eintragEntfernen(feld->index());
}

// Parts without a control here keep their defaults: t(17) stays empty, the text of a choose-only
// list stays empty and the index of a typed field stays -1. They are thus equal in every snapshot
// and never look like a change.
Mitgliedsmaske PersoenlicheDaten::maske() const
{
    Mitgliedsmaske werte;
    for (int i = 0; i < Mitgliedsmaske::textfelderanzahl; ++i)
        if (t[i])
            werte.t[i] = t[i]->text();
    for (int i = 0; i < Mitgliedsmaske::datumsfelderanzahl; ++i)
        werte.tdat[i] = tdat[i]->text();
    for (int i = 0; i < Mitgliedsmaske::auswahlfelderanzahl; ++i) {
        if (nurWahl(kom[i]))
            werte.komindex[i] = kom[i]->index();
        else
            werte.kom[i] = kom[i]->text();
    }
    werte.vorstand = konvorstand->isChecked();
    werte.stammverein = konstamm->isChecked();
    werte.ehrenmitglied = konehrmtg->isChecked();
    werte.karte = {konkarte[0]->isChecked(), konkarte[1]->isChecked()};
    werte.postsperre = konpostsperre->isChecked();
    // The button ids are the status numbers; -1 would mean that no option is checked.
    werte.status = m_status->checkedId();
    return werte;
}

// Sets each control from its value, the reverse of `maske`. `mitgliedZeigen` holds `ladesperre`
// around the call.
void PersoenlicheDaten::maskezeigen(const Mitgliedsmaske& werte)
{
    textfelderzeigen(werte);
    for (int i = 0; i < Mitgliedsmaske::datumsfelderanzahl; ++i)
        tdat[i]->setText(werte.tdat[i]);
    for (int i = 0; i < Mitgliedsmaske::auswahlfelderanzahl; ++i) {
        if (nurWahl(kom[i]))
            kom[i]->setIndex(werte.komindex[i]);
        else
            kom[i]->setText(werte.kom[i]);
    }
    konvorstand->setChecked(werte.vorstand);
    konstamm->setChecked(werte.stammverein);
    konehrmtg->setChecked(werte.ehrenmitglied);
    konkarte[0]->setChecked(werte.karte[0]);
    konkarte[1]->setChecked(werte.karte[1]);
    konpostsperre->setChecked(werte.postsperre);
    statuszeigen(werte.status);
}

void PersoenlicheDaten::textfelderzeigen(const Mitgliedsmaske& werte)
{
    // Fields that already show the text are left alone, so writing back after the check touches
    // only those it altered; t(17) has no control here.
    for (int i = 0; i < Mitgliedsmaske::textfelderanzahl; ++i)
        if (t[i] && t[i]->text() != werte.t[i])
            t[i]->setText(werte.t[i]);
}

void PersoenlicheDaten::statuszeigen(int status)
{
    // A number outside 0 to 3, such as -1, leaves the chosen option as it is.
    if (status >= 0 && status < int(optia.size()))
        optia[status]->setChecked(true);
}

void PersoenlicheDaten::betraegezeigen(const std::array<QString, 4>& betraege)
{
    // The amounts must come in the order of `betragsfelder`: `betraege[j]` goes to the field whose
    // number stands at position j there.
    for (std::size_t j = 0; j < betraege.size(); ++j)
        t[Feldergaenzung::betragsfelder[j]]->setText(betraege[j]);
}
