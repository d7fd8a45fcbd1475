/*
 * Prepares and drives logins for tests of the main window. SetUp stores four members, personal
 * passwords for two of them and a settings file with encoded program passwords; anmelden then
 * starts the window and answers the password dialog. neuerLauf ends a run so that another can
 * begin in a fresh folder.
 */
#include "mainwindow/Anmeldetest.h"

#include "core/Anmeldung.h"
#include "core/Einstellslots.h"
#include "core/Passwortkodierung.h"
#include "core/Programmvariablen.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "mainwindow/Hauptmenue.h"
#include "mainwindow/passwort/O_Passwortabfrage.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QAction>
#include <QMenu>

#include <utility>

void Anmeldetest::SetUp()
{
    Hauptfenstertest::SetUp();
    for (const char* name : {"Adler", "Berg", "Czech", "Dorn"}) {
        Testmitglied m;
        m.nachname = QString::fromUtf8(name);
        m.vorname = QStringLiteral("X");
        m.geschlecht = QStringLiteral("M");
        m.aktiv = QStringLiteral("A");
        m.beitragOffen = 40;
        // The order matters: the personal passwords below go to ids[1], Berg, and ids[2], Czech.
        ids << mitgliedEinfuegen(db, m);
    }
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set IBAN = 'DE02120300000000202051'")));
    personenpasswort(ids[1], QStringLiteral("Bernd00"));
    personenpasswort(ids[2], QStringLiteral("Carla01"));
    Einstellungen einstellungen;
    einstellungen.passwortabfrage = 1;
    const std::pair<int, const char*> eintraege[] = {{0, "Chef00"}, {1, "Nutzer00"}, {2, "Kasse01"},
                                                     {3, "Gast10"}, {5, "Lesen00"},  {6, "Blick01"}};
    for (const auto& [k, eintrag] : eintraege)
        einstellungen.passwoerter[std::size_t(k)] = passwortkodieren(QString::fromUtf8(eintrag), 1);
    einstellungen.einstellwerte[Einstellslot::mitgliederansicht] = 3; // "Aktiven Mitglieder"
    ASSERT_TRUE(Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen));
}

void Anmeldetest::personenpasswort(int id, const QString& eintrag)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Passwort = ? where ID = ?"),
                              {passwortkodieren(eintrag, 1), id}));
}

void Anmeldetest::anmelden(const Anmeldung& a)
{
    // Reacts to the password dialog alone and lets other windows pass. The handler holds a
    // reference to `a`, so it is taken off again once the window has started.
    dialoge.fensterbehandlung = [&a](QWidget& w) {
        if (auto* login = dynamic_cast<O_Passwortabfrage*>(&w)) {
            login->t[0]->setText(QString::fromUtf8(a.passwort));
            login->kom->setIndex(a.zeile);
            login->okKlick();
        }
    };
    fensterStarten();
    dialoge.fensterbehandlung = nullptr;
    ASSERT_EQ(passwortstufe, a.stufe) << a.name;
    // An empty list has no row 1 to select.
    if (fenster->roli().zeilenanzahl() > 0)
        fenster->roli().setAktuelleZeile(1);
    fenster->aktivieren();
}

void Anmeldetest::neuerLauf()
{
    // The window goes first, before the program variables are reset.
    if (fenster) {
        fenster->close();
        fenster.reset();
    }
    programmvariablenzuruecksetzen();
    ASSERT_TRUE(startImNeuenOrdner());
}

// Looks for a menu of this name first and then for an action; an unknown name counts as not
// enabled.
bool Anmeldetest::an(const char* name) const
{
    const QString n = QString::fromUtf8(name);
    if (QMenu* menue = fenster->hauptmenue().menue(n))
        return menue->menuAction()->isEnabled();
    QAction* punkt = fenster->aktion(n);
    return punkt && punkt->isEnabled();
}
