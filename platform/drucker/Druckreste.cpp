/*
 * Clears away job folders that earlier runs left in a directory, and returns the paths of those
 * removed. A subfolder goes only if its name, its orphaned state and its contents all fit. Drucker
 * calls this just before it makes its own job folder there.
 */
#include "platform/drucker/Druckreste.h"

#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "<file>.pdf.<random part>.<machine>-<process>.zeb-neu" (an earlier
// version left the machine out)
bool druckordnername(const QString& name)
{
    // "liste.pdf.k3x9" matches, "liste.pdf" alone does not.
    static const QRegularExpression muster(QStringLiteral("^.+\\.pdf\\.[0-9a-z]+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const std::optional<Dateiersetzung::Zwischenstand> stand = Dateiersetzung::zwischenstand(name);
    return stand && !stand->journal && muster.match(stand->ziel).hasMatch();
}

// Nothing but the job's file, or nothing yet.
bool nurAuftragsdatei(const QString& ordner)
{
    // Hidden and system entries are listed too, so a foreign one among them keeps the folder.
    const QFileInfoList inhalt =
        QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return std::all_of(inhalt.begin(), inhalt.end(), [](const QFileInfo& eintrag) {
        // isFile() follows links, hence the separate link test.
        return eintrag.fileName() == druckauftragsdatei && eintrag.isFile() && !eintrag.isSymLink();
    });
}

} // namespace

QStringList druckresteentfernen(const QString& ordner)
{
    QStringList entfernt;
    const QFileInfoList eintraege =
        QDir(ordner).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& eintrag : eintraege) {
        const QString pfad = eintrag.filePath();
        // QDir::Dirs also lists links to folders; these are passed over first.
        if (eintrag.isSymLink() || !druckordnername(eintrag.fileName())
            || !Dateiersetzung::istVerwaisterZwischenstand(pfad) || !nurAuftragsdatei(pfad))
            continue;
        if (Dateiersetzung::ordnerentfernen(pfad))
            entfernt << pfad;
    }
    return entfernt;
}
