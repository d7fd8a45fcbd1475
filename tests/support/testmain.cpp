#include <QApplication>
#include <gtest/gtest.h>

#include "core/Programmstart.h"

int main(int argc, char** argv)
{
    // Test discovery runs this binary without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
