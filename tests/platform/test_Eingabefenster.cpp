#include "platform/Dialoge.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A long request wraps: the box stays far narrower than the screen and
// shows every line of the request.
TEST(Eingabefenster, LangeAufforderungUmbrichtUndBleibtSchmal)
{
    const QString aufforderung = QStringLiteral(
        "Sie haben bereits 1234 Mitglieder in der Datenbasis eingetragen. Durch die Datenübernahme von ZEB 6.0 werden "
        "diese gelöscht. Falls Sie jetzt wirklich fortfahren möchten, dann geben Sie bitte das Wort  JA  ein!");
    const std::unique_ptr<QInputDialog> box = eingabefenster(aufforderung, QStringLiteral("vor"), nullptr);
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), meldungstitel);
    EXPECT_EQ(box->textValue(), QStringLiteral("vor"));
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width() / 2);
    const QLabel* text = box->findChild<QLabel*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), aufforderung);
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_LE(text->width(), box->width());
}

} // namespace
