#include "Sicherungsmessung.h"

#include "core/Datenordner.h"
#include "exchange/Datensicherung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString archivname = QStringLiteral("ZEB7_backup_2024_03_05.zip");

// A copy of the club's data folder in a folder of its own, the program's
// globals pointing at it while it lives.
class Ordnerkopie
{
public:
    explicit Ordnerkopie(const QString& quelle)
        : m_altOrdner(datenordner), m_altDatenbank(datenbankpfad)
    {
        m_ordner = m_basis.filePath(QStringLiteral("Vereinsverwaltung_ZEB7"));
        QDir().mkpath(m_ordner);
        for (const QString& name : QDir(quelle).entryList(QDir::Files))
            QFile::copy(QDir(quelle).filePath(name), QDir(m_ordner).filePath(name));
        datenordner = m_ordner + QLatin1Char('/');
        datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    }
    ~Ordnerkopie()
    {
        datenordner = m_altOrdner;
        datenbankpfad = m_altDatenbank;
    }
    QString ordner() const { return m_ordner; }
    QString archiv() const { return m_basis.filePath(archivname); }

private:
    QTemporaryDir m_basis;
    QString m_ordner;
    QString m_altOrdner, m_altDatenbank;
};

bool ausfuehren(const QString& programm, const QStringList& argumente, const QString& ordner)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The files the backup takes, as paths.
QStringList gesicherteDateien(const QString& ordner)
{
    QStringList pfade;
    for (const QString& name : Datensicherung::ordnerdateien(ordner))
        if (!Datensicherung::ausgeschlossen(name))
            pfade << QDir(ordner).filePath(name);
    return pfade;
}

void sichernMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    const QStringList dateien = Datensicherung::ordnerdateien(kopie.ordner());
    QString fehler;
    for (auto _ : state) {
        if (!Datensicherung::sichern(datenordner, dateien, kopie.archiv(), {}, &fehler)) {
            state.SkipWithError(qPrintable(fehler));
            return;
        }
    }
    state.counters["Byte"] = double(QFile(kopie.archiv()).size());
}

void zipMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    const QStringList argumente = QStringList{QStringLiteral("-6"), QStringLiteral("-j"), QStringLiteral("-q"),
                                              kopie.archiv()}
                                  + gesicherteDateien(kopie.ordner());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(kopie.archiv());
        state.ResumeTiming();
        if (!ausfuehren(QStringLiteral("zip"), argumente, kopie.ordner())) {
            state.SkipWithError("zip fehlgeschlagen");
            return;
        }
    }
}

void rueckgewinnenMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    const QString archiv = datenordner + archivname;
    QString fehler;
    if (!Datensicherung::sichern(datenordner, Datensicherung::ordnerdateien(kopie.ordner()), archiv, {}, &fehler)) {
        state.SkipWithError(qPrintable(fehler));
        return;
    }
    for (auto _ : state) {
        Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv);
        if (!wiederherstellung.vorbereiten(&fehler) || !wiederherstellung.einsetzen(&fehler)) {
            state.SkipWithError(qPrintable(fehler));
            return;
        }
    }
}

void unzipMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    if (!ausfuehren(QStringLiteral("zip"),
                    QStringList{QStringLiteral("-6"), QStringLiteral("-j"), QStringLiteral("-q"), kopie.archiv()}
                        + gesicherteDateien(kopie.ordner()),
                    kopie.ordner())) {
        state.SkipWithError("zip fehlgeschlagen");
        return;
    }
    for (auto _ : state) {
        if (!ausfuehren(QStringLiteral("unzip"), {QStringLiteral("-qq"), QStringLiteral("-o"), kopie.archiv()},
                        kopie.ordner())) {
            state.SkipWithError("unzip fehlgeschlagen");
            return;
        }
    }
}

} // namespace

void sicherungRegistrieren(int n, const QString& ordner, const Paarregistrierung& paarRegistrieren)
{
    paarRegistrieren(
        "datensicherung_sichern", n, [ordner](benchmark::State& s) { sichernMessen(s, ordner); },
        [ordner](benchmark::State& s) { zipMessen(s, ordner); });
    paarRegistrieren(
        "datensicherung_rueckgewinnen", n, [ordner](benchmark::State& s) { rueckgewinnenMessen(s, ordner); },
        [ordner](benchmark::State& s) { unzipMessen(s, ordner); });
}
