#include "members/Mitgliedssymbole.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

QIcon* papierkorb = nullptr;

// The icon goes with the application object, whose style made it.
void symboleFreigeben()
{
    delete papierkorb;
    papierkorb = nullptr;
}

} // namespace

const QIcon& papierkorbsymbol()
{
    if (!papierkorb) {
        papierkorb = new QIcon(QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
        qAddPostRoutine(symboleFreigeben);
    }
    return *papierkorb;
}
