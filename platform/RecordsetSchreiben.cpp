#include "platform/RecordsetIntern.h"

#include "platform/DatenbankWerte.h"
#include "platform/JetSqlToken.h"

#include <algorithm>

QString Recordset::Impl::zeilenabfrage() const
{
    QString quelle = JetSql::sqlname(tabelle);
    if (!tabellenalias.isEmpty())
        quelle += QStringLiteral(" AS ") + JetSql::sqlname(tabellenalias);
    return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(auswahlliste, quelle);
}

// Reads a written row back (counter, conversions, defaults) into the
// recordset: in place of row `index`, or as a new last row.
bool Recordset::Impl::zeileNeuLaden(qint64 rowid, int index)
{
    Anweisung a;
    QString meldung;
    const QString abfrage = zeilenabfrage();
    if (!a.vorbereiten(h(), abfrage, &meldung)
        || !a.binden({QVariant::fromValue<qint64>(rowid)}, &meldung))
        return sqliteFehlschlag(abfrage, meldung);
    if (sqlite3_step(a.get()) != SQLITE_ROW || sqlite3_column_count(a.get()) != spalten.size() + 1)
        return fehlschlag(abfrage, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    std::string textpuffer;
    Zeile z{rowid, Rohzeile::lesen(a.get(), 1, int(spalten.size()), textpuffer)};
    if (index < 0)
        zeilen.append(std::move(z));
    else
        zeilen[index] = std::move(z);
    return true;
}

std::optional<QVariantList> Recordset::Impl::pufferwerte(QStringList* spaltennamen)
{
    QList<int> indizes = puffer.keys();
    std::sort(indizes.begin(), indizes.end());
    QVariantList werte;
    for (int i : indizes) {
        QString meldung;
        const auto wert = Datenbankwerte::speicherwert(puffer.value(i), *spalten[i].feld, &meldung);
        if (!wert) {
            fehlschlag(QStringLiteral("update"), meldung);
            return std::nullopt;
        }
        spaltennamen->append(JetSql::sqlname(spalten[i].tabellenspalte));
        werte.append(*wert);
    }
    return werte;
}

bool Recordset::Impl::schreiben(qint64* rowid)
{
    QStringList namen;
    auto werte = pufferwerte(&namen);
    if (!werte)
        return false;
    QString meldung;
    const QString ziel = JetSql::sqlname(tabelle);
    if (modus == Modus::Bearbeiten) {
        *rowid = zeilen[pos].schluessel;
        if (namen.isEmpty())
            return true;
        QStringList zuweisungen;
        for (int i = 0; i < namen.size(); ++i)
            zuweisungen.append(QStringLiteral("%1 = ?%2").arg(namen[i]).arg(i + 1));
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                   .arg(ziel, zuweisungen.join(QStringLiteral(", ")))
                                   .arg(namen.size() + 1);
        werte->append(QVariant::fromValue<qint64>(*rowid));
        if (!Datenbankintern::ausfuehren(h(), update, *werte, &meldung))
            return sqliteFehlschlag(update, meldung);
        return sqlite3_changes(h()) > 0
            || fehlschlag(update, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    }
    QStringList platzhalter;
    for (int i = 0; i < namen.size(); ++i)
        platzhalter.append(QStringLiteral("?%1").arg(i + 1));
    const QString insert = namen.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(ziel)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(ziel, namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
    if (!Datenbankintern::ausfuehren(h(), insert, *werte, &meldung))
        return sqliteFehlschlag(insert, meldung);
    *rowid = sqlite3_last_insert_rowid(h());
    return true;
}
