/*
 * Builds the pick list from the mounted volumes Qt reports, keeping the valid and ready ones whose
 * root lies under a removable-media folder. The home folder is always appended last, so the list
 * is never empty.
 */
#include "platform/Laufwerke.h"

#include <QDir>
#include <QStorageInfo>

namespace {

// The trailing slash in each prefix makes only folders below it count: "/mnt/usb" matches, "/mnt"
// itself does not.
bool istWechselmedium(const QString& pfad)
{
    for (const char* oben : {"/media/", "/run/media/", "/mnt/"})
        if (pfad.startsWith(QLatin1String(oben)))
            return true;
    return false;
}

QString mitSchraegstrich(QString pfad)
{
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad;
}

class EchteLaufwerke : public Laufwerksliste
{
public:
    QVector<Laufwerk> laufwerke() override
    {
        QVector<Laufwerk> liste;
        for (const QStorageInfo& medium : QStorageInfo::mountedVolumes()) {
            const QString wurzel = medium.rootPath();
            if (!medium.isValid() || !medium.isReady() || !istWechselmedium(wurzel))
                continue;
            const QString name = medium.displayName();
            // displayName() falls back to the root path when a volume has no label, and the
            // comparison keeps that path from being shown twice.
            liste.append({name == wurzel ? wurzel : name + QStringLiteral(" (") + wurzel + QLatin1Char(')'),
                          mitSchraegstrich(wurzel)});
        }
        const QString heim = QDir::homePath();
        liste.append({heim, mitSchraegstrich(heim)});
        return liste;
    }
};

} // namespace

Naht<Laufwerksliste>& laufwerksnaht()
{
    return nahtMit<Laufwerksliste, EchteLaufwerke>();
}
