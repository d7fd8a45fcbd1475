#pragma once

#include "shotcapture/scheibe/Scheibengeometrie.h"
#include "shotcapture/scheibe/Schussbild.h"

#include <QWidget>

// The target picture `Picture1`: the ring circles of a target type, one
// marker per shot and the mean-point marker, drawn from back to front in
// that order (a later shot covers an earlier one, the mean point covers
// them all). The picture is a square of 4815 twips scaled to the widget;
// it only draws what it is given.
class Scheibenbild : public QWidget
{
    Q_OBJECT

public:
    explicit Scheibenbild(QWidget* parent = nullptr);

    // Draws the empty target of a type (no marker shown).
    void scheibezeichnen(int art, Scheibengeometrie::Fenster fenster = Scheibengeometrie::Fenster::import);
    void schuessesetzen(const Schussbild::Bild& bild);
    // Hides every shot marker and the mean-point marker.
    void markenverbergen();

    const Scheibengeometrie::Scheibe& scheibe() const { return m_scheibe; }
    const Schussbild::Bild& bild() const { return m_bild; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override { return breite; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    Scheibengeometrie::Scheibe m_scheibe;
    Schussbild::Bild m_bild;
};
