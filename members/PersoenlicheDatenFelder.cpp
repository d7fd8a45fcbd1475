// The tab "Persönliche Daten": what leaving or choosing in its fields
// derives (the rules are `Feldergaenzung`'s; these put them into fields).

#include "members/PersoenlicheDaten.h"

#include "core/Datumprozeduren.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "members/Datenbankmeldung.h"
#include "members/Eingabepruefung.h"
#include "members/Feldergaenzung.h"
#include "platform/Dialoge.h"
#include "platform/controls/sevText.h"

#include <QLabel>
#include <QRadioButton>

void PersoenlicheDaten::tVerlassen(int i)
{
    switch (i) {
    case Maskenfeld::plz: ortergaenzen(); break;
    case Maskenfeld::kontonummer:
    case Maskenfeld::bankleitzahl: bankdatenergaenzen(); break;
    case Maskenfeld::iban: ibanuebernehmen(); break;
    case Maskenfeld::mail: mailadressepruefen(); break;
    default: break;
    }
}

// The town is looked up only among the members already stored.
void PersoenlicheDaten::ortergaenzen()
{
    const QString plz = t[Maskenfeld::plz]->text().trimmed();
    if (plz.isEmpty() || !t[Maskenfeld::ort]->text().trimmed().isEmpty())
        return;
    const auto ort = Feldergaenzung::ortzurplz(m_db, plz);
    if (!ort)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Der Wohnort kann nicht gesucht werden."));
    else if (!ort->isEmpty())
        t[Maskenfeld::ort]->setText(*ort);
}

// An address no mail can go to is named as soon as the user leaves it; it
// stays as typed for him to mend.
void PersoenlicheDaten::mailadressepruefen()
{
    if (const QString fehler = Eingabepruefung::mailadressfehler(t[Maskenfeld::mail]->text()); !fehler.isEmpty())
        meldung(fehler, Symbol::Warnung);
}

void PersoenlicheDaten::bankdatenergaenzen()
{
    namespace F = Maskenfeld;
    const auto bank = Feldergaenzung::bankdatenableiten(t[F::bankleitzahl]->text(), t[F::kontonummer]->text());
    if (bank.bankname)
        kom[F::bank]->setText(*bank.bankname);
    // A valid IBAN follows a new bank code or account; one that fails its
    // check is the user's typing and stays for the save check to refuse.
    const QString getippt = t[F::iban]->text().trimmed();
    if (bank.iban && (getippt.isEmpty() || Feldergaenzung::ibanzerlegen(getippt))) {
        t[F::iban]->setText(*bank.iban);
        t[F::bic]->setText(bank.bic.value_or(QString()));
    }
}

void PersoenlicheDaten::ibanuebernehmen()
{
    const auto konto = Feldergaenzung::ibanzerlegen(t[Maskenfeld::iban]->text());
    if (!konto)
        return;
    t[Maskenfeld::bankleitzahl]->setText(konto->blz);
    t[Maskenfeld::kontonummer]->setText(konto->konto);
    bankdatenergaenzen();
}

void PersoenlicheDaten::tdatVerlassen(int i)
{
    tdat[i]->setText(datumergaenzen(tdat[i]->text()));
    statuszeigen(Feldergaenzung::statusnachdatum(i, maske()));
    if (i == Maskenfeld::geburtsdatum && tdat[i]->text() != m_geburtsdatum) {
        m_geburtsdatum = tdat[i]->text();
        klassevorschlagen();
    }
}

void PersoenlicheDaten::komBetreten(int i)
{
    if (i == Maskenfeld::abteilung || i == Maskenfeld::rang)
        wertelisteBereitstellen(i);
}

void PersoenlicheDaten::komVerlassen(int i)
{
    sevText* feld = kom[i];
    if (i == Maskenfeld::abteilung || i == Maskenfeld::rang) {
        wertelisteBereitstellen(i);
        // A department or rank typed anew is offered again in this window.
        const QString text = feld->text().trimmed();
        bool vorhanden = text.isEmpty();
        for (int e = 0; e < feld->eintragsanzahl() && !vorhanden; ++e)
            vorhanden = feld->eintrag(e) == text;
        if (!vorhanden)
            feld->eintragHinzufuegen(text);
    }
    if (i == Maskenfeld::geschlecht)
        klassevorschlagen();
}

void PersoenlicheDaten::komGewaehlt(int i, int eintrag)
{
    if (ladesperre)
        return;
    namespace F = Maskenfeld;
    switch (i) {
    case F::anrede: {
        const QString geschlecht = anredegeschlecht(eintrag);
        if (geschlecht == QLatin1String("W") || geschlecht == QLatin1String("M"))
            kom[F::geschlecht]->setIndex(geschlecht == QLatin1String("W") ? 1 : 0);
        break;
    }
    case F::bank: t[F::bankleitzahl]->setText(bankzeilenblz(bankzeilen().value(eintrag))); break;
    case F::klasse: klassenbetraegeuebernehmen(); break;
    case F::beitragsatz: beitragsatzgewaehlt(eintrag); break;
    case F::zahlungsart: zahlungsarthinweis->hide(); break; // chosen, not taken over
    default: break;
    }
}

void PersoenlicheDaten::beitragsatzgewaehlt(int eintrag)
{
    if (eintrag >= 2)
        betraegezeigen(Feldergaenzung::beitragsatzbetraege(beitragsatzzeilen().value(eintrag - 2)));
    else
        klassenbetraegeuebernehmen();
}

// With the fee rate "Klassenabhängig" the amounts come from the class.
void PersoenlicheDaten::klassenbetraegeuebernehmen()
{
    const int klasse = kom[Maskenfeld::klasse]->index();
    if (klasse >= 1 && kom[Maskenfeld::beitragsatz]->index() == 1)
        betraegezeigen(Feldergaenzung::klassenbetraege(klasse - 1));
}

void PersoenlicheDaten::klassevorschlagen()
{
    if (!klasseautozuordnung())
        return;
    const auto vorschlag =
        Feldergaenzung::klassenvorschlag(tdat[Maskenfeld::geburtsdatum]->text(), kom[Maskenfeld::geschlecht]->text());
    kom[Maskenfeld::klasse]->setIndex(vorschlag.eintrag);
    if (vorschlag.passende.size() > 1)
        meldung(Feldergaenzung::klassenmeldung(vorschlag.passende));
}
