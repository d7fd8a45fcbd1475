/*
 * Looks up the advice for a fault through two sets of digit masks and lays it out as report lines.
 * A fault's mask picks its causes and a cause's mask picks its exercises, while the wording comes
 * from Trainingshilfetexte. Faults count from 0, causes and exercises from 1, so the latter are
 * lowered by one wherever they index a table or mask. The report takes the chosen texts from its
 * caller and fetches wording itself only when all causes or all exercises are wanted. No call
 * leaves state behind for the next.
 */
#include "training/plan/Trainingshilfe.h"

#include "training/plan/Trainingshilfetexte.h"

namespace Trainingshilfe {

namespace {

// One string per fault in the order of fehlertexte; digit n - 1 stands for cause n. The fifth
// string has its ones at places 11, 12, 14, 15, 16 and 19, so fault 4 lists those six causes.
const char* const ursachenmasken[fehleranzahl] = {
    "1011011111101000100", "0111010111101000110", "1001110111111111100", "1111101111101000110",
    "0000000000110111001", "0000000000110111101", "0000101000110000011", "1111111111111111111"};

struct Ursache
{
    const char* thema;
    const char* name;
    // Digit v - 1 is '1' when exercise v belongs to the cause: "0000010001000" picks exercises 6
    // and 10.
    const char* vorschlagsmaske;
};

// The row order is the cause numbering that the fault masks and Trainingshilfetexte::ursache
// share. Moving a row means moving its digit in all eight masks and its text as well.
const Ursache ursachen[ursachenanzahl] = {
    {"Fußstellung / ", "Winkel zur Schußlinie", "0001011000001"},
    {"Fußstellung / ", "Breite der Fußstellung", "0001011000001"},
    {"Fußstellung / ", "Winkel der Füße", "0001011000001"},
    {"Körperhaltung / ", "Belastung der Beine", "0000010001000"},
    {"Körperhaltung / ", "Wirbelsäule + Rumpf", "0000000001010"},
    {"Körperhaltung / ", "Armhaltung", "0001011001010"},
    {"Körperhaltung / ", "Kopfhaltung", "1000010000100"},
    {"Gewehrhaltung / ", "Fassen des Gewehres", "1110110000000"},
    {"Gewehrhaltung / ", "Einsetzten des Gewehres", "0000110000000"},
    {"Gewehrhaltung / ", "Gewehrhaltung im Anschlag", "1000110000000"},
    {"Gewehrhaltung / ", "Körperhaltung", "0000110000000"},
    {"Viesierbild / ", "Scharf sehen", "1100000000000"},
    {"Viesierbild / ", "Ruhige Haltung im Ziel", "0000110000001"},
    {"Abziehen / ", "Druckpunkt", "1111111110000"},
    {"Abziehen / ", "Auslösekraft", "1111111110000"},
    {"Abziehen / ", "Auslösezeitpunkt", "1111111110000"},
    {"Abziehen / ", "Nachhalten", "1111111100000"},
    {"Abziehen / ", "Atmung", "0000010000110"},
    {"Abziehen / ", "Schieß-Rhytmus", "0000110000000"},
};

const QString zeilenpaar = QStringLiteral("\r\n");

// Trims blanks only: a line break at the end of a piece stays and leaves
// an empty line after it.
QString blankfrei(const QString& text)
{
    qsizetype von = 0;
    qsizetype bis = text.size();
    while (von < bis && text[von] == QLatin1Char(' '))
        ++von;
    while (bis > von && text[bis - 1] == QLatin1Char(' '))
        --bis;
    return text.mid(von, bis - von);
}

QString unterstrichen(const QString& text)
{
    return QString(text.size(), QLatin1Char('-'));
}

} // namespace

const std::array<QString, fehleranzahl> fehlertexte{
    QStringLiteral("Schüsse rechts/links"),       QStringLiteral("Schüsse hoch/tief"),
    QStringLiteral("Schüsse unbestimmt"),         QStringLiteral("Sportgerät/Körper schwankt"),
    QStringLiteral("Schuß bricht zu spät"),       QStringLiteral("Schuß bricht zu schnell"),
    QStringLiteral("Visierung ist unscharf"),     QStringLiteral("Alle Fehler")};

QString ursachentitel(int n)
{
    const Ursache& u = ursachen[n - 1];
    return QString::fromUtf8(u.thema) + QString::fromUtf8(u.name);
}

QString ursachentext(int n)
{
    return Trainingshilfetexte::ursache(n);
}

QString vorschlagtext(int n)
{
    return Trainingshilfetexte::vorschlag(n);
}

QStringList ursacheneintraege(int fehler)
{
    QStringList eintraege;
    // The fault is used directly as index, so it must lie between 0 and 7.
    const char* maske = ursachenmasken[fehler];
    for (int n = 1; n <= ursachenanzahl; ++n)
        if (maske[n - 1] == '1')
            eintraege << QStringLiteral("%1  ").arg(n, 2, 10, QLatin1Char('0')) + ursachentitel(n);
    return eintraege;
}

QString vorschlaege(int n)
{
    QString text;
    const char* maske = ursachen[n - 1].vorschlagsmaske;
    // Going upwards puts exercise 13, the one text without line breaks at its end, last: cause 1
    // joins 4, 6, 7 and 13.
    for (int v = 1; v <= vorschlagsanzahl; ++v)
        if (maske[v - 1] == '1')
            text += vorschlagtext(v);
    return text;
}

// Positions count from 0 here. A piece without a blank after its 61st
// character is written whole, in lines of at most 100 characters, so no
// typed text is lost.
QStringList textumbrechen(const QString& eingabe)
{
    QString text = eingabe;
    // Brings both kinds of line break to "\r\n". Without the first replacement an existing "\r\n"
    // would become "\r\r\n".
    text.replace(zeilenpaar, QStringLiteral("\n")).replace(QLatin1Char('\n'), zeilenpaar);
    QStringList zeilen;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype b = text.indexOf(QLatin1Char(' '), start + 60);
        const qsizetype c = text.indexOf(zeilenpaar, start);
        if (b < 0 && (c < 0 || c >= start + 100)) {
            const QString stueck = text.mid(start, 100);
            zeilen << blankfrei(stueck);
            start += stueck.size();
            continue;
        }
        // The nearer of break and blank ends the piece. A break stays with its piece, hence the 2;
        // a blank opens the next piece, where blankfrei removes it. With start 0 and a blank at
        // 64, a break at 40 gives the end 42, a break at 70 gives 64.
        const qsizetype ende = (c >= 0 && (b < 0 || c < b)) ? c + 2 : b;
        const QString stueck = text.mid(start, ende - start);
        // The second break of an empty line arrives as a piece of its own. It is dropped because
        // the line before has kept its own break.
        if (stueck != zeilenpaar)
            zeilen << blankfrei(stueck);
        start = ende;
    }
    zeilen << QString() << QString();
    return zeilen;
}

QStringList bericht(int option, const QString& fehler, const QString& ursache, const QString& information,
                    const QString& vorschlagstext)
{
    const QString infotitel = QStringLiteral("Ursachen-Information");
    const QString vorschlagstitel = QStringLiteral("Trainingsvorschläge");
    QStringList zeilen;
    switch (option) {
    case 0:
        // An entry such as "01  ..." loses its number and one blank here; the other blank stays in
        // front of the title.
        zeilen << QStringLiteral("Fehler:  ") + fehler << QString()
               << QStringLiteral("Ursache: ") + ursache.mid(3, 50) << QString() << QString();
        zeilen << infotitel << unterstrichen(infotitel) << textumbrechen(information);
        zeilen << vorschlagstitel << unterstrichen(vorschlagstitel) << textumbrechen(vorschlagstext);
        break;
    case 1:
        zeilen << infotitel << unterstrichen(infotitel) << textumbrechen(information);
        break;
    case 2:
        zeilen << QStringLiteral("Alle Trainingsvorschläge") << QString() << QString();
        for (int v = 1; v <= vorschlagsanzahl; ++v)
            zeilen << textumbrechen(vorschlagtext(v));
        break;
    default:
        zeilen << QStringLiteral("Alle Ursachen-Informationen") << QString() << QString();
        for (int n = 1; n <= ursachenanzahl; ++n)
            zeilen << ursachentitel(n) << unterstrichen(ursachentitel(n)) << textumbrechen(ursachentext(n))
                   << QString();
        break;
    }
    return zeilen;
}

} // namespace Trainingshilfe
