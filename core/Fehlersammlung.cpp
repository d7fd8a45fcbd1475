/*
 * Gathers the fault lines of an input check and shows them in one message. Lines enter the
 * collection through `hinzufuegen`, which drops empty ones, so an empty collection means no fault
 * and `fehlerzeigen` shows nothing.
 */
#include "core/Fehlersammlung.h"

#include "core/Zeilenzeichen.h"
#include "platform/Dialoge.h"

Fehlersammlung::Fehlersammlung(QString ueberschrift, QStringList zeilen) : m_ueberschrift(std::move(ueberschrift))
{
    for (const QString& zeile : zeilen)
        hinzufuegen(zeile);
}

void Fehlersammlung::pruefen(bool fehlerhaft, const QString& zeile)
{
    if (fehlerhaft)
        hinzufuegen(zeile);
}

void Fehlersammlung::hinzufuegen(const QString& zeile)
{
    if (!zeile.isEmpty())
        m_zeilen << zeile;
}

QString Fehlersammlung::meldungstext() const
{
    return weilMeldungstext(m_ueberschrift, m_zeilen);
}

bool Fehlersammlung::fehlerzeigen() const
{
    if (leer())
        return false;
    meldung(meldungstext());
    return true;
}

bool eingabefehlerzeigen(const QString& ueberschrift, const QStringList& fehler)
{
    // Negated: `fehlerzeigen` is true when it showed faults, this function when there were none.
    return !Fehlersammlung(ueberschrift, fehler).fehlerzeigen();
}

QString meldungszeilen(const QStringList& zeilen, qsizetype hoechstens)
{
    if (zeilen.size() <= hoechstens)
        return zeilen.join(zeilenumbruch);
    // 285 lines with `hoechstens` 5 give the first five, then "... und 280 weitere".
    return QStringList(zeilen.begin(), zeilen.begin() + hoechstens).join(zeilenumbruch) + zeilenumbruch
           + QStringLiteral("... und %1 weitere").arg(zeilen.size() - hoechstens);
}
