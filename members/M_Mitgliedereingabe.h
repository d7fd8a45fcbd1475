#pragma once

#include "members/Listenknoepfe.h"

#include <QDialog>

#include <array>
#include <memory>

class Datenbank;
class Ergebnisreiter;
class Finanzbuchungen;
class Mitgliederlistenzugriff;
class Mitgliedsreiter;
class Namensauswahlmodell;
class Zugriffsrechte;
class Notizen;
class PersoenlicheDaten;
class QLabel;
class QSize;
class QTabWidget;
class roCommand;
class sevText;

// The member editor "Mitglieder-Eingabemaske": one member at a time, a new
// one (opening mode 2) or the member of the main list's current row. It
// hosts the nine tabs, each a class of its own that shows the current
// member's data and keeps its handlers (`PersoenlicheDaten`,
// `Finanzbuchungen`, `Notizen`, the detail tabs); the editor keeps the key
// fields above them, the navigation through the main window's member list
// (whose current row follows the member shown and which re-reads the row
// of each member stored), the rights, help, and the question on closing
// with changes not yet taken over. It keeps its own connection.
//
// Opening costs only the tab in front: every other tab is built, shown its
// member and given the rights when it is first shown (or first reached
// through `reiter`, `persoenlich`, `finanzen`, `notizen`, `ergebnisse`),
// and kept from then on. Until then it has read nothing. While the personal
// tab is not built the editor fills the key fields itself; a change typed
// into one of them builds the tab at once, so nothing typed is lost and the
// change is stored or asked about as on that tab.
class M_Mitgliedereingabe : public QDialog
{
    Q_OBJECT

public:
    static constexpr int reiteranzahl = 9;

    // A tab reached from outside: built on first use like a tab shown.
    template <class T>
    class Reiterzugriff
    {
    public:
        Reiterzugriff(M_Mitgliedereingabe& editor, int seite) : m_editor(editor), m_seite(seite) {}
        Reiterzugriff(const Reiterzugriff&) = delete;
        Reiterzugriff& operator=(const Reiterzugriff&) = delete;
        T* get() const { return static_cast<T*>(m_editor.reiterbereitstellen(m_seite)); }
        T* operator->() const { return get(); }
        T& operator*() const { return *get(); }
        operator T*() const { return get(); }

    private:
        M_Mitgliedereingabe& m_editor;
        int m_seite;
    };

    // The tabs by page, each built on first use.
    class Reiterfolge
    {
    public:
        explicit Reiterfolge(M_Mitgliedereingabe& editor) : m_editor(editor) {}
        Reiterfolge(const Reiterfolge&) = delete;
        Reiterfolge& operator=(const Reiterfolge&) = delete;
        Mitgliedsreiter* operator[](int seite) const { return m_editor.reiterbereitstellen(seite); }

    private:
        M_Mitgliedereingabe& m_editor;
    };

    // Loading: builds the window and its tabs, opens the connection and
    // starts the bank layer. `liste` must outlive the window.
    explicit M_Mitgliedereingabe(Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);
    ~M_Mitgliedereingabe() override;

    // False when the database could not be opened (the message was shown);
    // the window must then not be shown.
    bool geladen() const { return m_geladen; }

    // What every activation does. While `hilfetext` is empty (the first one)
    // it sets the window up for `aufrufmodus` and shows the member; every
    // activation applies the rights and empties `hilfetext`.
    void aktivieren();

    // "&Vorheriges" (0) and "&Nächstes" (1), and the direct name choice
    // (entry i is row i + 1 of the main list).
    void naechstesKlick(int richtung);
    void komnamenGewaehlt(int eintrag);
    void hilfeKlick();
    // A user who may not change data can store nothing on any tab.
    void aenderungensperren();

    // The tab of `seite`, built now if it is not yet; nullptr for a page
    // out of range.
    Mitgliedsreiter* reiterbereitstellen(int seite);
    // The tab of `seite` if it is built, else nullptr; builds nothing.
    Mitgliedsreiter* gebauterReiter(int seite) const;

    // The key fields t(0) "Nachname", t(1) "Vorname", t(2) "Mitglieds-Nr.".
    std::array<sevText*, 3> t{};
    QTabWidget* sstab = nullptr;
    Reiterzugriff<PersoenlicheDaten> persoenlich{*this, 0};
    Reiterzugriff<Finanzbuchungen> finanzen{*this, 1};
    Reiterzugriff<Notizen> notizen{*this, 5};
    Reiterzugriff<Ergebnisreiter> ergebnisse{*this, 6};
    Reiterfolge reiter{*this};
    sevText* komnamen = nullptr;
    QLabel* bez33 = nullptr;
    roCommand* abbv = nullptr;
    roCommand* hilfe = nullptr;
    std::array<roCommand*, 2> naechstes{};

public slots:
    // Closing: asks first when there are changes that were not taken over.
    void reject() override;

private:
    QWidget* kopfzeileAufbauen();
    QWidget* fusszeileAufbauen();
    void reiterAufbauen(bool persoenlichSofort);
    Mitgliedsreiter* reiterbauen(int seite);
    void reiterEinsetzen(int seite, Mitgliedsreiter* neu);
    void fusszeileNachhinten();
    void reiterVerbinden(int seite);
    void reiterGezeigt(int seite);
    void rechteAnwenden(Mitgliedsreiter& tab, int seite, const Zugriffsrechte& rechte);
    void anfangsgroessesetzen(const QSize& groesse);
    PersoenlicheDaten* gebauterPersoenlicherReiter() const;
    void persoenlichEinrichten(PersoenlicheDaten& tab);
    void schluesselfelderzeigen();
    void schluesselfeldGeaendert();
    void ereignisseVerbinden();
    void listenfensteroeffnen(const Listenknoepfe::Fensteroeffner& oeffnen);

    void datenbankoeffnen();
    void namenslistefuellen();
    void namenswahlzeigen();
    void ersteaktivierung();
    bool mitgliedfinden();
    void mitgliedzeigen();
    void mitgliedwechseln(int zeile);
    bool mitgliedverlassbar();
    void gespeichert(int id);
    bool schliessenerlaubt();

    Mitgliederlistenzugriff& m_liste;
    QWidget* m_fusszeile = nullptr; // the name choice and the buttons beneath the tabs
    std::unique_ptr<Datenbank> m_db;
    std::array<Mitgliedsreiter*, reiteranzahl> m_reiter{}; // nullptr until built
    Namensauswahlmodell* m_namen = nullptr; // the entries of `komnamen`
    int m_id = 0; // the member shown, 0 for a new one
    bool m_geladen = false;
    bool m_mitgliedgezeigt = false;
    bool m_ladesperre = false;
    bool m_aktiviert = false;       // the first activation is done: a tab shown is built
    bool m_mitgliedgesetzt = false; // the tabs have been told a member
    bool m_rechtegesetzt = false;   // the rights have been applied
    bool m_reiterwechsel = false;   // a placeholder is being replaced
    bool m_schluesselsperre = false; // the editor itself fills the key fields
    int m_modus = 0;                 // `aufrufmodus` at the last activation
    bool m_finanzenverborgen = false; // the login may not see the finances
    bool m_keinmitglied = false;      // no member is stored: nothing to store
};
