/*
 * Keeps the choices of the SEPA window in a text file in which a value is known only by its line
 * number. lesen and schreiben therefore have to agree on the order, and a new value belongs at the
 * end, read only if the file is long enough.
 */
#include "finance/sepa/lastschrift/Sepawahl.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "platform/Dateiersetzung.h"

#include <QStringList>

namespace {

// " 1 ": one blank for the sign, one after.
QString zahlzeile(int wert)
{
    return (wert < 0 ? QString() : QStringLiteral(" ")) + QString::number(wert) + QStringLiteral(" ");
}

int zahl(const QString& zeile)
{
    // Text that is no number gives 0.
    return zeile.trimmed().toInt();
}

} // namespace

QString Sepawahl::pfad()
{
    return datenordner + QStringLiteral("frmSEPA.txt");
}

bool Sepawahl::lesen(const QString& datei, QString* fehler)
{
    QStringList z;
    if (Dateiersetzung::nichtvorhanden(datei) || !Textdatei::lesen(datei, z, fehler))
        return false;
    // Counts lines from 1; a line past the end reads as empty.
    const auto zeile = [&z](int nummer) { return nummer <= z.size() ? z[nummer - 1] : QString(); };
    QString* texte[] = {&name, &ktoinhaber, &iban, &bic, &refid, &datum, &cdtrid, &verwendung};
    for (int i = 0; i < 8; ++i)
        *texte[i] = zeile(i + 1);
    // Out-of-range numbers move to the nearest limit, so 7 becomes 4.
    option = qBound(0, zahl(zeile(9)), 4);
    konverwendung = zahl(zeile(10)) != 0;
    konselekt = zahl(zeile(11)) != 0;
    if (z.size() >= 12)
        konidart = zahl(zeile(12)) != 0;
    if (z.size() >= 14) {
        lastschriftart = qBound(0, zahl(zeile(13)), 1);
        sequenz = qBound(0, zahl(zeile(14)), 3);
    }
    if (z.size() >= 15)
        mandatsdatum = zeile(15);
    if (z.size() >= 19)
        for (int i = 1; i <= 4; ++i)
            kon[size_t(i)] = zahl(zeile(15 + i)) != 0;
    return true;
}

bool Sepawahl::schreiben(const QString& datei, QString* fehler) const
{
    QStringList z;
    // A line break inside a value would shift every line after it, so each text passes through
    // einzeilig.
    for (const QString* text : {&name, &ktoinhaber, &iban, &bic, &refid, &datum, &cdtrid, &verwendung})
        z << einzeilig(*text);
    z << zahlzeile(option) << zahlzeile(konverwendung) << zahlzeile(konselekt) << zahlzeile(konidart)
      << zahlzeile(lastschriftart) << zahlzeile(sequenz) << einzeilig(mandatsdatum);
    for (int i = 1; i <= 4; ++i)
        z << zahlzeile(kon[size_t(i)]);
    return zeilendateischreiben(datei, z, fehler, Textdatei::Kodierung::utf8);
}
