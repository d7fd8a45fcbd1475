/*
 * Turns the chosen machine settings into captions for display, a telegram for the machine and the
 * lines of a set file. The shared state is wahl, one index per group, together with drucktext.
 * waehlen checks an index against the captions of its group and resolves choices that exclude each
 * other; auszeilen sends file values through it as well, so they obey the same rules. telegramm
 * and zeilen just read the state.
 */
#include "shotcapture/geraete/Disagtelegramm.h"

namespace {

// An index in wahl picks from these two lists both the caption and the number in the telegram, so
// a change here alters both together. Inserting a value shifts the meaning of indexes in saved set
// files.
const std::array<int, 16> teilergrenzen{50, 75, 100, 125, 150, 200, 250, 300, 400, 500, 600, 800, 1000, 2000, 4000, 8000};
const std::array<int, 10> serien{1, 10, 20, 30, 40, 50, 60, 80, 100, 120};

// The order in which the groups stand in a standard set file.
const std::array<Disagtelegramm::Gruppe, Disagtelegramm::gruppenanzahl> dateifolge{
    Disagtelegramm::disziplin,   Disagtelegramm::scheibenart,  Disagtelegramm::serie,
    Disagtelegramm::anzahlschuss, Disagtelegramm::genauigkeit, Disagtelegramm::teilergrenze,
    Disagtelegramm::drucker,     Disagtelegramm::teilerfaktor};

QString feld(const QStringList& texte, int index)
{
    // value gives the empty text for an index outside the list, where operator[] would not be
    // allowed.
    return texte.value(index);
}

} // namespace

QStringList Disagtelegramm::beschriftungen(Gruppe gruppe)
{
    QStringList texte;
    switch (gruppe) {
    case disziplin:
        // The order of these captions has to match the codes in telegramm: index 1 is
        // "Luftpistole" here and "LP" there. The same holds for the other groups with fixed
        // captions.
        return {QStringLiteral("Luftgewehr"), QStringLiteral("Luftpistole"), QStringLiteral("Kleinkaliber")};
    case scheibenart:
        return {QStringLiteral("Einzelscheibe"), QStringLiteral("5er-Band"), QStringLiteral("10er-Band")};
    case serie:
        for (int n : serien)
            texte << QString::number(n) + QStringLiteral("er Serie");
        return texte;
    case genauigkeit:
        return {QStringLiteral("Ganze Ringe"), QStringLiteral("Zehntel Ringe"), QStringLiteral("Keine Ringe")};
    case teilergrenze:
        for (int n : teilergrenzen)
            texte << QString::number(n) + QStringLiteral(" Teiler");
        return texte;
    case teilerfaktor:
        return {QStringLiteral("Keine Teilerwertung"), QStringLiteral("Zehntel Teiler"),
                QStringLiteral("Hundertstel Teiler")};
    case drucker:
        return {QStringLiteral("Drucker eingeschaltet"), QStringLiteral("Drucker ausgeschaltet")};
    case anzahlschuss:
        return {QStringLiteral("1 Schuß je Scheibe"), QStringLiteral("2 Schuß je Scheibe"),
                QStringLiteral("5 Schuß je Scheibe")};
    }
    return texte;
}

QString Disagtelegramm::rahmentitel(Gruppe gruppe)
{
    // Indexed by the value of the enum, so the titles follow the order in which Gruppe numbers its
    // groups, not the order of dateifolge.
    static const std::array<const char*, gruppenanzahl> titel{
        "Disziplin", "Scheibenart", "Serie", "Wertungs-Genauigkeit", "Teilergrenze", "Teilerwertung",
        "Druckereinstellungen", "Anzahl Schuß"};
    return QString::fromUtf8(titel[std::size_t(gruppe)]);
}

void Disagtelegramm::waehlen(Gruppe gruppe, int index)
{
    // The number of captions is the limit for the index; a value outside it leaves the old choice
    // standing.
    if (index < 0 || index >= beschriftungen(gruppe).size())
        return;
    wahl[gruppe] = index;
    // The bands go with discipline 0 and with fewer than five shots per target. The latest choice
    // wins and the conflicting one returns to 0: with "Luftpistole" set, choosing "5er-Band"
    // brings back "Luftgewehr", and choosing "Luftpistole" after that brings back "Einzelscheibe".
    if (gruppe == disziplin && index != 0)
        wahl[scheibenart] = 0;
    if (gruppe == scheibenart && index != 0) {
        wahl[disziplin] = 0;
        if (wahl[anzahlschuss] == 2)
            wahl[anzahlschuss] = 0;
    }
    if (gruppe == anzahlschuss && index == 2)
        wahl[scheibenart] = 0;
}

QString Disagtelegramm::drucktextpruefen(const QString& text)
{
    for (const QChar c : text) {
        // A semicolon ends a field of the telegram, so one inside the text would cut the DRT field
        // short.
        if (c == QLatin1Char(';'))
            return QStringLiteral("Der Drucktext darf kein Semikolon (;) enthalten.");
        // Leaves the characters 32 to 255 without 127, which fit into one Latin-1 byte; control
        // characters such as a line break are refused.
        if (c.unicode() < 32 || c.unicode() == 127 || c.unicode() > 255)
            return QStringLiteral("Der Drucktext enthält ein Zeichen, das die DISAG nicht drucken kann.");
    }
    return QString();
}

QString Disagtelegramm::telegramm() const
{
    // With each index at 0 and no print text the result is
    // "SCH=LGES;SGE=1;RIA=GR;TEG=50;TEA=KT;SSC=1;".
    QString text = QStringLiteral("SCH=");
    text += feld({QStringLiteral("LG"), QStringLiteral("LP"), QStringLiteral("KK50")}, wahl[disziplin]);
    // The target type is joined to the discipline without a separator, and just for discipline 0:
    // "LG5" for the 5er-Band, but plain "LP".
    if (wahl[disziplin] == 0)
        text += feld({QStringLiteral("ES"), QStringLiteral("5"), QStringLiteral("10")}, wahl[scheibenart]);
    text += QLatin1Char(';');
    text += QStringLiteral("SGE=") + QString::number(serien[std::size_t(wahl[serie])]) + QLatin1Char(';');
    text += QStringLiteral("RIA=") + feld({QStringLiteral("GR"), QStringLiteral("ZR"), QStringLiteral("KR")}, wahl[genauigkeit])
            + QLatin1Char(';');
    text += QStringLiteral("TEG=") + QString::number(teilergrenzen[std::size_t(wahl[teilergrenze])]) + QLatin1Char(';');
    text += QStringLiteral("TEA=") + feld({QStringLiteral("KT"), QStringLiteral("ZT"), QStringLiteral("HT")}, wahl[teilerfaktor])
            + QLatin1Char(';');
    // The field is sent for "Drucker ausgeschaltet" alone; a printer left on is not mentioned.
    if (wahl[drucker] == 1)
        text += QStringLiteral("KSD;");
    text += QStringLiteral("SSC=") + feld({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}, wahl[anzahlschuss])
            + QLatin1Char(';');
    // A print text of blanks counts as none and leaves the DRT field out.
    const QString druck = drucktext.trimmed();
    if (!druck.isEmpty())
        text += QStringLiteral("DRT=") + druck + QLatin1Char(';');
    return text;
}

QStringList Disagtelegramm::zeilen() const
{
    QStringList ergebnis;
    // Writes the indexes, not the captions, in the order auszeilen expects, with the print text as
    // the ninth line.
    for (Gruppe gruppe : dateifolge)
        ergebnis << QString::number(wahl[gruppe]);
    return ergebnis << drucktext;
}

void Disagtelegramm::auszeilen(const QStringList& dateizeilen)
{
    // The order of the lines matters, since waehlen may reset an earlier choice: "1" then "1" sets
    // "Luftpistole", then the 5er-Band, which puts the discipline back to 0.
    for (int i = 0; i < gruppenanzahl; ++i) {
        bool zahl = false;
        const int index = dateizeilen.value(i).trimmed().toInt(&zahl);
        // A missing line reads as empty and is no number, so that group keeps its present choice.
        if (zahl)
            waehlen(dateifolge[std::size_t(i)], index);
    }
    // The ninth line as one item: up to its first comma, blanks dropped.
    drucktext = dateizeilen.value(gruppenanzahl).section(QLatin1Char(','), 0, 0).trimmed();
}
