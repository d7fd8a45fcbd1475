#include "competitions/Mitgliederuebernahme.h"

#include "competitions/Teilnehmerregeln.h"
#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

namespace mitgliederuebernahme {

QString startnummer(const QString& mitgliedsnr, bool mitgliedsnummern, int laufend)
{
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
    if (!zahl || k < 1 || k > klassenanzahl)
        return QString();
    return klassennamen[k - 1].trimmed();
}

std::optional<QString> lesen(Datenbank& db, bool turnier, bool nurAktive, bool mitgliedsnummern,
                             Uebernahmeergebnis& ergebnis)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from mitglieder order by Nachname, Vorname"));
    if (!rs)
        return db.letzterFehler() ? db.letzterFehler()->meldung : QStringLiteral("Die Mitglieder können nicht gelesen werden.");
    int laufend = 1;
    for (; !rs->eof(); rs->moveNext()) {
        const bool genommen = nurAktive ? feldtextlesen(rs->feld(QStringLiteral("Aktiv"))) == QStringLiteral("A")
                                        : feldtextlesen(rs->feld(QStringLiteral("Selektiert"))) == QStringLiteral("X");
        if (!genommen)
            continue;
        // A name with a TAB or line break would split the row.
        const QString nachname = teilnehmerregeln::feldbereinigen(feldtextlesen(rs->feld(QStringLiteral("Nachname"))));
        const QString vorname = teilnehmerregeln::feldbereinigen(feldtextlesen(rs->feld(QStringLiteral("Vorname"))));
        const QString nummer = teilnehmerregeln::feldbereinigen(
            startnummer(feldtextlesen(rs->feld(QStringLiteral("Mitgliedsnr"))), mitgliedsnummern, laufend));
        QStringList zellen{nachname, vorname, nummer};
        if (turnier) {
            zellen << QString() << QString() << QString() << QString() << QStringLiteral("0,00") << QString();
        } else {
            const QString klasse = klassenname(rs->feld(QStringLiteral("Klasse")));
            if (!ergebnis.klassen.contains(klasse))
                ergebnis.klassen << klasse;
            zellen << QString() << QString() << klasse << QString();
        }
        ergebnis.zeilen << zellen.join(QLatin1Char('\t'));
        ++laufend;
    }
    return std::nullopt;
}

QString besterTeiler(const QString& schussdaten)
{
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
