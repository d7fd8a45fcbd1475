#include "platform/Dialoge.h"
#include "platform/controls/Sanduhr.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QInputDialog>
#include <QTimer>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// Work that shows the hourglass may ask something: while the real box or
// file dialog waits for the answer, the pointer is the normal one, and the
// hourglass comes back once it is answered.
TEST(Eingabefenster, DialogZeigtDenNormalenZeigerUnterDerSanduhr)
{
    Dialogseam& echt = dialognaht().echt();
    const Nahtersatz<Dialogseam> einsatz(dialognaht(), echt);
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"meldung", [&] { echt.meldung(QStringLiteral("Hinweis"), Symbol::Information); }},
        {"frage", [&] { echt.frage(QStringLiteral("Wirklich?"), Antwort::Nein, false); }},
        {"eingabe", [&] { echt.eingabe(QStringLiteral("Name?"), QString()); }},
        {"dateiSpeichern", [&] { echt.dateiSpeichern(QStringLiteral("Speichern"), QString(), QString()); }},
    };
    for (const auto& [name, zeigen] : faelle) {
        SCOPED_TRACE(name);
        std::optional<Qt::CursorShape> waehrenddessen;
        QTimer schauen;
        QObject::connect(&schauen, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            waehrenddessen = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            dialog->reject();
        });
        schauen.start(20);
        const Sanduhr sanduhr;
        zeigen();
        schauen.stop();
        ASSERT_TRUE(waehrenddessen.has_value());
        EXPECT_EQ(*waehrenddessen, Qt::ArrowCursor);
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
}

} // namespace
