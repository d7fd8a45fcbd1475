#include "platform/Ersetzungsvermerk.h"

#include "platform/DateiersetzungIntern.h"
#include "platform/Gesamtersetzung.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Ersetzungsvermerk {

namespace {

const QString vermerkzeitformat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString kopieendung = QStringLiteral(".zeb-alt");

QString vermerknativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

bool eintraglesen(const QString& pfad, struct stat& info)
{
    return ::lstat(Dateiersetzung::name(pfad).constData(), &info) == 0;
}

const char* entscheidungsname(Entscheidung e)
{
    switch (e) {
    case Entscheidung::neu: return "neu";
    case Entscheidung::alt: return "alt";
    case Entscheidung::offen: break;
    }
    return "";
}

// "1792:5021" as an earlier version wrote it: the device number goes.
QString ohnegeraet(const QString& kennung)
{
    return kennung.section(QLatin1Char(':'), -1);
}

// Whether `pfad` is the name the program gives a temporary content of
// `ziel` beside it, on whichever machine and in whichever run.
bool zwischennamevon(const QString& pfad, const QString& ziel)
{
    const QFileInfo info(pfad);
    if (info.absolutePath() != QFileInfo(ziel).absolutePath())
        return false;
    const auto stand = Dateiersetzung::zwischenstand(info.fileName());
    return stand && !stand->journal && stand->ziel == QFileInfo(ziel).fileName();
}

// Where the links in the folder contents the record names lead: in the
// data folder and in the other content, whichever of the program's names
// beside it each stands at. Links are not followed on the way.
QStringList verknuepfungsziele(const Vermerk& v)
{
    QStringList ziele;
    for (const QString& ordner : {v.ordner, v.neu, Dateiersetzung::tauschalt(v.ordner)}) {
        if (ordnerkennung(ordner).isEmpty())
            continue;
        QDirIterator eintraege(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
        while (eintraege.hasNext()) {
            const QString eintrag = eintraege.next();
            if (Dateiersetzung::istverknuepfung(eintrag))
                ziele << Dateiersetzung::verknuepfungsende(eintrag).pfad;
        }
    }
    return ziele;
}

QString teilgrund(const Teil& t, const QStringList& ziele)
{
    const QString ziel = vermerknativ(t.ziel);
    // A file whose folder cannot be reached (a share not mounted, where a
    // link leads nowhere now) is not told by the links; nor can anything
    // be done to it, so the start finds the part blocked and does nothing.
    if (!ziele.contains(t.ziel) && !Dateiersetzung::nichtvorhanden(Dateiersetzung::ordnervon(t.ziel)))
        return QStringLiteral("sie will die Datei \"%1\" ersetzen, zu der keine Verknüpfung im Datenordner führt").arg(ziel);
    if (!zwischennamevon(t.entwurf, t.ziel))
        return QStringLiteral("den neuen Inhalt von \"%1\" sucht sie unter \"%2\", einem Namen, den ZEB 7.0 dafür nie "
                              "vergibt")
            .arg(ziel, vermerknativ(t.entwurf));
    if (t.alt != t.ziel + kopieendung)
        return QStringLiteral("den bisherigen Inhalt von \"%1\" sucht sie unter \"%2\", einem Namen, den ZEB 7.0 dafür "
                              "nie vergibt")
            .arg(ziel, vermerknativ(t.alt));
    return QString();
}

} // namespace

QString kennung(const QString& pfad)
{
    struct stat info{};
    return eintraglesen(pfad, info) ? QString::number(quint64(info.st_ino)) : QString();
}

QString ordnerkennung(const QString& pfad)
{
    struct stat info{};
    return eintraglesen(pfad, info) && S_ISDIR(info.st_mode) ? QString::number(quint64(info.st_ino)) : QString();
}

QByteArray vermerktext(const Vermerk& v)
{
    QJsonArray teile;
    for (const Teil& t : v.teile)
        teile.append(QJsonObject{{QStringLiteral("ziel"), t.ziel},
                                 {QStringLiteral("entwurf"), t.entwurf},
                                 {QStringLiteral("alt"), t.alt},
                                 {QStringLiteral("entwurfkennung"), t.entwurfkennung}});
    QJsonObject o{{QStringLiteral("vorgang"), v.vorgang},
                  {QStringLiteral("begonnen"), v.begonnen.toString(vermerkzeitformat)},
                  {QStringLiteral("prozess"), v.prozess},
                  {QStringLiteral("ordner"), v.ordner},
                  {QStringLiteral("neu"), v.neu},
                  {QStringLiteral("neukennung"), v.neukennung},
                  {QStringLiteral("altkennung"), v.altkennung},
                  {QStringLiteral("teile"), teile}};
    if (v.entscheidung != Entscheidung::offen)
        o.insert(QStringLiteral("entschieden"), QLatin1String(entscheidungsname(v.entscheidung)));
    return QJsonDocument(o).toJson();
}

std::optional<Vermerk> vermerklesen(const QByteArray& text)
{
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(text, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        return std::nullopt;
    const QJsonObject o = dokument.object();
    const auto feld = [](const QJsonObject& objekt, const char* schluessel) {
        return objekt.value(QLatin1String(schluessel)).toString();
    };
    Vermerk v;
    v.vorgang = feld(o, "vorgang");
    v.begonnen = QDateTime::fromString(feld(o, "begonnen"), vermerkzeitformat);
    v.prozess = o.value(QLatin1String("prozess")).toInteger();
    v.ordner = feld(o, "ordner");
    v.neu = feld(o, "neu");
    v.neukennung = ohnegeraet(feld(o, "neukennung"));
    v.altkennung = ohnegeraet(feld(o, "altkennung"));
    const QString entschieden = feld(o, "entschieden");
    bool ganz = !v.vorgang.isEmpty() && v.begonnen.isValid() && v.prozess > 0 && !v.ordner.isEmpty()
                && !v.neu.isEmpty() && !v.neukennung.isEmpty() && !v.altkennung.isEmpty();
    for (const Entscheidung e : {Entscheidung::neu, Entscheidung::alt})
        if (entschieden == QLatin1String(entscheidungsname(e)))
            v.entscheidung = e;
    ganz = ganz && (entschieden.isEmpty() || v.entscheidung != Entscheidung::offen);
    for (const QJsonValue& wert : o.value(QLatin1String("teile")).toArray()) {
        const QJsonObject t = wert.toObject();
        v.teile.append({feld(t, "ziel"), feld(t, "entwurf"), feld(t, "alt"), ohnegeraet(feld(t, "entwurfkennung"))});
        const Teil& teil = v.teile.last();
        ganz = ganz && !teil.ziel.isEmpty() && !teil.entwurf.isEmpty() && !teil.alt.isEmpty()
               && !teil.entwurfkennung.isEmpty();
    }
    if (!ganz || v.teile.isEmpty())
        return std::nullopt;
    return v;
}

QString fremdgrund(const Vermerk& v)
{
    struct stat vermerk{};
    struct stat ordner{};
    if (!eintraglesen(v.pfad, vermerk) || !S_ISREG(vermerk.st_mode))
        return QStringLiteral("sie ist keine gewöhnliche Datei");
    if (vermerk.st_uid != ::geteuid() && (!eintraglesen(v.ordner, ordner) || vermerk.st_uid != ordner.st_uid))
        return QStringLiteral("sie stammt weder von diesem Benutzerkonto („%1“) noch vom Besitzer des Datenordners; %2")
            .arg(Dateirechte::benutzerkonto(), Dateirechte::eigentumundrechte(v.pfad));
    if (QDir::cleanPath(v.ordner) != v.ordner || Gesamtersetzung::vermerkpfad(v.ordner) != v.pfad)
        return QStringLiteral("sie gehört zum Ordner \"%1\", nicht zu dem Datenordner, neben dem sie steht")
            .arg(vermerknativ(v.ordner));
    if (!zwischennamevon(v.neu, v.ordner))
        return QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"%1\", einem Namen, den ZEB 7.0 "
                              "dafür nie vergibt")
            .arg(vermerknativ(v.neu));
    const QStringList ziele = verknuepfungsziele(v);
    for (const Teil& t : v.teile)
        if (const QString grund = teilgrund(t, ziele); !grund.isEmpty())
            return grund;
    return QString();
}

} // namespace Ersetzungsvermerk
