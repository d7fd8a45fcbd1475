/*
 * Gets shot records out of files, on two paths. Export files are listed with their first line as a
 * label; the path cut back out of an entry leads to the file, whose lines are filtered down to
 * records. An XML result is decoded, scanned as plain text and written as name lines followed by
 * records, and the queries for names and shots then work on that text. Both paths pass
 * Schussdatensatz::gueltig, for which a record is built as three characters of ring value, five of
 * teiler and six each for x and y.
 */
#include "shotcapture/geraete/Importdateien.h"

#include "core/Textdatei.h"
#include "platform/Deutschfolge.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace Importdateien {

// Marks the start of a shooter's block, both when the text is written and when it is searched.
// With another value, blocks in files written earlier would no longer be found.
const QString namenskennung = QStringLiteral("ZEB7_Name:");

namespace {

const QString trenner = QStringLiteral(" >>");

// The sort is stable, so texts with equal keys keep the order they came in; for the import list
// that is the directory's order by name.
void deutschsortieren(QStringList& texte)
{
    std::stable_sort(texte.begin(), texte.end(), [](const QString& a, const QString& b) {
        return Deutschfolge::schluessel(a) < Deutschfolge::schluessel(b);
    });
}

// The results file in the encoding its declaration names ("UTF-8",
// "ISO-8859-1", "windows-1252", "UTF-16"); without one, UTF-8 where the
// bytes are valid UTF-8, else the 8-bit Windows text older machines write.
QString xmltext(const QByteArray& xml)
{
    // Only the first 200 bytes are searched, read as Latin-1 because that maps every byte to a
    // character and cannot fail before the encoding is known.
    static const QRegularExpression deklaration(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const QString name = deklaration.match(QString::fromLatin1(xml.left(200))).captured(1).trimmed().toLower();
    if (name.startsWith(QLatin1String("iso-8859")) || name == QLatin1String("latin1")
        || name.startsWith(QLatin1String("windows-125")) || name == QLatin1String("cp1252"))
        return Textdatei::dekodieren(xml);
    // A declared UTF-8 is not taken on trust: it goes to the check below, as does a name for which
    // Qt has no decoder.
    if (!name.isEmpty() && name != QLatin1String("utf-8") && name != QLatin1String("utf8")) {
        QStringDecoder dekodierer(name.toLatin1().constData());
        if (dekodierer.isValid())
            return dekodierer.decode(xml);
    }
    // Stateless makes a sequence cut off at the end count as an error at once, instead of being
    // held back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(xml);
    if (!utf8.hasError())
        return text;
    return Textdatei::dekodieren(xml);
}

// 0-based position of `such` at or after the 1-based `start`; -1 when not found.
qsizetype finden(QStringView text, QStringView such, qsizetype start)
{
    return text.indexOf(such, std::max<qsizetype>(start - 1, 0));
}

// Zeros go in after the sign, so "-123" becomes "-00123" and "45" becomes "+00045". A missing
// attribute arrives empty and gives "+00000". Longer values are not cut; they make the record too
// long.
QString vorzeichenfeld(QString wert)
{
    if (!wert.startsWith(QLatin1Char('+')) && !wert.startsWith(QLatin1Char('-')))
        wert.prepend(QLatin1Char('+'));
    while (wert.size() < 6)
        wert.insert(1, QLatin1Char('0'));
    return wert;
}

// Three digits in tenths of a ring. A value above 109 carries a second decimal: "9.87" arrives as
// "987" and becomes "098", while "10.45" arrives as "1045" and is already cut to "104".
QString ringfeld(const QString& ziffern)
{
    QString r = ziffern.left(3);
    if (r.toInt() > 109)
        r = QLatin1Char('0') + r.left(2);
    return r.rightJustified(3, QLatin1Char('0'));
}

// Keeps one decimal and drops the point, cutting instead of rounding: "123.46" becomes "1234" and
// then "01234".
QString teilerfeld(QString t)
{
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        t = t.left(punkt) + t.mid(punkt + 1, 1);
    return t.rightJustified(5, QLatin1Char('0'));
}

} // namespace

QString eintrag(const QString& beschriftung, const QString& dateipfad)
{
    return beschriftung + trenner + dateipfad;
}

QString pfad(const QString& eintragtext)
{
    const qsizetype stelle = eintragtext.indexOf(trenner);
    return stelle < 0 ? QString() : eintragtext.mid(stelle + trenner.size(), 1000);
}

QStringList listen(const QString& ordner)
{
    QStringList eintraege;
    // Without QDir::System, pipes and devices stay out of the list on Unix; each file listed is
    // opened below to read its label.
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& datei : dateien) {
        QStringList zeilen;
        Textdatei::lesen(datei.absoluteFilePath(), zeilen);
        // value(0) is an empty string when there is no line, so an empty file still gets an entry,
        // just without a label.
        eintraege << eintrag(zeilen.value(0), datei.absoluteFilePath());
    }
    deutschsortieren(eintraege);
    return eintraege;
}

int vorauswahl(const QStringList& eintraege, const QString& nachname, const QString& vorname)
{
    if (nachname.isEmpty() && vorname.isEmpty())
        return -1;
    // With a surname alone the key ends in ", " and the first entry of that surname is chosen. The
    // comparison is case-sensitive.
    const QString schluessel = nachname + QStringLiteral(", ") + vorname;
    for (int i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].startsWith(schluessel))
            return i;
    return -1;
}

int scheibenart(const QString& eintragtext, int bisher)
{
    int art = bisher;
    const std::array<const char*, 4> kennungen{" LG ", " LP ", " KK ", " ZS "};
    // The loop does not stop at a hit, so the order of the table decides, not the order in the
    // text: an entry with both " KK " and " LG " gives 2.
    for (int i = 0; i < int(kennungen.size()); ++i)
        if (eintragtext.contains(QLatin1String(kennungen[std::size_t(i)])))
            art = i;
    return art;
}

// Separators simply fall out, so "104;01234;+00012;-00034" reaches the check as
// "10401234+00012-00034". Labels and blank lines are dropped because what is left of them is no
// valid record.
QString satzausZeile(const QString& zeile)
{
    QString satz;
    for (const QChar c : zeile)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-'))
            satz.append(c);
    return Schussdatensatz::gueltig(satz) ? satz : QString();
}

QStringList dateilesen(const QString& dateipfad)
{
    QStringList zeilen;
    QStringList saetze;
    if (!Textdatei::lesen(dateipfad, zeilen))
        return saetze;
    for (const QString& zeile : zeilen) {
        const QString satz = satzausZeile(zeile);
        if (!satz.isEmpty())
            saetze << satz;
    }
    return saetze;
}

bool loeschen(const QString& dateipfad)
{
    QFile datei(dateipfad);
    if (!datei.exists())
        return false;
    // Windows refuses to delete a read-only file, so the write permission is set first. Whether
    // that worked shows in the result of remove().
    datei.setPermissions(datei.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return datei.remove();
}

QString xmlattributlesen(int start, const QString& text, const QString& suchtext, int bis)
{
    // A view, not a copy: a large results file is scanned once per shot.
    const QStringView bereich = bis > 0 ? QStringView(text).left(bis) : QStringView(text);
    // `bis` is a length, so the character at that index is already outside. The position found
    // stays valid for the whole text because the view begins at its start.
    const qsizetype p = finden(bereich, suchtext, start);
    if (p < 0)
        return QString();
    if (suchtext == QStringLiteral("</shot>")) {
        QString ziffern;
        bool dezimal = false;
        // Walks back from the end tag to the ">" that closes the opening tag; prepending restores
        // the reading order. Both comma and point count as the decimal sign, so "9,8" gives "98",
        // and a whole "9" gets a zero to make "90".
        for (qsizetype i = p - 1; i >= 0 && bereich[i] != QLatin1Char('>'); --i) {
            const QChar c = bereich[i];
            if (c.isDigit() && c.unicode() < 128)
                ziffern.prepend(c);
            else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
                dezimal = true;
        }
        return dezimal ? ziffern : ziffern + QLatin1Char('0');
    }
    // The search text ends with "=", so one more character skips the opening quote. Without a
    // closing quote the value runs to the end of the searched range.
    const qsizetype wert = p + suchtext.size() + 1;
    const qsizetype ende = bereich.indexOf(QLatin1Char('"'), wert);
    return bereich.mid(wert, ende < 0 ? -1 : ende - wert).toString();
}

QStringList xmlumwandeln(const QByteArray& xml)
{
    // Searched as text with its lines joined, not parsed as XML.
    const QString text = xmltext(xml).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // The trailing space keeps the searches off end tags and off longer names such as "shots".
    const QString schuetze = QStringLiteral("shooter ");
    const QString schuss = QStringLiteral("shot ");
    const QString schussende = QStringLiteral("</shot>");
    QStringList zeilen;
    QString offenername; // written before the shooter's first shot
    qsizetype start = 1;
    // Each round handles whichever comes first, a shooter or a shot. Setting `start` to the hit
    // plus 2 means, counted from 1, the character after the hit's first one, so every round moves
    // forward.
    while (true) {
        const qsizetype p = finden(text, schuetze, start);
        const qsizetype q = finden(text, schuss, start);
        if (p < 0 && q < 0)
            break;
        if (p >= 0 && (q < 0 || p < q)) {
            start = p + 2;
            // The end of the tag limits the attribute search; otherwise a missing attribute would
            // be filled from a later element.
            const int tagende = int(text.indexOf(QLatin1Char('>'), p));
            offenername = namenskennung + xmlattributlesen(int(start), text, QStringLiteral("firstname="), tagende)
                          + QLatin1Char(' ') + xmlattributlesen(int(start), text, QStringLiteral("lastname="), tagende);
            // A shooter without series: the scan goes on after him, not
            // from the start nor in the next shooter's series.
            const qsizetype serie = finden(text, QStringLiteral("<series"), start);
            const qsizetype naechster = finden(text, schuetze, start);
            if (serie >= 0 && (naechster < 0 || serie < naechster))
                start = serie + 1;
            continue;
        }
        start = q + 2;
        const qsizetype ende = finden(text, schussende, start);
        const qsizetype naechster = finden(text, schuss, start);
        if (ende < 0 || (naechster >= 0 && naechster < ende))
            continue; // a shot element that is never closed gives no shot
        const int tagende = int(text.indexOf(QLatin1Char('>'), q));
        // The ring value needs no limit, since the check above has made sure that the next end tag
        // belongs to this shot. The space before each attribute name keeps " x=" from matching
        // inside a longer name that ends in x.
        const QString satz = ringfeld(xmlattributlesen(int(start), text, schussende))
                             + teilerfeld(xmlattributlesen(int(start), text, QStringLiteral(" teiler="), tagende))
                             + vorzeichenfeld(xmlattributlesen(int(start), text, QStringLiteral(" x="), tagende))
                             + vorzeichenfeld(xmlattributlesen(int(start), text, QStringLiteral(" y="), tagende));
        if (!Schussdatensatz::gueltig(satz))
            continue;
        // The name waits for the first valid shot and is then cleared, so it is written once, and
        // a shooter without valid shots leaves no line.
        if (!offenername.isEmpty())
            zeilen << offenername;
        offenername.clear();
        zeilen << satz;
    }
    zeilen << QString();
    return zeilen;
}

QStringList schuetzennamen(const QStringList& zeilen)
{
    QStringList namen;
    for (const QString& zeile : zeilen)
        if (zeile.startsWith(namenskennung))
            namen << zeile.mid(namenskennung.size(), 100);
    deutschsortieren(namen);
    return namen;
}

QStringList schuetzenschuesse(const QStringList& zeilen, const QString& name)
{
    QStringList saetze;
    // The whole line must match, so a name that merely begins the same way is not taken.
    const qsizetype kopf = zeilen.indexOf(namenskennung + name);
    if (kopf < 0)
        return saetze;
    for (qsizetype i = kopf + 1; i < zeilen.size() && !zeilen[i].startsWith(namenskennung); ++i) {
        const QString satz = satzausZeile(zeilen[i]);
        if (!satz.isEmpty())
            saetze << satz;
    }
    return saetze;
}

bool opticscoreuebernehmen(const QString& xmlpfad, const QString& ziel)
{
    // A pipe chosen under an XML name would keep the window waiting.
    QByteArray xml;
    if (!Textdatei::rohlesen(xmlpfad, xml))
        return false;
    // A readable file without valid shots still replaces the target, which then holds a single
    // empty line.
    return Textdatei::schreiben(ziel, xmlumwandeln(xml));
}

QStringList opticscorenamen(const QString& datei)
{
    QStringList zeilen;
    Textdatei::lesen(datei, zeilen);
    return schuetzennamen(zeilen);
}

QStringList opticscoreschuesse(const QString& datei, const QString& name)
{
    QStringList zeilen;
    Textdatei::lesen(datei, zeilen);
    return schuetzenschuesse(zeilen, name);
}

} // namespace Importdateien
