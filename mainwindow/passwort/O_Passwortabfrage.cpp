/*
 * Asks for a password at the start and turns it into the level and rights of the run. OK first
 * checks a wished new password, then logs in either the member picked in the list or, at index 0,
 * a global password. A login fills the shared `passwortstufe`, `benutzerrechte` and
 * `anmeldestand`. The window records its outcome and hides, and `anmeldungdurchfuehren` then reads
 * that outcome to decide whether the program goes on.
 */
#include "mainwindow/passwort/O_Passwortabfrage.h"

#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "mainwindow/passwort/Passwortpruefung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using fensterbau::hinweistext;

namespace {

// A level is the index of the matching entry in `passwoerter`; from index 5 on, `globalanmelden`
// tells the user that the password is for reading.
constexpr int ersteLesestufe = 5;

sevText* passwortfeld(const QString& beschriftung, int nummer, QWidget* eltern)
{
    auto* feld = new sevText(beschriftung, sevText::Art::Textfeld, eltern);
    feld->setObjectName(QStringLiteral("t_%1").arg(nummer));
    feld->setMaxLaenge(passworthoechstlaenge);
    feld->eingabefeld()->setEchoMode(QLineEdit::Password);
    feld->setStartbreiteTwips(2500);
    return feld;
}

} // namespace

O_Passwortabfrage::O_Passwortabfrage(roListBox& mitgliederliste, QAction* passwortverwaltung, QWidget* parent)
    : QDialog(parent), m_liste(mitgliederliste), m_passwortverwaltung(passwortverwaltung),
      m_db(std::make_unique<Datenbank>())
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("O_Passwortabfrage"), QStringLiteral("Passwort-Eingabe"));
    aufbauen();
    // Without an open database `m_personen` stays null and `personanmelden` works with a
    // default-made result. The global login does not use the database object, so the window is
    // still built.
    if (m_db->oeffnen(datenbankpfad))
        m_personen = std::make_unique<Personenpasswoerter>(*m_db);
    mitgliederauflisten();
}

O_Passwortabfrage::~O_Passwortabfrage()
{
    // `m_personen` was built on `*m_db`, so it goes before the database is closed.
    m_personen.reset();
    m_db->schliessen();
}

void O_Passwortabfrage::aufbauen()
{
    auto* anordnung = new QVBoxLayout(this);

    auto* eingabe = new QGroupBox(QStringLiteral("Bitte geben Sie hier Ihr Passwort ein"), this);
    auto* eingabezeile = new QHBoxLayout(eingabe);
    t[0] = passwortfeld(QStringLiteral("Passwort"), 0, eingabe);
    kom = new sevText(QStringLiteral("Nach- und Vorname"), sevText::Art::Auswahlliste, eingabe);
    kom->setObjectName(QStringLiteral("kom"));
    kom->setStartbreiteTwips(3500);
    eingabezeile->addWidget(t[0]);
    eingabezeile->addWidget(kom);
    anordnung->addWidget(eingabe);

    auto* aenderung = new QGroupBox(QStringLiteral("Passwort-Änderung"), this);
    auto* aenderungsspalte = new QVBoxLayout(aenderung);
    aenderungsspalte->addWidget(hinweistext(
        QStringLiteral("Falls Sie ein neues Passwort wünschen, dann geben Sie hier zusätzlich zum Passwort das "
                       "neue Passwort ein und bestätigen Sie dieses!"),
        aenderung));
    auto* neuzeile = new QHBoxLayout;
    t[1] = passwortfeld(QStringLiteral("Neues Passwort"), 1, aenderung);
    t[2] = passwortfeld(QStringLiteral("Passwort bestätigen"), 2, aenderung);
    neuzeile->addWidget(t[1]);
    neuzeile->addWidget(t[2]);
    aenderungsspalte->addLayout(neuzeile);
    anordnung->addWidget(aenderung);

    auto* knoepfe = new QHBoxLayout;
    ok = new roCommand(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbv = new roCommand(QStringLiteral("&Abbrechen"), this);
    abbv->setObjectName(QStringLiteral("abbv"));
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbv);
    anordnung->addLayout(knoepfe);

    anordnung->addWidget(hinweistext(
        QStringLiteral("Hinweis: Der Nachname und Vorname darf nur ausgewählt werden, wenn ein "
                       "personenbezogenes Paßwort eingegeben wird. Für den Einstieg in WinZEB mit einem "
                       "globalen Paßwort (MASTER-Paßwort, USER-Paßwort oder NUR LESEN-Paßwort) müssen die beiden "
                       "Namensfelder leer sein! Wenn Sie Ihr Paßwort ändern möchten, dann tragen Sie die Änderung "
                       "unten ein und bestätigen Sie mit [OK]."),
        this));

    connect(ok, &QPushButton::clicked, this, &O_Passwortabfrage::okKlick);
    connect(abbv, &QPushButton::clicked, this, &O_Passwortabfrage::abbvKlick);
}

// Entry i of the pick list stands for row i of the member list.
void O_Passwortabfrage::mitgliederauflisten()
{
    kom->eintraegeLeeren();
    // This fixed entry takes index 0. List rows count from 1, so row 7 lands at index 7 and
    // `okKlick` can pass the index on as a row number.
    kom->eintragHinzufuegen(QStringLiteral("Globales Passwort"));
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        kom->eintragHinzufuegen(m_liste.zelltext(zeile, 2) + QLatin1Char(' ') + m_liste.zelltext(zeile, 3));
    kom->setIndex(0);
}

void O_Passwortabfrage::okKlick()
{
    if (t[0]->text().isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie ein Passwort ein"));
        return;
    }
    // The new password is checked before the login, so a rejected one stops here while level,
    // rights and member list are still untouched.
    if (!neuespasswortbestaetigt())
        return;
    const bool angemeldet = kom->index() >= 1 ? personanmelden(kom->index()) : globalanmelden();
    if (!angemeldet)
        return;
    // Level 0 is the one that keeps the password management open. The action may be null, hence
    // the second test.
    if (passwortstufe != 0 && m_passwortverwaltung)
        m_passwortverwaltung->setEnabled(false);
    anmeldestand.erfolgt = true;
    passwortabfragegeladen = 1;
    // The outcome must stand before the window hides, because the caller reads it as soon as the
    // modal display returns.
    m_ausgang = Ausgang::Angemeldet;
    hide();
}

bool O_Passwortabfrage::neuespasswortbestaetigt()
{
    // This comparison comes before the test for an empty field, so a confirmation typed without a
    // new password also counts as a mismatch. The loop then clears all three fields, the current
    // password included.
    if (t[2]->text() != t[1]->text()) {
        meldung(QStringLiteral("Sie haben ein neues Passwort gewünscht und dieses falsch bestätigt. Bitte geben "
                               "Sie alle Eingaben nochmals ein!"));
        for (sevText* feld : t)
            feld->setText(QString());
        return false;
    }
    // Both fields are empty at this point, which means that no change is wanted.
    if (t[1]->text().isEmpty())
        return true;
    return eingabefehlerzeigen(QStringLiteral("Das neue Passwort kann nicht übernommen werden weil..."),
                               neuespasswortpruefen(t[1]->text()));
}

bool O_Passwortabfrage::personanmelden(int zeile)
{
    // Trimmed in the same way as in `mitgliederlisteeinschraenken`; if the two differed, the
    // member's own row would be removed as well.
    const QString id = m_liste.zelltext(zeile, 1).trimmed();
    const Anmeldeergebnis ergebnis =
        m_personen ? m_personen->anmelden(id, t[0]->text()) : Anmeldeergebnis{};
    if (ergebnis.art == Anmeldeergebnis::Art::OhnePersonenpasswort) {
        meldung(QStringLiteral("Für den ausgewählten Schützen ist kein personenbezogenes Paßwort vergeben! Bitte "
                               "wählen Sie \"Globales Passwort\" oder lassen Sie sich ein Paßwort zuordnen."));
        return false;
    }
    if (!ergebnis.angemeldet()) {
        meldung(QStringLiteral("Das eingegebene Paßwort stimmt mit dem angegebenen Benutzer nicht überein!"));
        return false;
    }
    // The rights are taken over first because `setzen` stores them along with the new password,
    // which keeps them as they were. A failed save shows a warning and the login still goes on.
    benutzerrechte = ergebnis.rechte;
    if (!t[1]->text().isEmpty() && !m_personen->setzen(id, t[1]->text(), benutzerrechte))
        meldung(QStringLiteral("Das neue Passwort konnte nicht gespeichert werden. Es gilt weiterhin das "
                               "bisherige Passwort."),
                Symbol::Warnung);
    anmeldestand.mitgliedid = id;
    // The name must be read before the list is cut down: `zeile` is a row number of the full list.
    // A member picked in row 7 stands in row 1 afterwards, if no other row has the same id.
    anmeldestand.mitgliedtext = QStringList{m_liste.zelltext(zeile, 2), m_liste.zelltext(zeile, 3),
                                            m_liste.zelltext(zeile, 4)}
                                    .join(QLatin1Char(' '));
    mitgliederlisteeinschraenken(id);
    passwortstufe = ergebnis.stufe;
    return true;
}

// Only the member's own row stays; from the last row up, so the numbers of
// the rows still to look at do not move.
void O_Passwortabfrage::mitgliederlisteeinschraenken(const QString& id)
{
    for (int zeile = m_liste.zeilenanzahl(); zeile >= 1; --zeile)
        if (m_liste.zelltext(zeile, 1).trimmed() != id)
            m_liste.zeileEntfernen(zeile);
}

bool O_Passwortabfrage::globalanmelden()
{
    // The leading `::` picks the free function; without it the name would mean this method, which
    // takes no arguments.
    const Anmeldeergebnis ergebnis = ::globalanmelden(passwoerter, t[0]->text());
    if (!ergebnis.angemeldet()) {
        // `beenden` has already set the outcome and hidden the window. Returning false keeps
        // `okKlick` from overwriting that outcome with a successful login.
        beenden(QStringList({QStringLiteral("Es wurde ein falsches Passwort eingegeben. ZEB wird beendet!"), QString(),
                        QStringLiteral("Bitte beachten Sie, daß Sie bei personenbezogenen Paßwörtern auch der "
                                       "Name ausgewählt werdem muß!")})
                    .join(zeilenumbruch));
        return false;
    }
    passwortstufe = ergebnis.stufe;
    benutzerrechte = ergebnis.rechte;
    // Level 4 passes without this message and level 5 shows it; in both cases the login succeeds.
    if (passwortstufe >= ersteLesestufe)
        meldung(QStringLiteral("Sie benutzen ein 'NUR LESEN' Passwort. Deshalb sind für Sie die meisten Module "
                               "gesperrt!"));
    if (!t[1]->text().isEmpty()) {
        // The level doubles as the index, so a login at level 3 replaces entry 3 and leaves the
        // others alone. The rights are written back unchanged, and the save that follows makes the
        // new entry last beyond this run.
        passwoerter[passwortstufe] = passworteintragbilden(t[1]->text(), benutzerrechte);
        einstellungenspeichern();
    }
    return true;
}

void O_Passwortabfrage::abbvKlick()
{
    beenden(QStringLiteral("Die Passworteingabe wurde abgebrochen. ZEB wird beendet!"));
}

void O_Passwortabfrage::beenden(const QString& text)
{
    // The message is shown while the window is still open; the outcome is set before hiding, as in
    // `okKlick`.
    meldung(text);
    m_ausgang = Ausgang::Beenden;
    hide();
}

bool anmeldungdurchfuehren(roListBox& mitgliederliste, QAction* passwortverwaltung)
{
    // With the prompt off or the first entry empty, the start goes on at once and neither the list
    // nor the login state is touched.
    if (passwortabfrage != 1 || passwoerter[0].isEmpty())
        return true;
    // `isHidden` tells whether the list itself was hidden, even while its main window is not yet
    // on screen. `isVisible` would be false in that case, and the list would wrongly stay hidden
    // afterwards.
    const bool listeversteckt = mitgliederliste.isHidden();
    mitgliederliste.hide();
    O_Passwortabfrage fenster(mitgliederliste, passwortverwaltung, mitgliederliste.window());
    modalzeigen(fenster);
    mitgliederliste.setHidden(listeversteckt);
    // A window closed without its buttons logged no one in.
    return fenster.ausgang() == O_Passwortabfrage::Ausgang::Angemeldet;
}
