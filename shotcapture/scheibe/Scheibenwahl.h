#pragma once

#include <QWidget>

#include <array>

class QRadioButton;
class roCommand;

// The two frames beside every target picture: "Scheibenart" with the five
// target types `optidiszi(0)` to `optidiszi(4)` ("Luftgewehr" chosen at
// first) and "Anzeigen der Schüsse" with `schusszeigen(0)` to
// `schusszeigen(6)` ("1 - 10" … "51 - 60", "Alle").
class Scheibenwahl : public QWidget
{
    Q_OBJECT

public:
    explicit Scheibenwahl(QWidget* parent = nullptr);

    int art() const;
    // Chooses a type; a type other than the chosen one raises `artGewaehlt`
    // as a click does.
    void artsetzen(int art);

    std::array<QRadioButton*, 5> optidiszi{};
    std::array<roCommand*, 7> schusszeigen{};

    // The shot range of button k: 10k+1 to 10k+10, "Alle" 1 to 60.
    static std::pair<int, int> bereich(int knopf);

signals:
    void artGewaehlt(int art);
    void bereichGewaehlt(int von, int bis);
};
