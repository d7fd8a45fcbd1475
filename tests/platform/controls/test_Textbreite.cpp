#include <gtest/gtest.h>

#include "platform/controls/Fensterbau.h"
#include "platform/controls/Textbreite.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A width kept from an earlier measurement is the one the font gives now:
// another size, another text or another widget's font is measured anew.
TEST(Textbreite, WieDieSchriftSieMisstAuchNachEinerAnderenSchrift)
{
    QLabel feld;
    for (const int pixel : {10, 40, 10}) {
        QFont schrift = feld.font();
        schrift.setPixelSize(pixel);
        feld.setFont(schrift);
        for (const QString& text : {QStringLiteral("Warengruppe"), QStringLiteral("00.00.0000")}) {
            SCOPED_TRACE(pixel);
            EXPECT_EQ(textbreite(feld, text), feld.fontMetrics().horizontalAdvance(text));
            EXPECT_EQ(textbreite(schrift, text), QFontMetrics(schrift).horizontalAdvance(text));
        }
    }
    QFont klein = feld.font(), gross = feld.font();
    klein.setPixelSize(10);
    gross.setPixelSize(40);
    EXPECT_LT(textbreite(klein, QStringLiteral("Warengruppe")), textbreite(gross, QStringLiteral("Warengruppe")));
}

// Pages appended with their captions are laid out as pages added one by
// one: the same captions in the same order, the same sizes, the first
// page current.
TEST(Textbreite, ReiterWieEinzelnAngelegt)
{
    QTabWidget einzeln, zusammen;
    einzeln.addTab(new QWidget, QStringLiteral("Vorher"));
    zusammen.addTab(new QWidget, QStringLiteral("Vorher"));
    std::array<QWidget*, 2> seiten{new QWidget, new QWidget};
    einzeln.addTab(new QWidget, QStringLiteral("&Warenliste"));
    einzeln.addTab(new QWidget, QStringLiteral("Buchungen (Wareneingang/Warenausgang)"));
    fensterbau::reiterAnlegen(zusammen, {{seiten[0], QStringLiteral("&Warenliste")},
                                         {seiten[1], QStringLiteral("Buchungen (Wareneingang/Warenausgang)")}});
    ASSERT_EQ(zusammen.count(), 3);
    EXPECT_EQ(zusammen.widget(1), seiten[0]);
    EXPECT_EQ(zusammen.widget(2), seiten[1]);
    EXPECT_EQ(zusammen.currentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(zusammen.tabText(i), einzeln.tabText(i));
        EXPECT_EQ(zusammen.tabBar()->tabRect(i), einzeln.tabBar()->tabRect(i));
    }
    EXPECT_EQ(zusammen.tabBar()->sizeHint(), einzeln.tabBar()->sizeHint());
}

} // namespace
