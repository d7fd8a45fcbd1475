#include "lists/Notizliste.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"

namespace {

// The note's own line breaks, whatever form they were stored in, become
// the report's line ends.
QString zeilenumbrueche(QString text)
{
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
    Tabellenzeilen t;
    if (!tabellelesen(db, QStringLiteral("Mitglieder"),
                      {QStringLiteral("ID"), QStringLiteral("Aktiv"), QStringLiteral("Nachname"),
                       QStringLiteral("Vorname"), QStringLiteral("Mitgliedsnr"), QStringLiteral("Notiz"),
                       QStringLiteral("Notizdatum")},
                      QString(), {}, t, fehler))
        return false;
    const QHash<qint64, int> nachId = t.ersteZeileJe(0);

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mitglieder-Notizen"));
    datei.zeile();
    datei.zeile();
    bool gelistet = false;
    const int zeilen = liste.zeilenanzahl();
    for (int r = 1; r <= zeilen; ++r) {
        if (fortschritt)
            fortschritt(r);
        if (wahl.selektierte && !liste.selektiert(r))
            continue;
        const auto treffer = nachId.constFind(liste.mitgliedsnummer(r));
        if (treffer == nachId.cend())
            continue;
        const QVector<QVariant>& m = t.zeilen[*treffer];
        if (!wahl.statuspasst(feldtextlesen(m[1])))
            continue;
        const QString notiz = feldtextlesen(m[5]);
        if (notiz.isEmpty())
            continue;
        uebergabetext = QStringLiteral("Notizen von:     ") + feldtextlesen(m[2]) + QLatin1Char(' ')
                        + feldtextlesen(m[3]) + QLatin1Char(' ') + feldtextlesen(m[4]);
        datei.zeile(uebergabetext);
        datei.zeile(QString(uebergabetext.size(), QLatin1Char('-')));
        datei.zeile(QStringLiteral("Letzter Eintrag: ") + jahrergaenzen(feldtextlesen(m[6])));
        datei.zeile(zeilenumbrueche(notiz));
        datei.zeile();
        datei.zeile();
        gelistet = true;
    }
    if (!gelistet)
        datei.zeile(QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden"));
    return true;
}
