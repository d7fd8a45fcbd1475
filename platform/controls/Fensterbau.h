#pragma once

#include <QGroupBox>
#include <QLayout>
#include <QString>

// Small helpers every window uses while it builds its controls.
namespace fensterbau {

// Gives a control the object name under which handlers and tests find it.
template <typename Steuerelement>
Steuerelement* benannt(Steuerelement* element, const QString& name)
{
    element->setObjectName(name);
    return element;
}

// The object name of element `index` of a control array: "t_0", "kom_3".
inline QString feldname(const char* name, int index)
{
    return QString::fromUtf8(name) + QLatin1Char('_') + QString::number(index);
}

// A captioned frame around a layout.
inline QGroupBox* rahmen(const QString& titel, QLayout* inhalt)
{
    auto* box = new QGroupBox(titel);
    box->setLayout(inhalt);
    return box;
}

} // namespace fensterbau
