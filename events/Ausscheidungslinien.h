#pragma once

#include <QLine>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <vector>

// The sheet of the knock-out bracket: holds the seats and draws the lines
// that join each pair to the seat its better shooter moves on to. The
// lines have no function; they show the way through the bracket, on the
// screen and on paper.
class Ausscheidungslinien : public QWidget
{
public:
    using Stufen = std::array<std::vector<QLineEdit*>, 4>;

    Ausscheidungslinien(const Stufen& namen, const Stufen& werte, QLineEdit*& gewinner);

    // In the sheet's own coordinates: per pair a line down its right side
    // and one across to the next seat.
    std::vector<QLine> linien() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    const Stufen& m_namen;
    const Stufen& m_werte;
    QLineEdit*& m_gewinner;
};
