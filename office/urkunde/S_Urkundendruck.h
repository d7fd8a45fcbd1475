#pragma once

#include "office/urkunde/Urkundenlayout.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class roCommand;
class roListBox;
class sevText;

// "Urkunden-Druck": certificates of up to seven placed and styled lines,
// filled from a row of the last tournament or championship ranking or typed
// freely; each source keeps its own layout set.
class S_Urkundendruck : public QDialog
{
    Q_OBJECT

public:
    // Reads the rows of a certificate data file by its name in the data
    // folder (none unless its first line is "ZEB 7.0").
    using Urkundenleser = std::function<QStringList(const QString&)>;

    explicit S_Urkundendruck(Urkundenleser leser, QWidget* parent = nullptr);

    void aktivieren();
    void quelleWaehlen(int k);
    void zeileGeklickt();
    void doppelklick();
    void druckenKlick();
    void standardSichern();
    void standardEinlesen();
    void schriftgroessepruefen();

    Urkundenquelle quelle() const;
    Urkundenlayout layout() const;
    void layoutZeigen(const Urkundenlayout& layout);

    static constexpr int n = Urkundenlayout::zeilenanzahl;
    std::array<QCheckBox*, n> schreibenja{};
    std::array<sevText*, n> th{};
    std::array<sevText*, n> tb{};
    std::array<sevText*, n> tg{};
    std::array<sevText*, n> kom{};
    std::array<QCheckBox*, n> konf{};
    std::array<QCheckBox*, n> konk{};
    std::array<QLineEdit*, n> t{};
    std::array<QRadioButton*, 3> opti{};
    std::array<QCheckBox*, 2> kondruck{};
    roListBox* roli = nullptr;
    roCommand* drucken = nullptr;
    std::array<roCommand*, 2> standardeinstellung{};
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

private:
    QWidget* zeilenBauen();
    QWidget* quelleBauen();
    void listeBauen();
    // A ticked line with a text.
    bool zeileWirdGedruckt(int i) const;

    Urkundenleser m_leser;
};

// The menu item "&Urkundendruck".
void urkundendruckzeigen(const S_Urkundendruck::Urkundenleser& leser, QWidget* parent);
