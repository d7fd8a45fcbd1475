#pragma once

#include "events/Pfeilauswertung.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class roCommand;

// "Pfeile Auswertung": the 72 arrows of the archer shown in the archery
// window, with end sums, X counts and the half and total results. Loaded
// hidden with the archery window, closed by hiding, so it keeps its
// contents between showings. The rules are in Pfeilauswertung.
class sbogen_eschuss : public QDialog
{
    Q_OBJECT

public:
    explicit sbogen_eschuss(QWidget* parent = nullptr);

    std::array<QLineEdit*, Bogenzeile::pfeilanzahl> t{};
    std::array<QLabel*, Bogenzeile::passenanzahl> xer{};
    std::array<QLabel*, Bogenzeile::passenanzahl> esumme{};
    std::array<QLineEdit*, 9> gsumme{};
    QLineEdit* tx = nullptr;
    roCommand* ok = nullptr;
    roCommand* leeren = nullptr;

    // The archery window's marker of input not yet taken over, and its
    // three result labels (rings, X, tens).
    std::function<void(bool)> markieren;
    std::function<void(const QString&, const QString&, const QString&)> ergebnisanzeigen;

    Pfeilauswertung::Blatt blatt() const;
    // Fills the sheet from a line's values, boxes in the order of the line.
    void fuellen(const Bogenzeile::Schuetze& s);
    void bogenberechnen();
    void sbogenleeren();
    // A key typed into arrow field `feld`.
    void pfeiltaste(int feld, int taste);
    void okKlick();

public slots:
    void reject() override { okKlick(); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    void anzeigen(const Pfeilauswertung::Blatt& b);
    void boxGeaendert(int box);

    bool m_programmsetzt = false;
};
