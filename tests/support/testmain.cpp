#include <QApplication>
#include <gtest/gtest.h>

#include "core/Programmstart.h"
#include "support/Abbruchlauf.h"

#include <cstring>

int main(int argc, char** argv)
{
    // Test discovery runs this binary without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    // The kill tests start this program as the child they kill.
    if (argc == 3 && std::strcmp(argv[1], Abbruchlauf::schalter) == 0)
        return Abbruchlauf::ausfuehren(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
