#include "platform/Dateileerung.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The record: per file two lines, its name and the state of its old
// content (Dateiersetzung::dateistand(), empty for no file).
const QString leerungsvermerk = QStringLiteral("leerung.zeb-vermerk");

struct Vermerkzeile
{
    QString datei;
    QString stand;
};

QByteArray vermerktext(const std::vector<Vermerkzeile>& zeilen)
{
    QByteArray text;
    for (const Vermerkzeile& zeile : zeilen)
        text += zeile.datei.toUtf8() + '\n' + zeile.stand.toUtf8() + '\n';
    return text;
}

std::vector<Vermerkzeile> vermerkzeilen(const QByteArray& text)
{
    const QList<QByteArray> teile = text.split('\n');
    std::vector<Vermerkzeile> zeilen;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        if (!teile[i].isEmpty())
            zeilen.push_back({QString::fromUtf8(teile[i]), QString::fromUtf8(teile[i + 1])});
    return zeilen;
}

// The folder the files stand in, where the record is kept.
QString ordnerderdateien(const QStringList& dateien)
{
    return dateien.isEmpty() ? QString() : QFileInfo(dateien.first()).absolutePath();
}

} // namespace

Dateileerung::Dateileerung(QStringList dateien) : m_dateien(std::move(dateien)) {}

Dateileerung::~Dateileerung()
{
    for (const Teil& teil : m_teile)
        Dateiersetzung::entfernen(teil.entwurf);
}

QString Dateileerung::vermerkpfad(const QString& ordner)
{
    return ordner + QLatin1Char('/') + leerungsvermerk;
}

bool Dateileerung::vorbereiten(QString* fehler)
{
    // What a killed run left is done first: its files were the run's.
    if (!abschliessen(ordnerderdateien(m_dateien), fehler))
        return false;
    for (const QString& datei : m_dateien) {
        const QString ort = Dateiersetzung::ablageort(datei, fehler);
        if (ort.isEmpty())
            return false;
        struct stat info{};
        if (::lstat(QFile::encodeName(ort).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
            if (fehler)
                *fehler = Dateiersetzung::schrittfehler(QStringLiteral("Ersetzen von"), datei,
                                                        Dateiersetzung::keinedateigrund(ort));
            return false;
        }
        Teil teil{datei, ort, Dateiersetzung::zwischenname(ort), nullptr};
        teil.name = std::make_unique<Dateiersetzung::Entwurfsname>(teil.entwurf, datei);
        m_teile.push_back(std::move(teil));
        if (!Dateiersetzung::schreiben(m_teile.back().entwurf, QByteArray(), fehler))
            return false;
    }
    return true;
}

bool Dateileerung::vollziehen(QString* fehler)
{
    std::vector<Vermerkzeile> zeilen;
    for (const Teil& teil : m_teile)
        zeilen.push_back({teil.datei, Dateiersetzung::dateistand(teil.ort)});
    const QString vermerk = vermerkpfad(ordnerderdateien(m_dateien));
    if (!Dateiersetzung::schreiben(vermerk, vermerktext(zeilen), fehler))
        return false;
    for (std::size_t i = 0; i < m_teile.size(); ++i) {
        if (!Dateiersetzung::entwurfablegen(m_teile[i].entwurf, m_teile[i].ort, fehler)) {
            // Before the first file nothing has changed yet.
            if (i == 0)
                Dateiersetzung::entfernen(vermerk);
            return false;
        }
    }
    m_teile.clear();
    Dateiersetzung::entfernen(vermerk);
    return true;
}

bool Dateileerung::abschliessen(const QString& ordner, QString* fehler)
{
    const QString vermerk = vermerkpfad(ordner);
    if (!QFileInfo::exists(vermerk))
        return true;
    QByteArray text;
    constexpr qint64 hoechstens = 1 << 16;
    if (!Dateiersetzung::einfachedateilesen(vermerk, hoechstens, text, fehler))
        return false;
    for (const Vermerkzeile& zeile : vermerkzeilen(text)) {
        const QString ort = Dateiersetzung::ablageort(zeile.datei, fehler);
        if (ort.isEmpty())
            return false;
        if (Dateiersetzung::dateistand(ort) == zeile.stand
            && !Dateiersetzung::schreiben(zeile.datei, QByteArray(), fehler))
            return false;
    }
    return Dateiersetzung::entfernen(vermerk);
}
