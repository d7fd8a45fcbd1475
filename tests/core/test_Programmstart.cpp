#include "core/Programmstart.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

// This test program is started as the program is: its event loop is Qt's
// own, which wakes itself once for many posted events, not glib's, which
// makes a system call for each. Posted events and timers are delivered.
TEST(Programmstart, QtsEigeneEreignisschleife)
{
    const QAbstractEventDispatcher* schleife = QAbstractEventDispatcher::instance();
    ASSERT_NE(schleife, nullptr);
    EXPECT_FALSE(schleife->inherits("QEventDispatcherGlib")) << schleife->metaObject()->className();

    bool zugestellt = false, abgelaufen = false;
    QMetaObject::invokeMethod(qApp, [&] { zugestellt = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, qApp, [&] { abgelaufen = true; });
    for (int i = 0; i < 100 && !(zugestellt && abgelaufen); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(zugestellt);
    EXPECT_TRUE(abgelaufen);
}
