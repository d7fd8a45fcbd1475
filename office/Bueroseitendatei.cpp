/*
 * Puts the user's consent, the message and the note about unreadable files around the writing and
 * reading of side files.
 */
#include "office/Bueroseitendatei.h"

#include "core/Seitendateischutz.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "platform/Dialoge.h"

#include <QDir>

bool bueroseitendateischreiben(const QString& pfad, const QStringList& zeilen)
{
    // Asked before anything is written; a refusal ends here without a further message, as the user
    // made the choice.
    if (!Seitendateischutz::ueberschreibenerlaubt(pfad, QStringLiteral("Die Datei")))
        return false;
    QString fehler;
    if (zeilendateischreiben(pfad, zeilen, &fehler, Textdatei::Kodierung::utf8)) {
        // Once written, the file no longer counts as unreadable, so the note goes.
        Seitendateischutz::vermerkloeschen(pfad);
        return true;
    }
    meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. Die bisherige "
                                                           "Datei bleibt unverändert, die Daten bleiben im Fenster.")
                                                .arg(QDir::toNativeSeparators(pfad)),
                                            fehler),
            Symbol::Kritisch);
    return false;
}

void bueroseitendateigelesen(const QString& pfad, const QString& lesefehler)
{
    // Called for a good read too, with the empty text, hence before the early return.
    Seitendateischutz::unlesbarvermerken(pfad, lesefehler);
    if (lesefehler.isEmpty())
        return;
    meldung(Textdatei::schreibfehlermeldung(
                QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad)),
                Seitendateischutz::rat(pfad, lesefehler)),
            Symbol::Warnung);
}
