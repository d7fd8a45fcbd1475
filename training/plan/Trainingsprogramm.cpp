/*
 * Reads building blocks out of the library's lines and turns a programme's five parts into file
 * lines, report lines and back. Library and programme file share the end mark: in the library it
 * closes a block, in the file a part. Parts have no names in the file and are told apart only by
 * counting marks, which is why teilfehler should find nothing before a programme is written.
 */
#include "training/plan/Trainingsprogramm.h"

#include "core/Zeilendatei.h"

#include <algorithm>

namespace Trainingsprogramm {

namespace {

const QString ende = QStringLiteral("##ende");
const QString zeilenwechsel = QStringLiteral("\n");

// A part's lines as the editor holds them, line breaks "\n".
int artVon(const QString& zeile)
{
    for (int art = 0; art < 3; ++art)
        if (zeile.startsWith(kennungen[art]))
            return art;
    return -1;
}

} // namespace

const std::array<QString, teilanzahl> teilnamen{
    QStringLiteral("Überschrift, Vorbereitung, benötigte Materialien etc."), QStringLiteral("Einleitung"),
    QStringLiteral("Hauptteil"), QStringLiteral("Schlußteil"),
    QStringLiteral("Ausführungsdatum, Hinweise, Beobachtungen, Teilnehmer etc.")};
// The index is the kind of block, as used by bausteinnamen and baustein.
const std::array<QString, 3> kennungen{QStringLiteral("##E"), QStringLiteral("##H"), QStringLiteral("##S")};

std::array<QStringList, 3> bausteinnamen(const QStringList& bibliothek)
{
    std::array<QStringList, 3> namen;
    for (const QString& zeile : bibliothek) {
        const int art = artVon(zeile);
        // Skips the mark and its blank: "##E Aufwärmen" gives "Aufwärmen", from which baustein
        // rebuilds the same heading.
        if (art >= 0)
            namen[art] << zeile.mid(4);
    }
    return namen;
}

std::optional<QString> baustein(const QStringList& bibliothek, int art, const QString& name)
{
    const QString kopf = kennungen[art] + QLatin1Char(' ') + name;
    // Matches the whole line; of two blocks with the same heading the first is taken.
    const qsizetype start = bibliothek.indexOf(kopf);
    if (start < 0)
        return std::nullopt;
    QString text = name + zeilenwechsel;
    for (qsizetype i = start + 1; i < bibliothek.size() && bibliothek[i] != ende; ++i)
        text += bibliothek[i] + zeilenwechsel;
    return text;
}

bool leer(const QString& teil)
{
    // An empty string counts as empty too, but a line break does not.
    return std::all_of(teil.begin(), teil.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool alleLeer(const Teile& teile)
{
    return std::all_of(teile.begin(), teile.end(), [](const QString& t) { return leer(t); });
}

QStringList teilfehler(const Teile& teile)
{
    QStringList fehler;
    // Such a line would be read back as the end of the part and push the rest into the next one.
    for (int i = 0; i < teilanzahl; ++i)
        if (!leer(teile[i]) && textzeilen(teile[i]).contains(ende))
            fehler << QStringLiteral("...der Teil \"") + teilnamen[i] + QStringLiteral("\" die Zeile \"") + ende
                          + QStringLiteral("\" enthält.");
    return fehler;
}

QStringList dateizeilen(const Teile& teile)
{
    QStringList zeilen;
    for (const QString& teil : teile) {
        if (!leer(teil))
            zeilen << textzeilen(teil);
        // Written for empty parts as well, so that later parts keep their place: with only the
        // third filled, two marks precede its lines.
        zeilen << ende;
    }
    return zeilen;
}

bool schreiben(const QString& pfad, const Teile& teile, QString* fehler)
{
    return zeilendateischreiben(pfad, dateizeilen(teile), fehler, Textdatei::Kodierung::utf8);
}

Teile teilelesen(const QStringList& zeilen)
{
    Teile teile;
    int teil = 0;
    for (const QString& zeile : zeilen) {
        // Lines after the fifth mark are ignored; with fewer marks the remaining parts stay empty.
        if (teil >= teilanzahl)
            break;
        if (zeile == ende)
            ++teil;
        else
            teile[teil] += zeile + zeilenwechsel;
    }
    return teile;
}

QStringList berichtszeilen(const Teile& teile)
{
    QStringList zeilen;
    for (int i = 0; i < teilanzahl; ++i) {
        // Unlike the file, the report names its parts, so empty ones can be left out.
        if (leer(teile[i]))
            continue;
        zeilen << QString() << teilnamen[i] << QString(teilnamen[i].size(), QLatin1Char('='));
        zeilen << textzeilen(teile[i]);
        zeilen << QString(70, QLatin1Char('-'));
    }
    return zeilen;
}

} // namespace Trainingsprogramm
