/*
 * Runs the poppler command line tools on a PDF and turns what they produce into pages, placed
 * words or an image. Both text readers go through pdftotext(), which gives an empty text for any
 * failed run, so a failure reaches the caller as an empty result and not as an error. The image
 * takes its own way through a temporary folder.
 */
#include "support/Pdfauslesen.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

QString pdftotext(const QStringList& schalter, const QString& pdfdatei)
{
    QProcess lauf;
    // The last argument "-" sends the text to standard output, where it is read back as the UTF-8
    // asked for here.
    lauf.start(QStringLiteral("pdftotext"), schalter + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                    pdfdatei, QStringLiteral("-")});
    // A tool that cannot be started also ends up here, as does one still running after 30 seconds.
    if (!lauf.waitForFinished(30000) || lauf.exitStatus() != QProcess::NormalExit || lauf.exitCode() != 0)
        return QString();
    return QString::fromUtf8(lauf.readAllStandardOutput());
}

double zahl(const QRegularExpressionMatch& treffer, const char* name)
{
    return treffer.captured(QString::fromLatin1(name)).toDouble();
}

} // namespace

QStringList pdfseiten(const QString& pdfdatei)
{
    // "A\fB\f" splits into "A", "B" and an empty piece, which leaves two pages. A failed run gives
    // one empty piece, which leaves none.
    QStringList seiten = pdftotext({QStringLiteral("-layout")}, pdfdatei).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so the last piece is empty.
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

std::vector<Pdfwort> pdfwoerter(const QString& pdfdatei, std::vector<Pdfseitengroesse>* seiten)
{
    // One pattern finds both page and word tags, so the matches come in document order and a word
    // belongs to the page tag last seen.
    static const QRegularExpression muster(
        QStringLiteral("<page width=\"(?<pb>[0-9.]+)\" height=\"(?<ph>[0-9.]+)\">|"
                       "<word xMin=\"(?<l>[0-9.]+)\" yMin=\"(?<o>[0-9.]+)\" xMax=\"(?<r>[0-9.]+)\" "
                       "yMax=\"(?<u>[0-9.]+)\">(?<t>[^<]*)</word>"));
    std::vector<Pdfwort> woerter;
    int seite = 0;
    auto treffer = muster.globalMatch(pdftotext({QStringLiteral("-bbox")}, pdfdatei));
    while (treffer.hasNext()) {
        const QRegularExpressionMatch t = treffer.next();
        if (t.hasCaptured(QStringLiteral("pb"))) {
            ++seite;
            if (seiten)
                seiten->push_back({zahl(t, "pb"), zahl(t, "ph")});
            continue;
        }
        // The word stands in the output as markup, so "A&amp;B" has to be turned back into "A&B"
        // before pdfwort() can compare it.
        woerter.push_back({seite, QTextDocumentFragment::fromHtml(t.captured(QStringLiteral("t"))).toPlainText(),
                           zahl(t, "l"), zahl(t, "o"), zahl(t, "r"), zahl(t, "u")});
    }
    return woerter;
}

Pdfwort pdfwort(const std::vector<Pdfwort>& woerter, const QString& text)
{
    for (const Pdfwort& wort : woerter)
        if (wort.text == text)
            return wort;
    return {};
}

QImage pdfseitenbild(const QString& pdfdatei, int seite, int dpi)
{
    QTemporaryDir ordner;
    if (!ordner.isValid())
        return {};
    const QString wurzel = ordner.filePath(QStringLiteral("seite"));
    QProcess lauf;
    // With -singlefile the tool adds no page number to the name, so the result is `wurzel` plus
    // ".png".
    lauf.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                QString::number(dpi), QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                QString::number(seite), pdfdatei, wurzel});
    if (!lauf.waitForFinished(30000) || lauf.exitStatus() != QProcess::NormalExit || lauf.exitCode() != 0)
        return {};
    // The image is loaded before `ordner` goes out of scope and takes the file with it.
    return QImage(wurzel + QStringLiteral(".png"));
}
