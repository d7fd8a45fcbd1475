#pragma once

#include "members/auswahl/Auswahlfenster.h"
#include "platform/Datenbank.h"

#include <QDialog>
#include <QVector>

class Mitgliederlistenzugriff;
class QProgressBar;
class roCommand;
class roListBox;

// "Mitglieder suchen": finds the main list's members whose text in a
// chosen column contains the search text, lists them with the main list's
// columns, and selects all of them on request. Columns the user's rights
// lock are neither offered nor copied.
class M_Suchen : public QDialog
{
    Q_OBJECT

public:
    explicit M_Suchen(Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    roListBox* li = nullptr;
    auswahlfenster::Spaltenwahl wahl;
    roCommand* gefundenselekt = nullptr;
    roCommand* suchen = nullptr;
    QProgressBar* meter = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

private:
    void spaltenUebernehmen();
    void suchenGeklickt();
    void gefundeneSelektieren();

    Mitgliederlistenzugriff& m_liste;
    Datenbank m_db;
    QVector<int> m_gefunden; // the main list's rows of the found list's rows
};

// The menu item "S&uchen" and its toolbar button.
void mitgliedersuchen(Mitgliederlistenzugriff& liste, QWidget* parent);
