#include <QApplication>

#include "core/Programmstart.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    return 0;
}
