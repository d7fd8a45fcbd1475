#include "Kontobuchmessung.h"

#include "Engineabfrage.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "finance/F_Kontostartmodul.h"
#include "finance/Kontobuch.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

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

void waehlenMessen(benchmark::State& state, int n)
{
    const Kontobuchverein verein(n);
    if (!verein.bereit()) {
        state.SkipWithError("Konto nicht angelegt");
        return;
    }
    const Datenordnerwechsel wechsel(verein);
    F_Kontostartmodul fenster;
    fenster.kom[0]->setIndex(0);
    for (auto _ : state) {
        kontoname.clear();
        fenster.kontoGewaehlt();
    }
    if (fenster.li->zeilenanzahl() != n + 1)
        state.SkipWithError("Buchungen fehlen in der Liste");
}

void engineMessen(benchmark::State& state, int n)
{
    const Kontobuchverein verein(n);
    const QString t = Kontobuch::tabelle(konto);
    abfragenMessen(state, verein.bereit() ? verein.pfad() : QString(),
                   {QStringLiteral("select * from %1 order by Datum, Einnahme, Ausgabe").arg(t),
                    QStringLiteral("select Gruppe from %1 order by Gruppe").arg(t),
                    QStringLiteral("select Verwendung from %1 order by Verwendung").arg(t)});
}

} // namespace

void kontobuchRegistrieren(int n, const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "kontobuch_konto_waehlen", n, [n](benchmark::State& s) { waehlenMessen(s, n); },
        [n](benchmark::State& s) { engineMessen(s, n); });
}
