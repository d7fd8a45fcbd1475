#include <gtest/gtest.h>

#include "platform/controls/Feldstil.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The largest difference of one colour channel between two pictures of the
// same size: a copied frame blends its smoothed edge once more, which may
// round a channel by one or two (of 255).
int groessterUnterschied(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int groesster = 0;
    for (int zeile = 0; zeile < x.height(); ++zeile)
        for (int spalte = 0; spalte < x.width(); ++spalte) {
            const QRgb p = x.pixel(spalte, zeile);
            const QRgb q = y.pixel(spalte, zeile);
            groesster = std::max({groesster, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return groesster;
}

QImage rahmenbild(const QStyle& stil, const QStyleOptionFrame& option, QSize flaeche)
{
    QImage bild(flaeche, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QApplication::palette().color(QPalette::Base));
    QPainter maler(&bild);
    maler.translate(3, 2); // not at the picture's corner, as in a window
    stil.drawPrimitive(QStyle::PE_FrameLineEdit, &option, &maler, nullptr);
    return bild;
}

// Every state and size gives the frame the program's style draws, the
// first time and when it is copied again.
TEST(Feldstil, RahmenWieDerStilDesProgramms)
{
    const QStyle* stil = feldstil();
    ASSERT_NE(stil, nullptr);
    struct Fall
    {
        const char* was;
        QStyle::State zustand;
    };
    const std::vector<Fall> faelle{
        {"bereit", QStyle::State_Enabled},
        {"mit Fokus", QStyle::State_Enabled | QStyle::State_HasFocus},
        {"gesperrt", QStyle::State_None},
        {"nur lesen", QStyle::State_Enabled | QStyle::State_ReadOnly | QStyle::State_Sunken},
        {"unter der Maus", QStyle::State_Enabled | QStyle::State_MouseOver},
    };
    QPalette dunkel = QApplication::palette();
    dunkel.setColor(QPalette::Window, Qt::darkBlue);
    dunkel.setColor(QPalette::Highlight, Qt::red);
    for (const QSize groesse : {QSize(120, 22), QSize(37, 22), QSize(300, 31)})
        for (const QPalette& palette : {QApplication::palette(), dunkel})
            for (const Fall& fall : faelle)
                for (int mal = 0; mal < 2; ++mal) {
                    SCOPED_TRACE(testing::Message() << fall.was << " " << groesse.width() << "x" << groesse.height()
                                                    << (palette == dunkel ? " dunkel" : "") << " mal " << mal);
                    QStyleOptionFrame option;
                    option.rect = QRect(QPoint(0, 0), groesse);
                    option.state = fall.zustand;
                    option.palette = palette;
                    option.lineWidth = 1;
                    const QSize flaeche = groesse + QSize(6, 4);
                    EXPECT_LE(groessterUnterschied(rahmenbild(*stil, option, flaeche),
                                                   rahmenbild(*QApplication::style(), option, flaeche)),
                              2);
                }
}

// A field on the screen looks as a line edit of the program's style.
TEST(Feldstil, FeldSiehtAusWieEinFeldDesProgramms)
{
    sevText feld;
    QLineEdit* eingabe = feld.eingabefeld();
    ASSERT_EQ(eingabe->style(), feldstil());
    QLineEdit vergleich;
    EXPECT_EQ(eingabe->sizeHint(), vergleich.sizeHint());
    for (const bool bereit : {true, false}) {
        SCOPED_TRACE(bereit);
        feld.setText(QStringLiteral("Musterstraße 12"));
        vergleich.setText(QStringLiteral("Musterstraße 12"));
        feld.setEnabled(bereit);
        vergleich.setEnabled(bereit);
        const QImage bild = eingabe->grab().toImage(); // lays the field out
        vergleich.resize(eingabe->size());
        EXPECT_LE(groessterUnterschied(bild, vergleich.grab().toImage()), 2);
    }
}

} // namespace
