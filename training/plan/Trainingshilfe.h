#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The advisor for faults of the standing position: which causes belong to
// a fault, what each cause means and which exercises help, and the report
// "TTRHILFE.TXT" of that advice.
namespace Trainingshilfe {

constexpr int fehleranzahl = 8;
constexpr int ursachenanzahl = 19;
constexpr int vorschlagsanzahl = 13;

extern const std::array<QString, fehleranzahl> fehlertexte;

// The title of cause n (1 to 19): its topic, " / ", its name.
QString ursachentitel(int n);
// The information text of cause n, and exercise n (1 to 13).
QString ursachentext(int n);
QString vorschlagtext(int n);

// The entries of the cause list for a fault: "nn  " and the title.
QStringList ursacheneintraege(int fehler);
// The exercises of cause n, joined as the window shows them.
QString vorschlaege(int n);

// The text in lines for the report: broken before the first blank from
// the 61st character of a line on, at line breaks, and where no blank
// follows in pieces of at most 100 characters; then two empty lines.
QStringList textumbrechen(const QString& text);

// The report of an option (0 to 3), from the fault and cause entries and
// the two texts as the window shows them.
QStringList bericht(int option, const QString& fehler, const QString& ursache, const QString& information,
                    const QString& vorschlaege);

} // namespace Trainingshilfe
