#pragma once

#include <QLine>
#include <QLineEdit>
#include <QVariantList>
#include <QWidget>

#include <array>
#include <vector>

// The sheet of the knock-out bracket: holds the seats and draws the lines
// that join each pair to the seat its better shooter moves on to. The
// lines have no function; they show the way through the bracket, on the
// screen and on paper.
class Ausscheidungslinien : public QWidget
{
    Q_OBJECT
    // What a printed form of the window draws as lines, read when it is
    // printed: the seats have their places only once the frames inside a
    // window are laid out, and a window never shown lays them out for the
    // print alone.
    Q_PROPERTY(QVariantList drucklinien READ drucklinien)

public:
    using Stufen = std::array<std::vector<QLineEdit*>, 4>;

    Ausscheidungslinien(const Stufen& namen, const Stufen& werte, QLineEdit*& gewinner);

    // In the sheet's own coordinates: per pair a line down its right side
    // and one across to the next seat.
    std::vector<QLine> linien() const;
    QVariantList drucklinien() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    const Stufen& m_namen;
    const Stufen& m_werte;
    QLineEdit*& m_gewinner;
};
