#include "core/Seitendateischutz.h"

#include "core/Zeilenzeichen.h"
#include "platform/Dateieigentum.h"
#include "platform/Dialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Seitendateischutz {

namespace {

QString absaetze(const QStringList& teile)
{
    return teile.join(zeilenumbruch + zeilenumbruch);
}

bool verknuepfungInsLeere(const QString& pfad)
{
    const QFileInfo info(pfad);
    return info.isSymLink() && !info.exists();
}

QString verknuepfungsrat(const QString& pfad)
{
    return QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht: vermutlich ist das Laufwerk oder die "
                          "Freigabe, auf der die Datei liegt, nicht verbunden. Bitte verbinden Sie das Laufwerk oder "
                          "die Freigabe und starten Sie ZEB 7.0 danach erneut.")
        .arg(QDir::toNativeSeparators(QFileInfo(pfad).symLinkTarget()));
}

QString rechterat(const QString& pfad)
{
    const QString eigentum = Dateieigentum::eigentumundrechte(pfad);
    const QString befund = eigentum.isEmpty()
                               ? QStringLiteral("Die Rechte an der Datei oder an einem Ordner auf dem Weg zu ihr "
                                                "reichen nicht.")
                               : QStringLiteral("Die Rechte an der Datei reichen nicht: %1.").arg(eigentum);
    return befund
           + QStringLiteral(" Das Benutzerkonto „%1“, unter dem ZEB 7.0 läuft, braucht Lese- und Schreibrechte an "
                            "ihr. Bitte lassen Sie die Rechte so einrichten und starten Sie ZEB 7.0 danach erneut.")
                 .arg(Dateieigentum::benutzerkonto());
}

} // namespace

QString rat(const QString& pfad, const QString& lesefehler)
{
    if (verknuepfungInsLeere(pfad))
        return absaetze({lesefehler, verknuepfungsrat(pfad)});
    if (Dateieigentum::leserechtefehlen(pfad))
        return absaetze({lesefehler, rechterat(pfad)});
    return lesefehler;
}

bool ueberschreibenbestaetigt(const QString& datei, const QString& pfad, const QString& befund,
                              const QString& frage_, const QString& abgelehnt)
{
    const QString text = absaetze({datei, QDir::toNativeSeparators(pfad), befund, frage_});
    if (frage(text, Antwort::Nein) == Antwort::Ja)
        return true;
    meldung(abgelehnt, Symbol::Information);
    return false;
}

} // namespace Seitendateischutz
