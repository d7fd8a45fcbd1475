#include "Sicherungsmessung.h"

#include "Engineabfrage.h"

#include "core/Datenordner.h"
#include "exchange/Datensicherung.h"
#include "platform/Gesamtersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QVector>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>

#include <memory>
#include <vector>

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

// The files the backup takes, as paths.
QStringList gesicherteDateien(const QString& ordner)
{
    QStringList pfade;
    for (const QString& name : Datensicherung::ordnerdateien(ordner))
        if (!Datensicherung::ausgeschlossen(name) && !name.endsWith(QLatin1String(".sperre")))
            pfade << QDir(ordner).filePath(name);
    return pfade;
}

// The plain engine's consistent copy of the database: VACUUM INTO, as the
// backup takes it before packing.
bool engineKopie(const QString& datenbank, const QString& kopie)
{
    QFile::remove(kopie);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(datenbank.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &st, nullptr) == SQLITE_OK;
    const QByteArray ziel = kopie.toUtf8();
    ok = ok && sqlite3_bind_text(st, 1, ziel.constData(), int(ziel.size()), SQLITE_STATIC) == SQLITE_OK
         && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// libzip writing the archive straight to its file, every entry deflated at
// the program's level 6: the packing without anything of ours around it.
bool libzipPacken(const QString& archiv, const QVector<QPair<QString, QString>>& eintraege)
{
    int fehler = 0;
    zip_t* zip = zip_open(archiv.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!zip)
        return false;
    for (const auto& [name, quelle] : eintraege) {
        zip_source_t* datei = zip_source_file(zip, quelle.toUtf8().constData(), 0, -1);
        const zip_int64_t index = datei ? zip_file_add(zip, name.toUtf8().constData(), datei, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(datei);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    return zip_close(zip) == 0;
}

// Every entry of `archiv` unpacked into `ordner` in pieces, as libzip
// reads them (its CRC checked at each entry's end).
bool libzipEntpacken(const QString& archiv, const QString& ordner)
{
    int fehler = 0;
    zip_t* zip = zip_open(archiv.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (!zip)
        return false;
    bool ok = true;
    std::vector<char> puffer(1 << 16);
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(zip, 0); ++i) {
        zip_file_t* eintrag = zip_fopen_index(zip, zip_uint64_t(i), 0);
        QFile datei(QDir(ordner).filePath(QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0))));
        ok = eintrag && datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(eintrag, puffer.data(), puffer.size())) > 0)
            ok = datei.write(puffer.data(), n) == n;
        ok = ok && n == 0;
        if (eintrag)
            ok = zip_fclose(eintrag) == 0 && ok;
    }
    zip_discard(zip);
    return ok;
}

// The backup's entries: the database as its consistent copy `kopie`.
QVector<QPair<QString, QString>> sicherungseintraege(const QString& ordner, const QString& kopie)
{
    QVector<QPair<QString, QString>> eintraege;
    for (const QString& pfad : gesicherteDateien(ordner)) {
        const QString name = QFileInfo(pfad).fileName();
        eintraege.append({name, name == QLatin1String("zeb7.mdb") ? kopie : pfad});
    }
    return eintraege;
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

// The same reads and writes on the plain engine and libzip: the
// database's consistent copy, every file packed at level 6 into the
// archive, the copy removed.
void zipMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    const QString datenbankkopie = kopie.ordner() + QStringLiteral("/zeb7.mdb.kopie");
    const auto eintraege = sicherungseintraege(kopie.ordner(), datenbankkopie);
    for (auto _ : state) {
        if (!engineKopie(datenbankpfad, datenbankkopie) || !libzipPacken(kopie.archiv(), eintraege)) {
            state.SkipWithError("Packen fehlgeschlagen");
            return;
        }
        QFile::remove(datenbankkopie);
    }
    state.counters["Byte"] = double(QFile(kopie.archiv()).size());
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
        // A restore that leaves the folder as it was, or unfinished, has not
        // done what is timed.
        if (!wiederherstellung.vorbereiten(&fehler)
            || wiederherstellung.einsetzen(&fehler) != Gesamtersetzung::Ergebnis::eingesetzt) {
            state.SkipWithError(qPrintable(fehler));
            return;
        }
    }
}

// The same reads and writes on libzip and the plain engine: the archive
// unpacked into a new folder, the database in it checked page by page.
void unzipMessen(benchmark::State& state, const QString& quelle)
{
    Ordnerkopie kopie(quelle);
    const QString datenbankkopie = kopie.ordner() + QStringLiteral("/zeb7.mdb.kopie");
    if (!engineKopie(datenbankpfad, datenbankkopie)
        || !libzipPacken(kopie.archiv(), sicherungseintraege(kopie.ordner(), datenbankkopie))) {
        state.SkipWithError("Packen fehlgeschlagen");
        return;
    }
    QFile::remove(datenbankkopie);
    for (auto _ : state) {
        QTemporaryDir neu(kopie.ordner() + QStringLiteral("-neu-XXXXXX"));
        if (!libzipEntpacken(kopie.archiv(), neu.path())) {
            state.SkipWithError("Entpacken fehlgeschlagen");
            return;
        }
        Engineverbindung pruefung(neu.filePath(QStringLiteral("zeb7.mdb")));
        if (pruefung.abfrageLesen(QStringLiteral("PRAGMA quick_check")) != 1) {
            state.SkipWithError("Prüfung fehlgeschlagen");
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
