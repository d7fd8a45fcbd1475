#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

struct sqlite3;

// Makes `ziel` a fresh copy of the database `vorlage` (the engine's side
// files of an earlier copy removed) and syncs it, so that a run's first
// commit does not pay for writing the whole copy to the disk.
bool datenbankkopieErneuern(const QString& vorlage, const QString& ziel);

// A copy of the club for the rest of the program's run, in a temporary
// folder of its own, synced, and changed by `sql` on the plain engine when
// one is given. Its path, empty when it could not be made.
QString bleibendeKopie(const QString& original, const char* sql = nullptr);

// A benchmark's own copy of a generated club's database, in a temporary
// folder, so that what it changes never reaches the shared club. An
// optional step `anpassen` runs once on the copy, on the plain engine,
// before it is used; `erneuern` makes the working file again from that
// adjusted copy, for a step that must start each run from the same data.
class Vereinskopie
{
public:
    explicit Vereinskopie(const QString& original, const std::function<bool(sqlite3*)>& anpassen = {});

    bool bereit() const { return m_bereit; }
    const QString& pfad() const { return m_kopie; }
    QString ordner() const { return m_ordner.path(); }
    bool erneuern() const;

private:
    bool kopieren() const;

    QTemporaryDir m_ordner;
    QString m_vorlage;
    QString m_kopie;
    bool m_bereit = false;
};

// The data folder a benchmark's step writes into while this lives: a
// temporary folder of its own, as the club's folder is shared by every
// benchmark and never written.
class Laufordner
{
public:
    Laufordner();
    ~Laufordner();
    Laufordner(const Laufordner&) = delete;
    Laufordner& operator=(const Laufordner&) = delete;

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

private:
    QTemporaryDir m_ordner;
    QString m_alt;
};
