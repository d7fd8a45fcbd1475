/*
 * Builds the push button's three forms on one constructor that turns auto-default off, and reports
 * as its size hint the larger, in each direction, of what the caption or icon needs and the
 * starting size converted from twips.
 */
#include "platform/controls/roCommand.h"

#include "platform/controls/roListBoxModell.h"

#include <algorithm>

roCommand::roCommand(QWidget* parent)
    : QPushButton(parent)
{
    // Return belongs to the field that has the focus, never to a button of
    // the dialog around it.
    setAutoDefault(false);
}

roCommand::roCommand(const QString& beschriftung, QWidget* parent)
    : roCommand(parent)
{
    setText(beschriftung);
}

roCommand::roCommand(const QIcon& bild, const QString& hinweis, QWidget* parent)
    : roCommand(parent)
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
    // Layouts keep the last hint; this makes them ask sizeHint() again.
    updateGeometry();
}

QSize roCommand::sizeHint() const
{
    const QSize noetig = QPushButton::sizeHint();
    return {std::max(noetig.width(), steuerelemente::twipsInPixel(m_startbreiteTwips, this)),
            std::max(noetig.height(), steuerelemente::twipsInPixel(m_starthoeheTwips, this))};
}
