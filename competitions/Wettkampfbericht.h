#pragma once

#include <QStringList>

class Berichtsdatei;
struct Wettkampfart;

namespace wettkampfbericht {

// The end of a ranking or fee calculation: writes the certificate data
// (when `urkunde` is given) and closes the report. A file that could not be
// written is named in one warning, and nothing is shown; else the report
// becomes the last list and the viewer shows it. True when it was shown.
bool schreibenUndZeigen(const Wettkampfart& art, Berichtsdatei& bericht, const QStringList* urkunde);

} // namespace wettkampfbericht
