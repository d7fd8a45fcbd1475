// The member editor's fields: their values in and out, their events, and
// what leaving or choosing in them derives.

#include "members/M_Mitgliedereingabe.h"

#include "core/Datumprozeduren.h"
#include "core/Programmvariablen.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "members/Feldergaenzung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Such a field travels through the mask as an entry index, the other choice fields as text.
// maske() and maskezeigen() must both ask this, or a value read into one slot would be shown from
// the other.
bool nurWahl(const sevText* feld)
{
    return feld->art() == sevText::Art::Auswahlliste;
}

} // namespace

// Reads the widgets as they stand and checks nothing. Text numbers without a widget keep the empty
// default, and of kom and komindex only one is filled for a choice field.
Mitgliedsmaske M_Mitgliedereingabe::maske() const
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
    // checkedId() is -1 while no button is chosen; spaltenwert() then leaves the stored status
    // alone.
    werte.status = m_status->checkedId();
    return werte;
}

void M_Mitgliedereingabe::maskezeigen(const Mitgliedsmaske& werte)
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

void M_Mitgliedereingabe::textfelderzeigen(const Mitgliedsmaske& werte)
{
    for (int i = 0; i < Mitgliedsmaske::textfelderanzahl; ++i)
        if (t[i] && t[i]->text() != werte.t[i])
            t[i]->setText(werte.t[i]);
}

// A number outside the buttons, such as -1, keeps the present choice, so a caller may pass on a
// result that names no status.
void M_Mitgliedereingabe::statuszeigen(int status)
{
    if (status >= 0 && status < int(optia.size()))
        optia[status]->setChecked(true);
}

// Position j of the amounts belongs to the text field number in betragsfelder[j]. There is no test
// for a missing widget here, so these four fields must exist before the first call.
void M_Mitgliedereingabe::betraegezeigen(const std::array<QString, 4>& betraege)
{
    for (std::size_t j = 0; j < betraege.size(); ++j)
        t[Feldergaenzung::betragsfelder[j]]->setText(betraege[j]);
}

void M_Mitgliedereingabe::ereignisseVerbinden()
{
    for (int i = 0; i < Mitgliedsmaske::textfelderanzahl; ++i)
        if (t[i])
            beiAenderungVerlassen(t[i], [this, i] { tVerlassen(i); });
    for (int i = 0; i < Mitgliedsmaske::datumsfelderanzahl; ++i)
        beiAenderungVerlassen(tdat[i], [this, i] { tdatVerlassen(i); });
    for (int i = 0; i < Mitgliedsmaske::auswahlfelderanzahl; ++i) {
        beiAenderungVerlassen(kom[i], [this, i] { komVerlassen(i); });
        connect(kom[i], &sevText::gewaehlt, this, [this, i](int eintrag) { komGewaehlt(i, eintrag); });
    }
    beiAenderungVerlassen(td[4], [this] { td[4]->setText(datumergaenzen(td[4]->text())); });
    // Filling the note by program raises textChanged too, so ladesperre has to be set meanwhile;
    // otherwise merely showing a member would put berechnungsdatum into the date field.
    connect(notiz, &QPlainTextEdit::textChanged, this, [this] {
        if (!ladesperre)
            td[4]->setText(berechnungsdatum);
    });
    connect(komnamen, &sevText::gewaehlt, this, &M_Mitgliedereingabe::komnamenGewaehlt);
    connect(ok, &QPushButton::clicked, this, &M_Mitgliedereingabe::okKlick);
    connect(abbv, &QPushButton::clicked, this, &M_Mitgliedereingabe::reject);
    connect(hilfe, &QPushButton::clicked, this, &M_Mitgliedereingabe::hilfeKlick);
    connect(rovonn, &QPushButton::clicked, this, &M_Mitgliedereingabe::rovonnKlick);
    for (int i = 0; i < 2; ++i) {
        connect(naechstes[i], &QPushButton::clicked, this, [this, i] { naechstesKlick(i); });
        connect(mtgpapierkorb[i], &QPushButton::clicked, this, [this, i] { mtgpapierkorbKlick(i); });
    }
}

// What leaving a field derives runs only when the user changed its text
// since it got the focus (or since the member was shown): tabbing through
// a stored member changes nothing, so stepping on writes nothing.
void M_Mitgliedereingabe::beiAenderungVerlassen(sevText* feld, const std::function<void()>& verlassen)
{
    connect(feld, &sevText::fokusErhalten, this, [this, feld] { m_textBeiFokus[feld] = feld->text(); });
    connect(feld, &sevText::fokusVerloren, this, [this, feld, verlassen] {
        // A field with no remembered text counts as empty. The text is remembered after verlassen
        // has run, so what the handler itself wrote is not taken for a change by the user next
        // time.
        if (feld->text() != m_textBeiFokus.value(feld))
            verlassen();
        m_textBeiFokus[feld] = feld->text();
    });
}

// Removes no entry but sets each remembered text to the field's present one. Otherwise a field
// that kept the focus while another member was shown would be compared with the previous member's
// text.
void M_Mitgliedereingabe::fokustexteVergessen()
{
    for (auto it = m_textBeiFokus.begin(); it != m_textBeiFokus.end(); ++it)
        it.value() = it.key()->text();
}

void M_Mitgliedereingabe::tVerlassen(int i)
{
    switch (i) {
    case Maskenfeld::plz: ortergaenzen(); break;
    case Maskenfeld::kontonummer:
    case Maskenfeld::bankleitzahl: bankdatenergaenzen(); break;
    case Maskenfeld::iban: ibanuebernehmen(); break;
    default: break;
    }
}

// The town is looked up only among the members already stored.
void M_Mitgliedereingabe::ortergaenzen()
{
    const QString plz = t[Maskenfeld::plz]->text().trimmed();
    if (plz.isEmpty() || !t[Maskenfeld::ort]->text().trimmed().isEmpty())
        return;
    const auto ort = Feldergaenzung::ortzurplz(*m_db, plz);
    // No value means the lookup failed and is reported; an empty town means nothing was found and
    // stays silent.
    if (!ort)
        datenbankfehlerzeigen(QStringLiteral("Der Wohnort kann nicht gesucht werden."));
    else if (!ort->isEmpty())
        t[Maskenfeld::ort]->setText(*ort);
}

void M_Mitgliedereingabe::bankdatenergaenzen()
{
    namespace F = Maskenfeld;
    const auto bank = Feldergaenzung::bankdatenableiten(t[F::bankleitzahl]->text(), t[F::kontonummer]->text());
    if (bank.bankname)
        kom[F::bank]->setText(*bank.bankname);
    // IBAN and BIC change together: when no BIC is known its field is emptied, so the former
    // bank's BIC cannot stay beside the new IBAN.
    if (bank.iban) {
        t[F::iban]->setText(*bank.iban);
        t[F::bic]->setText(bank.bic.value_or(QString()));
    }
}

void M_Mitgliedereingabe::ibanuebernehmen()
{
    const auto konto = Feldergaenzung::ibanzerlegen(t[Maskenfeld::iban]->text());
    if (!konto)
        return;
    // Both fields must be set before bankdatenergaenzen() reads them; it derives the bank name
    // from them and may write IBAN and BIC anew.
    t[Maskenfeld::bankleitzahl]->setText(konto->blz);
    t[Maskenfeld::kontonummer]->setText(konto->konto);
    bankdatenergaenzen();
}

void M_Mitgliedereingabe::tdatVerlassen(int i)
{
    // The completed date, not the typed one, is compared with this text, so a birth date retyped
    // in another form that completes to the same text suggests no class again.
    const QString vorher = m_textBeiFokus.value(tdat[i]);
    tdat[i]->setText(datumergaenzen(tdat[i]->text()));
    statuszeigen(Feldergaenzung::statusnachdatum(i, maske()));
    if (i == Maskenfeld::geburtsdatum && tdat[i]->text() != vorher)
        klassevorschlagen();
    m_textBeiFokus[tdat[i]] = tdat[i]->text();
}

void M_Mitgliedereingabe::komVerlassen(int i)
{
    sevText* feld = kom[i];
    if (i == Maskenfeld::abteilung || i == Maskenfeld::rang) {
        // A department or rank typed anew is offered again in this window.
        const QString text = feld->text().trimmed();
        bool vorhanden = text.isEmpty();
        for (int e = 0; e < feld->eintragsanzahl() && !vorhanden; ++e)
            vorhanden = feld->eintrag(e) == text;
        if (!vorhanden)
            feld->eintragHinzufuegen(text);
    }
    if (i == Maskenfeld::geschlecht && feld->text() != m_textBeiFokus.value(feld)) {
        // Recording the text first means that a call arriving while the suggestion still runs sees
        // no change and does not suggest twice.
        m_textBeiFokus[feld] = feld->text();
        klassevorschlagen();
    }
}

void M_Mitgliedereingabe::komGewaehlt(int i, int eintrag)
{
    // Choices signalled while a member is being loaded must derive nothing, or the stored bank
    // code and amounts would be overwritten.
    if (ladesperre)
        return;
    namespace F = Maskenfeld;
    switch (i) {
    case F::anrede: {
        const QString geschlecht = anredegeschlecht(eintrag);
        // Entry 0 is M and entry 1 is W; another result leaves the field as it was.
        if (geschlecht == QLatin1String("W") || geschlecht == QLatin1String("M"))
            kom[F::geschlecht]->setIndex(geschlecht == QLatin1String("W") ? 1 : 0);
        break;
    }
    case F::bank: t[F::bankleitzahl]->setText(bankzeilenblz(bankzeilen().value(eintrag))); break;
    case F::klasse: klassenbetraegeuebernehmen(); break;
    case F::beitragsatz: beitragsatzgewaehlt(eintrag); break;
    default: break;
    }
}

// Two entries precede the rates, so entry 2 is row 0 and entry 5 is row 3. Entries 0 and 1 go to
// klassenbetraegeuebernehmen(), which acts only while the fee rate stands at 1.
void M_Mitgliedereingabe::beitragsatzgewaehlt(int eintrag)
{
    if (eintrag >= 2)
        betraegezeigen(Feldergaenzung::beitragsatzbetraege(beitragsatzzeilen().value(eintrag - 2)));
    else
        klassenbetraegeuebernehmen();
}

// With the fee rate "Klassenabhängig" the amounts come from the class.
void M_Mitgliedereingabe::klassenbetraegeuebernehmen()
{
    // Entry 0 is no class, so the slots are counted from entry 1: entry 3 is slot 2.
    const int klasse = kom[Maskenfeld::klasse]->index();
    if (klasse >= 1 && kom[Maskenfeld::beitragsatz]->index() == 1)
        betraegezeigen(Feldergaenzung::klassenbetraege(klasse - 1));
}

// Does nothing unless automatic assignment is on. The suggested entry is set even when several
// classes fit; the message follows afterwards.
void M_Mitgliedereingabe::klassevorschlagen()
{
    if (!klasseautozuordnung())
        return;
    const auto vorschlag =
        Feldergaenzung::klassenvorschlag(tdat[Maskenfeld::geburtsdatum]->text(), kom[Maskenfeld::geschlecht]->text());
    kom[Maskenfeld::klasse]->setIndex(vorschlag.eintrag);
    if (vorschlag.passende.size() > 1)
        meldung(Feldergaenzung::klassenmeldung(vorschlag.passende));
}
