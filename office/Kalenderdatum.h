#pragma once

#include <QDate>
#include <QString>

// The one test of a typed date that the planner, the diary and the annual
// plan share: "dd.mm.yyyy" (blanks around it allowed) naming a day the
// calendar has. "31.02.2024", "1.3.2024" or "01.03.24" are no dates here;
// the date fields complete short forms when they are left.
QDate kalendertag(const QString& text);
bool kalendertaggueltig(const QString& text);
