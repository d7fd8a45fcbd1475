/*
 * Gives the table editor access to the global discipline arrays. The class holds no data of its
 * own, so each instance works on the same table, and an entry taken over stays in memory until
 * `speichern` is called.
 */
#include "core/klasseneditor/Disziplintabelle.h"

#include "core/KlassenDisziplinen.h"

int Disziplintabelle::anzahl() const
{
    return disziplinanzahl;
}

QString Disziplintabelle::name(int slot) const
{
    return feldbreite(disziplinnamen[slot], disziplinnamenbreite);
}

QStringList Disziplintabelle::zellen(int slot) const
{
    return {name(slot), feldbreite(disziplinnummern[slot], disziplinnummernbreite)};
}

QStringList Disziplintabelle::felder(int slot) const
{
    // The input fields get trimmed text, whereas the list cells go through `feldbreite`.
    return {disziplinnamen[slot].trimmed(), disziplinnummern[slot].trimmed()};
}

QString Disziplintabelle::eingabefehler(const QStringList& felder) const
{
    // A list that is too short yields an empty text here and counts as a missing name. The code
    // number may stay blank.
    if (felder.value(0).trimmed().isEmpty())
        return QStringLiteral("Die Datenübernahme ist nicht möglich, weil die Angabe der Disziplin fehlt.");
    return QString();
}

void Disziplintabelle::uebernehmen(int slot, const QStringList& felder)
{
    disziplinsetzen(slot, felder.value(0), felder.value(1));
}

void Disziplintabelle::leeren(int slot)
{
    disziplinsetzen(slot, QString(), QString());
}

void Disziplintabelle::vorbelegen()
{
    disziplinenvorbelegen();
}

QString Disziplintabelle::dateipfad() const
{
    return disziplinendateipfad();
}

bool Disziplintabelle::speichern(QString* grund, QString* dateifehler)
{
    if (grund)
        grund->clear(); // every name and number fits its line
    return disziplinenspeichern(dateifehler);
}
