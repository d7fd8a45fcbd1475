/*
 * Turns the record of a replacement or an emptying into JSON and back, and checks that its names
 * belong to the folder it was found for. A start passes the bytes to vermerklesen(), sets `pfad`
 * and `ordner` on a whole record, and then calls fremdgrund(). That call resolves each part's name
 * to its `ziel`, from which entwurfpfad() and altpfad() build their paths, so both are meaningless
 * before it when a record was read back.
 */
#include "platform/Ersetzungsvermerk.h"

#include "platform/Abschlussvermerk.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Ersetzungsvermerk {

namespace {

const QString vermerkzeitformat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Written into every record of this form: an earlier version's record has
// none and names its files by path.
constexpr int fassung = 2;

// These words are part of the file format: vermerklesen() compares against them, so changing one
// makes existing records unreadable.
const char* artname(Art art)
{
    return art == Art::leerung ? "leerung" : "ersetzung";
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

bool ordnerda(const QString& pfad)
{
    // lstat() does not follow links, so a link to a folder does not count as one.
    struct stat info{};
    return ::lstat(Dateiersetzung::name(pfad).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

const QString nie = QStringLiteral("einem Namen, den ZEB 7.0 dafür nie vergibt");

// Finds where the part's name leads now; why it is none of the club's
// files, or the empty text.
QString teilfinden(const Vermerk& v, Teil& t)
{
    if (!Abschlussvermerk::einzelname(t.name))
        return QStringLiteral("sie nennt die Datei \"%1\", die nicht im Datenordner steht").arg(nativ(t.name));
    if (v.art == Art::leerung && !leerbaredateien.contains(t.name))
        return QStringLiteral("sie will die Datei \"%1\" leeren, die ZEB 7.0 nach einem Druck nie leert").arg(nativ(t.name));
    // After an exchange killed midway the links may stand in a folder with another name, so they
    // are looked up there.
    const QString ordner = v.verknuepfungsordner();
    const QString pfad = ordner + QLatin1Char('/') + t.name;
    if (Dateiersetzung::istverknuepfung(pfad)) {
        // Followed as the system follows it, never cleaned as text: a
        // ".." after a linked folder leads where the kernel says.
        const auto ende = Dateiersetzung::verknuepfungsende(pfad);
        // A link the shared folder does not follow is not the club's.
        if (ende.fremd)
            return Dateiersetzung::fremdeverknuepfungsgrund(*ende.fremd);
        t.ziel = ende.pfad;
        // The slash keeps a neighbour apart: "/d/verein2/a.txt" is not inside "/d/verein".
        if (t.ziel.startsWith(ordner + QLatin1Char('/')) || t.ziel == ordner)
            return QStringLiteral("die Verknüpfung \"%1\" führt in den Datenordner selbst").arg(nativ(pfad));
    } else if (v.art == Art::leerung) {
        t.ziel = pfad;
    } else {
        return QStringLiteral("sie will die Datei \"%1\" ersetzen, zu der keine Verknüpfung im Datenordner führt")
            .arg(nativ(pfad));
    }
    // The draft's name is checked against the file the link leads to, not the link: for "a.txt"
    // leading to "/x/b.txt" it must fit "b.txt".
    const QString dateiname = QFileInfo(t.ziel).fileName();
    if (!Abschlussvermerk::zwischennamevon(t.entwurf, dateiname))
        return QStringLiteral("den neuen Inhalt von \"%1\" sucht sie unter \"%2\", ").arg(nativ(t.ziel), nativ(t.entwurf))
               + nie;
    return QString();
}

} // namespace

QString Teil::entwurfpfad() const
{
    return Dateiersetzung::ordnervon(ziel) + QLatin1Char('/') + entwurf;
}

QString Teil::altpfad() const
{
    return ziel + QStringLiteral(".zeb-alt");
}

QString Vermerk::neupfad() const
{
    // `neu` is a bare name beside the folder: "n" for "/d/verein" gives "/d/n". Ask mitordner()
    // first, as an empty `neu` gives no usable path.
    return Dateiersetzung::ordnervon(ordner) + QLatin1Char('/') + neu;
}

QString Vermerk::verknuepfungsordner() const
{
    if (!mitordner())
        return ordner;
    for (const QString& platz : {ordner, neupfad(), Dateiersetzung::tauschalt(ordner)})
        if (ordnerda(platz))
            return platz;
    return ordner;
}

QByteArray vermerktext(const Vermerk& v)
{
    QJsonArray teile;
    for (const Teil& t : v.teile)
        teile.append(QJsonObject{{QStringLiteral("name"), t.name},
                                 {QStringLiteral("entwurf"), t.entwurf},
                                 {QStringLiteral("neu"), t.neu},
                                 {QStringLiteral("alt"), t.alt}});
    QJsonObject o{{QStringLiteral("fassung"), fassung},
                  {QStringLiteral("art"), QLatin1String(artname(v.art))},
                  {QStringLiteral("vorgang"), v.vorgang},
                  {QStringLiteral("begonnen"), v.begonnen.toString(vermerkzeitformat)},
                  {QStringLiteral("prozess"), v.prozess},
                  {QStringLiteral("teile"), teile}};
    // Left out together when no folder is replaced; a missing "neu" reads back as empty, which
    // makes mitordner() false.
    if (v.mitordner()) {
        o.insert(QStringLiteral("neu"), v.neu);
        o.insert(QStringLiteral("neumarke"), v.neumarke);
        o.insert(QStringLiteral("altmarke"), v.altmarke);
    }
    return QJsonDocument(o).toJson();
}

Form vermerklesen(const QByteArray& text, Vermerk& v)
{
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(text, &fehler);
    // An earlier version's record of an emptying: lines of names and states.
    if (!text.trimmed().startsWith('{') && text.contains('\n')) {
        // The caller picks its message by the art, so it is set even though nothing else is read.
        v.art = Art::leerung;
        return Form::frueher;
    }
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        return Form::unlesbar;
    const QJsonObject o = dokument.object();
    if (!o.contains(QLatin1String("fassung")) && o.value(QLatin1String("ordner")).isString())
        return Form::frueher;
    // A missing field or one that is not a string gives the empty text, which the checks below
    // refuse where the field is required.
    const auto feld = [](const QJsonObject& objekt, const char* schluessel) {
        return objekt.value(QLatin1String(schluessel)).toString();
    };
    const QString art = feld(o, "art");
    // An unknown word such as "x" becomes `ersetzung` here, but then differs from artname() below,
    // so the record is unreadable.
    v.art = art == QLatin1String(artname(Art::leerung)) ? Art::leerung : Art::ersetzung;
    v.vorgang = feld(o, "vorgang");
    v.begonnen = QDateTime::fromString(feld(o, "begonnen"), vermerkzeitformat);
    v.prozess = o.value(QLatin1String("prozess")).toInteger();
    v.neu = feld(o, "neu");
    v.neumarke = feld(o, "neumarke");
    v.altmarke = feld(o, "altmarke");
    bool ganz = o.value(QLatin1String("fassung")).toInt() == fassung && art == QLatin1String(artname(v.art))
                && !v.vorgang.isEmpty() && v.begonnen.isValid() && v.prozess > 0;
    // Equal marks could not tell the new folder content from the old one.
    if (v.mitordner())
        ganz = ganz && !v.neumarke.isEmpty() && !v.altmarke.isEmpty() && v.neumarke != v.altmarke;
    v.teile.clear();
    for (const QJsonValue& wert : o.value(QLatin1String("teile")).toArray()) {
        const QJsonObject t = wert.toObject();
        v.teile.append({feld(t, "name"), feld(t, "entwurf"), feld(t, "neu"), feld(t, "alt"), QString()});
        const Teil& teil = v.teile.last();
        // An empty hash must not pass: teilhindernis() gets one for a file it cannot reach and
        // would take that file as done.
        ganz = ganz && !teil.name.isEmpty() && !teil.entwurf.isEmpty() && !teil.neu.isEmpty() && !teil.alt.isEmpty();
    }
    // A folder may be replaced without any parts; a record with neither has nothing to settle.
    return ganz && (v.mitordner() || !v.teile.isEmpty()) ? Form::ganz : Form::unlesbar;
}

QString fremdgrund(Vermerk& v)
{
    if (v.mitordner() && !Abschlussvermerk::zwischennamevon(v.neu, QFileInfo(v.ordner).fileName()))
        return QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"%1\", ").arg(nativ(v.neu)) + nie;
    QStringList ziele;
    for (Teil& t : v.teile) {
        if (const QString grund = teilfinden(v, t); !grund.isEmpty())
            return grund;
        // Compared by target, not name: two links to one file would share its `.zeb-alt` name and
        // overwrite each other's kept content.
        if (ziele.contains(t.ziel))
            return QStringLiteral("sie nennt die Datei \"%1\" zweimal").arg(nativ(t.ziel));
        ziele << t.ziel;
    }
    return QString();
}

} // namespace Ersetzungsvermerk
