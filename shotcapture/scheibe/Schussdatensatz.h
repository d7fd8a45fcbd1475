#pragma once

#include <QString>
#include <QtGlobal>

// The 20-character record of one shot as every source of shots delivers
// it: ring in tenths (3 digits), Teiler in tenths (5 digits, "?????" when
// the machine gave no position), then x and y from the target centre, each
// a sign and 5 digits in hundredths of a millimetre, x to the right and y
// upwards. Readers take the fields by position; these functions are the
// only place that knows the positions.
namespace Schussdatensatz {

constexpr int laenge = 20;

// A record the plot and the hand-back can take: 20 characters, digits in
// every field (the Teiler may be "?????"), a sign at characters 9 and 15
// and a whole ring from 0 to 10. Anything else is skipped by its readers,
// so a damaged record can neither index past the per-ring counts nor
// shift the records after it in a memo.
bool gueltig(const QString& satz);

// The whole ring: characters 1 and 2 read as a number, rounded (098 is 9).
int ring(const QString& satz);
// The ring with its tenth: characters 1 and 2, a point, character 3.
QString ringtext(const QString& satz);  // "09.8"
float ringzehntel(const QString& satz); // 9.8
// The Teiler as four digits, a point and one digit ("0123.4").
QString teilertext(const QString& satz);
// Whether the machine gave no position ("?????" as Teiler).
bool ohneposition(const QString& satz);
// The signed fields as stored ("+00123") and read as numbers.
QString xtext(const QString& satz);
QString ytext(const QString& satz);
int x(const QString& satz);
int y(const QString& satz);

// A record from its fields; each is cut or padded to its width (ring and
// Teiler with leading zeros, positions as a sign and five digits).
QString bilden(int ringzehntel, int teilerzehntel, int x, int y);

// The same record turned a quarter turn clockwise on the target: the new
// x is the old y, the new y the negated old x. Characters 1 to 8 stay;
// four turns give the record back. A text shorter than a record is
// returned unchanged.
QString vierteldrehung(const QString& satz);

// A position from a Teiler and an angle in degrees clockwise from the
// top: p = |T sin a| and q = |sqrt(T² - p²)|, each rounded half to even,
// with the signs of the angle's quadrant (0 to below 90: +p +q; 90 to below
// 180: +p -q; 180 to below 270: -p -q; from 270: -p +q). The fields keep a
// sign even for 0 ("-00000"). The square of the Teiler is taken in 64
// bits, so a Teiler of 46341 or more does not overflow.
struct Lage
{
    QString xfeld; // "+00123"
    QString yfeld;
};
Lage lageausteiler(qint64 teiler, double winkel);

} // namespace Schussdatensatz
