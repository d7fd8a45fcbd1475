#pragma once

#include "platform/controls/roListBoxModell.h"

#include <QString>
#include <Qt>

#include <initializer_list>
#include <span>

class QCheckBox;
class QMargins;
class QRect;
class QSize;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QTabWidget;
class QWidget;
class roCommand;
class roListBox;
class sevText;

// Small helpers every window uses while it builds its controls. Each gives
// the new control the object name under which handlers and tests find it;
// `eltern` may stay empty when a layout takes the control.
namespace fensterbau {

// What the small dialogs have in common: a name tests find them by, a
// caption, and no close box in the title bar, so that only their own
// buttons (or Escape, which they treat like "&Schließen") end them.
void dialograhmeneinrichten(QDialog& fenster, const QString& name, const QString& titel);

// Back to the normal mouse pointer when a window becomes active, whatever
// hourglass the opener left.
void mauszeigernormal();

// The window across the primary screen's free width, at its top, and
// `abzugTwips` shorter than the free height (never below 200 pixels).
// Without a screen it keeps its place.
void bildschirmbreitOben(QWidget& fenster, int abzugTwips);

// The frame the window manager puts around the program's windows: read off
// a window already shown (all get the same frame); none before the first
// is shown, and none without a window manager.
QMargins fensterrahmen(const QWidget& fenster);

// Where a window goes so that it fits, frame included, in the screen's
// free area `flaeche`: no larger than the area less the frame, and moved
// inside it. Takes and gives the window's own geometry (without frame).
QRect eingepasst(const QRect& fenster, const QMargins& rahmen, const QRect& flaeche);

// The geometry (without frame) of a window of size `groesse` whose frame
// stands centred over the frame `ueber` of the window that opened it.
QRect mittig(const QSize& groesse, const QMargins& rahmen, const QRect& ueber);

// The window the user works in, which a window or message box opened now
// belongs over: the modal window (known as soon as it is shown, before
// the window manager has made it the active one), else the active window,
// else the program's main window; only a window on the screen, and never
// `ausser`. None while no window is on the screen.
QWidget* arbeitsfenster(const QWidget* ausser = nullptr);

// Keeps every top-level window of the program inside its screen's free
// area with its frame: when it is first shown it goes centred over the
// window that opened it (unless its own code placed it), and it is held
// inside whenever it grows or the window manager tells its frame or
// places it. A window that needs more room than the screen has scrolls
// its content, its rows of buttons staying below in reach. Installed once
// at the program's start.
void fensterimbildschirmhalten();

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

// The pages of a tab widget with their captions, appended. A tab bar lays
// out all its tabs at each insert, shaping every caption anew; pages put in
// without captions and captioned after are laid out once, when shown.
struct Reiterseite
{
    QWidget* seite;
    QString titel;
};
void reiterAnlegen(QTabWidget& reiter, std::initializer_list<Reiterseite> seiten);

roCommand* knopf(const QString& name, const QString& beschriftung, QWidget* eltern = nullptr);
QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* eltern = nullptr);
// A plain text field with its caption; `maxLaenge` 0 takes any length.
sevText* textfeld(const QString& name, const QString& beschriftung, int maxLaenge = 0, QWidget* eltern = nullptr);
// The buttons of a window side by side, at its right edge.
QHBoxLayout* knopfreihe(std::initializer_list<QWidget*> knoepfe);
// How `spaltenAnlegen` sizes a column: never narrower than its caption
// with the sort mark, or exactly at its set width (a window that fits its
// columns to their texts later, or whose widths are fixed).
enum class Spaltenbreite { mindestensTitel, wieAngegeben };
// Adds a window's table of columns to the list, in their order.
void spaltenAnlegen(roListBox& liste, std::span<const Listenspalte> spalten,
                    Spaltenbreite breite = Spaltenbreite::mindestensTitel);
// The row of inputs beneath a list: input i stands under column i + 1 and
// is as wide as it; a column narrower than its input needs is widened, so
// the two stay in line, also when the input needs more room later (a pick
// list filled after the window was built). nullptr leaves that column's
// width empty.
// Columns after the last input get none.
QWidget* eingabenUnterSpalten(roListBox& liste, std::span<QWidget* const> eingaben);
QWidget* eingabenUnterSpalten(roListBox& liste, std::initializer_list<QWidget*> eingaben);
// A control shown only at times (a progress meter, a mark) keeps its room
// while hidden: showing it neither widens its window nor squeezes the
// controls beside it.
void platzBehalten(QWidget& element);
// The list is never narrower than its columns together (with room for its
// vertical scroll bar), so its window opens showing every column whole.
void alleSpaltenZeigen(roListBox& liste);
// An explaining text wrapped to the window's width.
QLabel* hinweistext(const QString& text, QWidget* eltern = nullptr);
// A page taller than a laptop screen leaves room for what is below it and
// scrolls; its width stays what the page needs.
QScrollArea* rollbar(QWidget* seite);

} // namespace fensterbau
