#include "support/Druckpruefung.h"

#include "support/Pdfauslesen.h"

#include <vector>

QStringList fehltImDruck(const QString& ausgelegterText, const QString& pdfdatei, const QString& spaltentrenner)
{
    QStringList fehlt;
    // The printed lines with single blanks, so the spacing pdftotext puts
    // between words does not count.
    const QString gedruckt = pdfseiten(pdfdatei).join(u'\n').simplified();
    const QString trenner = spaltentrenner.trimmed();
    for (const QString& zeile : ausgelegterText.split(u'\n')) {
        const QStringList stuecke = trenner.isEmpty() || !zeile.contains(trenner) ? QStringList{zeile} : zeile.split(trenner);
        for (const QString& stueck : stuecke) {
            const QString text = stueck.simplified();
            // A separator row goes on in pieces with its table.
            const bool striche = text.count(u'-') == text.size();
            if (!text.isEmpty() && !striche && !gedruckt.contains(text))
                fehlt << text;
        }
    }
    std::vector<Pdfseitengroesse> seiten;
    for (const Pdfwort& wort : pdfwoerter(pdfdatei, &seiten))
        if (wort.links < 0 || wort.rechts > seiten[size_t(wort.seite - 1)].breite)
            fehlt << QStringLiteral("%1 steht auf Seite %2 über den Rand").arg(wort.text).arg(wort.seite);
    return fehlt;
}
