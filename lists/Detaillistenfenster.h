#pragma once

#include "lists/Detaillistenart.h"

#include <QDialog>

#include <array>
#include <vector>

class Mitgliederlistenzugriff;
class QCheckBox;
class QListWidget;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// The window of a detail list: "Ehrungen listen", "Laufbahnen / Funktionen
// listen", "Sportgeräte (Waffen) listen" and "Leistungsnadeln listen" are
// this one window with their `Detaillistenart`. It reads the database
// only; only "&Schließen" keeps the choices.
class Detaillistenfenster : public QDialog
{
    Q_OBJECT

public:
    Detaillistenfenster(const Detaillistenart& art, const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();
    void alleKlick(int index);

    Detaillistenwahl wahl() const;

    std::array<QRadioButton*, 2> opti{};
    // kon(0) to kon(2) the statuses, kon(3) "Übersichts-Liste", the
    // exited-members box and the list's own boxes at their numbers.
    std::array<QCheckBox*, 8> kon{};
    std::vector<QRadioButton*> optisort;
    std::array<QRadioButton*, 2> optizeit{};
    std::array<sevText*, 2> tdat{};
    std::array<QListWidget*, 2> li{};  // honours: kinds and honours
    std::array<roCommand*, 4> alle{};  // their "Alle" and "Keine"
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    QWidget* linksBauen();
    QWidget* rechtsBauen();
    QWidget* auswahllistenBauen();
    void auswahllistenFuellen();
    void wahlZeigen(const Detaillistenwahl& w);
    bool auswahlhinweiseGeben();
    std::array<QCheckBox*, 4> statuskaesten() const;

    const Detaillistenart& m_art;
    const Mitgliederlistenzugriff& m_liste;
    QString m_auswahlfehler; // why the honours pick lists could not be read; empty when they were
};

// The menu items and the member editor's list buttons: open the window of
// the list modally.
void ehrungenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
void laufbahnlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
void sportgeraetelistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
void leistungsnadellistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
