#include "platform/controls/roCommand.h"

#include "platform/controls/roListBoxModell.h"

#include <algorithm>

roCommand::roCommand(QWidget* parent)
    : QPushButton(parent)
{
}

roCommand::roCommand(const QString& beschriftung, QWidget* parent)
    : QPushButton(beschriftung, parent)
{
}

roCommand::roCommand(const QIcon& bild, const QString& hinweis, QWidget* parent)
    : QPushButton(parent)
{
    setBild(bild);
    setHinweis(hinweis);
}

void roCommand::setBild(const QIcon& bild)
{
    setIcon(bild);
}

void roCommand::setStartgroesseTwips(int breite, int hoehe)
{
    m_startbreiteTwips = breite;
    m_starthoeheTwips = hoehe;
    updateGeometry();
}

QSize roCommand::sizeHint() const
{
    const QSize noetig = QPushButton::sizeHint();
    return {std::max(noetig.width(), steuerelemente::twipsInPixel(m_startbreiteTwips, this)),
            std::max(noetig.height(), steuerelemente::twipsInPixel(m_starthoeheTwips, this))};
}
