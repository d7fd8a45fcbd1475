#pragma once

#include "members/auswahl/Auswahlfenster.h"
#include "platform/Datenbank.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QProgressBar;
class roCommand;

// "Mitglieder selektieren": sets or clears the selection of the main
// list's members at once: all, none, the opposite, those whose text in a
// column contains a text, or those whose surname begins with a letter of
// a range. Every run is stored in one transaction before the list shows it.
class M_Selektieren : public QDialog
{
    Q_OBJECT

public:
    explicit M_Selektieren(Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    auswahlfenster::Spaltenwahl wahl;
    std::array<roCommand*, 5> selektieren{};
    QProgressBar* meter = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

private:
    void selektierenGeklickt(int modus);

    Mitgliederlistenzugriff& m_liste;
    Datenbank m_db;
};

// The menu item "&Selektieren" and its toolbar button.
void mitgliederselektieren(Mitgliederlistenzugriff& liste, QWidget* parent);
