#include "members/Mitgliedssymbole.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

QIcon* papierkorbbild = nullptr;

// The icon goes with the application object, whose style made it.
void symboleFreigeben()
{
    delete papierkorbbild;
    papierkorbbild = nullptr;
}

} // namespace

const QIcon& papierkorbsymbol()
{
    if (!papierkorbbild) {
        papierkorbbild = new QIcon(QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
        qAddPostRoutine(symboleFreigeben);
    }
    return *papierkorbbild;
}
