#pragma once

#include "platform/Datenbank.h"
#include "platform/DatenbankIntern.h"
#include "platform/JetSql.h"
#include "platform/RecordsetZeile.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <utility>

// The rows of a recordset are read once and held here; a recordset over
// one table also holds each row's rowid and writes changes by it.
struct Recordset::Impl
{
    struct Spalte
    {
        QString name;
        std::optional<Feldinfo> feld; // nothing for an expression without a column kind
        QString tabellenspalte;       // the base table's column; empty when not writable
    };

    struct Zeile
    {
        qint64 schluessel = 0; // the rowid, or the row's number when not updatable
        Rohzeile werte; // as stored
    };

    enum class Modus { Keiner, Bearbeiten, Neu };

    std::shared_ptr<Verbindung> v;
    QString sql; // SQLite text as given (without the rowid column)
    QVariantList parameter;
    bool aktualisierbar = false;
    QString tabelle;
    QString tabellenalias;
    QString auswahlliste;
    QString zeilenabfragetext; // made once: every write reads its row back

    QVector<Spalte> spalten;
    QHash<QString, int> spaltenindex; // lower-case names
    mutable QHash<QString, int> namensindex; // the names as asked for, once found
    QVector<Zeile> zeilen;
    int pos = -1;
    bool aufGeloeschterZeile = false; // the current row was deleted; moveNext goes to the next

    Modus modus = Modus::Keiner;
    QHash<int, QVariant> puffer;
    bool keinTreffer = false;
    std::optional<qint64> zuletztGeaendert;
    mutable std::optional<Datenbankfehler> fehler;
    // The database's last error, which a failure here also sets.
    std::shared_ptr<std::optional<Datenbankfehler>> datenbankfehler;

    // The statement of the last write, for the next one of the same
    // columns (a loop writes the same fields of every row).
    struct Schreibweise
    {
        Modus modus = Modus::Keiner;
        QList<int> spalten;
        QString sql;
    };
    std::optional<Schreibweise> geschriebeneSpalten;

    // The last search over the file, valid while the file is unchanged.
    QString suchkriterium;
    QSet<qint64> suchtreffer;
    std::pair<qint64, qint64> suchstand{-1, -1};

    bool oeffnen(std::shared_ptr<Verbindung> verbindung, const QString& sqliteSql, const QVariantList& werte);
    bool ausfuehren();
    bool fehlschlag(const QString& anweisung, const QString& meldung) const;
    // A failure the engine reported: classified by its code.
    bool sqliteFehlschlag(const QString& anweisung, const QString& meldung) const;
    bool melden(const Datenbankfehler& f) const;
    sqlite3* h() const { return v ? v->handle : nullptr; }
    bool hatAktuelleZeile() const;
    void positionieren(int ziel);
    int spalteZu(const QString& name) const;

    bool spaltenBestimmen(sqlite3_stmt* st, int erste, const JetSql::Abfrage& abfrage);
    bool zeilenLesen(sqlite3_stmt* st, int erste);
    QString zeilenabfrage() const;
    bool zeileNeuLaden(qint64 rowid, int index);
    bool schreiben(qint64* rowid);
    std::optional<QVariantList> pufferwerte(QList<int>* indizes);
    QString schreibanweisung(const QList<int>& indizes);
    // Runs a statement of the layer's own text, prepared once per connection.
    bool gespeichertAusfuehren(const QString& anweisung, const QVariantList& werte);

    bool suchen(const QString& kriterium, int ab);
    std::optional<int> sucheUeberTabelle(const QString& kriterium, int ab);
    std::optional<int> sucheImSpeicher(const QString& kriterium, int ab);
};
