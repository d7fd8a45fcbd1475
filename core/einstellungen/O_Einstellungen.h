#pragma once

#include "core/einstellungen/Einstellungsdatei.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class roCommand;
class sevText;

// The window of the program-wide settings. It edits the settings value
// (Einstellungsobjekt.h): it fills itself from the value when it is loaded
// and shown, and hands every edit back to it at once. Closing it hides it;
// it stays loaded until the end of the run. The rules behind its buttons
// live in Einstellungsdatei, Bankverzeichnis and Beitragsaetze.
class O_Einstellungen : public QDialog
{
    Q_OBJECT

public:
    explicit O_Einstellungen(QWidget* parent = nullptr);
    ~O_Einstellungen() override;

    // Fills the drop-down list and the controls from the settings.
    void laden();
    // What every showing does: the reference date, the table separator and
    // the "Bezahlt" default from the program-wide values, the bank row from
    // the marked bank.
    void aktivieren();
    void bezahltvorgabeZeigen();

    // The values of the controls, as the settings file keeps them.
    Fenstereinstellungen fensterwerte() const;
    void fensterwerteSetzen(const Fenstereinstellungen& werte);

    int gewaehlteMaschine() const;     // index of the chosen `opti`
    int gewaehlteSchnittstelle() const; // index of the chosen `opticom`

    // Event handlers.
    void okKlick();
    void beendenKlick();
    void hilfeKlick();
    void liKlick();
    void bankeinfKlick(int index); // 0 insert, 1 change, 2 delete
    void libKlick();
    void beitrageinKlick();
    void saetzeneuzuordnenKlick();
    void tgesVerlassen(int index);
    void ttabVerlassen();
    void makettabKlick(int index);

    QTabWidget* sstab = nullptr;
    static constexpr int beitragsreiter = 3; // "Beitragsätze"
    roCommand* ok = nullptr;
    roCommand* beenden = nullptr;
    roCommand* hilfe = nullptr;

    // Tab "Allgemein".
    sevText* tdat = nullptr;
    sevText* t = nullptr;
    std::array<sevText*, 1> komb{};
    QCheckBox* terminelisten = nullptr;
    QCheckBox* klasseautozuordnung = nullptr;
    sevText* kopftext = nullptr;
    QCheckBox* kopfdatum = nullptr;
    QCheckBox* kopfdrucken = nullptr;
    sevText* ttab = nullptr;
    std::array<roCommand*, 7> makettab{};
    sevText* tmail = nullptr;          // the mail program's command line
    QLabel* mailumgebung = nullptr;    // shown while ZEB7_MAILPROGRAMM overrides it
    std::array<QRadioButton*, anzahlauswertemaschinen> opti{};
    std::array<QRadioButton*, anzahlschnittstellen> opticom{};

    // Tab "Anreden".
    std::array<sevText*, anzahlanreden> tanrede{};
    std::array<sevText*, anzahlanreden> tges{};

    // Tab "Banken mit BLZ".
    QListWidget* li = nullptr;
    std::array<sevText*, 1> tbank{};
    std::array<sevText*, 1> tblz{};
    std::array<roCommand*, 3> bankeinf{};

    // Tab "Beitragsätze".
    QListWidget* lib = nullptr;
    std::array<sevText*, 5> tb{};
    roCommand* beitragein = nullptr;
    roCommand* saetzeneuzuordnen = nullptr;
    QProgressBar* meter = nullptr;

    // Tab "Statistikdaten".
    std::array<sevText*, anzahlstatistiktexte> tstat{};

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    QWidget* allgemeinAufbauen();
    QWidget* kopfrahmenAufbauen();
    QWidget* trennzeichenrahmenAufbauen();
    QWidget* maschinenrahmenAufbauen();
    QWidget* mailrahmenAufbauen();
    QWidget* anredenAufbauen();
    QWidget* bankenAufbauen();
    QWidget* beitragsaetzeAufbauen();
    QWidget* statistikAufbauen();
    void knoepfeVerbinden();
    void aenderungenVerbinden();
    void wertezurueckgeben();
    void mailprogrammZeigen();

    int bankzeileEinfuegen(const QString& zeile); // its row
    bool bankeingabeUebernehmen(QString& zeile);
    void bankLoeschen();
    bool bankMarkiert() const;
    void beitragsfelderFreigeben(bool an);
    void neuzuordnungZeigen(int erledigt, int anzahl);

    QButtonGroup* m_maschinen = nullptr;
    QButtonGroup* m_schnittstellen = nullptr;
    bool m_ohneRueckgabe = false; // while the controls are filled or torn down, nothing goes back
};

// The one settings window of the run, loaded hidden on first use; only a
// window that shows it asks for it.
O_Einstellungen& einstellungsfenster();
bool einstellungsfensterGeladen();
void einstellungsfensterEntladen();

// The lines of a one-column list, in list order.
QStringList listenzeilen(const QListWidget& liste);
