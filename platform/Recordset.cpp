/*
 * Walks and edits a query result held in memory, with one position that runs from -1 (before the
 * first row) to the row count (behind the last). Changes pass through a buffer: edit() or addNew()
 * sets the mode, setzeFeld() collects values, and update() writes them and reloads the row. Moving
 * the position or calling cancelUpdate() discards what was collected. A delete leaves the position
 * on a gap, which eof(), moveNext() and findNext() take into account.
 */
#include "platform/RecordsetIntern.h"

#include "platform/DatenbankNamen.h"
#include "platform/DatenbankWerte.h"
#include "platform/JetSqlToken.h"

#include <algorithm>

namespace {

const QString keineZeile = QStringLiteral("Kein aktueller Datensatz.");

// Describes a column that has no table field by the type of one sample value. felder() takes the
// sample from the first row, so an empty result, like any type other than the two tested, keeps
// the default type of Feldinfo.
Feldinfo geschaetztesFeld(const QString& name, const QVariant& beispiel)
{
    Feldinfo f;
    f.name = name;
    if (beispiel.typeId() == QMetaType::LongLong)
        f.typ = Feldtyp::Long;
    else if (beispiel.typeId() == QMetaType::Double)
        f.typ = Feldtyp::Single;
    return f;
}

} // namespace

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

bool Recordset::eof() const
{
    // Deleting the last of three rows leaves pos 2 and two rows, yet this stays false until the
    // next move clears the flag. Deleting the only row makes it true at once.
    return d->zeilen.isEmpty() || (d->pos >= d->zeilen.size() && !d->aufGeloeschterZeile);
}

bool Recordset::bof() const
{
    return d->zeilen.isEmpty() || d->pos < 0;
}

void Recordset::Impl::positionieren(int ziel)
{
    // An empty result has no valid target, so every move ends at -1, with bof() and eof() both
    // true.
    pos = zeilen.isEmpty() ? -1 : ziel;
    aufGeloeschterZeile = false;
    modus = Modus::Keiner; // moving away drops an unsaved change
    puffer.clear();
    fehler.reset();
}

void Recordset::moveFirst()
{
    d->positionieren(0);
}

void Recordset::moveLast()
{
    d->positionieren(int(d->zeilen.size()) - 1);
}

void Recordset::moveNext()
{
    // After a delete the position already stands on the following row.
    const int ziel = d->aufGeloeschterZeile ? d->pos : std::min(d->pos + 1, int(d->zeilen.size()));
    d->positionieren(ziel);
}

void Recordset::movePrevious()
{
    // Stops at -1, where bof() turns true. After a delete at 2 it goes to 1, the row before the
    // deleted one.
    d->positionieren(std::max(d->pos - 1, -1));
}

int Recordset::recordCount() const
{
    return int(d->zeilen.size());
}

int Recordset::absolutePosition() const
{
    return d->hatAktuelleZeile() ? d->pos : -1;
}

bool Recordset::findFirst(const QString& kriterium)
{
    return d->suchen(kriterium, 0);
}

bool Recordset::findNext(const QString& kriterium)
{
    // After a delete the following row already stands at pos, and starting at pos + 1 would pass
    // it over.
    return d->suchen(kriterium, d->aufGeloeschterZeile ? d->pos : d->pos + 1);
}

bool Recordset::noMatch() const
{
    return d->keinTreffer;
}

QVariant Recordset::feld(const QString& name) const
{
    d->fehler.reset();
    const int i = d->spalteZu(name);
    return i < 0 ? QVariant() : feld(i);
}

QVariant Recordset::feld(int index) const
{
    if (index < 0 || index >= d->spalten.size()) {
        d->fehlschlag(QString::number(index), QStringLiteral("Das Feld Nummer %1 gibt es nicht.").arg(index));
        return {};
    }
    const auto& spalte = d->spalten[index];
    const Feldinfo* feld = spalte.feld ? &*spalte.feld : nullptr;
    // A value set but not yet written is converted to its stored form and back, so the reader sees
    // it as it would come from the table. If it cannot be converted, it is returned as it was set.
    if (d->modus != Impl::Modus::Keiner && d->puffer.contains(index)) {
        QString meldung;
        const auto gespeichert = Datenbankwerte::speicherwert(d->puffer.value(index), *feld, &meldung);
        return gespeichert ? Datenbankwerte::programmwert(*gespeichert, feld) : d->puffer.value(index);
    }
    // A field of a new record that was not set yet reads as an invalid QVariant. This must come
    // before the row access below, because addNew() leaves pos on an existing row.
    if (d->modus == Impl::Modus::Neu)
        return {};
    if (!d->hatAktuelleZeile()) {
        d->fehlschlag(spalte.name, keineZeile);
        return {};
    }
    return Datenbankwerte::programmwert(d->zeilen[d->pos].werte.wert(index), feld);
}

void Recordset::setzeFeld(const QString& name, const QVariant& wert)
{
    d->fehler.reset();
    if (d->modus == Impl::Modus::Keiner) {
        d->fehlschlag(name, QStringLiteral("Vor dem Setzen eines Feldes fehlt edit() oder addNew()."));
        return;
    }
    const int i = d->spalteZu(name);
    if (i < 0)
        return;
    const auto& spalte = d->spalten[i];
    // Columns without a table column behind them and counters are refused. The name is tested
    // first, since such a column may have no field description to look into.
    if (spalte.tabellenspalte.isEmpty() || spalte.feld->typ == Feldtyp::Counter) {
        d->fehlschlag(name, QStringLiteral("Das Feld \"%1\" kann nicht geschrieben werden.").arg(name));
        return;
    }
    d->puffer.insert(i, wert);
}

int Recordset::feldanzahl() const
{
    return int(d->spalten.size());
}

QVector<Feldinfo> Recordset::felder() const
{
    QVector<Feldinfo> felder;
    for (int i = 0; i < d->spalten.size(); ++i) {
        const auto& s = d->spalten[i];
        if (s.feld)
            felder.append(*s.feld);
        else
            felder.append(geschaetztesFeld(s.name, d->zeilen.isEmpty() ? QVariant() : d->zeilen[0].werte.wert(i)));
    }
    return felder;
}

bool Recordset::istAktualisierbar() const
{
    return d->aktualisierbar;
}

bool Recordset::edit()
{
    d->fehler.reset();
    if (!d->aktualisierbar)
        return d->fehlschlag(d->sql, QStringLiteral("Die Datensätze dieser Abfrage können nicht geändert werden."));
    if (!d->hatAktuelleZeile())
        return d->fehlschlag(d->sql, keineZeile);
    // Starting again drops values collected by an earlier edit() or addNew() that were not
    // written.
    d->modus = Impl::Modus::Bearbeiten;
    d->puffer.clear();
    return true;
}

// Needs no current row, unlike edit(), so it also works on an empty result.
bool Recordset::addNew()
{
    d->fehler.reset();
    if (!d->aktualisierbar)
        return d->fehlschlag(d->sql, QStringLiteral("Dieser Abfrage können keine Datensätze hinzugefügt werden."));
    d->modus = Impl::Modus::Neu;
    d->puffer.clear();
    return true;
}

bool Recordset::update()
{
    d->fehler.reset();
    if (d->modus == Impl::Modus::Keiner)
        return d->fehlschlag(QStringLiteral("update"), QStringLiteral("Vor update() fehlt edit() oder addNew()."));
    if (!d->h())
        return d->fehlschlag(QStringLiteral("update"), Datenbankintern::sqliteFehler(nullptr));
    qint64 rowid = 0;
    // A failed write returns with mode and buffer intact, so the caller can correct a value and
    // call update() again.
    if (!d->schreiben(&rowid))
        return false;
    // Must be worked out before the mode is reset: the position of the edited row, or -1 for a new
    // one.
    const int index = d->modus == Impl::Modus::Bearbeiten ? d->pos : -1;
    d->modus = Impl::Modus::Keiner;
    d->puffer.clear();
    d->zuletztGeaendert = rowid;
    return d->zeileNeuLaden(rowid, index);
}

void Recordset::cancelUpdate()
{
    d->modus = Impl::Modus::Keiner;
    d->puffer.clear();
}

bool Recordset::delete_()
{
    d->fehler.reset();
    if (!d->aktualisierbar)
        return d->fehlschlag(d->sql, QStringLiteral("Die Datensätze dieser Abfrage können nicht gelöscht werden."));
    if (!d->hatAktuelleZeile())
        return d->fehlschlag(d->sql, keineZeile);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(sqlname(d->tabelle));
    if (!d->gespeichertAusfuehren(sql, {QVariant::fromValue<qint64>(d->zeilen[d->pos].schluessel)}))
        return false;
    d->modus = Impl::Modus::Keiner;
    d->puffer.clear();
    // The following row slides onto pos. Deleting at 1 in a result of four puts the former row 2
    // there, and the flag makes moveNext() stay on it instead of skipping to the next.
    d->zeilen.remove(d->pos);
    d->aufGeloeschterZeile = true;
    return true;
}

QVariant Recordset::bookmark() const
{
    d->fehler.reset();
    if (!d->hatAktuelleZeile()) {
        d->fehlschlag(d->sql, keineZeile);
        return {};
    }
    // The bookmark is the row's key, not its position, so it still finds the row after others
    // before it were deleted.
    return QVariant::fromValue<qint64>(d->zeilen[d->pos].schluessel);
}

void Recordset::setBookmark(const QVariant& bookmark)
{
    d->fehler.reset();
    bool ok = false;
    const qint64 schluessel = bookmark.toLongLong(&ok);
    // A bookmark that is no number skips the loop and ends in the same error as an unknown key,
    // with the position and any unsaved change left alone.
    for (int i = 0; ok && i < d->zeilen.size(); ++i) {
        if (d->zeilen[i].schluessel == schluessel) {
            d->positionieren(i);
            return;
        }
    }
    d->fehlschlag(d->sql, QStringLiteral("Das Lesezeichen gehört zu keinem Datensatz."));
}

// The rowid of the last successful update(), or an invalid QVariant before the first one.
QVariant Recordset::lastModified() const
{
    return d->zuletztGeaendert ? QVariant::fromValue<qint64>(*d->zuletztGeaendert) : QVariant();
}

bool Recordset::requery()
{
    return d->ausfuehren();
}

std::optional<Datenbankfehler> Recordset::letzterFehler() const
{
    return d->fehler;
}
