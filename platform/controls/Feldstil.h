#pragma once

class QLineEdit;
class QString;
class QStyle;

// The style of the program's text fields: the program's style, except
// that the frame of a field is drawn once for each size, state and palette
// and then copied. Drawn anew for each field, its rounded, smoothed edge is
// the dearest part of opening a window full of fields. Null when the
// program's style cannot be made a second time (the fields keep the
// program's style then).
QStyle* feldstil();

// The width a line edit needs to show `text` whole, measured as QLineEdit
// measures its own size: the text with the cursor, its inner margins and
// the style's frame.
int zeilenbreite(const QLineEdit& feld, const QString& text);
