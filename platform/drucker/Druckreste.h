#pragma once

#include <QString>
#include <QStringList>

// A PDF job is drawn in a private folder beside the file it becomes
// (Dateiersetzung::Privatordner), which the job removes at its end. A run
// killed in the middle of a print leaves that folder behind: the next print
// into the same folder removes it.
//
// Only what a print of this program leaves is touched: a folder (not a
// link) named after a PDF file with the private folder's random part,
// this machine and the number of a process that no longer runs, holding
// nothing but the job's own file. A running print's folder, one of
// another machine printing into the same share, and anything else of the
// user's stay as they are. The paths removed.
QStringList druckresteentfernen(const QString& ordner);

// The name of the job's file in its private folder.
inline const QString druckauftragsdatei = QStringLiteral("druck.pdf");
