#include "office/Bueroseitendatei.h"

#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "platform/Dialoge.h"

#include <QDir>

bool bueroseitendateischreiben(const QString& pfad, const QStringList& zeilen)
{
    QString fehler;
    if (zeilendateischreiben(pfad, zeilen, &fehler, Textdatei::Kodierung::utf8))
        return true;
    meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. Die bisherige "
                                                           "Datei bleibt unverändert, die Daten bleiben im Fenster.")
                                                .arg(QDir::toNativeSeparators(pfad)),
                                            fehler),
            Symbol::Kritisch);
    return false;
}

void bueroseitendateiunlesbar(const QString& pfad)
{
    const QString kopie = Textdatei::schadenskopie(pfad);
    QString text = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad));
    if (!kopie.isEmpty())
        text += zeilenumbruch + QStringLiteral("Eine Kopie bleibt als %1 erhalten.").arg(QDir::toNativeSeparators(kopie));
    meldung(text, Symbol::Warnung);
}
