/*
 * Times how long three stock windows take to open as their data grows, beside yardsticks that read
 * matching rows through a Zeilentabelle. stockRegistrieren() hands over the functions and sizes,
 * and each size comes back as state.range(0). The names live in memory, while the goods are
 * written to a file before the timed loop. The functions that open windows first point the global
 * datenordner at a temporary folder, and each window must live inside that span.
 */
#include "Stockmessung.h"

#include "Engineabfrage.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/controls/roListBox.h"
#include "stock/F_Bon_Personen.h"
#include "stock/F_Munitionsverkauf.h"
#include "stock/F_Wareneinaus.h"
#include "stock/Warenbuch.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A main list of n members in memory: the windows read only row count,
// surname and first name.
class Namensliste : public Mitgliederlistenzugriff
{
public:
    // Stepping by the prime 7919 modulo n gives each surname once but out of order, so that
    // sorting has work to do: with n = 1000 the first three are Name000000, Name000919 and
    // Name000838. This holds while n is no multiple of 7919. The product is an int, which limits i
    // to 271181.
    explicit Namensliste(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_namen << QStringLiteral("Name%1").arg((i * 7919) % n, 6, 10, QLatin1Char('0'));
            m_vornamen << QStringLiteral("Vorname%1").arg(i);
        }
    }
    // Rows count from 1 and the lists from 0, hence the zeile - 1 in name() and vorname(). A row
    // outside 1 to n, including the current row 0, gives an empty string through value().
    int zeilenanzahl() const override { return int(m_namen.size()); }
    int aktuelleZeile() const override { return 0; }
    void aktuelleZeileSetzen(int) override {}
    int mitgliedsnummer(int zeile) const override { return zeile; }
    QString name(int zeile) const override { return m_namen.value(zeile - 1); }
    QString vorname(int zeile) const override { return m_vornamen.value(zeile - 1); }
    // The inverse of mitgliedsnummer(): row and member number are the same here, and neither is
    // checked against the range.
    int zeileVon(int nummer) const override { return nummer; }
    QVector<int> markierteZeilen() const override { return {}; }
    bool selektiert(int) const override { return false; }
    bool selektionsspalteVorhanden() const override { return false; }
    void selektionZeigen(int, bool) override {}
    int spaltenanzahl() const override { return 3; }
    Mitgliederlistenspalte spalte(int) const override { return {}; }
    QString zelltext(int zeile, int spalte) const override
    {
        return spalte == 2 ? name(zeile) : spalte == 3 ? vorname(zeile) : QString();
    }
    void mitgliedNeuLesen(int) override {}
    void alleNeuLesen() override {}

private:
    QStringList m_namen, m_vornamen;
};

// A data folder of its own for the measurement; the old one comes back.
class Datenordner
{
public:
    // The trailing slash matters because file names are appended to datenordner directly. The
    // destructor body puts the old path back before the member m_ordner removes its folder, so the
    // global doesn't name a deleted folder.
    Datenordner() : m_alt(datenordner) { datenordner = m_ordner.path() + QLatin1Char('/'); }
    ~Datenordner() { datenordner = m_alt; }

private:
    QTemporaryDir m_ordner;
    QString m_alt;
};

// The names of the main list as the engine's rows, read in the German
// order the windows' name fields show them.
void namenEngineMessen(benchmark::State& state)
{
    // The table is filled before the loop, so only the query is timed. The row count proves that
    // all names were read, not that their order is right.
    const Namensliste liste(int(state.range(0)));
    QVector<QStringList> zeilen;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        zeilen.append({liste.name(z), liste.vorname(z)});
    Zeilentabelle tabelle(zeilen);
    for (auto _ : state)
        if (tabelle.lesen(QStringLiteral("select s1 || ' ' || s2 from zeilen order by s1 || ' ' || s2 collate DEUTSCH"))
            != zeilen.size())
            state.SkipWithError("Namen nicht gelesen");
    state.SetComplexityN(state.range(0));
}

// Building, activating and destroying the window all fall within a pass, as the window's scope is
// the loop body.
void munitionMessen(benchmark::State& state)
{
    Datenordner ordner;
    const Namensliste liste(int(state.range(0)));
    for (auto _ : state) {
        F_Munitionsverkauf fenster(liste);
        fenster.aktivieren();
    }
    state.SetComplexityN(state.range(0));
}

void bonpersonenMessen(benchmark::State& state)
{
    Datenordner ordner;
    const Namensliste liste(int(state.range(0)));
    // One list box with a single column and no rows added serves all passes, so its setup stays
    // out of the timing.
    roListBox bedienungen;
    bedienungen.spalteHinzufuegen(QString());
    for (auto _ : state) {
        F_Bon_Personen fenster(bedienungen, liste);
        fenster.aktivieren();
    }
    state.SetComplexityN(state.range(0));
}

// The stock of n bookings of 100 goods the window reads.
Warenbuch::Bestand warenbestand(int n)
{
    Warenbuch::Bestand bestand;
    for (int w = 0; w < 100; ++w)
        bestand.waren.append({QStringLiteral("Gruppe%1").arg(w % 10), QStringLiteral("Artikel%1").arg(w),
                              QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("Stück"), QString()});
    // Booking i always names an existing article in its own group, since (i % 100) % 10 equals i %
    // 10: booking 137 is Gruppe7, Artikel37, as is article 37 above. Dates start over after 9000
    // days, so booking 9000 is dated 01.01.2000 again, while the number i stays unique.
    for (int i = 0; i < n; ++i)
        bestand.buchungen.append({{QDate(2000, 1, 1).addDays(i % 9000).toString(QStringLiteral("dd.MM.yyyy")),
                                   QStringLiteral("Gruppe%1").arg(i % 10), QStringLiteral("Artikel%1").arg(i % 100),
                                   QStringLiteral("1"), QStringLiteral("0")},
                                  i});
    return bestand;
}

void warenMessen(benchmark::State& state)
{
    Datenordner ordner;
    const int n = int(state.range(0));
    const Warenbuch::Bestand bestand = warenbestand(n);
    // The file has to be in the redirected folder before the first window opens. It is written
    // once, outside the timing.
    if (!Textdatei::schreiben(datenordner + Warenbuch::dateiname(), Warenbuch::zeilen(bestand))) {
        state.SkipWithError("Warendatei nicht geschrieben");
        return;
    }
    for (auto _ : state) {
        F_Wareneinaus fenster;
        fenster.aktivieren();
    }
    state.SetComplexityN(n);
}

// The same goods and bookings as the engine's rows, each read once in
// the order of the file.
void warenEngineMessen(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Warenbuch::Bestand bestand = warenbestand(n);
    QVector<QStringList> zeilen = bestand.waren;
    // Appending the number brings a booking's five cells to the six that a goods row has. With the
    // 100 goods, n = 3000 makes 3100 rows.
    for (const auto& buchung : bestand.buchungen)
        zeilen.append(buchung.zellen + QStringList{QString::number(buchung.nr)});
    Zeilentabelle tabelle(zeilen);
    for (auto _ : state)
        if (tabelle.lesen(QStringLiteral("select * from zeilen order by rowid")) != zeilen.size())
            state.SkipWithError("Zeilen nicht gelesen");
    state.SetComplexityN(n);
}

} // namespace

void stockRegistrieren()
{
    using Messung = void (*)(benchmark::State&);
    // namenEngineMessen stands twice so that each window has a yardstick under its own name plus
    // "_engine". The fit needs the SetComplexityN() call at the end of each function.
    const std::pair<const char*, Messung> messungen[] = {{"munitionsverkauf_oeffnen", munitionMessen},
                                                         {"munitionsverkauf_oeffnen_engine", namenEngineMessen},
                                                         {"bon_personen_oeffnen", bonpersonenMessen},
                                                         {"bon_personen_oeffnen_engine", namenEngineMessen}};
    for (const auto& [name, messung] : messungen)
        benchmark::RegisterBenchmark(name, messung)
            ->Arg(1000)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
    for (const auto& [name, messung] : {std::pair<const char*, Messung>{"wareneinaus_oeffnen", warenMessen},
                                        std::pair<const char*, Messung>{"wareneinaus_oeffnen_engine", warenEngineMessen}})
        benchmark::RegisterBenchmark(name, messung)
            ->Arg(3000)
            ->Arg(30000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oNLogN);
}
