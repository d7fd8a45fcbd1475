/*
 * Lets the user edit the ten global passwords with their names and rights, assign a personal
 * password to a member, and show or delete the login list. The two kinds of password take
 * different paths: the global rows are read from the fields, checked and saved when OK is pressed,
 * while a personal password is written to the database as soon as it is assigned. The constructor
 * builds the widgets first and then fills them from the stored entries and the main window's
 * member list.
 */
#include "mainwindow/passwort/O_Passwortverwaltung.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "mainwindow/passwort/Passworteintrag.h"
#include "mainwindow/passwort/Passwortpruefung.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::hinweistext;
using fensterbau::knopf;
using fensterbau::kontrollkaestchen;

namespace {

// Index of the personal row in `t`, `konkae` and `konfb`. The global rows take 0 to 9 before it,
// and `tn` is filled for those ten alone.
constexpr int personenzeile = 10;

sevText* feld(const QString& name, int laenge, QWidget* eltern)
{
    auto* f = new sevText(QString(), sevText::Art::Textfeld, eltern);
    f->setObjectName(name);
    f->setMaxLaenge(laenge);
    f->setStartbreiteTwips(2200);
    return f;
}

} // namespace

O_Passwortverwaltung::O_Passwortverwaltung(roListBox& mitgliederliste, QWidget* parent)
    : QDialog(parent), m_liste(mitgliederliste), m_db(std::make_unique<Datenbank>())
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("O_Passwortverwaltung"), QStringLiteral("Passwort-Verwaltung"));
    aufbauen();
    // Without an open database `m_personen` stays null: picking a member then fills nothing and
    // assigning a password ends in a warning. The global rows do not depend on it.
    if (m_db->oeffnen(datenbankpfad))
        m_personen = std::make_unique<Personenpasswoerter>(*m_db);
    zeilenanzeigen(passwortzeilenlesen());
    mitgliederauflisten();
    passaktiv->setChecked(passwortabfrage == 1);
    // Taken from the field after it was filled, so `masterbestaetigt` later compares two texts
    // that both went through the same field.
    m_masterbeimladen = t[0]->text();
    aktivieren();
}

O_Passwortverwaltung::~O_Passwortverwaltung()
{
    // `m_personen` was built on `*m_db` and goes first. After OK both steps have already run once
    // in `okKlick`, so closing the database has to bear being repeated.
    m_personen.reset();
    m_db->schliessen();
}

void O_Passwortverwaltung::aufbauen()
{
    // This layout must exist before the two helper methods run, since they fetch it through
    // `layout()`. The order of the calls is the order on screen: table, explanations, buttons.
    auto* anordnung = new QVBoxLayout(this);
    vergabeaufbauen();
    const QStringList erklaerungen{
        QStringLiteral("Mit dem MASTER-Passwort haben Sie alle Berechtigungen (auch die Berechtigung zur "
                       "Passwort-Änderung)"),
        QStringLiteral("Mit dem USER-Passwort haben Sie alle Berechtigungen (außer der Berechtigung zur "
                       "Passwort-Änderung)"),
        QStringLiteral("Mit dem LESEN-Passwort haben Sie die Berechtigung, Berichte und Listen zu erstellen. "
                       "Datenänderungen können nicht vorgenommen werden. Auf die meisten Module im Hauptmenue "
                       "(TRAINING - SPEZIAL) können Sie nicht zugreifen."),
        QStringLiteral("Mit dem PERSON-Passwort können Sie einem einzelnen Schützen ein Passwort vergeben. Dieser "
                       "Schütze sieht beim Programmaufruf nur seinen Namen im Listenfeld und kann nur auf seine "
                       "Daten zugreifen."),
        QStringLiteral("KÄ = Keine Änderung persönlicher Daten    FB = Finanzdaten nicht einsehbar"),
    };
    for (const QString& text : erklaerungen)
        anordnung->addWidget(hinweistext(text, this));
    knoepfeaufbauen();
}

// One row per entry under a heading row; the personal password last.
void O_Passwortverwaltung::vergabeaufbauen()
{
    auto* rahmen = new QGroupBox(QStringLiteral("Passwörter-Vergabe"), this);
    auto* raster = new QGridLayout(rahmen);
    raster->addWidget(new QLabel(QStringLiteral("Passwort"), rahmen), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Passwort vergeben an"), rahmen), 0, 2);
    for (int k = 0; k <= personenzeile; ++k) {
        // Grid row 0 holds the headings, so entry k sits one row lower: entry 9 in grid row 10,
        // the personal one in grid row 11.
        const int zeile = k + 1;
        t[k] = feld(QStringLiteral("t_%1").arg(k), passworthoechstlaenge, rahmen);
        konkae[k] = kontrollkaestchen(QStringLiteral("konkä_%1").arg(k), QStringLiteral("KÄ"), rahmen);
        konfb[k] = kontrollkaestchen(QStringLiteral("konfb_%1").arg(k), QStringLiteral("FB"), rahmen);
        const QString name = k == personenzeile ? QStringLiteral("PERSON") : passwortzeilenname(k);
        raster->addWidget(new QLabel(name, rahmen), zeile, 0);
        raster->addWidget(t[k], zeile, 1);
        raster->addWidget(konkae[k], zeile, 3);
        raster->addWidget(konfb[k], zeile, 4);
        // The personal row gets no name field. Its place in column 2 is left free for the pick
        // list of members added below.
        if (k < personenzeile) {
            tn[k] = feld(QStringLiteral("tn_%1").arg(k), 0, rahmen);
            raster->addWidget(tn[k], zeile, 2);
        }
    }
    auto* mitgliedwahl = new QHBoxLayout;
    mitgliedwahl->addWidget(new QLabel(QStringLiteral("für"), rahmen));
    kom = new sevText(QString(), sevText::Art::Auswahlliste, rahmen);
    kom->setObjectName(QStringLiteral("kom"));
    kom->setStartbreiteTwips(3000);
    mitgliedwahl->addWidget(kom, 1);
    raster->addLayout(mitgliedwahl, personenzeile + 1, 2);
    passwortzuordnen = knopf(QStringLiteral("passwortzuordnen"), QStringLiteral("Passwort zuordnen"), rahmen);
    raster->addWidget(passwortzuordnen, personenzeile + 1, 5);
    // The cast holds as long as `aufbauen` installs a QVBoxLayout; it must change together with
    // the layout type there.
    static_cast<QVBoxLayout*>(layout())->addWidget(rahmen);

    connect(kom, &sevText::gewaehlt, this, &O_Passwortverwaltung::komGewaehlt);
    connect(passwortzuordnen, &QPushButton::clicked, this, &O_Passwortverwaltung::passwortzuordnenKlick);
}

void O_Passwortverwaltung::knoepfeaufbauen()
{
    auto* zeile = new QHBoxLayout;
    passaktiv = kontrollkaestchen(QStringLiteral("passaktiv"), QStringLiteral("Passwortabfrage aktiv"), this);
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    userliste = knopf(QStringLiteral("userliste"), QStringLiteral("Anmeldeliste anzeigen"), this);
    userloeschen = knopf(QStringLiteral("userlöschen"), QStringLiteral("Anmeldeliste löschen"), this);
    zeile->addWidget(passaktiv);
    // The stretch keeps the check box at the left edge and pushes the four buttons to the right.
    zeile->addStretch();
    for (roCommand* k : {userliste, userloeschen, hilfe, ok})
        zeile->addWidget(k);
    static_cast<QVBoxLayout*>(layout())->addLayout(zeile);

    connect(hilfe, &QPushButton::clicked, this, &O_Passwortverwaltung::hilfeKlick);
    connect(ok, &QPushButton::clicked, this, &O_Passwortverwaltung::okKlick);
    connect(userliste, &QPushButton::clicked, this, &O_Passwortverwaltung::userlisteKlick);
    connect(userloeschen, &QPushButton::clicked, this, &O_Passwortverwaltung::userloeschenKlick);
}

void O_Passwortverwaltung::zeilenanzeigen(const Passwortzeilen& zeilen)
{
    // Covers the ten global rows; the personal row is filled by `komGewaehlt`.
    for (int k = 0; k < 10; ++k) {
        t[k]->setText(zeilen[k].passwort);
        tn[k]->setText(zeilen[k].benutzername);
        konkae[k]->setChecked(zeilen[k].keineaenderung);
        konfb[k]->setChecked(zeilen[k].finanzengesperrt);
    }
}

Passwortzeilen O_Passwortverwaltung::zeilenauslesen() const
{
    Passwortzeilen zeilen;
    // The values are given by position: password, user name, no changes, finance data locked. The
    // last two are both flags, so swapping them would compile and exchange the rights without a
    // sign.
    for (int k = 0; k < 10; ++k)
        zeilen[k] = {t[k]->text(), tn[k]->text(), konkae[k]->isChecked(), konfb[k]->isChecked()};
    return zeilen;
}

// Entry j of the pick list stands for row j + 1 of the member list.
void O_Passwortverwaltung::mitgliederauflisten()
{
    kom->eintraegeLeeren();
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        kom->eintragHinzufuegen(m_liste.zelltext(zeile, 2) + QLatin1Char(' ') + m_liste.zelltext(zeile, 3));
    // Nothing is picked at first, so a personal password cannot go to the first member by
    // accident; `passwortzuordnenKlick` insists on a choice.
    kom->setIndex(-1);
}

QString O_Passwortverwaltung::gewaehltesmitglied() const
{
    // Index 0 is list row 1, as this pick list has no leading entry for a global password, unlike
    // the one at login. Callers must make sure that a member is picked, because index -1 would ask
    // for row 0.
    return m_liste.zelltext(kom->index() + 1, 1).trimmed();
}

void O_Passwortverwaltung::aktivieren()
{
    fensterbau::mauszeigernormal();
    // `listendatei` is shared with the list output, so it is pointed at the login list again on
    // loading and after each return from the output or the help.
    listendatei = benutzerprotokollpfad();
}

void O_Passwortverwaltung::komGewaehlt(int index)
{
    // A negative index means that no member is picked, and without `m_personen` there is nothing
    // to read from; the personal row then stays as it is.
    if (index < 0 || !m_personen)
        return;
    const Passworteintrag eintrag = m_personen->lesen(gewaehltesmitglied());
    konkae[personenzeile]->setChecked(eintrag.keineaenderung());
    konfb[personenzeile]->setChecked(eintrag.finanzengesperrt());
    // Picking a member replaces whatever stood in the personal row, including a password that was
    // typed but not yet assigned.
    t[personenzeile]->setText(eintrag.passwort);
}

void O_Passwortverwaltung::passwortzuordnenKlick()
{
    if (kom->index() < 0) {
        meldung(QStringLiteral("Bitte wählen Sie noch den Schützen aus, auf den sich das personenbezogene Paßwort "
                               "bezieht!"));
        return;
    }
    // Stored without blanks at either end: the personal login drops them
    // from what is typed, so a stored blank could never be matched.
    const QString passwort = t[personenzeile]->text().trimmed();
    // Tested after trimming, so a text made of blanks alone counts as empty too.
    if (passwort.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie noch das personenbezogene Paßwort ein (max. 30 Zeichen)!"));
        return;
    }
    // The trimmed text is checked, the same one that is stored below, so both see the same length
    // and characters.
    if (!eingabefehlerzeigen(QStringLiteral("Das Passwort kann nicht zugeordnet werden weil..."),
                             personenpasswortpruefen(passwort)))
        return;
    const QString rechte = rechteziffern(konkae[personenzeile]->isChecked(), konfb[personenzeile]->isChecked());
    // Writes at once, without waiting for OK. A null `m_personen` ends the condition early and
    // leads to the same warning as a failed save.
    if (!m_personen || !m_personen->setzen(gewaehltesmitglied(), passwort, rechte))
        meldung(QStringLiteral("Das Passwort konnte nicht gespeichert werden."), Symbol::Warnung);
}

void O_Passwortverwaltung::okKlick()
{
    // Read once at the start, so the rows that pass the checks are the very ones stored further
    // down.
    const Passwortzeilen eingaben = zeilenauslesen();
    const bool aktiv = passaktiv->isChecked();
    if (masterpasswortfehlt(eingaben, aktiv)) {
        meldung(QStringLiteral("Wenn die Passwortabfrage aktiviert ist (links unten), dann muß mindestens ein "
                               "MASTER-Passwort eingegeben werden!"));
        return;
    }
    // A notice that does not stop the saving. It comes before the remaining checks, so it can
    // appear even when one of them then keeps the window open.
    if (!aktiv)
        meldung(QStringList({QStringLiteral("HINWEIS"), QString(),
                        QStringLiteral("In der aktuellen Einstellung wird beim Programmstart kein Passwort "
                                       "verlangt. Jeder Anwender kann auf die Passwort-Verwaltung zugreifen, um "
                                       "Manipulationen vorzunehmen!!!"),
                        QString(), QStringLiteral("Sie schalten die Passwortabfrage links unten aktiv.")})
                    .join(zeilenumbruch));
    if (!eingabefehlerzeigen(QStringLiteral("Die Passwörter können nicht übernommen werden weil..."),
                             passwortzeilenpruefen(eingaben)))
        return;
    if (!masterbestaetigt())
        return;
    // `einstellungenspeichern` takes no argument and saves the shared settings, so the entries
    // have to be taken over into them first.
    passwortzeilenuebernehmen(eingaben, aktiv);
    einstellungenspeichern();
    // Same order as in the destructor: first the object that works on the database, then the
    // database itself.
    m_personen.reset();
    m_db->schliessen();
    accept();
}

// A new or changed MASTER password is typed a second time, so a slip of
// the finger cannot lock everyone out.
bool O_Passwortverwaltung::masterbestaetigt()
{
    // Compared with the text at loading, so changing just a name, a right or another password
    // brings no second question.
    if (t[0]->text() == m_masterbeimladen)
        return true;
    const QString bestaetigung =
        eingabe(QStringLiteral("Sie haben ein neues Masterpasswort vergeben oder es geändert. Bitte bestätigen Sie "
                               "zur Sicherheit nochmals das Masterpaßwort!"));
    if (bestaetigung == t[0]->text())
        return true;
    meldung(QStringLiteral("Die Bestätigung ist nicht korrekt! Bitte korrekt bestätigen!"));
    // The window stays open with all entries as typed, and the next OK asks for the confirmation
    // again.
    return false;
}

void O_Passwortverwaltung::userlisteKlick()
{
    // Set right before the output opens, since `listenausgabezeigen` is not handed a file name.
    listendatei = benutzerprotokollpfad();
    listenausgabezeigen();
    aktivieren();
}

void O_Passwortverwaltung::userloeschenKlick()
{
    const QString pfad = benutzerprotokollpfad();
    // With no list on disk there is nothing to delete, so neither the question nor a message
    // appears.
    if (Dateiersetzung::nichtvorhanden(pfad))
        return;
    // Any answer other than Ja leaves the list as it is.
    if (frage(QStringLiteral("Soll die User-Liste wirklich gelöscht werden?"), Antwort::Nein) != Antwort::Ja)
        return;
    // `fehler` lives just for this statement; it carries the reason of a failed deletion into the
    // warning.
    if (QString fehler; !benutzerprotokollloeschen(&fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die User-Liste konnte nicht gelöscht werden."), fehler),
                Symbol::Warnung);
}

void O_Passwortverwaltung::hilfeKlick()
{
    hilfetext = objectName();
    hilfezeigen();
    // Sets the cursor and `listendatei` back for this window once the help call returns.
    aktivieren();
}

void passwortverwaltungzeigen(roListBox& mitgliederliste)
{
    // The window and its database object live on the stack and go when this function returns.
    // Closing without OK drops edits to the global rows, but personal passwords assigned before
    // that stay stored.
    O_Passwortverwaltung fenster(mitgliederliste, mitgliederliste.window());
    modalzeigen(fenster);
}
