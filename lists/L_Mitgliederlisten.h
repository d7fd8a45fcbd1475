#pragma once

#include "lists/Listenfenster.h"
#include "lists/Mitgliederlistenbericht.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class roCommand;

// "Mitglieder listen": the member list with chosen columns over the rows of
// the main list, written to "MTGLIST.TXT" and shown. Its rules are those of
// `Mitgliederlistenbericht`; only "&Schließen" keeps the choices.
class L_Mitgliederlisten : public QDialog
{
    Q_OBJECT

public:
    explicit L_Mitgliederlisten(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();
    void allepersonKlick(int index);

    Mitgliederlistenwahl wahl() const;

    std::array<QRadioButton*, 2> optimtg{};
    std::array<QCheckBox*, 4> konaktpas{};
    std::array<QCheckBox*, 4> konsonst{};
    std::array<QCheckBox*, mitgliederspaltenanzahl> kon{};
    std::array<roCommand*, 6> alleperson{};
    std::array<QGroupBox*, 6> frame1{};
    QLabel* Label1 = nullptr;
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    QGroupBox* spaltenrahmenBauen(Spaltenrahmen rahmen, const QString& titel);
    QWidget* filterBauen();
    void wahlZeigen(const Mitgliederlistenwahl& w);

    const Mitgliederlistenzugriff& m_liste;
};

// The menu item "&Mitglieder" of "&Listen": opens the window modally.
void mitgliederlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
