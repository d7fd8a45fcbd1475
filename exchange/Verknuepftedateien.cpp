#include "exchange/Verknuepftedateien.h"

#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The name the user knows, never a temporary one on its way.
QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(Dateiersetzung::benutzername(pfad));
}

bool scheitern(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

} // namespace

Verknuepftedateien::Verknuepftedateien(QString ordner) : m_ordner(std::move(ordner))
{
}

Verknuepftedateien::~Verknuepftedateien()
{
    verwerfen();
}

bool Verknuepftedateien::finden(const QStringList& namen, QString* fehler)
{
    for (const QString& name : namen) {
        const QString pfad = QDir(m_ordner).filePath(name);
        if (verknuepft(name) || !QFileInfo(pfad).isSymLink())
            continue;
        QString grund;
        const QString ziel = Dateiersetzung::ablageort(pfad, &grund);
        if (ziel.isEmpty()) {
            // A drive or share not attached is named where the link leads.
            const QString rat = Dateiersetzung::leereverknuepfungsrat(pfad, QStringLiteral("die Datei"),
                                                                      QStringLiteral("versuchen Sie es danach erneut"));
            return scheitern(fehler, grund + QLatin1Char('.')
                                         + (rat.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + rat));
        }
        m_verknuepft.append({name, ziel, QString()});
    }
    return true;
}

bool Verknuepftedateien::verknuepft(const QString& name) const
{
    return std::any_of(m_verknuepft.cbegin(), m_verknuepft.cend(), [&name](const Verknuepft& v) { return v.name == name; });
}

bool Verknuepftedateien::einrichten(const QString& neu, QString* fehler)
{
    QStringList eingerichtet; // the files that have their new content
    for (Verknuepft& v : m_verknuepft) {
        const QString inhalt = QDir(neu).filePath(v.name);
        const bool neuerinhalt = !Dateiersetzung::nichtvorhanden(inhalt) && !QFileInfo(inhalt).isSymLink();
        if (neuerinhalt && !eingerichtet.contains(v.ziel)) {
            if (!vorbereiten(v, neu, fehler)) {
                verwerfen();
                return false;
            }
            eingerichtet << v.ziel;
        }
        if (!QFileInfo(inhalt).isSymLink() && !verknuepfungsetzen(v, neu, fehler)) {
            verwerfen();
            return false;
        }
    }
    return true;
}

// A file the link leads to inside the data folder itself (another name
// there, a subfolder) comes with the folder's exchange: the new content is
// put at its place in the new folder. Any other file gets the content
// built beside it, for a rename after the exchange.
bool Verknuepftedateien::vorbereiten(Verknuepft& v, const QString& neu, QString* fehler)
{
    const QString inhalt = QDir(neu).filePath(v.name);
    QString grund;
    if (v.ziel.startsWith(m_ordner + QLatin1Char('/'))) {
        if (Dateiersetzung::einsetzen(inhalt, QDir(neu).filePath(v.ziel.mid(m_ordner.size() + 1)), &grund))
            return true;
    } else {
        v.entwurf = Dateiersetzung::kopievorbereiten(inhalt, v.ziel, &grund);
        if (!v.entwurf.isEmpty())
            return true;
    }
    return scheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht übernommen werden: %2.").arg(nativ(v.ziel), grund));
}

// The new folder keeps the link where the new content stood.
bool Verknuepftedateien::verknuepfungsetzen(const Verknuepft& v, const QString& neu, QString* fehler) const
{
    const QString verknuepfung = QDir(m_ordner).filePath(v.name);
    const QString ort = QDir(neu).filePath(v.name);
    if (Dateiersetzung::entfernen(ort) && Dateiersetzung::verknuepfungkopieren(verknuepfung, ort))
        return true;
    return scheitern(fehler, QStringLiteral("Die Verknüpfung \"%1\" kann nicht übernommen werden: %2.")
                                 .arg(nativ(verknuepfung), Dateiersetzung::systemgrund(errno)));
}

Gesamtersetzung::Ergebnis Verknuepftedateien::einsetzen(const QString& neu, const QString& vorgang, QString* fehler)
{
    QVector<Gesamtersetzung::Datei> dateien;
    for (Verknuepft& v : m_verknuepft) {
        if (!v.entwurf.isEmpty())
            dateien.append({v.name, v.ziel, v.entwurf});
        // From here on the drafts are the replacement's to keep or remove.
        v.entwurf.clear();
    }
    return Gesamtersetzung(m_ordner, vorgang).einsetzen(neu, dateien, fehler);
}

void Verknuepftedateien::verwerfen()
{
    for (Verknuepft& v : m_verknuepft) {
        if (!v.entwurf.isEmpty())
            Dateiersetzung::entfernen(v.entwurf);
        v.entwurf.clear();
    }
}
