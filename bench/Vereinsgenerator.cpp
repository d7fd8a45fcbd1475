/*
 * Builds a club database with random but repeatable rows. `erzeugen` sets the global data paths,
 * has `datenbankanlegen` create the tables and then runs one `Erzeuger` over the member numbers
 * inside a single transaction. For each member it writes the member row, then the exit that
 * belongs to a re-entry, then the detail rows; the later steps read what the member row left in
 * `m_eintritt`, `m_wiedereintritt` and `m_offen`. Values come from two generators with fixed
 * seeds, so the number and order of draws are part of the result. The first failed insert ends the
 * run with the engine's message.
 */
#include "Vereinsgenerator.h"

#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "platform/Datenbank.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QVariantList>

#include <sqlite3.h>

#include <array>
#include <random>

namespace Vereinsgenerator {

namespace {

// Result kinds of the generated club: an apostrophe and an umlaut among them.
const std::array<const char*, 4> ergebnisarten{"Training", "Wettkampf", "Kreis'Pokal", "Rundenwettkampf Süd"};

// The apostrophe in the last name needs no escaping, since values reach the engine as bound
// parameters. The draw takes its upper bound from the array's size, so a name added here also
// changes which names existing members get.
const std::array<const char*, 24> nachnamen{
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
    "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf",
    "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann", "O'Connor"};
// `mitglied` draws the index from 0 to 11 as a fixed range for this array and the next: a shorter
// array would be read past its end, and names added at the end would not be drawn.
const std::array<const char*, 12> maennlich{"Peter", "Michael", "Thomas", "Andreas", "Stefan", "Jürgen",
                                            "Klaus", "Uwe", "Frank", "Jörg", "Lukas", "Maximilian"};
const std::array<const char*, 12> weiblich{"Sabine", "Petra", "Monika", "Andrea", "Birgit", "Claudia",
                                           "Jutta", "Gisela", "Anna", "Lea", "Sophie", "Marie"};
const std::array<const char*, 8> orte{"Oberndorf", "Unterhausen", "Mühlbach", "Bergheim",
                                      "Neustadt", "Altdorf", "Waldkirch", "Süderbrarup"};

// One prepared insert, run once per row.
class Einfueger
{
public:
    // The result is not looked at here: a statement that cannot be prepared leaves `m_st` null,
    // and `einfuegen` then returns false at the first row.
    Einfueger(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    ~Einfueger() { sqlite3_finalize(m_st); }
    // Not copyable, as two objects would finalize the same statement.
    Einfueger(const Einfueger&) = delete;
    Einfueger& operator=(const Einfueger&) = delete;

    // Binds the values in order to the statement's placeholders, so the list must follow the order
    // of the columns in the SQL. Returns true only when the statement ran to its end. It serves an
    // update just as well, and one that matches no row also counts as success.
    bool einfuegen(const QVariantList& werte)
    {
        if (!m_st)
            return false;
        // The engine refuses new bindings on a statement that has been stepped and not reset. A
        // reset keeps the old bindings, so a list shorter than the placeholders would repeat
        // values of the row before.
        sqlite3_reset(m_st);
        for (int i = 0; i < werte.size(); ++i)
            binden(i + 1, werte[i]);
        return sqlite3_step(m_st) == SQLITE_DONE;
    }

private:
    // Chooses the column's storage by the type inside the QVariant: an empty QVariant becomes
    // null, int and double stay numbers, a date becomes ISO text such as 2024-12-01. Other types
    // fall through to text, so a 64-bit integer would be stored as text too. SQLite counts
    // parameters from 1, hence the `i + 1` in the caller.
    void binden(int index, const QVariant& wert)
    {
        switch (wert.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(m_st, index); break;
        case QMetaType::Int: sqlite3_bind_int(m_st, index, wert.toInt()); break;
        case QMetaType::Double: sqlite3_bind_double(m_st, index, wert.toDouble()); break;
        case QMetaType::QDate: bindeText(index, wert.toDate().toString(Qt::ISODate)); break;
        default: bindeText(index, wert.toString()); break;
        }
    }
    void bindeText(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // The length is in bytes, not characters: "Müller" has 6 characters and 7 bytes.
        // SQLITE_TRANSIENT makes the engine copy the text, which it must, because `utf8` is gone
        // before the statement is stepped.
        sqlite3_bind_text(m_st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    sqlite3_stmt* m_st = nullptr;
};

// Writes the members one after the other. The fields keep values of the member written last, so
// the steps for one member must be finished before the next begins.
class Erzeuger
{
public:
    explicit Erzeuger(sqlite3* db)
        : m_mitglied(db,
                     "insert into Mitglieder (Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, "
                     "Geburtsdatum, Eintrittsdatum, Austrittsdatum, Hochzeitsdatum, Verstorben_am, Ehrenmitglied, "
                     "Geschlecht, Aktiv, Vorstand, Rang, Abteilung, Kontonr, BLZ, IBAN, BIC, Bank, Beitrag, "
                     "Beitrag_offen, Stunden_offen, Kosten_offen, Waffenkarte_gelb, Waffenkarte_gruen, Postsperre, "
                     "Selektiert, Zahlungsart, Mail, Klasse, Beitragsatz, Pflichtstunden, Ersatzleistung, Zweitmitglied, "
                     "Wiedereintrittsdatum, Notiz, Notizdatum) values (?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?)"),
          m_finanz(db, "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)"),
          m_ergebnis(db, "insert into Ergebnisse (Datum, Disziplin, Ergebnis, Ausschuss, Art, Standgebühr, Bezahlt, "
                         "Kennung, Auswertemaschine) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          m_ehrung(db, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (?, ?, ?, ?)"),
          m_laufbahn(db, "insert into Laufbahnen (Datum, Datum_bis, Laufbahn, Kennung) values (?, ?, ?, ?)"),
          m_waffe(db, "insert into Waffen (Waffennr, Waffenart, Kaliber, Erwerbsdatum, WBK, Kennung) "
                      "values (?, ?, ?, ?, ?, ?)"),
          m_nadel(db, "insert into Leistungsnadeln (Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, "
                      "Nadel, Kennung) values (?, ?, ?, ?, ?, ?, ?, ?)"),
          m_mannschaft(db, "insert into Mannschaften (Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, "
                           "Kennung) values (?, ?, ?, ?, ?, ?, ?)"),
          m_austritt(db, "update Mitglieder set Austrittsdatum = ? where ID = ?")
    {
    }

    // `nummer` serves as the member's ID in the later steps, although the member insert names no
    // ID. This relies on a new table handing out 1, 2, 3 and so on, and on the caller counting up
    // from 1 without gaps. The order matters: `mitglied` fills the fields that the other two read.
    bool mitgliedMitDetails(int nummer)
    {
        return mitglied(nummer) && wiedereintrittVervollstaendigen(nummer) && details(nummer);
    }

private:
    // Both bounds are included. Each call advances `m_zufall`, so an added, removed or moved call
    // changes the values drawn after it.
    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(m_zufall); }
    // True for `prozent` of the 100 equally likely numbers: with 65, the draws 1 to 65 are true
    // and 66 to 100 false.
    bool anteil(int prozent) { return zahl(1, 100) <= prozent; }
    // Days stop at 28 so that each month, February included, gives a valid date.
    QDate datum(int vonJahr, int bisJahr) { return QDate(zahl(vonJahr, bisJahr), zahl(1, 12), zahl(1, 28)); }
    // A flag column holds "X" when set and null when not.
    QVariant marke(int prozent) { return anteil(prozent) ? QVariant(QStringLiteral("X")) : QVariant(); }

    QString status()
    {
        // One draw split into ranges: 1 to 60 gives A, 61 to 85 P, 86 to 90 V and 91 to 100 Z,
        // which is 60, 25, 5 and 10 percent. `mitglied` gives a date of death to V and an exit
        // date to Z.
        const int wurf = zahl(1, 100);
        return QString::fromLatin1(wurf <= 60 ? "A" : wurf <= 85 ? "P" : wurf <= 90 ? "V" : "Z");
    }

    bool mitglied(int nummer)
    {
        const bool mann = anteil(65);
        const QString aktiv = status();
        const QString nachname = QString::fromUtf8(nachnamen[size_t(zahl(0, int(nachnamen.size()) - 1))]);
        const QString vorname = QString::fromUtf8(mann ? maennlich[size_t(zahl(0, 11))] : weiblich[size_t(zahl(0, 11))]);
        const QString ort = QString::fromUtf8(orte[size_t(zahl(0, int(orte.size()) - 1))]);
        // Kept in the field as well, because the exit of a returning member is later placed after
        // this date.
        const QDate eintritt = m_eintritt = datum(1960, 2023);
        // A braced list is evaluated from left to right, so the draws in it happen in column order
        // and the fields assigned inside it are set on the way. Open fees and costs are whole
        // cents divided by 100, open hours are half-hour steps from 0.5 to 10. Two columns follow
        // from the number without a draw: member 7 gets 7 % 5 * 2.5 = 5.0 required hours and (1000
        // + 7 % 3 * 250) / 100 = 12.50 for `Ersatzleistung`.
        return m_mitglied.einfuegen({
            nachname, vorname, QString::number(1000 + nummer), QStringLiteral("Schützenweg %1").arg(zahl(1, 200)),
            QString::number(zahl(10000, 99999)), ort, QStringLiteral("0%1 %2").arg(zahl(2000, 9999)).arg(zahl(10000, 99999)),
            datum(1935, 2012), eintritt, aktiv == QLatin1String("Z") ? QVariant(datum(2000, 2023)) : QVariant(),
            anteil(45) ? QVariant(datum(1960, 2022)) : QVariant(),
            aktiv == QLatin1String("V") ? QVariant(datum(2000, 2023)) : QVariant(), marke(4),
            QString::fromLatin1(mann ? "M" : "W"), aktiv, marke(3), QStringLiteral("Schütze"),
            QStringLiteral("Abteilung %1").arg(zahl(1, 4)), QString::number(zahl(100000, 9999999)),
            QStringLiteral("37040044"), QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"),
            QStringLiteral("Commerzbank"), double(zahl(0, 12000)) / 100.0,
            m_offen[0] = anteil(20) ? double(zahl(1, 9000)) / 100.0 : 0.0,
            m_offen[1] = anteil(15) ? double(zahl(1, 20)) / 2.0 : 0.0,
            m_offen[2] = anteil(10) ? double(zahl(1, 5000)) / 100.0 : 0.0, marke(20), marke(10), marke(2), marke(5),
            zahl(0, 1), QStringLiteral("mitglied%1@example.org").arg(nummer), zahl(0, 5), zahl(0, 3),
            double(nummer % 5) * 2.5, double(1000 + nummer % 3 * 250) / 100.0,
            // "X" or the empty text, as the member editor writes it.
            anteil(8) ? QStringLiteral("X") : QStringLiteral(""),
            m_wiedereintritt = aktiv == QLatin1String("A") && anteil(5) ? QVariant(datum(2010, 2024)) : QVariant(),
            notiz(),
            anteil(30) ? QVariant(datum(2015, 2024)) : QVariant()});
    }

    // A member who came back left before: the exit lies between the entry
    // and the re-entry. Drawn from a stream of its own, so every other value
    // of the club stays what it was.
    bool wiedereintrittVervollstaendigen(int kennung)
    {
        // Only status A can have a re-entry date; the field is empty for the others and no exit is
        // added.
        if (!m_wiedereintritt.isValid())
            return true;
        const QDate wieder = m_wiedereintritt.toDate();
        const QDate eintritt = m_eintritt;
        // Entry and re-entry are drawn independently, so the re-entry can fall before the entry or
        // on the day after it. Then no day lies between them and the exit stays unset.
        if (eintritt.daysTo(wieder) < 2)
            return true;
        // An offset of at least 1 and at most the distance less 1 keeps the exit strictly between
        // the two. With entry on 1 March and re-entry on 10 March the distance is 9, the offset 1
        // to 8 and the exit 2 to 9 March.
        const QDate austritt = eintritt.addDays(std::uniform_int_distribution<qint64>(1, eintritt.daysTo(wieder) - 1)(m_zusatz));
        return m_austritt.einfuegen({austritt, kennung});
    }

    // Closed team memberships of earlier seasons beside the current ones.
    bool fruehereMannschaften(int kennung)
    {
        // Chosen by the ID and not by a draw: 2, 9, 16 and so on.
        if (kennung % 7 != 2)
            return true;
        // The counterpart of `zahl` on the second generator. Using `zahl` here would shift the
        // values of the members that follow.
        auto zahlZusatz = [this](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(m_zusatz); };
        bool ok = true;
        for (int saisons = zahlZusatz(1, 3), von = zahlZusatz(2000, 2012); saisons > 0; --saisons) {
            const int bis = von + zahlZusatz(0, 3);
            ok = ok && m_mannschaft.einfuegen({QString::number(von), QString::number(bis), zahlZusatz(0, 30),
                                               zahlZusatz(0, 60), QStringLiteral("Kreis"), zahlZusatz(1, 6), kennung});
            // The next season starts the year after the last one ended, so they do not overlap.
            // The latest possible run is 2012 to 2015, 2016 to 2019 and 2020 to 2023, so each of
            // them is closed.
            von = bis + 1;
        }
        return ok;
    }

    // A note on every third member, some of several lines.
    QVariant notiz()
    {
        if (!anteil(33))
            return {};
        QStringList zeilen{QStringLiteral("Schlüssel für den Stand erhalten")};
        // Adds 0 to 3 lines to the first; the count is drawn once, before the loop.
        for (int i = zahl(0, 3); i > 0; --i)
            zeilen << QStringLiteral("Rückfrage wegen Beitrag %1 € am %2").arg(zahl(10, 99)).arg(zahl(1, 28));
        return zeilen.join(QStringLiteral("\r\n"));
    }

    // A machine result of 40 shots as the results tab stores it: the ring
    // block, then one shot record per shot.
    QString schussmemo()
    {
        QString ringe;
        QString saetze;
        for (int schuss = 0; schuss < 40; ++schuss) {
            // Tenths of a ring, 7.0 to 10.9. The ring block keeps only the whole ring, two
            // characters wide: 98 gives " 9" and 104 gives "10", while the shot record gets the
            // tenths.
            const int zehntel = zahl(70, 109);
            ringe += QString::number(zehntel / 10).rightJustified(2, QLatin1Char(' '));
            saetze += Schussdatensatz::bilden(zehntel, zahl(0, 2500), zahl(-2000, 2000), zahl(-2000, 2000));
        }
        // 40 shots fill 80 characters of the ring block; the padding to 120 fixes where the first
        // shot record begins.
        return ringe.leftJustified(120, QLatin1Char(' ')) + saetze;
    }

    // Adds the rows that refer to the member by `Kennung`. After a failure `ok` stops the
    // remaining inserts, so the connection's error text still belongs to the one that failed.
    // Which extras a member gets depends on the remainder of its ID, so their shares hold for a
    // club of whatever size.
    bool details(int kennung)
    {
        bool ok = true;
        // Fees charged and paid, then what is still open of each kind, so
        // the journal sums are the member's open amounts.
        for (int i = 0; i < 4; ++i) {
            const QDate tag = datum(2015, 2024);
            const double beitrag = double(zahl(0, 6000)) / 100.0;
            // The same amount stands as income and as expense, so these four bookings add nothing
            // to the balance.
            ok = ok && m_finanz.einfuegen({tag, beitrag, beitrag, QStringLiteral("B"), QStringLiteral("Jahresbeitrag"),
                                           kennung});
        }
        // `art` picks both the open amount and its one-letter kind: 0 is B, 1 is S, 2 is K. The
        // length 1 cuts that single letter out of the text. An open fee of 12.50 becomes one B row
        // with 12.50 against 0, which is then the whole balance of that kind. An amount of exactly
        // 0.0 means nothing is open and gets no row.
        for (int art = 0; art < 3; ++art)
            if (m_offen[size_t(art)] != 0.0)
                ok = ok && m_finanz.einfuegen({QDate(2024, 12, 1), m_offen[size_t(art)], 0.0,
                                               QString::fromLatin1(&"BSK"[art], 1), QStringLiteral("Offen"), kennung});
        // Results 0, 4 and 8 of the ten carry a shot memo, the others null. Memos draw many
        // numbers each, so changing this condition changes the members that follow.
        for (int i = 0; i < 10; ++i)
            ok = ok && m_ergebnis.einfuegen({datum(2018, 2024), zahl(0, 3), double(zahl(250, 400)), 0.0,
                                             QString::fromUtf8(ergebnisarten[size_t(zahl(0, 3))]), 2.5,
                                             QStringLiteral("X"), kennung,
                                             i % 4 == 0 ? QVariant(schussmemo()) : QVariant()});
        if (kennung % 3 == 0)
            ok = ok && m_ehrung.einfuegen({datum(1990, 2024), QStringLiteral("Ehrennadel Silber"),
                                           QStringLiteral("Verein"), kennung});
        // The start ends with 2010 and the end begins with 2011, so the career cannot end before
        // it starts.
        if (kennung % 5 == 0)
            ok = ok && m_laufbahn.einfuegen({datum(1990, 2010), datum(2011, 2024), QStringLiteral("Kassierer"),
                                             kennung});
        if (kennung % 4 == 0)
            ok = ok && m_waffe.einfuegen({QStringLiteral("W%1").arg(kennung), QStringLiteral("Luftgewehr"),
                                          QStringLiteral("4,5 mm"), datum(1990, 2024), QStringLiteral("gelb"),
                                          kennung});
        if (kennung % 3 == 1)
            ok = ok && m_nadel.einfuegen({datum(2000, 2024), QStringLiteral("DSB"), QStringLiteral("Luftgewehr"),
                                          40, QStringLiteral("Schützenklasse"), zahl(300, 400),
                                          QStringLiteral("Gold"), kennung});
        if (kennung % 6 == 0)
            ok = ok && m_mannschaft.einfuegen({QStringLiteral("2023"), QStringLiteral("2024"), 3, 0,
                                               QStringLiteral("Kreisliga"), 1, kennung});
        // Team memberships over several years, open ones among them.
        if (kennung % 4 == 1) {
            // The end year is drawn from `von` upwards, so it cannot lie before the start. In
            // about half the cases it stays null, which marks the membership as open.
            const int von = zahl(2010, 2024);
            ok = ok && m_mannschaft.einfuegen({QString::number(von),
                                               anteil(50) ? QVariant(QString::number(zahl(von, 2024))) : QVariant(),
                                               zahl(0, 30), zahl(0, 60), QStringLiteral("Verein"), zahl(1, 12),
                                               kennung});
        }
        return ok && fruehereMannschaften(kennung);
    }

    // A fixed seed makes the club repeatable. A club already generated is kept by the benchmark
    // program as long as its marker file exists, so a change to the rows made here needs a new
    // marker name there.
    std::mt19937 m_zufall{20240607u};
    std::mt19937 m_zusatz{20261213u}; // what was added later, so the rest stays as it was
    QDate m_eintritt;                 // the last member's entry and re-entry
    QVariant m_wiedereintritt;
    std::array<double, 3> m_offen{}; // the last member's open fees, hours, costs
    // Prepared once in the constructor and reused for each member. They belong to the connection
    // and must be finalized before it closes.
    Einfueger m_mitglied, m_finanz, m_ergebnis, m_ehrung, m_laufbahn, m_waffe, m_nadel, m_mannschaft, m_austritt;
};

// The engine keeps only the state of the latest call on the connection, so this must be called
// before anything else uses `db`.
QString fehlertext(sqlite3* db)
{
    return QStringLiteral("Der Verein konnte nicht erzeugt werden: ") + QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

// The closing slash is part of the result: callers append the file name directly.
QString datenordnerIn(const QString& heimordner)
{
    return heimordner + QStringLiteral("/Daten/Vereinsverwaltung_ZEB7/");
}

// Changes the program's global paths and leaves them pointing at the new club. With `mitglieder`
// at 0 or below, the tables are created and stay without members.
QString erzeugen(const QString& heimordner, int mitglieder)
{
    // Both globals must be set before `datenbankanlegen`, which is given no path of its own.
    datenordner = datenordnerIn(heimordner);
    datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    if (!QDir().mkpath(datenordner))
        return QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(datenordner);
    // The result is ignored, as there may be no earlier club to remove.
    QFile::remove(datenbankpfad);
    if (const QString fehler = datenbankanlegen(); !fehler.isEmpty())
        return fehler;
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return QStringLiteral("Die neue Datenbank ließ sich nicht öffnen.");
    // One transaction around all the rows; with a commit for each insert the engine would have to
    // sync to the disk each time.
    Transaktion transaktion(db);
    {
        // The inner block ends the life of `Erzeuger`, and with it the prepared statements, before
        // the commit. On a failure the error text is built before the statements are finalized and
        // the function leaves without confirming.
        Erzeuger erzeuger(db.handle());
        for (int nummer = 1; nummer <= mitglieder; ++nummer)
            if (!erzeuger.mitgliedMitDetails(nummer))
                return fehlertext(db.handle());
    }
    return transaktion.bestaetigen() ? QString() : fehlertext(db.handle());
}

} // namespace Vereinsgenerator
