#pragma once

#include "stock/Vereinsvermoegen.h"

#include <QDialog>

#include <array>

class QLabel;
class roCommand;
class roListBox;
class sevText;

// "Vereinsvermögen": the club's asset register with the residual values
// at the reference date and their totals. The rules live in
// Vereinsvermoegen.
class S_Vereinsvermoegen : public QDialog
{
    Q_OBJECT

public:
    explicit S_Vereinsvermoegen(QWidget* parent = nullptr);

    void aktivieren();

    roListBox* roli = nullptr;
    std::array<sevText*, 4> t{};
    std::array<QLabel*, 3> summe{};
    std::array<roCommand*, 2> eingeben{};
    roCommand* loeschen = nullptr;
    roCommand* restwert = nullptr;
    roCommand* berechnen = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* beenden = nullptr;

    void roliKlick();
    void eingebenKlick(int index);
    void loeschenKlick();
    void restwertberechnen();
    void berechnenKlick();
    void letztelisteKlick();
    void hilfeKlick();
    void beendenKlick();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    void schalterpruefen();
    QVector<QStringList> zeilen() const;
    Vereinsvermoegen::Summen m_summen;
    bool m_geschlossen = false;
};

// The menu item "Vereinsvermögen".
void vereinsvermoegenzeigen(QWidget* parent);
