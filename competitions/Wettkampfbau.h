#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QProgressBar;
class QWidget;
class sevText;

// Small pieces the tabs of the competition window share while they build
// and fill their controls.
namespace wettkampfbau {

// The boxes top to bottom, then in the next column.
QGridLayout* spaltenweise(const QList<QWidget*>& kaestchen, int spalten);

// A progress bar, hidden until a calculation runs.
QProgressBar* fortschritt(const QString& name);

// A pick field's entries replaced by `eintraege`, in their order.
void eintraegeSetzen(sevText& feld, const QStringList& eintraege);

} // namespace wettkampfbau
