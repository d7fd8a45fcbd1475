#include "lists/Tabellenleser.h"

#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <algorithm>

QHash<qint64, int> Tabellenzeilen::ersteZeileJe(int spalte) const
{
    QHash<qint64, int> index;
    index.reserve(zeilen.size());
    // A later insert replaces an earlier one: walk backwards so the first row wins.
    for (int i = int(zeilen.size()) - 1; i >= 0; --i)
        index.insert(zeilen[i].value(spalte).toLongLong(), i);
    return index;
}

QHash<qint64, QVector<int>> Tabellenzeilen::zeilenJe(int spalte) const
{
    QHash<qint64, QVector<int>> gruppen;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QVariant& wert = zeilen[i].value(spalte);
        if (!wert.isNull())
            gruppen[wert.toLongLong()].append(i);
    }
    return gruppen;
}

bool tabellelesen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest,
                  const QVariantList& parameter, Tabellenzeilen& ergebnis, QString& fehler)
{
    ergebnis = Tabellenzeilen{spalten, {}};
    QVector<Feldinfo> felder;
    const QVector<Feldinfo> alle = db.felder(tabelle);
    for (const QString& name : spalten) {
        auto it = std::find_if(alle.cbegin(), alle.cend(),
                               [&](const Feldinfo& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == alle.cend()) {
            fehler = QStringLiteral("Die Tabelle ") + tabelle + QStringLiteral(" hat kein Feld ") + name
                     + QLatin1Char('.');
            return false;
        }
        felder.append(*it);
    }
    Vorwaertsabfrage abfrage(db,
                             QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                 + tabelle + rest,
                             parameter);
    while (abfrage.naechste()) {
        QVector<QVariant> zeile(spalten.size());
        for (int i = 0; i < spalten.size(); ++i)
            zeile[i] = abfrage.programmwert(i, &felder[i]);
        ergebnis.zeilen.append(std::move(zeile));
    }
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        ergebnis.zeilen.clear();
        return false;
    }
    return true;
}

QString lesefehlertext(const QString& fehler)
{
    return QStringLiteral("Die Daten konnten nicht aus der Datenbank gelesen werden: ") + fehler;
}
