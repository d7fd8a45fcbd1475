/*
 * Writes the buffered field values to the base table and reads single rows back. The buffer is
 * turned into a sorted list of column indexes and a value list of the same order; the statement
 * text is built from the same indexes, so placeholder and value agree by position. The write hands
 * its rowid to the caller, and the reload takes a rowid to fetch the row as it is now stored.
 * Statement texts are kept between writes until the recordset is executed again.
 */
#include "platform/RecordsetIntern.h"

#include "platform/DatenbankNamen.h"
#include "platform/DatenbankWerte.h"
#include "platform/JetSqlToken.h"

#include <algorithm>

QString Recordset::Impl::zeilenabfrage() const
{
    // The alias is repeated because the select list may name its columns through it, as in
    // "m.Zugang". The rowid comes first, as in the first reading, so the values again start at
    // column 1.
    QString quelle = sqlname(tabelle);
    if (!tabellenalias.isEmpty())
        quelle += QStringLiteral(" AS ") + sqlname(tabellenalias);
    return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(auswahlliste, quelle);
}

bool Recordset::Impl::gespeichertAusfuehren(const QString& anweisung, const QVariantList& werte)
{
    QString meldung;
    const Ausgeliehen a(Datenbankintern::gespeicherteAnweisung(*v, anweisung, &meldung));
    // The steps stop at the first failure, so the message belongs to the step that failed.
    if (!a || !a->binden(werte, &meldung) || !a->ausfuehren(&meldung))
        return sqliteFehlschlag(anweisung, meldung);
    return true;
}

// Reads a written row back (counter, conversions, defaults) into the
// recordset: in place of row `index`, or as a new last row.
bool Recordset::Impl::zeileNeuLaden(qint64 rowid, int index)
{
    QString meldung;
    if (zeilenabfragetext.isEmpty())
        zeilenabfragetext = zeilenabfrage();
    const Ausgeliehen a(Datenbankintern::gespeicherteAnweisung(*v, zeilenabfragetext, &meldung));
    if (!a || !a->binden({QVariant::fromValue<qint64>(rowid)}, &meldung))
        return sqliteFehlschlag(zeilenabfragetext, meldung);
    // Cells are stored by position, so the row must have exactly the known columns plus the rowid.
    // On failure the row held in memory stays as it was.
    if (sqlite3_step(a->get()) != SQLITE_ROW || sqlite3_column_count(a->get()) != spalten.size() + 1)
        return fehlschlag(zeilenabfragetext, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    std::string textpuffer;
    Zeile z{rowid, Rohzeile::lesen(a->get(), 1, int(spalten.size()), textpuffer)};
    if (index < 0)
        zeilen.append(std::move(z));
    else
        zeilen[index] = std::move(z);
    return true;
}

std::optional<QVariantList> Recordset::Impl::pufferwerte(QList<int>* indizes)
{
    *indizes = puffer.keys();
    // A hash returns its keys in no fixed order. Sorting gives the same set of fields the same
    // list each time, which lets schreibanweisung recognise it.
    std::sort(indizes->begin(), indizes->end());
    QVariantList werte;
    // One place more than the fields need, for the rowid that an UPDATE appends.
    werte.reserve(indizes->size() + 1);
    for (int i : *indizes) {
        QString meldung;
        // The field is dereferenced unchecked: the buffer may hold only columns whose kind is
        // known. One value that cannot be converted ends the write before any SQL runs.
        const auto wert = Datenbankwerte::speicherwert(puffer.value(i), *spalten[i].feld, &meldung);
        if (!wert) {
            fehlschlag(QStringLiteral("update"), meldung);
            return std::nullopt;
        }
        werte.append(*wert);
    }
    return werte;
}

// The UPDATE (by rowid, its last value) or the INSERT of the columns
// `indizes`, in that order.
QString Recordset::Impl::schreibanweisung(const QList<int>& indizes)
{
    // The mode is part of the comparison because the same columns need different texts for UPDATE
    // and INSERT.
    if (geschriebeneSpalten && geschriebeneSpalten->modus == modus && geschriebeneSpalten->spalten == indizes)
        return geschriebeneSpalten->sql;
    QStringList namen;
    for (int i : indizes)
        namen.append(sqlname(spalten[i].tabellenspalte));
    const QString ziel = sqlname(tabelle);
    QString anweisung;
    if (modus == Modus::Bearbeiten) {
        QStringList zuweisungen;
        // Placeholders count the written columns, not their place in the recordset: columns 2 and
        // 5 become ?1 and ?2, and the rowid follows as ?3.
        for (int i = 0; i < namen.size(); ++i)
            zuweisungen.append(QStringLiteral("%1 = ?%2").arg(namen[i]).arg(i + 1));
        anweisung = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                  .arg(ziel, zuweisungen.join(QStringLiteral(", ")))
                  .arg(namen.size() + 1);
    } else {
        QStringList platzhalter;
        for (int i = 0; i < namen.size(); ++i)
            platzhalter.append(QStringLiteral("?%1").arg(i + 1));
        // A new row without any set field needs this form, since SQLite accepts no empty column
        // list.
        anweisung = namen.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(ziel)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(ziel, namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
    }
    geschriebeneSpalten = Schreibweise{modus, indizes, anweisung};
    return anweisung;
}

bool Recordset::Impl::schreiben(qint64* rowid)
{
    QList<int> indizes;
    auto werte = pufferwerte(&indizes);
    if (!werte)
        return false;
    if (modus == Modus::Bearbeiten) {
        *rowid = zeilen[pos].schluessel;
        // Nothing was changed, so the edit succeeds without a statement; an UPDATE with an empty
        // SET would not be valid SQL.
        if (indizes.isEmpty())
            return true;
        const QString update = schreibanweisung(indizes);
        werte->append(QVariant::fromValue<qint64>(*rowid));
        if (!gespeichertAusfuehren(update, *werte))
            return false;
        // SQLite counts matched rows even when the values stay equal, so 0 means that no row has
        // this rowid any more. The count must be read before another statement changes it.
        return sqlite3_changes(h()) > 0
            || fehlschlag(update, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    }
    // Every mode other than Bearbeiten inserts. The new rowid is fetched right afterwards, because
    // it belongs to the connection's latest insert.
    if (!gespeichertAusfuehren(schreibanweisung(indizes), *werte))
        return false;
    *rowid = sqlite3_last_insert_rowid(h());
    return true;
}
