/*
 * Prints the members' notes as text blocks. One pass over the member table keeps the texts of
 * members with a note and files each row's number under the member ID; a walk through the main
 * list then turns its display order into a sequence of those row numbers, and the blocks are
 * written in that sequence. The report receives nothing until the read has succeeded, so a failed
 * read leaves it as it was.
 */
#include "lists/Notizliste.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "lists/Tabellenleser.h"

namespace {

// The note's own line breaks, whatever form they were stored in, become
// the report's line ends.
QString zeilenumbrueche(QString text)
{
    // The pairs go first: were a lone "\r" replaced before them, each "\r\n" would become two
    // breaks. "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

QString notizlistepruefen(const Listenmitgliederwahl& wahl)
{
    return wahl.ohneStatus() ? QStringLiteral("Bitte mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) "
                                              "angeben!")
                             : QString();
}

bool notizlisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                         const Listenmitgliederwahl& wahl, QString& fehler,
                         const std::function<void(int)>& fortschritt)
{
    // Only the members with a note are kept: the list prints no other.
    enum { aktiv, nachname, vorname, nummer, notizspalte, notizdatum };
    Textzeilen texte;
    Mitgliederverzeichnis<int> nachId;
    if (!textzeilenlesen(db, QStringLiteral("Mitglieder"),
                         {QStringLiteral("Aktiv"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                          QStringLiteral("Mitgliedsnr"), QStringLiteral("Notiz"), QStringLiteral("Notizdatum")},
                         QStringLiteral("ID"), QString(), {}, texte,
                         [&](std::optional<qint64> id, int zeile) {
                             // A Null ID is filed under 0. Returning true keeps the row, so
                             // `zeile` stays its number in `texte`.
                             nachId.einfuegen(id.value_or(0), zeile);
                             return true;
                         },
                         fehler, notizspalte))
        return false;
    // Needed before the first look-up: until then the directory finds no ID at all.
    nachId.ordnen();

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mitglieder-Notizen"));
    datei.zeile();
    datei.zeile();
    // The members with a note in the main list's order; their rows lie in the order read.
    std::vector<int> folge;
    folge.reserve(std::size_t(texte.zeilenanzahl()));
    inListenfolge(liste, wahl.selektierte, nachId, fortschritt, [&folge](int treffer) { folge.push_back(treffer); });
    bool gelistet = false;
    for (std::size_t stelle = 0; stelle < folge.size(); ++stelle) {
        // Takes the place in `folge`, not the row number, since it looks ahead along the printing
        // order.
        texte.vorladen(folge, stelle);
        const Textzeile m(texte, folge[stelle]);
        if (!wahl.statuspasst(m[aktiv].toString()))
            continue;
        // The heading is put together in a variable declared outside this function, so the last
        // one stays there after the return.
        uebergabetext = QStringLiteral("Notizen von:     ");
        uebergabetext += m[nachname];
        uebergabetext += QLatin1Char(' ');
        uebergabetext += m[vorname];
        uebergabetext += QLatin1Char(' ');
        uebergabetext += m[nummer];
        datei.zeile(uebergabetext);
        // One dash per character of the heading: "Notizen von:     Muster Max 12" gets 30.
        datei.zeile(QString(uebergabetext.size(), QLatin1Char('-')));
        datei.zeile(QStringLiteral("Letzter Eintrag: ") + jahrergaenzen(m[notizdatum].toString()));
        datei.zeile(zeilenumbrueche(m[notizspalte].toString()));
        datei.zeile();
        datei.zeile();
        gelistet = true;
    }
    // Also reached when the status choice turned down each note found. The result is still true,
    // as false stands for a failed read.
    if (!gelistet)
        datei.zeile(QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden"));
    return true;
}
