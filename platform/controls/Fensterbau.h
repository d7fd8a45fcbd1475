#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QWidget;
class roCommand;
class sevText;

// Small helpers every window uses while it builds its controls. Each gives
// the new control the object name under which handlers and tests find it;
// `eltern` may stay empty when a layout takes the control.
namespace fensterbau {

template <typename Steuerelement>
Steuerelement* benannt(Steuerelement* element, const QString& name)
{
    element->setObjectName(name);
    return element;
}

// The object name of element `index` of a control array: "t_0", "kom_3".
QString feldname(const char* name, int index);

// A captioned frame around a layout.
QGroupBox* rahmen(const QString& titel, QLayout* inhalt);

roCommand* knopf(const QString& name, const QString& beschriftung, QWidget* eltern = nullptr);
QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* eltern = nullptr);
// A plain text field with its caption; `maxLaenge` 0 takes any length.
sevText* textfeld(const QString& name, const QString& beschriftung, int maxLaenge = 0, QWidget* eltern = nullptr);
// An explaining text wrapped to the window's width.
QLabel* hinweistext(const QString& text, QWidget* eltern = nullptr);

} // namespace fensterbau
