/*
 * Turns the Mitglieder table into tab-separated participant rows. The function lesen makes one
 * forward pass, keeps the cells of members whose flag column matches, and writes the rows in a
 * second loop once the name order is known. Running start numbers can only be given there, because
 * they follow the name order and not the key order. startnummer and klassenname each supply one
 * cell, while besterTeiler stands apart and works on a string of shot records.
 */
#include "competitions/Mitgliederuebernahme.h"

#include "competitions/Teilnehmerregeln.h"
#include "core/KlassenDisziplinen.h"
#include "core/Namensfolge.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <array>
#include <vector>

namespace mitgliederuebernahme {

QString startnummer(const QString& mitgliedsnr, bool mitgliedsnummern, int laufend)
{
    // Trimming first makes a number of blanks count as missing. "12345678" gives "345678", a
    // shorter number is returned whole.
    const QString nummer = mitgliedsnr.trimmed();
    if (mitgliedsnummern && !nummer.isEmpty())
        return nummer.right(6);
    return QString::number(laufend);
}

QString klassenname(const QVariant& klasse)
{
    if (!klasse.isValid() || klasse.isNull())
        return QString();
    bool zahl = false;
    const int k = klasse.toInt(&zahl);
    // The table starts at index 0, so class 1 is klassennamen[0]; the check keeps k - 1 inside it.
    if (!zahl || k < 1 || k > klassenanzahl)
        return QString();
    return klassennamen[k - 1].trimmed();
}

namespace {

// The columns the take-over reads, in this order.
enum Spalte { nachnamenspalte, vornamenspalte, nummernspalte, klassenspalte, wahlspalte, spaltenanzahl };

// What a taken member's row shows, kept until the rows are in name order.
struct Genommen
{
    QString nachname;
    QString vorname;
    QString mitgliedsnr;
    QString klasse;
};

} // namespace

// The members are read in key order, one pass through the table, and put
// in name order here (Namensfolge says why); members equal in both names
// keep their key order, as in the main list.
std::optional<QString> lesen(Datenbank& db, bool turnier, bool nurAktive, bool mitgliedsnummern,
                             Uebernahmeergebnis& ergebnis)
{
    // The order must match Spalte, whose values index both the selected columns and felder. Only
    // the last column depends on nurAktive.
    const QStringList spalten{QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Mitgliedsnr"),
                              QStringLiteral("Klasse"), nurAktive ? QStringLiteral("Aktiv") : QStringLiteral("Selektiert")};
    const QString wahl = nurAktive ? QStringLiteral("A") : QStringLiteral("X");
    // The pointers refer into tabelle, which has to outlive them; a column the table doesn't have
    // stays nullptr.
    std::array<const Feldinfo*, spaltenanzahl> felder{};
    const QVector<Feldinfo> tabelle = db.felder(QStringLiteral("Mitglieder"));
    for (int i = 0; i < spaltenanzahl; ++i)
        for (const Feldinfo& feld : tabelle)
            if (feld.name.compare(spalten[i], Qt::CaseInsensitive) == 0)
                felder[size_t(i)] = &feld;
    const auto wert = [&felder](const Vorwaertsabfrage& abfrage, Spalte spalte) {
        return abfrage.programmwert(spalte, felder[size_t(spalte)]);
    };

    Vorwaertsabfrage abfrage(db, QStringLiteral("select %1 from mitglieder order by ID").arg(spalten.join(QStringLiteral(", "))));
    Namensfolge namen;
    std::vector<Genommen> genommen;
    while (abfrage.naechste()) {
        if (feldtextlesen(wert(abfrage, wahlspalte)) != wahl)
            continue;
        // Has to run exactly once per push_back: the numbers from namen.folge() are used as
        // indexes into genommen, so a skipped member may enter neither.
        namen.aufnehmen(abfrage, nachnamenspalte, vornamenspalte);
        // A name with a TAB or line break would split the row.
        genommen.push_back({teilnehmerregeln::feldbereinigen(feldtextlesen(wert(abfrage, nachnamenspalte))),
                            teilnehmerregeln::feldbereinigen(feldtextlesen(wert(abfrage, vornamenspalte))),
                            feldtextlesen(wert(abfrage, nummernspalte)),
                            turnier ? QString() : klassenname(wert(abfrage, klassenspalte))});
    }
    // Checked before anything is written, so a failed read leaves ergebnis as it was.
    if (!abfrage.ok())
        return abfrage.fehler().isEmpty() ? QStringLiteral("Die Mitglieder können nicht gelesen werden.") : abfrage.fehler();

    int laufend = 1;
    for (const int zeile : namen.folge()) {
        const Genommen& mitglied = genommen[size_t(zeile)];
        // The count goes up for members with their own number too: if the first member uses his, a
        // second one without a number gets 2.
        QStringList zellen{mitglied.nachname, mitglied.vorname,
                           teilnehmerregeln::feldbereinigen(startnummer(mitglied.mitgliedsnr, mitgliedsnummern, laufend))};
        if (turnier) {
            // Nine cells in all; the fee "0,00" sits at index 7, where the start-fee statement
            // reads it.
            zellen << QString() << QString() << QString() << QString() << QStringLiteral("0,00") << QString();
        } else {
            if (!ergebnis.klassen.contains(mitglied.klasse))
                ergebnis.klassen << mitglied.klasse;
            zellen << QString() << QString() << mitglied.klasse << QString();
        }
        ergebnis.zeilen << zellen.join(QLatin1Char('\t'));
        ++laufend;
    }
    return std::nullopt;
}

QString besterTeiler(const QString& schussdaten)
{
    // Text comparison suffices because candidates have a fixed width: "0123" and "4" give
    // "0123.4", which sorts before "9999.9". An incomplete record at the end is ignored, so 45
    // characters hold two.
    QString bester = QStringLiteral("9999.9");
    for (qsizetype stelle = 0; stelle + 20 <= schussdaten.size(); stelle += 20) {
        const QString satz = schussdaten.mid(stelle, 20);
        const QString kandidat = satz.mid(3, 4) + u'.' + satz.mid(7, 1);
        if (bester > kandidat)
            bester = kandidat;
    }
    return bester;
}

} // namespace mitgliederuebernahme
