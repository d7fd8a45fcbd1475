/*
 * Measures how much text a control can show. For line edits and lists the style gives the content
 * rectangle, and the text's advance in the control's own font is compared with what is left of it.
 * Buttons and labels are compared with their size hint instead.
 */
#include "support/Feldmasse.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace {

// QLineEdit's margin left and right of its text, and the cursor after it.
constexpr int zeilenrand = 2;
constexpr int schreibmarke = 1;
// The styles draw a list's chosen entry one pixel inside its field.
constexpr int listenrand = 1;

} // namespace

int sichtbareTextbreite(const QLineEdit& feld)
{
    QStyleOptionFrame option;
    option.initFrom(&feld);
    // initFrom() fills in only the general widget state; the frame has to be set by hand, or the
    // style would return the wrong rectangle.
    option.lineWidth = feld.hasFrame() ? feld.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &feld) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect inhalt = feld.style()->subElementRect(QStyle::SE_LineEditContents, &option, &feld);
    // A content rectangle of 100 pixels without text margins leaves 100 - 2 * 2 - 1 = 95 for the
    // text.
    return inhalt.marginsRemoved(feld.textMargins()).width() - 2 * zeilenrand - schreibmarke;
}

int sichtbareTextbreite(const QComboBox& liste)
{
    QStyleOptionComboBox option;
    option.initFrom(&liste);
    option.editable = liste.isEditable();
    option.frame = liste.hasFrame();
    const QRect feld = liste.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &liste);
    return feld.width() - 2 * listenrand;
}

bool zeigtGanz(const QLineEdit& feld, const QString& text)
{
    return feld.fontMetrics().horizontalAdvance(text) <= sichtbareTextbreite(feld);
}

bool zeigtGanz(const QComboBox& liste, const QString& text)
{
    return liste.fontMetrics().horizontalAdvance(text) <= sichtbareTextbreite(liste);
}

bool zeigtJedenEintragGanz(const QComboBox& liste)
{
    // An empty list counts as shown whole.
    for (int i = 0; i < liste.count(); ++i)
        if (!zeigtGanz(liste, liste.itemText(i)))
            return false;
    return true;
}

bool zeigtGanz(const QAbstractButton& knopf)
{
    return knopf.width() >= knopf.sizeHint().width();
}

bool zeigtGanz(const QLabel& text)
{
    // A wrapping label passes at any width; its height is not looked at.
    return text.wordWrap() || text.width() >= text.sizeHint().width();
}
