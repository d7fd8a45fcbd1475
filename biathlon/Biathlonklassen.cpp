/*
 * Holds the rules for a class, kept as one TAB row of seven cells, and for the participants
 * entered in it. A participant row has no link to its class row; it carries copies of the class
 * key, distance, shooting sequence and credit. A change therefore needs both the old and the new
 * class row: the old key finds the participants, the new row supplies the values to copy. Fields
 * are checked by klassenfehler() and joined by klassenzeileBilden(), while the standard sets come
 * as finished rows, either from the tables here or from a file in the data folder.
 */
#include "biathlon/Biathlonklassen.h"

#include "biathlon/Biathlondatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

namespace biathlonklassen {

// Columns count from 1, list positions from 0. In a row of two cells column 2 gives the second
// cell, while columns 0 and 3 give an empty text, so a short row needs no check by the caller.
QString zelle(const QString& zeile, int spalte)
{
    const QStringList zellen = zeile.split(u'\t');
    return spalte >= 1 && spalte <= zellen.size() ? zellen[spalte - 1] : QString();
}

// Missing cells are added first: setting column 4 in a row of two cells yields four, the third
// empty. `spalte` must be at least 1, as there is no lower check. The text is cleaned, so a TAB in
// it cannot shift the cells behind it.
QString zelleSetzen(const QString& zeile, int spalte, const QString& text)
{
    QStringList zellen = zeile.split(u'\t');
    while (zellen.size() < spalte)
        zellen << QString();
    zellen[spalte - 1] = biathlondatei::zellebereinigen(text);
    return zellen.join(u'\t');
}

// Gives for example "Einzelwettkampf  Herren". Participant rows store this text and are matched by
// exact comparison, so another separator here would cut existing rows off from their class.
QString schluessel(const QString& wettbewerb, const QString& klasse)
{
    return wettbewerb + QStringLiteral("  ") + klasse;
}

QString schluesselVon(const QString& klassenzeile)
{
    return schluessel(zelle(klassenzeile, spalteWettbewerb), zelle(klassenzeile, spalteKlasse));
}

// The cells fill the struct by position, so the members of Klassenfelder must stay in the order of
// columns 1 to 7.
Klassenfelder felderVon(const QString& z)
{
    return {zelle(z, 1), zelle(z, 2), zelle(z, 3), zelle(z, 4), zelle(z, 5), zelle(z, 6), zelle(z, 7)};
}

// Gathers every fault instead of stopping at the first, so the user sees them together.
QStringList klassenfehler(const Klassenfelder& f)
{
    QStringList fehler;
    if (f.wettbewerb.trimmed().isEmpty())
        fehler << QStringLiteral("...der Wettbewerb fehlt.");
    if (f.klasse.trimmed().isEmpty())
        fehler << QStringLiteral("...die Klasse fehlt.");
    // Equal ages pass: 16 to 16 is accepted, 17 to 16 is a fault.
    if (zahllesen(f.alterbis) < zahllesen(f.altervon))
        fehler << QStringLiteral("...das Alter von' nicht größer sein darf als das 'Alter bis'.");
    const QString schiessen = f.schiessen.trimmed();
    // An empty sequence gets its own message, as any_of over no letters would find nothing wrong.
    // The letters must be capitals: "LLSS" passes, "llss" does not.
    if (schiessen.isEmpty())
        fehler << QStringLiteral("...das Schießen - z.B. LLSS - fehlt (L=Liegend S=Stehend).");
    else if (std::any_of(schiessen.begin(), schiessen.end(), [](QChar c) { return c != u'L' && c != u'S'; }))
        fehler << QStringLiteral("...bei dem Schießen nur L (für Liegend) und S (für Stehend) erlaubt ist.");
    return fehler;
}

// Trimming the class keeps its key stable: "Herren " and "Herren" would otherwise be different
// classes to the exact comparison with the participant rows.
QString klassenzeileBilden(const Klassenfelder& f)
{
    return biathlondatei::zeilebilden({f.wettbewerb, f.klasse.trimmed(), f.altervon, f.alterbis, f.strecke.trimmed(),
                                       f.schiessen.trimmed(), f.gutschrift});
}

// The two ages are left out because participant rows get no copy of them from the class; changing
// 21 to 22 alone returns false. The columns tested here must cover those teilnehmerNachfuehren()
// copies.
bool aendertTeilnehmer(const QString& alteZeile, const QString& neueZeile)
{
    for (const int spalte : {spalteWettbewerb, spalteKlasse, spalteStrecke, spalteSchiessen, spalteGutschrift})
        if (zelle(alteZeile, spalte) != zelle(neueZeile, spalte))
            return true;
    return false;
}

int teilnehmerNachfuehren(QStringList& teilnehmer, const QString& alteZeile, const QString& neueZeile)
{
    // Both keys are worked out before the loop; a changed distance alone leaves them equal, and
    // the rows are still found and rewritten.
    const QString alt = schluesselVon(alteZeile);
    const QString neu = schluesselVon(neueZeile);
    int geaendert = 0;
    for (QString& zeile : teilnehmer) {
        // The match uses the old key, as the rows still carry it. It must come before the class
        // cell is overwritten.
        if (zelle(zeile, teilnehmerKlasse) != alt)
            continue;
        zeile = zelleSetzen(zeile, teilnehmerKlasse, neu);
        // Columns differ between the two kinds of row: class columns 5, 6 and 7 go to participant
        // columns 8, 9 and 19. A class changed from 5 to 6 km thus puts "6" into column 8 of its
        // participants.
        zeile = zelleSetzen(zeile, teilnehmerStrecke, zelle(neueZeile, spalteStrecke));
        zeile = zelleSetzen(zeile, teilnehmerSchiessen, zelle(neueZeile, spalteSchiessen));
        zeile = zelleSetzen(zeile, teilnehmerGutschrift, zelle(neueZeile, spalteGutschrift));
        ++geaendert;
    }
    return geaendert;
}

int teilnehmerZaehlen(const QStringList& teilnehmer, const QString& schluessel)
{
    // Compares the whole key, not the class name alone: "Herren" in another competition is not
    // counted.
    return int(std::count_if(teilnehmer.begin(), teilnehmer.end(),
                             [&](const QString& zeile) { return zelle(zeile, teilnehmerKlasse) == schluessel; }));
}

QString loeschverbottext(int anzahl)
{
    return QStringLiteral("Die Klasse kann nicht gelöscht werden, weil bereits ") + QString::number(anzahl)
           + QStringLiteral(" Schütze(n) im angegebenen Wettbewerb und Klasse eingetragen sind!");
}

QString loeschfrage(const QString& schluessel)
{
    return QStringLiteral("Soll die Klasse ") + schluessel + QStringLiteral(" wirklich gelöscht werden?");
}

QString standardverbottext(int anzahl)
{
    return QStringLiteral("Die verschiedenen Standard-Klassen können nur eingelesen werden, solange noch keine "
                          "Schützen eingegeben wurden. Da Sie zur Zeit ")
           + QString::number(anzahl) + QStringLiteral(" Schützen verwalten, ist diese Funktion nicht mehr möglich!");
}

QStringList wettbewerbe()
{
    return {QStringLiteral("Einzelwettkampf"), QStringLiteral("Staffelwettkampf"), QStringLiteral("Sprintwettkampf"),
            QStringLiteral("Verfolgungswettkampf")};
}

QStringList klassenvorschlaege()
{
    return {QStringLiteral("Jugend"), QStringLiteral("Junioren"), QStringLiteral("Damen"), QStringLiteral("Herren")};
}

namespace {

// Six of the seven cells of a class row, in column order; satz() adds the seventh. Plain character
// pointers allow the tables below to be compile-time constants.
struct Satzzeile
{
    const char* wettbewerb;
    const char* klasse;
    const char* von;
    const char* bis;
    const char* strecke;
    const char* schiessen;
};

// N is deduced from the table, so a row added there needs no count adjusted here.
template <std::size_t N>
QStringList satz(const Satzzeile (&zeilen)[N])
{
    QStringList ergebnis;
    // Each row ends with the credit "20", the same for all built-in classes. The first DSB row
    // becomes Einzelwettkampf, Herren, 21, 99, 5, LSL, 20, joined by TAB.
    for (const Satzzeile& z : zeilen)
        ergebnis << QStringList{QString::fromUtf8(z.wettbewerb), QString::fromUtf8(z.klasse), QString::fromUtf8(z.von),
                                QString::fromUtf8(z.bis),        QString::fromUtf8(z.strecke), QString::fromUtf8(z.schiessen),
                                QStringLiteral("20")}
                        .join(u'\t');
    return ergebnis;
}

// Four competitions with four classes each. The ages 16 to 20 and 21 to 99 meet without gap or
// overlap, which an edit should keep.
constexpr Satzzeile dsb[] = {
    {"Einzelwettkampf", "Herren", "21", "99", "5", "LSL"},
    {"Einzelwettkampf", "Damen", "21", "99", "5", "LSL"},
    {"Einzelwettkampf", "Junioren", "16", "20", "5", "LSL"},
    {"Einzelwettkampf", "Juniorinnen", "16", "20", "5", "LSL"},
    {"Staffelwettkampf", "Herren", "21", "99", "3x6", "LS"},
    {"Staffelwettkampf", "Damen", "21", "99", "3x4", "LS"},
    {"Staffelwettkampf", "Junioren", "16", "20", "3x4", "LS"},
    {"Staffelwettkampf", "Juniorinnen", "16", "20", "3x4", "LS"},
    {"Verfolgungskampf", "Herren", "21", "99", "8", "LLSS"},
    {"Verfolgungskampf", "Damen", "21", "99", "6", "LLSS"},
    {"Verfolgungskampf", "Junioren", "16", "20", "6", "LLSS"},
    {"Verfolgungskampf", "Juniorinnen", "16", "20", "6", "LLSS"},
    {"Sprintwettkampf", "Herren", "21", "99", "6", "LS"},
    {"Sprintwettkampf", "Damen", "21", "99", "4", "LS"},
    {"Sprintwettkampf", "Junioren", "16", "20", "4", "LS"},
    {"Sprintwettkampf", "Juniorinnen", "16", "20", "4", "LS"},
};

// Finer age steps than above, mainly in the Einzelwettkampf, where each group starts the year
// after the one before it ends: 21 to 30, then 31 to 40. The distance is text, so "2,5" and
// "3x1,5" stand as they are shown.
constexpr Satzzeile hessen[] = {
    {"Einzelwettkampf", "Schüler m", "12", "13", "2,5", "LS"},
    {"Einzelwettkampf", "Schüler w", "12", "13", "2,5", "LS"},
    {"Einzelwettkampf", "Jugend m", "14", "15", "5", "LSL"},
    {"Einzelwettkampf", "Jugend w", "14", "15", "5", "LSL"},
    {"Einzelwettkampf", "Junioren B m", "16", "17", "5", "LSL"},
    {"Einzelwettkampf", "Junioren B w", "16", "17", "5", "LSL"},
    {"Einzelwettkampf", "Junioren A m", "18", "20", "5", "LSL"},
    {"Einzelwettkampf", "Junioren A w", "18", "20", "5", "LSL"},
    {"Einzelwettkampf", "Damen AK I", "21", "30", "5", "LSL"},
    {"Einzelwettkampf", "Damen AK II", "31", "40", "5", "LSL"},
    {"Einzelwettkampf", "Damen AK III", "41", "50", "5", "LSL"},
    {"Einzelwettkampf", "Damen AK IV", "51", "99", "5", "LSL"},
    {"Einzelwettkampf", "Herren AK I", "21", "30", "5", "LSL"},
    {"Einzelwettkampf", "Herren AK II", "31", "40", "5", "LSL"},
    {"Einzelwettkampf", "Herren AK III", "41", "50", "5", "LSL"},
    {"Einzelwettkampf", "Herren AK IV", "51", "60", "5", "LSL"},
    {"Einzelwettkampf", "Herren AK V", "61", "99", "5", "LSL"},
    {"Staffelwettkampf", "Schüler", "12", "13", "3x1,5", "LS"},
    {"Staffelwettkampf", "Jugend", "14", "15", "3x2,5", "LS"},
    {"Staffelwettkampf", "Junioren", "16", "20", "3x2,5", "LS"},
    {"Staffelwettkampf", "Damen", "21", "99", "3x2,5", "LS"},
    {"Staffelwettkampf", "Herren", "21", "99", "3x2,5", "LS"},
    {"Verfolgungskampf", "Junioren A m", "18", "20", "6", "LLSS"},
    {"Verfolgungskampf", "Junioren A w", "18", "20", "6", "LLSS"},
    {"Verfolgungskampf", "Herren", "21", "99", "8", "LLSS"},
    {"Verfolgungskampf", "Damen", "21", "99", "6", "LLSS"},
    {"Sprintwettkampf", "Schüler", "12", "13", "3", "LS"},
    {"Sprintwettkampf", "Jugend m", "14", "15", "4", "LS"},
    {"Sprintwettkampf", "Jugend w", "14", "15", "4", "LS"},
    {"Sprintwettkampf", "Junioren B m", "16", "17", "4", "LS"},
    {"Sprintwettkampf", "Junioren B w", "16", "17", "4", "LS"},
    {"Sprintwettkampf", "Junioren A m", "18", "20", "4", "LS"},
    {"Sprintwettkampf", "Junioren A w", "18", "20", "4", "LS"},
    {"Sprintwettkampf", "Herren", "21", "99", "6", "LS"},
    {"Sprintwettkampf", "Damen", "21", "99", "4", "LS"},
};

} // namespace

QStringList dsbklassen()
{
    return satz(dsb);
}

QStringList hessenklassen()
{
    return satz(hessen);
}

QString standarddateipfad()
{
    return datenordner + QStringLiteral("F_Biathk_ZEB7.ZEB");
}

QStringList standardLesen()
{
    // A failed read is not reported to the caller, who receives just the list without a reason.
    QStringList zeilen;
    Textdatei::lesen(standarddateipfad(), zeilen);
    return zeilen;
}

bool standardSchreiben(const QStringList& klassen, QString* fehler)
{
    // The rows are handed over without a count line, unlike the class block of an event file, but
    // in UTF-8 as there.
    return zeilendateischreiben(standarddateipfad(), klassen, fehler, Textdatei::Kodierung::utf8);
}

} // namespace biathlonklassen
