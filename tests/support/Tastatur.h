#pragma once

#include <QString>

class QWidget;
class sevText;

// Typing as a user: the field gets the focus, its text is replaced key by
// key (non-ASCII characters as their own key events), and Tab leaves it.
void eintippen(sevText& feld, const QString& text);
void tasten(QWidget& empfaenger, const QString& text);

// Pasting as a user: the text goes to the clipboard and Ctrl+V puts it in
// the field in place of what the field held.
void einfuegen(sevText& feld, const QString& text);

// Typing as a user who clicks into the field: the keys go where the focus
// is. A field that sends the focus elsewhere the moment it gets it (with a
// message saying why) is not typed into; false then.
bool anklickenUndTippen(sevText& feld, const QString& text);
