#pragma once

#include <QString>

// The wording of the advisor: what each cause means for the standing
// position, and the exercises that help.
namespace Trainingshilfetexte {

QString ursache(int n);   // 1 to 19; paragraphs joined by an empty line, no line break at the end
QString vorschlag(int n); // 1 to 13; 1 to 12 end with two line breaks, 13 with none

} // namespace Trainingshilfetexte
