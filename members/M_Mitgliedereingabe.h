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
class Notizen;
class PersoenlicheDaten;
class QLabel;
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
class M_Mitgliedereingabe : public QDialog
{
    Q_OBJECT

public:
    static constexpr int reiteranzahl = 9;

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

    // The key fields t(0) "Nachname", t(1) "Vorname", t(2) "Mitglieds-Nr.".
    std::array<sevText*, 3> t{};
    QTabWidget* sstab = nullptr;
    PersoenlicheDaten* persoenlich = nullptr; // tab 0
    Finanzbuchungen* finanzen = nullptr;      // tab 1
    Notizen* notizen = nullptr;               // tab 5
    Ergebnisreiter* ergebnisse = nullptr;     // tab 6
    std::array<Mitgliedsreiter*, reiteranzahl> reiter{};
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
    void reiterAufbauen();
    void anfangsgroessesetzen();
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
    std::unique_ptr<Datenbank> m_db;
    Namensauswahlmodell* m_namen = nullptr; // the entries of `komnamen`
    int m_id = 0; // the member shown, 0 for a new one
    bool m_geladen = false;
    bool m_mitgliedgezeigt = false;
    bool m_ladesperre = false;
};
