/*
 * Drives an input field through real key events, so that its focus, key and leave handling runs as
 * it does for a user. The typing functions select the old content first, so that the first key
 * replaces it.
 */
#include "support/Tastatur.h"

#include "platform/controls/sevText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

void tasten(QWidget& empfaenger, const QString& text)
{
    for (const QChar zeichen : text) {
        // keyClick() works out the key from an ASCII character; "ü" (252) goes as an unknown key
        // that carries its text.
        if (zeichen.unicode() < 128)
            QTest::keyClick(&empfaenger, char(zeichen.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &empfaenger, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
    }
}

void eintippen(sevText& feld, const QString& text)
{
    feld.setFocus(Qt::TabFocusReason);
    QWidget* empfaenger = feld.eingabefeld() ? static_cast<QWidget*>(feld.eingabefeld())
                                             : static_cast<QWidget*>(feld.auswahlfeld());
    if (feld.eingabefeld())
        feld.eingabefeld()->selectAll();
    tasten(*empfaenger, text);
    // Typing may have moved the focus, so Tab goes to whichever widget holds it now.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : empfaenger, Qt::Key_Tab);
}

void einfuegen(sevText& feld, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    feld.setFocus(Qt::TabFocusReason);
    // Needs a field that has an input line.
    feld.eingabefeld()->selectAll();
    QTest::keyClick(feld.eingabefeld(), Qt::Key_V, Qt::ControlModifier);
}

bool anklickenUndTippen(sevText& feld, const QString& text)
{
    feld.setFocus(Qt::MouseFocusReason);
    // Lets queued events run, so a focus change they bring shows in the check below.
    QApplication::processEvents();
    if (!feld.eingabefeld() || QApplication::focusWidget() != feld.eingabefeld())
        return false;
    feld.eingabefeld()->selectAll();
    tasten(*feld.eingabefeld(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    return true;
}
