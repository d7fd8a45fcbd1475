#pragma once

#include "finance/buchungslisten/Buchungslistenoptionen.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// "Beiträge, Pflichtstunden und Kosten listen": the choices of the member
// fee lists and the run that writes "BLBEIT.TXT" and shows it. The rules
// are those of `Buchungslistenoptionen` and `Buchungslistenbericht`; the
// window always lists rows of the main list, whoever opened it.
class F_Buchungenlisten : public QDialog
{
    Q_OBJECT

public:
    explicit F_Buchungenlisten(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();

    Buchungslistenoptionen optionen() const;

    std::array<QRadioButton*, 2> opti{};
    std::array<QCheckBox*, 4> kon{};
    std::array<QRadioButton*, buchungslistenartenanzahl> optilist{};
    std::array<QCheckBox*, stammdatenspaltenanzahl> konlist{};
    std::array<sevText*, 2> tdat{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    QWidget* datenBauen();
    QLayout* spaltenBauen();
    void optionenZeigen(const Buchungslistenoptionen& o);
    // Writes the report; false (after saying why) when there is nothing to show.
    // Writes the list and shows it; true when it was shown.
    bool listeZeigen(const Buchungslistenoptionen& o);

    const Mitgliederlistenzugriff& m_liste;
};

// The menu item and the member editor's list button: opens the window
// modally.
void buchungenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
