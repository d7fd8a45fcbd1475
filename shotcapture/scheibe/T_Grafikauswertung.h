#pragma once

#include "platform/Datenbank.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QLabel;
class Scheibenbild;
class Scheibenwahl;
class roCommand;
class roListBox;
class sevText;

// "Grafische Ergebnisauswertung": a member's stored training and
// competition results, and for a chosen result its recorded shots on the
// target with the hits per ring, the mean point of impact and the total
// with tenths. It reads only; the reading and counting is
// `Grafikauswertung`'s, the target that of the import window's plot.
class T_Grafikauswertung : public QDialog
{
    Q_OBJECT

public:
    explicit T_Grafikauswertung(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void mitgliedGewaehlt(int index);
    void ergebnisGeklickt(int zeile);
    void vorherigerKlick(int richtung); // 0 back, 1 on
    void schusszeichnen(int von, int bis);

    sevText* kom = nullptr;
    std::array<roCommand*, 2> vorheriger{};
    roListBox* lidat = nullptr;
    roListBox* li = nullptr;
    Scheibenbild* Picture1 = nullptr;
    Scheibenwahl* wahl = nullptr;
    std::array<QLabel*, 11> beztreffer{};
    std::array<QLabel*, 4> Label1{};
    roCommand* drucken = nullptr;
    roCommand* comhilfe = nullptr;
    roCommand* ok = nullptr;

private:
    QWidget* auswahlAufbauen();
    QWidget* listenAufbauen();
    QWidget* trefferAufbauen();
    QWidget* labelsAufbauen();
    void scheibezeichnen(int art);
    void labelsleeren();
    void druckenKlick();
    void hilfeKlick();

    Datenbank m_db;
};

// The menu item "&Grafik-Auswertung": the window shown modally on the
// main list's members.
void grafikauswertungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
