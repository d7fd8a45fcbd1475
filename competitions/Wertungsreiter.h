#pragma once

#include "competitions/Wettkampfart.h"

#include <QStringList>
#include <QWidget>

#include <array>

class Berichtsdatei;
class Eingabereiter;
class QCheckBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;
struct Turnieroptionen;

// The rankings of the competition window, over the rows of the entry tab:
// the tournament's tab "Mannschafts- und Einzelwertung" with its twelve
// modes and their counts, the championship's frame "Ergebnisse berechnen"
// beside the settings with its kind of ranking. "Ergebnisse berechnen"
// writes the report and the certificate data and shows the report, then
// raises `listeGezeigt`.
class Wertungsreiter : public QWidget
{
    Q_OBJECT

public:
    Wertungsreiter(const Wettkampfart& art, const Eingabereiter& eingabe, QWidget* parent = nullptr);

    void berechnenKlick();
    void artGewaehlt();            // choice in the championship's kom(2)
    void zaehlfeldTaste(int index); // typing in te(index) chooses its mode

    // "Ergebnisse berechnen" only when there are rows.
    void berechnenFreigeben(bool zeilen);
    // The progress bar back at its start, as each activation leaves it.
    void fortschrittZuruecksetzen();
    // kon(11): the tournament's ranking and fees are for the master only.
    bool nurMitMasterpasswort() const;

    // The boxes kon(i) in the art's slot erstesEinstellslot + i, the
    // tournament's mode and counts and the championship's counts per kind
    // in their own slots.
    void einstellungenLaden();
    void einstellungenSpeichern() const;

    // Controls, indexed as their object names ("opti_3", "te_1"); the
    // championship has te(0) only, named "te".
    std::array<QCheckBox*, 12> kon{}; // kon(0); the tournament's kon(6), kon(8) .. kon(11)
    std::array<QRadioButton*, 12> opti{};
    std::array<sevText*, 5> te{};
    std::array<sevText*, 3> kom{};   // the championship's kom(2)
    std::array<QLabel*, 4> Label1{}; // the championship's Label1(2), Label1(3)
    QProgressBar* meter = nullptr;
    roCommand* berechnen = nullptr;

signals:
    void listeGezeigt();

private:
    void turnierseiteBauen();
    void meisterschaftsrahmenBauen();
    Turnieroptionen turnieroptionen() const;
    void berichtZeigen(Berichtsdatei& bericht, const QStringList* urkunde);

    const Wettkampfart& m_art;
    const Eingabereiter& m_eingabe;
};
