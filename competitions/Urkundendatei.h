#pragma once

#include <QString>
#include <QStringList>

// The certificate data a ranking run hands to the certificate printer:
// the line "ZEB 7.0", then one TAB-separated row of eight fields per rank.
namespace urkundendatei {

inline const QString kennung = QStringLiteral("ZEB 7.0");

// Replaces the file in the data folder; false when it could not be written
// (the earlier file then stays whole).
bool schreiben(const QString& dateiname, const QStringList& zeilen, QString* fehler = nullptr);

// The rows a reader takes: none unless line 1 is exactly "ZEB 7.0".
QStringList lesen(const QString& dateiname);

} // namespace urkundendatei
