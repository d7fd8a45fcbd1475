#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

// What of a control the user sees, measured as the style draws it: the
// width its text may take without being scrolled or cut.
int sichtbareTextbreite(const QLineEdit& feld);
int sichtbareTextbreite(const QComboBox& liste);

// Whether the control shows `text` whole, in its own font.
bool zeigtGanz(const QLineEdit& feld, const QString& text);
bool zeigtGanz(const QComboBox& liste, const QString& text);
// A list's every entry, a button's and a label's own caption.
bool zeigtJedenEintragGanz(const QComboBox& liste);
bool zeigtGanz(const QAbstractButton& knopf);
bool zeigtGanz(const QLabel& text);
