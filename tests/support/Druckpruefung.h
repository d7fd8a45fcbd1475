#pragma once

#include <QString>
#include <QStringList>

// Whether a printed report holds its text whole: every cell of the
// laid-out text's tables (header and values) and every other line that is
// not empty must be found in the PDF's text, and no word may stand past the
// paper's edge. The texts not found, or a note on a word past the edge;
// empty when the print is whole.
QStringList fehltImDruck(const QString& ausgelegterText, const QString& pdfdatei, const QString& spaltentrenner);
