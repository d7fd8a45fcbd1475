#include "Kontobuchmessung.h"

#include "Engineabfrage.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "finance/F_Kontostartmodul.h"
#include "finance/Kontobuch.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString konto = QStringLiteral("Kasse");

const QStringList gruppen{QStringLiteral("Getränke"),    QStringLiteral("Munition"),     QStringLiteral("Standmiete"),
                          QStringLiteral("Beiträge"),    QStringLiteral("Spenden"),      QStringLiteral("Verbandsabgabe"),
                          QStringLiteral("Reparaturen"), QStringLiteral("Schützenfest"), QStringLiteral("Pokale"),
                          QStringLiteral("Strom"),       QStringLiteral("Wasser"),       QStringLiteral("Versicherung")};

const QStringList zwecke{QStringLiteral("Einkauf Getränkemarkt"), QStringLiteral("Luftgewehrmunition"),
                         QStringLiteral("Scheiben und Spiegel"),  QStringLiteral("Abschlag Stadtwerke"),
                         QStringLiteral("Kreisverband Umlage"),   QStringLiteral("Spende Königsschießen"),
                         QStringLiteral("Pokale Vereinsmeister"), QStringLiteral("Hallenmiete"),
                         QStringLiteral("Reinigung Schießstand"), QStringLiteral("Kasse Sommerfest")};

// A data folder with a database of one account of n bookings over twenty
// years, with a dozen groups and purposes that recur month by month (a few
// hundred of them), as a busy club's cash book has them. In memory: the window writes its remembered templates when an
// account is chosen, and the disk's sync is not what is measured.
class Kontobuchverein
{
public:
    explicit Kontobuchverein(int n)
        : m_ordner((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                   + QStringLiteral("/zeb_bench_kontobuch_XXXXXX"))
    {
        Datenbank db;
        m_bereit = m_ordner.isValid() && db.anlegen(pfad())
                   && Kontobuch::anlegen(db, konto, Betrag::ausCent(150000)) == Kontobuch::Anlage::angelegt
                   && buchungenschreiben(db, n);
    }
    bool bereit() const { return m_bereit; }
    QString ordner() const { return m_ordner.path() + QLatin1Char('/'); }
    QString pfad() const { return ordner() + QStringLiteral("zeb7.mdb"); }

private:
    static bool buchungenschreiben(Datenbank& db, int n)
    {
        Transaktion tx(db);
        Serienanweisung buchung(db, QStringLiteral("insert into %1 (Belegnr, Datum, Gruppe, Verwendung, Einnahme, "
                                                   "Ausgabe) values (?, ?, ?, ?, ?, ?)")
                                        .arg(Kontobuch::tabelle(konto)));
        bool ok = tx.istAktiv();
        for (int i = 1; ok && i <= n; ++i) {
            const bool einnahme = i % 3 == 0;
            const Betrag betrag = Betrag::ausCent(100 + (i * 7919) % 50000);
            ok = buchung.ausfuehren({i, QDate(2005, 1, 1).addDays((i * 104729) % 7300), gruppen[i % gruppen.size()],
                                     zwecke[(i / 7) % zwecke.size()] + QStringLiteral(" %1/%2").arg(1 + i % 12).arg(2005 + i % 20),
                                     QVariant::fromValue(einnahme ? betrag : Betrag()),
                                     QVariant::fromValue(einnahme ? Betrag() : betrag)});
        }
        return ok && tx.bestaetigen();
    }

    QTemporaryDir m_ordner;
    bool m_bereit = false;
};

// Points the program's data folder at the account's for its lifetime.
class Datenordnerwechsel
{
public:
    explicit Datenordnerwechsel(const Kontobuchverein& verein)
        : m_ordner(datenordner)
        , m_pfad(datenbankpfad)
    {
        datenordner = verein.ordner();
        datenbankpfad = verein.pfad();
    }
    ~Datenordnerwechsel()
    {
        datenordner = m_ordner;
        datenbankpfad = m_pfad;
        kontoname.clear();
    }
    Datenordnerwechsel(const Datenordnerwechsel&) = delete;
    Datenordnerwechsel& operator=(const Datenordnerwechsel&) = delete;

private:
    QString m_ordner;
    QString m_pfad;
};

// The account of n bookings in its own data folder and the cash-book
// window with the account chosen, for the lifetime of a measurement.
class OffenesKonto
{
public:
    explicit OffenesKonto(int n)
        : m_verein(n)
        , m_wechsel(m_verein)
    {
        if (m_verein.bereit()) {
            m_fenster = std::make_unique<F_Kontostartmodul>();
            m_fenster->kom[0]->setIndex(0);
        }
    }
    // The window; nothing (and the measurement skipped) when the account
    // could not be made.
    F_Kontostartmodul* fenster(benchmark::State& state) const
    {
        if (!m_fenster)
            state.SkipWithError("Konto nicht angelegt");
        return m_fenster.get();
    }

private:
    Kontobuchverein m_verein;
    Datenordnerwechsel m_wechsel;
    std::unique_ptr<F_Kontostartmodul> m_fenster;
};

void waehlenMessen(benchmark::State& state, int n)
{
    const OffenesKonto offen(n);
    F_Kontostartmodul* f = offen.fenster(state);
    if (!f)
        return;
    F_Kontostartmodul& fenster = *f;
    for (auto _ : state) {
        kontoname.clear();
        fenster.kontoGewaehlt();
    }
    if (fenster.li->zeilenanzahl() != n + 1)
        state.SkipWithError("Buchungen fehlen in der Liste");
}

// What the choice gives, the engine's way: the bookings' columns the window
// reads, in the order it shows them (by date and amounts, the engine
// sorting), and the groups and purposes in order. The window reads the rows
// in the table's order and orders them itself; the yardstick is the same
// rows in the same order, not the cheaper unordered read.
void engineMessen(benchmark::State& state, int n)
{
    const Kontobuchverein verein(n);
    const QString t = Kontobuch::tabellenname(konto);
    abfragenMessen(state, verein.bereit() ? verein.pfad() : QString(),
                   {QStringLiteral("select Belegnr, Datum, Gruppe, Verwendung, Einnahme, Ausgabe, ID from %1 "
                                   "order by Datum, Einnahme, Ausgabe")
                        .arg(t),
                    QStringLiteral("select Gruppe from %1 order by Gruppe").arg(t),
                    QStringLiteral("select Verwendung from %1 order by Verwendung").arg(t)});
}

// One booking after another typed into the open account and inserted; the
// book grows by the few hundred iterations, against the n it holds.
void buchenMessen(benchmark::State& state, int n)
{
    const OffenesKonto offen(n);
    F_Kontostartmodul* f = offen.fenster(state);
    if (!f)
        return;
    F_Kontostartmodul& fenster = *f;
    fenster.tdat[0]->setText(QStringLiteral("15.06.2024"));
    fenster.kom[1]->setText(gruppen[3]);
    fenster.kom[2]->setText(zwecke[4]);
    fenster.tz[2]->setText(QStringLiteral("900001"));
    const int vorher = fenster.li->zeilenanzahl();
    int buchungen = 0;
    for (auto _ : state) {
        fenster.tz[0]->setText(QStringLiteral("12,50"));
        fenster.tz[1]->setText(QStringLiteral("0"));
        fenster.lineuKlick(0);
        ++buchungen;
    }
    if (vorher != n + 1 || fenster.li->zeilenanzahl() != vorher + buchungen)
        state.SkipWithError("Buchungen fehlen in der Liste");
}

// The same booking done by the engine: the row inserted, read back by its
// key and its amount added to the running sum, in one transaction. A
// function of its own, so an instruction count can single it out.
struct Enginebuchung
{
    sqlite3* db = nullptr;
    QByteArray einfuegen;
    QByteArray lesen;
    QByteArray gruppe;
    QByteArray zweck;
    qint64 beleg = 900001;
    double saldo = 0;

    [[gnu::noinline]] void buchen()
    {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, einfuegen.constData(), int(einfuegen.size()), &st, nullptr);
        sqlite3_bind_int64(st, 1, beleg++);
        sqlite3_bind_text(st, 2, "2024-06-15", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, gruppe.constData(), int(gruppe.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, zweck.constData(), int(zweck.size()), SQLITE_STATIC);
        sqlite3_bind_double(st, 5, 12.5);
        sqlite3_bind_double(st, 6, 0);
        const bool eingefuegt = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, lesen.constData(), int(lesen.size()), &st, nullptr);
        sqlite3_bind_int64(st, 1, sqlite3_last_insert_rowid(db));
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        sqlite3_finalize(st);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        saldo += eingefuegt ? 12.5 : 0;
    }
};

void engineBuchenMessen(benchmark::State& state, int n)
{
    const Kontobuchverein verein(n);
    Engineverbindung engine(verein.bereit() ? verein.pfad() : QString());
    if (!engine.offen()) {
        state.SkipWithError("Konto nicht angelegt");
        return;
    }
    const QByteArray t = Kontobuch::tabelle(konto).mid(1).chopped(1).toUtf8();
    Enginebuchung buchung{engine.handle(),
                          "insert into " + t
                              + " (Belegnr, Datum, Gruppe, Verwendung, Einnahme, Ausgabe) values (?, ?, ?, ?, ?, ?)",
                          "select * from " + t + " where ID = ?", gruppen[3].toUtf8(), zwecke[4].toUtf8()};
    for (auto _ : state)
        buchung.buchen();
    benchmark::DoNotOptimize(buchung.saldo);
}

} // namespace

void kontobuchRegistrieren(int n, const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "kontobuch_konto_waehlen", n, [n](benchmark::State& s) { waehlenMessen(s, n); },
        [n](benchmark::State& s) { engineMessen(s, n); });
    paarRegistrieren(
        "kontobuch_buchen", n, [n](benchmark::State& s) { buchenMessen(s, n); },
        [n](benchmark::State& s) { engineBuchenMessen(s, n); });
}
