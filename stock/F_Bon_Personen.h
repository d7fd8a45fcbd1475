#pragma once

#include "stock/Bedienungszeile.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QLabel;
class roCommand;
class roListBox;
class sevText;

// "Daten der Bedienungen eingeben/ändern": one serving person with the
// twenty voucher blocks. It works on the lines of the open voucher file as
// the voucher list window shows them (`liste`): the current line is
// changed, without one a line is added. The line rules live in
// Bedienungszeile.
class F_Bon_Personen : public QDialog
{
    Q_OBJECT

public:
    F_Bon_Personen(roListBox& liste, const Mitgliederlistenzugriff& mitglieder, QWidget* parent = nullptr);

    // Each showing: the current line, or an empty person with the default values.
    void aktivieren();

    sevText* kom = nullptr;
    std::array<sevText*, 2> t{};
    sevText* tdat = nullptr;
    std::array<sevText*, 2> ttime{};
    std::array<sevText*, Bedienungszeile::bloecke> tw{}, tv{}, tb{}, tr_{}; // tr_: QObject::tr takes the plain name
    std::array<QLabel*, Bedienungszeile::bloecke> bezanz{}, bezein{};
    QLabel* bezsumme = nullptr;
    std::array<roCommand*, 2> ok{};
    roCommand* beenden = nullptr;
    roCommand* bonstandard = nullptr;

    void bonberechnen();
    void bedienungladen();
    void okKlick(int index);
    void bonstandardKlick();
    void tvGeaendert(int block);
    void tvVerlassen(int block);

private:
    void aufbauen();
    QWidget* blockspalte(int erster);
    Bedienungszeile::Bedienung bedienung() const;
    void zeigen(const Bedienungszeile::Bedienung& b);

    roListBox& m_liste;
    bool m_laedt = false;
};
