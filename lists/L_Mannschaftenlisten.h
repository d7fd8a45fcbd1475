#pragma once

#include "lists/Mannschaftsliste.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;
class roListBox;
class sevText;

// "Mannschaften listen": the team list of one year over the marked classes
// and disciplines, written to "MANNLIST.TXT" and shown. The rules are those
// of `Mannschaftsliste`; only "&Schließen" keeps the choices.
class L_Mannschaftenlisten : public QDialog
{
    Q_OBJECT

public:
    explicit L_Mannschaftenlisten(QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();
    void allekKlick(int index);
    void alledKlick(int index);

    Mannschaftslistenauswahl auswahl() const;

    roListBox* lik = nullptr; // the 31 class slots
    roListBox* lid = nullptr; // the 61 discipline slots
    std::array<roCommand*, 2> allek{};
    std::array<roCommand*, 2> alled{};
    std::array<QRadioButton*, 2> opti{};
    std::array<sevText*, 2> t{};
    sevText* komzeit = nullptr;
    std::array<QCheckBox*, 7> kon{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    QWidget* tabellenlisteBauen(roListBox*& liste, std::array<roCommand*, 2>& knoepfe, const char* name,
                                const char* knopfname, const QString& titel);
};

// The menu item "Mann&schaften" and the member editor's team tab.
void mannschaftenlistenzeigen(QWidget* parent);
