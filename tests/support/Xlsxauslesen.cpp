/*
 * Reads an .xlsx file back by having `unzip` print single parts and streaming their XML. Cells
 * name their text and style by index, so both index tables are built before the sheet itself is
 * walked. A part that cannot be extracted comes back as empty bytes and leads to an empty table or
 * sheet, not to an error.
 */
#include "support/Xlsxauslesen.h"

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace {

QStringList gemeinsameTexte(const QByteArray& xml)
{
    QStringList texte;
    QXmlStreamReader leser(xml);
    while (!leser.atEnd()) {
        leser.readNext();
        // Each "si" opens one entry and its "t" pieces are joined, so text split into formatted
        // runs still takes up a single index.
        if (leser.isStartElement() && leser.name() == QStringLiteral("si"))
            texte << QString();
        else if (leser.isStartElement() && leser.name() == QStringLiteral("t") && !texte.isEmpty())
            texte.last() += leser.readElementText();
    }
    return texte;
}

// The number format of every cell style, by its index.
std::vector<QString> stilformate(const QByteArray& xml)
{
    // Formats 1 and 2 are built in and have no "numFmt" element, so they are entered by hand. Any
    // other id without an entry gives an empty format.
    QHash<QString, QString> formate{{QStringLiteral("1"), QStringLiteral("0")},
                                    {QStringLiteral("2"), QStringLiteral("0.00")}};
    std::vector<QString> stile;
    // "xf" elements also occur under "cellStyleXfs"; counting those would shift every style index.
    bool inZellstilen = false;
    QXmlStreamReader leser(xml);
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement() && leser.name() == QStringLiteral("numFmt"))
            formate.insert(leser.attributes().value(QStringLiteral("numFmtId")).toString(),
                           leser.attributes().value(QStringLiteral("formatCode")).toString());
        else if (leser.name() == QStringLiteral("cellXfs"))
            inZellstilen = leser.isStartElement();
        else if (inZellstilen && leser.isStartElement() && leser.name() == QStringLiteral("xf"))
            stile.push_back(formate.value(leser.attributes().value(QStringLiteral("numFmtId")).toString()));
    }
    return stile;
}

} // namespace

QByteArray xlsxteil(const QString& xlsxdatei, const QString& teil)
{
    QProcess lauf;
    lauf.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsxdatei, teil});
    // This also covers an `unzip` that cannot be started or runs longer than 30 seconds.
    if (!lauf.waitForFinished(30000) || lauf.exitCode() != 0)
        return QByteArray();
    return lauf.readAllStandardOutput();
}

Xlsxblatt xlsxlesen(const QString& xlsxdatei)
{
    const QStringList texte = gemeinsameTexte(xlsxteil(xlsxdatei, QStringLiteral("xl/sharedStrings.xml")));
    const std::vector<QString> stile = stilformate(xlsxteil(xlsxdatei, QStringLiteral("xl/styles.xml")));
    Xlsxblatt blatt;
    QXmlStreamReader leser(xlsxteil(xlsxdatei, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString stelle;
    Xlsxzelle zelle;
    bool gemeinsam = false;
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement() && leser.name() == QStringLiteral("c")) {
            const auto merkmale = leser.attributes();
            stelle = merkmale.value(QStringLiteral("r")).toString();
            gemeinsam = merkmale.value(QStringLiteral("t")) == QStringLiteral("s");
            // A cell without "s" yields 0 and so takes the first style.
            const size_t stil = merkmale.value(QStringLiteral("s")).toUInt();
            zelle = Xlsxzelle{QString(), !gemeinsam, stil < stile.size() ? stile[stil] : QString()};
        } else if (leser.isStartElement() && leser.name() == QStringLiteral("v")) {
            const QString v = leser.readElementText();
            // With t="s" the value is an index: 3 means the fourth shared text.
            zelle.wert = gemeinsam ? texte.value(v.toInt()) : v;
        } else if (leser.isEndElement() && leser.name() == QStringLiteral("c")) {
            // Stored only at the closing tag, once "v" has been read; a cell without "v" keeps its
            // empty text.
            blatt.insert(stelle, zelle);
        }
    }
    return blatt;
}
