#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class Datenbank;

// The result kinds (`Ergebnisse.Art`) a report window offers to choose
// from. Each entry keeps the text it shows beside the value it stands for
// in the database, so a kind with an apostrophe, umlauts or "ß" selects
// exactly its own rows; the one empty entry stands for a missing kind
// (Null) and for the empty text alike.
struct Ergebnisart
{
    QString text;          // as shown: `feldtextlesen` of the stored value
    QString wert;          // as stored; empty for the empty entry
    bool ohneArt() const { return wert.isEmpty(); }
};

namespace Ergebnisarten {

// Every distinct kind of `Ergebnisse`, in the order of
// "select distinct Art from Ergebnisse order by Art"; Null and "" give one
// empty entry. Empty when the table holds no result.
QVector<Ergebnisart> lesen(Datenbank& db);

// The remembered choice: ";" followed by every chosen entry's text, each
// followed by ";" (";" alone when none is chosen).
QString einstelltext(const QStringList& gewaehlteTexte);
// Whether an entry counts as chosen in a remembered text (exact case).
bool gewaehlt(const QString& einstelltext, const QString& eintragstext);

// The condition on the kind for the chosen entries, with its values bound:
// "(art = ? or art = ? ...)", the empty entry as "art is null or art = ''".
// No entry gives a condition no row meets.
struct Bedingung
{
    QString sql;
    QVariantList parameter;
};
Bedingung bedingung(const QVector<Ergebnisart>& gewaehlt);

} // namespace Ergebnisarten
