#pragma once

#include "competitions/Wettkampfart.h"

#include <QDialog>

#include <array>

class Eingabereiter;
class Mitgliederlistenzugriff;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class roCommand;
class Startgeldreiter;
class Wertungsreiter;

// The competition window: `S_Wettschiessen` (open tournament, three tabs)
// and `S_Vereinsmeister` (club championship, one page) are this one window,
// built from the table of their differences in `Wettkampfart`.
//
// It hosts the tabs, each a class of its own with its controls and
// handlers: the participant list `Eingabereiter`, the rankings
// `Wertungsreiter` (the championship shows it as a frame beside the
// settings) and the tournament's start fees `Startgeldreiter`. The window
// keeps the navigation between them, the document (its file, "Laden",
// "Sichern", "Neue Datei anlegen", the autosave and the question before
// unsaved rows are dropped), the member take-over, and closing, which
// saves and has every tab remember its settings.
class Wettkampffenster : public QDialog
{
    Q_OBJECT

public:
    Wettkampffenster(const Wettkampfart& art, const Mitgliederlistenzugriff* mitglieder, QWidget* parent = nullptr);
    ~Wettkampffenster() override;

    const Wettkampfart& art() const { return m_art; }

    Eingabereiter* eingabe = nullptr;
    Wertungsreiter* wertung = nullptr;
    Startgeldreiter* startgeld = nullptr; // the tournament's only

    QTabWidget* sstab = nullptr; // the tournament's only
    QTimer* Timer1 = nullptr;
    std::array<roCommand*, 2> mtguebernahme{}; // the tournament has mtgübernahme(0) only
    roCommand *laden = nullptr, *sichern = nullptr, *neuedateianlegen = nullptr, *klassenanpassung = nullptr,
              *letzteliste = nullptr, *hilfe = nullptr, *beenden = nullptr;

    int gesichert = 1;
    int neuername = 0;
    int taktzaehler = 0;

    // What every activation does.
    void aktivieren();
    // The buttons follow the list and the document; the start number
    // proposal follows the rows unless a capture window just returned.
    void statusaktualisieren();
    void reiterwechsel(int reiter);
    void klassenanpassungKlick();
    void hilfeKlick();
    void letztelisteKlick();
    void beendenKlick();

    // Document file and autosave.
    bool dateischreiben();
    void sichernKlick();
    void ladenKlick();
    void neuedateianlegenKlick();
    void taktKlick(); // one tick of Timer1

    void mitgliederuebernahme(int index);

protected:
    void reject() override; // Escape and the close box close like "&Schließen"
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void aufbauen();
    QVBoxLayout* knopfbereich();
    void verbinden();
    void einstellungenLaden();
    void einstellungenSpeichern();
    void neuesDokument();
    void listeGeaendert();
    // The fee picks follow the rows while their tab is open.
    void startgeldauswahlAuffrischen();
    bool ungesichertesVerwerfenErlaubt();

    const Wettkampfart& m_art;
    const Mitgliederlistenzugriff* m_mitglieder;
    bool m_speichertGerade = false; // a save waits for the user's answer
    bool m_geschlossen = false;
};

// The menu items "&Wettschießen" and "&Vereinsmeister / Teiler / Kombination".
void wettschiessenoeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);
void vereinsmeisteroeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);
