#pragma once

class Drucker;
class QWidget;

// Prints a window as the form it shows: every visible field, label, frame
// and button at its place on the window, with its top left corner at the
// printer's X/Y, its texts as texts (not as a screen image), so a reader
// or a test can read names and numbers back. One twip of the window is one
// twip on paper; a window larger than the room right of X and below Y is
// printed smaller, whole. Hidden controls are left out. A control that
// draws lines of its own (a bracket) names them, in its coordinates, in
// its property "drucklinien" (a list of QLine); they are printed too.
void fensterformdrucken(Drucker& drucker, QWidget& fenster);
