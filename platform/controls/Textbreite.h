#pragma once

class QFont;
class QString;
class QWidget;

// The width of a text in pixels, as QFontMetrics::horizontalAdvance gives
// it: in the widget's font at the widget's resolution, or in a font at the
// screen's. Each text is shaped once for each font and resolution: windows
// measure the same titles and sample texts each time they open, and shaping
// one costs about as much as building a small field.
int textbreite(const QWidget& widget, const QString& text);
int textbreite(const QFont& schrift, const QString& text);
