#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

struct sqlite3;
class Recordset;

// The kinds of column the club database knows, as its creation statements
// name them ("TEXT (40)", "SHORT", "CURRENCY" ...).
enum class Feldtyp { Text, Memo, Datum, Short, Long, Single, Currency, Counter };

struct Feldinfo
{
    QString name;
    Feldtyp typ = Feldtyp::Text;
    int laenge = 0; // characters of a text column, 0 for the others
};

// What kind of failure, so a caller can tell "try again later" from "the
// file is damaged" without reading the engine's text.
enum class Fehlerart {
    Sonstiges,      // a fault of the statement, a value, a constraint ...
    Belegt,         // another connection's lock kept us out (SQLITE_BUSY, SQLITE_LOCKED)
    Beschaedigt,    // the file is damaged (SQLITE_CORRUPT, or pruefen() found faults)
    KeineDatenbank, // the file is no SQLite database (SQLITE_NOTADB, a foreign or empty file)
    Fehlt,          // the file does not exist
};

// The strongest lock another connection holds on a database file.
enum class Sperrart {
    Keine,
    Lesen,     // a reader: others may read, nobody may write until it ends
    Schreiben, // a writer in its transaction: others may read, not write
    Exklusiv,  // a writer committing: nobody may read or write
};

// A failure of the database engine: what was tried and the engine's text.
struct Datenbankfehler
{
    QString anweisung;
    QString meldung;
    Fehlerart art = Fehlerart::Sonstiges;
    Sperrart sperre = Sperrart::Keine; // for Belegt: the lock found right after the failure
    int code = 0; // SQLite's extended result code; 0 for the layer's own faults
};

// One connection to a club database file, an ordinary SQLite file. It takes
// the SQL text of the program's queries in the dialect the program writes
// (date literals #m/d/yyyy#, "top n", LIKE wildcards "*" and "?" also in a
// bound pattern, LIKE and "=" case-blind beyond ASCII, "&" joining texts
// after the arithmetic with Null as no text, "/" dividing decimals, the column
// types above, index names that repeat across tables) and translates it.
// Stored definitions use only SQLite's own types and collations, so any
// SQLite tool can read and write the file; the German sort order is a
// collation of this connection ("DEUTSCH"), used in the translated queries'
// ORDER BY, and a text with umlauts compared by "=" or "<>" compares
// case-blind ("DEUTSCH_NOCASE"); text columns are declared COLLATE NOCASE.
// A connection belongs to the thread that opened it.
//
// Values: text columns give QString, DATETIME gives QDate (QDateTime when a
// time of day is stored), SHORT/LONG/COUNTER give int, SINGLE gives float,
// CURRENCY gives Betrag, Null gives an invalid QVariant. Written values are
// converted to the column's type: a date as ISO text (also from a text
// "dd.mm.yyyy"), a currency amount rounded to 1/10000, a single rounded to
// single precision, a number from its German or technical text, a text cut
// to its column's length; an empty text gives Null in a column that is not
// text, and a value that does not fit makes update() fail.
//
// Money stays exact: a currency column stores the double nearest to its
// amount of 1/10000 (so the sqlite3 shell shows amounts). In a statement,
// + - * over currency columns is rounded to 1/10000, sum() and avg() over
// them count whole 1/10000, and a value UPDATE or INSERT ... VALUES
// writes into a currency column is rounded; such results arrive as Betrag. "/" divides as
// decimals, as Jet does; its result is no amount.
class Datenbank
{
public:
    Datenbank();
    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    // Opens an existing file. Fails (and leaves the file untouched) when it
    // does not exist (art Fehlt), is no SQLite database (KeineDatenbank), is
    // locked by a writer past the waiting time (Belegt) or its header is
    // damaged (Beschaedigt). A file damaged further inside opens: pruefen().
    bool oeffnen(const QString& pfad);
    // Creates a new, empty database file; fails when the file exists. The
    // file is readable by the user alone, however the engine or the umask
    // would make it (it would be readable by every account, and its journal
    // with it): whoever puts it in place gives it the rights it is to have.
    bool anlegen(const QString& pfad);
    void schliessen();
    bool istOffen() const;
    // Whether the open file can only be read (no write permission, or a
    // read-only medium): every change is then refused.
    bool nurLesbar() const;
    QString pfad() const;

    // Executes one statement of the program's dialect. False on failure;
    // letzterFehler() says why.
    bool ausfuehren(const QString& sql);
    // The same with values bound to "?" placeholders in order.
    bool ausfuehren(const QString& sql, const QVariantList& parameter);

    // Opens a recordset over a select statement; nullptr on failure.
    std::unique_ptr<Recordset> oeffnenRecordset(const QString& sql);
    std::unique_ptr<Recordset> oeffnenRecordset(const QString& sql, const QVariantList& parameter);

    // The first column of the first row of a query (count, sum ...).
    QVariant wert(const QString& sql, const QVariantList& parameter = {});

    QStringList tabellen() const; // in German order, without SQLite's own
    QVector<Feldinfo> felder(const QString& tabelle) const; // empty for a missing table
    bool hatFeld(const QString& tabelle, const QString& feld) const; // name case-blind
    QStringList indexe(const QString& tabelle) const; // the program's own names ("nachname")
    // Renames a column of a table; its indexes follow it.
    bool spalteUmbenennen(const QString& tabelle, const QString& alt, const QString& neu);

    // Copies the whole database into a new, compacted file (VACUUM INTO),
    // readable by the user alone like a file anlegen() makes; fails when
    // the file exists. SQLite does not sync the new file: sync it before
    // it replaces another.
    bool komprimierenNach(const QString& zielpfad);

    // Checks the open file's structure (PRAGMA quick_check, a few seconds
    // for a large club). True when sound. Otherwise letzterFehler() says
    // why: art Beschaedigt with the check's findings as meldung, or Belegt
    // (with the lock) when another connection kept the check from reading.
    bool pruefen();

    // Whether a connection other than this one has the file open: another
    // Datenbank of this program, in this or another process, even while it
    // does nothing, or any program (the sqlite3 shell ...) holding a lock on
    // it now. A file must not be replaced while this is true: the other
    // connection would go on writing into the replaced file. (Another
    // process of ours is seen through a lock on the file where the system
    // has open-file-description locks, as Linux has; elsewhere only while
    // it holds a SQLite lock.)
    bool andereVerbindungOffen() const;

    // The lock another connection holds on the file at `pfad` now, probed by
    // a connection of its own that waits for nothing. A lock of this
    // process's connections counts too (ask outside your own transaction).
    static Sperrart sperreVon(const QString& pfad);

    // How long a statement waits for another connection's lock before it
    // fails with art Belegt. The default applies to connections opened
    // after it is set (5000 ms unless set); setzeWartezeit() to this one.
    static void setzeStandardwartezeit(int millisekunden);
    static int standardwartezeit();
    void setzeWartezeit(int millisekunden);

    // Transactions; prefer the guard `Transaktion` below. A nested begin()
    // sets a savepoint: its rollback undoes the inner part only, its commit
    // keeps the inner part for the outer decision; only the outermost
    // commit writes to the file.
    bool beginnen();
    bool bestaetigen();
    void zuruecknehmen();

    // The last failure of this connection or of any of its recordsets.
    std::optional<Datenbankfehler> letzterFehler() const;

    // The program's SQL dialect as SQLite text (exposed for tests).
    static QString uebersetzen(const QString& sql);

    sqlite3* handle() const;

private:
    friend class Recordset;
    friend class Serienanweisung;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Sets the default waiting time for its lifetime (tests that meet a lock on
// purpose fail at once instead of waiting seconds).
class Wartezeitvorgabe
{
public:
    explicit Wartezeitvorgabe(int millisekunden)
        : m_alt(Datenbank::standardwartezeit())
    {
        Datenbank::setzeStandardwartezeit(millisekunden);
    }
    ~Wartezeitvorgabe() { Datenbank::setzeStandardwartezeit(m_alt); }
    Wartezeitvorgabe(const Wartezeitvorgabe&) = delete;
    Wartezeitvorgabe& operator=(const Wartezeitvorgabe&) = delete;

private:
    int m_alt;
};

// While it lives, the connection keeps up to `kib` KiB of the file's pages
// in memory instead of the engine's 2 MB. A bulk write of thousands of rows
// into indexed tables then finds the pages it changes again in memory
// instead of reading them back from the file, and its cost grows with the
// rows rather than faster. The size before is set again at the end, which
// hands the extra pages back. Made before the bulk write's transaction, so
// that it ends after it.
class Seitenspeichervorgabe
{
public:
    static constexpr int massenschreibungKiB = 64 * 1024;

    explicit Seitenspeichervorgabe(Datenbank& db, int kib = massenschreibungKiB);
    ~Seitenspeichervorgabe();
    Seitenspeichervorgabe(const Seitenspeichervorgabe&) = delete;
    Seitenspeichervorgabe& operator=(const Seitenspeichervorgabe&) = delete;

    // The engine's statement that sets the size on any connection.
    static QByteArray anweisung(int kib = massenschreibungKiB);

private:
    sqlite3* m_handle;
    std::optional<qint64> m_alt; // in the engine's own unit: pages, or KiB if negative
};

// Rolls back in its destructor unless bestaetigen() was called.
class Transaktion
{
public:
    explicit Transaktion(Datenbank& db);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    bool istAktiv() const { return m_aktiv; }
    bool bestaetigen();

private:
    Datenbank& m_db;
    bool m_aktiv = false;
    bool m_fertig = false;
};

// A write statement of the program's dialect translated and prepared once
// and run again and again with new values: a bulk write of thousands of
// rows then costs about what the engine itself needs for them. It is
// translated anew when the schema or the kind of a bound text changes, so
// it writes exactly what Datenbank::ausfuehren would. Failures land in the
// connection's letzterFehler().
class Serienanweisung
{
public:
    Serienanweisung(Datenbank& db, QString sql);
    ~Serienanweisung();
    Serienanweisung(const Serienanweisung&) = delete;
    Serienanweisung& operator=(const Serienanweisung&) = delete;

    bool ausfuehren(const QVariantList& parameter);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The rows of a select statement, read once and held, with a current row.
// Rows of a statement over one table without DISTINCT, grouping or
// aggregates can be edited, added and deleted; each change is written at
// once (by the row's rowid) and into the held row. Writes by others show
// after requery(); find* always asks the file as it is now. Field names
// are case-blind.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // Rows in the recordset (all of them, known at once).
    int recordCount() const;
    int absolutePosition() const; // 0-based, -1 at BOF/EOF

    // Find by a criteria string such as "id = 12" or "kennung = 5 and ART = 'B'",
    // searched from the first row (findFirst) or after the current one
    // (findNext). On no match the current row stays and noMatch() is true.
    // Over one table the criteria may name any of its columns; otherwise
    // the recordset's own columns.
    bool findFirst(const QString& kriterium);
    bool findNext(const QString& kriterium);
    bool noMatch() const;

    QVariant feld(const QString& name) const;
    QVariant feld(int index) const;
    void setzeFeld(const QString& name, const QVariant& wert);
    int feldanzahl() const;
    QVector<Feldinfo> felder() const;
    bool istAktualisierbar() const;

    // edit(), then setzeFeld(), then update(); addNew(), setzeFeld(), update()
    // adds a row (a counter gets its next value) as the last row, the
    // current row staying where it was; lastModified() is its bookmark.
    // Nothing is written when a value does not fit its column. Moving drops
    // a pending change, as does cancelUpdate(). delete_() removes the
    // current row; moveNext() then goes to the row after it.
    bool edit();
    bool addNew();
    bool update();
    void cancelUpdate();
    bool delete_();

    // A bookmark of the current row; the row last added or changed.
    QVariant bookmark() const;
    void setBookmark(const QVariant& bookmark);
    QVariant lastModified() const;

    // Runs the statement again (the current row goes to the first row).
    bool requery();

    // The last failure of this recordset (also its Datenbank's letzterFehler()).
    std::optional<Datenbankfehler> letzterFehler() const;

private:
    friend class Datenbank;
    Recordset();
    struct Impl;
    std::unique_ptr<Impl> d;
};
