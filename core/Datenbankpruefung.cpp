#include "core/Datenbankpruefung.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Programmvariablen.h"
#include "platform/Datenbank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Zustand = Dateipruefung::Zustand;

bool hatSqliteKopf(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) && datei.read(16) == QByteArray("SQLite format 3", 16);
}

Dateipruefung fehlerpruefung(const std::optional<Datenbankfehler>& fehler)
{
    const QString text = fehler ? fehler->meldung : QString();
    if (text.contains(QStringLiteral("locked"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("busy"), Qt::CaseInsensitive))
        return {Zustand::Gesperrt, text};
    return {Zustand::Beschaedigt, text};
}

QString zeilen(const QStringList& teile)
{
    return teile.join(QStringLiteral("\r\n"));
}

} // namespace

Dateipruefung datenbankdateipruefen(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return {Zustand::Fehlt, QString()};
    if (!hatSqliteKopf(pfad))
        return {Zustand::KeineDatenbank, QString()};
    Datenbank db;
    if (!db.oeffnen(pfad))
        return fehlerpruefung(db.letzterFehler());
    const QVariant befund = db.wert(QStringLiteral("PRAGMA quick_check"));
    if (!befund.isValid())
        return fehlerpruefung(db.letzterFehler());
    if (befund.toString() != QStringLiteral("ok"))
        return {Zustand::Beschaedigt, befund.toString()};
    const QStringList fehlend = fehlendevereinsspalten(db);
    if (!fehlend.isEmpty())
        return {Zustand::KeineVereinsdatenbank, fehlend.join(QStringLiteral(", "))};
    return {};
}

QString pruefungsmeldung(const QString& pfad, const Dateipruefung& pruefung)
{
    const QString datei = QDir::toNativeSeparators(pfad);
    const QString ende = QStringLiteral("Die Datei bleibt unverändert. ");
    switch (pruefung.zustand) {
    case Zustand::InOrdnung:
        return QString();
    case Zustand::Fehlt:
        return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(), QStringLiteral("fehlt.")});
    case Zustand::Gesperrt:
        return zeilen({QStringLiteral("Die Datenbank"), QString(), datei, QString(),
                       QStringLiteral("wird gerade von einem anderen Programm benutzt (%1). Sie ist nicht "
                                      "beschädigt. ")
                               .arg(pruefung.einzelheiten)
                           + ende
                           + QStringLiteral("Bitte schließen Sie das andere Programm oder warten Sie, bis es "
                                            "fertig ist, und starten Sie ZEB 7.0 dann noch einmal. ZEB 7.0 wird "
                                            "jetzt beendet.")});
    case Zustand::Beschaedigt:
        return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(),
                       QStringLiteral("ist beschädigt (%1). ")
                                   .arg(pruefung.einzelheiten.section(QLatin1Char('\n'), 0, 0))
                           + ende
                           + QStringLiteral("Bitte spielen Sie eine Datensicherung zurück oder entfernen Sie die "
                                            "Datei aus dem Datenordner. ZEB 7.0 wird jetzt beendet.")});
    case Zustand::KeineDatenbank:
    case Zustand::KeineVereinsdatenbank:
        break;
    }
    const QString fehlend = pruefung.einzelheiten.isEmpty()
                                ? QString()
                                : QStringLiteral(" Es fehlen: %1.").arg(pruefung.einzelheiten);
    return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(),
                   QStringLiteral("ist keine Vereinsdatenbank, die ZEB 7.0 öffnen kann, oder sie ist beschädigt.")
                       + fehlend + QLatin1Char(' ') + ende
                       + QStringLiteral("Bitte spielen Sie eine Datensicherung zurück oder entfernen Sie die Datei "
                                        "aus dem Datenordner. ZEB 7.0 wird jetzt beendet.")});
}

QString datenbankpruefen()
{
    return pruefungsmeldung(datenbankpfad, datenbankdateipruefen(datenbankpfad));
}
