#pragma once

#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Read access to a Jet (Access 97/2000/2002/2003) database file, on libmdb.
// The file is opened read-only and never changed. Values arrive as the
// program's own types: text and memo as QString, byte/integer/long as int,
// currency as Betrag (exact, from the column's four decimals), single and
// double as float/double (bit for bit), date/time as QDate (QDateTime when
// a time of day is stored), boolean as bool, binary and OLE as QByteArray,
// a replication id as its "{…}" text; Null as an invalid QVariant. A date
// column's value that is no date (a number outside the years 100 to 9999)
// arrives as Jetkeindatum, so that whoever takes it over can name it.
//
// libmdb trusts the file it reads: a damaged or cut copy can make it loop
// without end or crash. The file is therefore read whole, at opening, by a
// child process, and a child that crashes or stays silent for the waiting
// time refuses the file. The tables are then held in memory (a club's
// database is a few megabytes).

struct Jetkeindatum
{
    double zahl = 0; // the stored number of days since 30.12.1899
};
Q_DECLARE_METATYPE(Jetkeindatum)

enum class Jettyp { Boolesch, Byte, Integer, Long, Waehrung, Single, Double, Datum, Binaer, Text, Ole, Memo,
                    ReplikationsId, Numerisch, Unbekannt };

struct Jetspalte
{
    QString name;
    Jettyp typ = Jettyp::Unbekannt;
    int laenge = 0; // bytes the file reserves (text: characters in Jet 3, bytes in Jet 4)
};

class Jetdatei
{
public:
    Jetdatei();
    ~Jetdatei();
    Jetdatei(const Jetdatei&) = delete;
    Jetdatei& operator=(const Jetdatei&) = delete;

    // Whether a plain file (a link followed to one) stands at `pfad` and
    // begins as a Jet database does; reads 19 bytes. A pipe, a device, a
    // socket or a folder is no Jet file and is not opened.
    static bool istJetdatei(const QString& pfad);

    // Reads `pfad` whole, read-only. False when it is no Jet database, no
    // plain file (grund() then says what stands there) or cannot be read at
    // all; grund() then says why. A table that cannot be read whole is
    // refused when it is asked for. Every refusal of a damaged file ends
    // with the hint that compacting it in the version that made it may
    // repair it.
    bool oeffnen(const QString& pfad);
    bool istOffen() const;
    // The file last given to oeffnen.
    QString pfad() const;
    // 3 (Access 97) or 4 (Access 2000 and later); 0 while closed.
    int version() const;

    // The user tables (no system tables), in catalogue order.
    QStringList tabellen() const;

    // The columns of `tabelle` in their order; false (grund() set) when
    // the table is missing or its definition cannot be read.
    bool spaltenlesen(const QString& tabelle, QVector<Jetspalte>* spalten);

    // Reads every row of `tabelle`, handing each (one value per column of
    // spaltenlesen) to `zeile`, which may stop the reading by returning
    // false. The rows are those the format's flags call live: a deleted
    // row and the stale copy of a changed one are passed over, a row that
    // moved is read where it lies now. False (grund() set) when the table
    // cannot be read whole: a moved row's pointer leads nowhere or in a
    // circle, its definition counts other rows than the file holds (as in
    // a cut copy; the fault then says that compacting the file in the
    // program that wrote it may repair it), or a memo's pages do not hold
    // what its header states (the fault names the row and the column).
    bool zeilenlesen(const QString& tabelle, const std::function<bool(const QVariantList&)>& zeile);

    // Why the last step failed, in German, naming the file.
    QString grund() const;

    // How long the reading child may stay silent before the file counts as
    // damaged (one minute; a test shortens it).
    static void setzeWartezeit(int millisekunden);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
