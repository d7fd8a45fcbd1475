#pragma once

#include <QDialog>

#include <array>

class roCommand;
class roListBox;
class sevText;

// "Ballistik-Berechnungen": the trajectory table of a projectile as a
// report, and the table of projectiles to pick the values from. The
// computation and the table's rules are `Ballistik`'s.
class S_Ballistik : public QDialog
{
    Q_OBJECT

public:
    explicit S_Ballistik(QWidget* parent = nullptr);

    void aktivieren();
    void zeileGeklickt();
    void einfuegenKlick(int i);
    void berechnenKlick();
    void geschosstabellevorbelegen(int modus);
    void feldVerlassen(sevText* feld);

    std::array<sevText*, 5> t{};
    std::array<sevText*, 5> tz{};
    roListBox* li = nullptr;
    std::array<roCommand*, 3> einfuegen{};
    roCommand* berechnen = nullptr;
    roCommand* geschossladen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    // "&Schließen": keeps the projectile table in its file, then closes.
    void schliessenKlick();

private:
    QWidget* felderBauen();
    QWidget* listeBauen();
    QString zeilentext() const;
    void berichtAusgeben(); // the calculation as a report, shown in the viewer
};
