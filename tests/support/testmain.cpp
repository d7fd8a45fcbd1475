#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "core/Programmstart.h"
#include "support/Abbruchlauf.h"
#include "support/Testpfade.h"

#include <cstring>

int main(int argc, char** argv)
{
    // Test discovery runs this binary without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests choose their fonts themselves: only those scripts/install-deps
    // installs, so that a layout or a printed page does not depend on what
    // other programs brought to the machine. The kill tests' children inherit it.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(testdatenordner() + QStringLiteral("/schriften/fonts.conf")));
    programmumgebungvorbereiten();
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    // The kill tests start this program as the child they kill.
    if (argc == 3 && std::strcmp(argv[1], Abbruchlauf::schalter) == 0)
        return Abbruchlauf::ausfuehren(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
