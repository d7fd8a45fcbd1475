#pragma once

#include <QDialog>

#include <array>
#include <memory>

class Datenbank;
class Personenpasswoerter;
class QAction;
class roCommand;
class roListBox;
class sevText;

// The login at start. The password turns into the level `passwortstufe`
// and the rights `benutzerrechte` of the run: a global password (the pick
// list on "Globales Passwort") is looked up in the ten stored entries, a
// personal one in the chosen member's row. A wrong global password and the
// cancel end the program; a wrong personal password may be typed again.
// The rules live in Passwortpruefung.
class O_Passwortabfrage : public QDialog
{
    Q_OBJECT

public:
    enum class Ausgang { Offen, Angemeldet, Beenden };

    // `mitgliederliste` is the main window's member list, whose rows (in
    // their order) are the members offered; `passwortverwaltung` the menu
    // item to disable after a login below MASTER (may be null).
    O_Passwortabfrage(roListBox& mitgliederliste, QAction* passwortverwaltung, QWidget* parent = nullptr);
    ~O_Passwortabfrage() override;

    Ausgang ausgang() const { return m_ausgang; }

    void okKlick();
    void abbvKlick();

    std::array<sevText*, 3> t{}; // password, new password, confirmation
    sevText* kom = nullptr;      // "Globales Passwort", then the members
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

public slots:
    // Only the two buttons end the login.
    void reject() override {}

private:
    void aufbauen();
    void mitgliederauflisten();
    bool neuespasswortbestaetigt();
    bool personanmelden(int zeile);
    bool globalanmelden();
    void mitgliederlisteeinschraenken(const QString& id);
    void beenden(const QString& text);

    roListBox& m_liste;
    QAction* m_passwortverwaltung;
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Personenpasswoerter> m_personen;
    Ausgang m_ausgang = Ausgang::Offen;
};

// Step of the start-up: when the prompt is switched on and a MASTER entry
// is stored, hides the member list, shows the login modally and shows the
// list again. True when the run may go on (also without a prompt); false
// when the login was cancelled or the global password was wrong: the
// program must then end at once, without the shut-down steps. After a
// personal login only the member's own row is left in the list and
// `anmeldestand.mitgliedid` names it.
bool anmeldungdurchfuehren(roListBox& mitgliederliste, QAction* passwortverwaltung);
