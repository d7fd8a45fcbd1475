/*
 * Answers what can be worked out from a table's `anzahl` and `name` alone and words the message
 * for a failed write, so a concrete table supplies just its data access.
 */
#include "core/klasseneditor/Slottabelle.h"

#include "core/Textdatei.h"

#include <QDir>

int Slottabelle::ersterFreierSlot() const
{
    for (int slot = 0; slot < anzahl(); ++slot)
        if (frei(slot))
            return slot;
    return -1;
}

bool Slottabelle::ersetztAnderenEintrag(int slot, const QStringList& felder) const
{
    // The stored name has the table's width; a longer typed name is cut to it.
    const QString gespeichert = name(slot);
    // The blank padding is trimmed on both sides: typing "Junioren" over a stored "Junio" of width
    // 5 compares "Junio" with "Junio" and counts as the same entry.
    return !frei(slot) && gespeichert.trimmed() != felder.value(0).left(gespeichert.size()).trimmed();
}

QString speicherfehlertext(const Slottabelle& tabelle, const QString& grund, const QString& dateifehler)
{
    QString text = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden")
                       .arg(QDir::toNativeSeparators(tabelle.dateipfad()));
    if (!grund.isEmpty())
        text += QStringLiteral(", weil %1 nicht hineinpasst").arg(grund);
    return Textdatei::schreibfehlermeldung(text + QStringLiteral(". Die bisherige Datei ist unverändert geblieben."),
                                           dateifehler);
}
