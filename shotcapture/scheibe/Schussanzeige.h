#pragma once

#include "shotcapture/scheibe/Schussauswertung.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QRadioButton;
class Scheibenbild;
class Scheibenwahl;
class roCommand;
class sevText;

// The target plot of the scoring-machine import window: the target
// picture with its type and range frames, the tie-break choice, the
// totals, the per-ring counts, the shot lines and the series sums, the
// quarter turn and the print button. It draws the received records that
// its host hands it through `Empfang` (the host's received list) and
// computes every figure from them afresh (`Schussauswertung`).
class Schussanzeige : public QWidget
{
    Q_OBJECT

public:
    // How the plot reads the host's received records, and writes them back
    // after a quarter turn.
    struct Empfang
    {
        std::function<QStringList()> lesen;
        std::function<void(const QStringList&)> schreiben;
    };

    explicit Schussanzeige(QWidget* parent = nullptr);

    void empfangsetzen(Empfang empfang);

    // The empty target of a type, the figures reset.
    void scheibezeichnen(int art);
    // The shots von to bis on the target; every figure from all counted
    // shots. An empty list shows zero totals.
    void schusszeichnen(int von, int bis);
    // `Command1`: every received record a quarter turn clockwise.
    void vierteldrehung();
    // `bilddrucken`: the whole window as an image on the printer.
    void bilddrucken();

    Schussauswertung::Ausschussregel ausschussregel() const;
    void ausschussregelsetzen(const Schussauswertung::Ausschussregel& regel);

    Scheibenbild* Picture1 = nullptr;
    Scheibenwahl* wahl = nullptr;
    std::array<QRadioButton*, 2> opti{};
    std::array<sevText*, 2> t{};
    QLabel* bezerg = nullptr;
    QLabel* bezaus = nullptr;
    QLabel* bezkomma = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* bezanzahl = nullptr;
    QListWidget* lischuss = nullptr;
    QListWidget* li10erserie = nullptr;
    roCommand* Command1 = nullptr;
    roCommand* bilddruckenknopf = nullptr;

private:
    QWidget* ausschussrahmen();
    QWidget* ergebnisrahmen();
    QWidget* statistikrahmen();
    void zahlenzeigen(const Schussauswertung::Ergebnis& ergebnis);
    void ausschusszeigen();

    Empfang m_empfang;
};

// The fixed-pitch font of the count and shot columns: three-character
// columns line up only in it.
QFont festbreitenschrift();
