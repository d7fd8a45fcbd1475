#include "platform/Datenbank.h"

#include "platform/DatenbankBelegung.h"
#include "platform/DatenbankFunktionen.h"
#include "platform/DatenbankIntern.h"
#include "platform/DatenbankKollation.h"
#include "platform/DatenbankNamen.h"
#include "platform/DatenbankWerte.h"
#include "platform/JetSql.h"
#include "platform/JetSqlToken.h"
#include "platform/RecordsetIntern.h"
#include "platform/Schreibpunkte.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The engine creates a new file through a link standing at its name, even
// one whose target is missing: any entry at the name counts as taken.
bool namevergeben(const QString& pfad)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(pfad).constData(), &info) == 0;
}

// The file of a new database, made empty, exclusively and for the user
// alone before the engine writes a byte into it: the engine would make it
// readable by every account (0644, less the umask) and give its journal
// the same mode. False with errno when it cannot be made.
bool privatanlegen(const QString& pfad)
{
    using Schreibpunkte::Art;
    Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
    if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Art::Anlegen, pfad)) {
        errno = vorgetaeuscht;
        return false;
    }
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace

namespace {

// Another window or program may hold the file briefly.
std::atomic<int> standardWartezeitMs{5000};

// A SQLite file starts with these 16 bytes; anything else (a Jet file, a
// text, an empty file) is refused before SQLite may write to it.
bool hatSqliteKopf(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    return datei.read(16) == QByteArray("SQLite format 3", 16);
}

void zurueckgenommen(void* verbindung)
{
    Datenbankintern::layoutVergessen(*static_cast<Verbindung*>(verbindung));
}

QString sicherungspunkt(int tiefe)
{
    return QStringLiteral("zeb_%1").arg(tiefe);
}

} // namespace

struct Datenbank::Impl
{
    std::shared_ptr<Verbindung> v;
    QString pfad;
    QString belegung; // the key this connection is counted under
    // Shared with the recordsets, whose failures land here too.
    std::shared_ptr<std::optional<Datenbankfehler>> fehler = std::make_shared<std::optional<Datenbankfehler>>();

    sqlite3* h() const { return v ? v->handle : nullptr; }

    bool fehlschlag(const QString& anweisung, const QString& meldung, Fehlerart art = Fehlerart::Sonstiges)
    {
        Datenbankfehler f{anweisung, meldung};
        f.art = art;
        *fehler = f;
        return false;
    }

    // A failure the engine reported on this connection: its code says what kind.
    bool sqliteFehlschlag(const QString& anweisung, const QString& meldung)
    {
        Datenbankfehler f = Datenbankintern::klassifiziert(h(), anweisung, meldung);
        if (f.art == Fehlerart::Belegt && !pfad.isEmpty() && (!v || v->transaktionstiefe == 0))
            f.sperre = sperreVon(pfad);
        *fehler = f;
        return false;
    }

    bool roh(const QString& sql, const QVariantList& werte = {})
    {
        QString meldung;
        return Datenbankintern::ausfuehren(h(), sql, werte, &meldung) || sqliteFehlschlag(sql, meldung);
    }

    // The same for the few texts of transactions and savepoints, prepared
    // once: a savepoint a member in a run over all of them.
    bool rohGespeichert(const QString& sql)
    {
        QString meldung;
        const Ausgeliehen a(v ? Datenbankintern::gespeicherteAnweisung(*v, sql, &meldung) : nullptr);
        if (!v)
            meldung = Datenbankintern::sqliteFehler(nullptr);
        return (a && a->ausfuehren(&meldung)) || sqliteFehlschlag(sql, meldung);
    }

    bool verbinden(const QString& datei, int flags)
    {
        sqlite3* handle = nullptr;
        // The layer keeps the reason of a failed file step for the message.
        Schreibpunkte::datenbankschichteinrichten();
        // A connection belongs to one thread: no locking around every call.
        flags |= SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &handle, flags, nullptr) != SQLITE_OK) {
            *fehler = Datenbankintern::klassifiziert(handle, datei, Datenbankintern::sqliteFehler(handle));
            sqlite3_close_v2(handle);
            return false;
        }
        sqlite3_busy_timeout(handle, standardWartezeitMs);
        sqlite3_extended_result_codes(handle, 1);
        v = std::make_shared<Verbindung>();
        v->handle = handle;
        // A rollback may bring the schema version back to a number seen
        // with another layout (one altered in the undone transaction).
        sqlite3_rollback_hook(handle, &zurueckgenommen, v.get());
        pfad = datei;
        belegung = Datenbankbelegung::anmelden(datei);
        if (!kollationenRegistrieren(handle) || !betragsfunktionenRegistrieren(handle))
            return fehlschlag(datei, Datenbankintern::sqliteFehler(handle));
        return true;
    }

    void trennen()
    {
        if (!v)
            return;
        if (v->transaktionstiefe > 0)
            sqlite3_exec(v->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_rollback_hook(v->handle, nullptr, nullptr); // a zombie handle must not reach v
        Datenbankintern::anweisungenFreigeben(*v);
        Datenbankintern::layoutVergessen(*v);
        sqlite3_finalize(v->schemaabfrage);
        v->schemaabfrage = nullptr;
        sqlite3_close_v2(v->handle);
        v->handle = nullptr;
        v->transaktionstiefe = 0;
        v.reset();
        pfad.clear();
        Datenbankbelegung::abmelden(belegung);
        belegung.clear();
    }

    bool offen(const QString& anweisung)
    {
        return h() || fehlschlag(anweisung, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    }
};

Datenbank::Datenbank() : d(std::make_unique<Impl>()) {}

Datenbank::~Datenbank()
{
    d->trennen();
}

bool Datenbank::oeffnen(const QString& pfad)
{
    schliessen();
    d->fehler->reset();
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile())
        return d->fehlschlag(pfad, QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(pfad), Fehlerart::Fehlt);
    // A file another connection of ours has open was checked then; reading
    // it through a descriptor of our own and closing that would drop the
    // other connection's locks.
    if (Datenbankbelegung::anzahlHier(pfad) == 0 && !hatSqliteKopf(pfad))
        return d->fehlschlag(pfad, QStringLiteral("Die Datei \"%1\" ist keine Datenbank.").arg(pfad),
                             Fehlerart::KeineDatenbank);
    // A file the user may only read opens for reading; the engine would do
    // the same for a file it cannot write, and then refuse every change.
    const bool nurlesend = ::access(QFile::encodeName(pfad).constData(), W_OK) != 0
                           || Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Schreiben, pfad) == EROFS;
    if (!d->verbinden(pfad, nurlesend ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE))
        return false;
    if (!d->roh(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        d->trennen();
        return false;
    }
    return true;
}

bool Datenbank::nurLesbar() const
{
    return istOffen() && sqlite3_db_readonly(handle(), "main") == 1;
}

bool Datenbank::anlegen(const QString& pfad)
{
    schliessen();
    d->fehler->reset();
    if (namevergeben(pfad))
        return d->fehlschlag(pfad, QStringLiteral("Die Datei \"%1\" gibt es schon.").arg(pfad));
    if (!privatanlegen(pfad))
        return d->fehlschlag(pfad, Datenbankintern::dateigrund(pfad, errno));
    if (!d->verbinden(pfad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        QFile::remove(pfad);
        return false;
    }
    // Writes the file's header at once, so an empty new database is a
    // database file and not a file of no bytes.
    if (!d->roh(QStringLiteral("PRAGMA user_version = 0"))) {
        d->trennen();
        QFile::remove(pfad);
        return false;
    }
    return true;
}

void Datenbank::schliessen()
{
    d->trennen();
}

bool Datenbank::istOffen() const
{
    return d->h() != nullptr;
}

QString Datenbank::pfad() const
{
    return d->pfad;
}

bool Datenbank::ausfuehren(const QString& sql)
{
    return ausfuehren(sql, {});
}

bool Datenbank::ausfuehren(const QString& sql, const QVariantList& parameter)
{
    d->fehler->reset();
    if (!d->offen(sql))
        return false;
    const JetSql::Uebersetzung t = Datenbankintern::uebersetzung(*d->v, sql, parameter);
    if (!t.fehler.isEmpty())
        return d->fehlschlag(sql, t.fehler);
    QVariantList werte;
    for (const QVariant& p : Datenbankintern::likeWerte(parameter, t.likeparameter))
        werte.append(Datenbankwerte::parameterwert(p));

    // Several statements in one text run one after the other; values can
    // only be bound to a single statement.
    QString rest = t.sql;
    do {
        Anweisung a;
        QString meldung;
        if (!a.vorbereiten(d->h(), rest, &meldung, &rest))
            return d->sqliteFehlschlag(sql, meldung);
        if (!a.get())
            break; // only blanks were left
        if (!a.binden(werte, &meldung) || !a.ausfuehren(&meldung))
            return d->sqliteFehlschlag(sql, meldung);
        werte.clear();
    } while (!rest.trimmed().isEmpty());
    return true;
}

std::unique_ptr<Recordset> Datenbank::oeffnenRecordset(const QString& sql)
{
    return oeffnenRecordset(sql, {});
}

std::unique_ptr<Recordset> Datenbank::oeffnenRecordset(const QString& sql, const QVariantList& parameter)
{
    d->fehler->reset();
    if (!d->offen(sql))
        return nullptr;
    const JetSql::Uebersetzung t = Datenbankintern::uebersetzung(*d->v, sql, parameter);
    if (!t.fehler.isEmpty()) {
        d->fehlschlag(sql, t.fehler);
        return nullptr;
    }
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->d->datenbankfehler = d->fehler;
    if (!rs->d->oeffnen(d->v, t.sql, Datenbankintern::likeWerte(parameter, t.likeparameter))) {
        Datenbankfehler f = rs->d->fehler.value_or(Datenbankfehler{});
        f.anweisung = sql;
        if (f.art == Fehlerart::Belegt && d->v->transaktionstiefe == 0)
            f.sperre = sperreVon(d->pfad);
        *d->fehler = f;
        return nullptr;
    }
    return rs;
}

QVariant Datenbank::wert(const QString& sql, const QVariantList& parameter)
{
    const auto rs = oeffnenRecordset(sql, parameter);
    if (!rs || rs->eof())
        return {};
    return rs->feld(0);
}

QStringList Datenbank::tabellen() const
{
    QStringList namen;
    Anweisung a;
    QString meldung;
    const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name COLLATE DEUTSCH");
    if (!d->offen(sql) || !a.vorbereiten(d->h(), sql, &meldung)) {
        d->fehlschlag(sql, meldung);
        return namen;
    }
    while (sqlite3_step(a.get()) == SQLITE_ROW)
        namen.append(Datenbankwerte::roh(a.get(), 0).toString());
    return namen;
}

QVector<Feldinfo> Datenbank::felder(const QString& tabelle) const
{
    QVector<Feldinfo> felder;
    if (d->v) {
        Datenbankintern::layoutAbgleichen(*d->v);
        felder = Datenbankintern::tabellenfelder(*d->v, tabelle);
    }
    if (felder.isEmpty())
        d->fehlschlag(tabelle, QStringLiteral("Die Tabelle \"%1\" gibt es nicht.").arg(tabelle));
    return felder;
}

bool Datenbank::hatFeld(const QString& tabelle, const QString& feld) const
{
    for (const Feldinfo& f : felder(tabelle))
        if (f.name.compare(feld, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList Datenbank::indexe(const QString& tabelle) const
{
    QStringList namen;
    Anweisung a;
    QString meldung;
    const QString sql = QStringLiteral(
        "SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
        "AND tbl_name = ?1 COLLATE NOCASE ORDER BY rowid");
    if (!d->offen(sql) || !a.vorbereiten(d->h(), sql, &meldung) || !a.binden({QVariant(tabelle)}, &meldung)) {
        d->fehlschlag(sql, meldung);
        return namen;
    }
    while (sqlite3_step(a.get()) == SQLITE_ROW)
        namen.append(JetSql::programmIndexname(Datenbankwerte::roh(a.get(), 0).toString(),
                                               Datenbankwerte::roh(a.get(), 1).toString()));
    return namen;
}

bool Datenbank::spalteUmbenennen(const QString& tabelle, const QString& alt, const QString& neu)
{
    d->fehler->reset();
    return d->offen(tabelle)
        && d->roh(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                      .arg(sqlname(tabelle), sqlname(alt), sqlname(neu)));
}

bool Datenbank::komprimierenNach(const QString& zielpfad)
{
    d->fehler->reset();
    const QString sql = QStringLiteral("VACUUM INTO ?1");
    if (!d->offen(sql))
        return false;
    if (d->v->transaktionstiefe > 0)
        return d->fehlschlag(sql, QStringLiteral("Während einer Transaktion kann nicht komprimiert werden."));
    if (namevergeben(zielpfad))
        return d->fehlschlag(sql, QStringLiteral("Die Datei \"%1\" gibt es schon.").arg(zielpfad));
    // The engine fills an empty file it finds at the name.
    if (!privatanlegen(zielpfad))
        return d->fehlschlag(sql, Datenbankintern::dateigrund(zielpfad, errno));
    return d->roh(sql, {QVariant(zielpfad)});
}

bool Datenbank::pruefen()
{
    d->fehler->reset();
    const QString sql = QStringLiteral("PRAGMA quick_check");
    Anweisung a;
    QString meldung;
    if (!d->offen(sql))
        return false;
    if (!a.vorbereiten(d->h(), sql, &meldung))
        return d->sqliteFehlschlag(sql, meldung);
    QStringList befunde;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(a.get())) == SQLITE_ROW)
        befunde.append(Datenbankwerte::roh(a.get(), 0).toString());
    if (rc != SQLITE_DONE)
        return d->sqliteFehlschlag(sql, Datenbankintern::sqliteFehler(d->h()));
    if (befunde == QStringList{QStringLiteral("ok")})
        return true;
    return d->fehlschlag(sql, befunde.join(QLatin1Char('\n')), Fehlerart::Beschaedigt);
}

bool Datenbank::andereVerbindungOffen() const
{
    if (!d->h())
        return false;
    if (Datenbankbelegung::andereOffen(d->pfad, 1))
        return true;
    // Programs that are not ours show only while they hold a lock.
    return d->v->transaktionstiefe == 0 && sperreVon(d->pfad) != Sperrart::Keine;
}

Sperrart Datenbank::sperreVon(const QString& pfad)
{
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(probe);
        return Sperrart::Keine;
    }
    sqlite3_busy_timeout(probe, 0);
    const auto belegt = [probe](const char* sql) {
        const int rc = sqlite3_exec(probe, sql, nullptr, nullptr, nullptr);
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    };
    // Reading fails only past a committing writer, starting a write only
    // past a writer, an exclusive transaction past any reader.
    Sperrart art = Sperrart::Keine;
    if (belegt("BEGIN; SELECT count(*) FROM sqlite_master"))
        art = Sperrart::Exklusiv;
    else if (belegt("BEGIN IMMEDIATE"))
        art = Sperrart::Schreiben;
    else if (belegt("BEGIN EXCLUSIVE"))
        art = Sperrart::Lesen;
    sqlite3_close_v2(probe);
    return art;
}

void Datenbank::setzeStandardwartezeit(int millisekunden)
{
    standardWartezeitMs = millisekunden;
}

int Datenbank::standardwartezeit()
{
    return standardWartezeitMs;
}

void Datenbank::setzeWartezeit(int millisekunden)
{
    if (d->h())
        sqlite3_busy_timeout(d->h(), millisekunden);
}

bool Datenbank::beginnen()
{
    d->fehler->reset();
    if (!d->offen(QStringLiteral("BEGIN")))
        return false;
    int& tiefe = d->v->transaktionstiefe;
    const QString sql = tiefe == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                   : QStringLiteral("SAVEPOINT ") + sicherungspunkt(tiefe);
    if (!d->rohGespeichert(sql))
        return false;
    ++tiefe;
    return true;
}

bool Datenbank::bestaetigen()
{
    d->fehler->reset();
    if (!d->offen(QStringLiteral("COMMIT")))
        return false;
    int& tiefe = d->v->transaktionstiefe;
    if (tiefe == 0)
        return d->fehlschlag(QStringLiteral("COMMIT"), QStringLiteral("Es läuft keine Transaktion."));
    if (sqlite3_get_autocommit(d->h())) { // SQLite has already rolled it back (disk full ...)
        tiefe = 0;
        return d->fehlschlag(QStringLiteral("COMMIT"), QStringLiteral("Die Transaktion wurde abgebrochen."));
    }
    if (tiefe > 1) {
        --tiefe;
        return d->rohGespeichert(QStringLiteral("RELEASE ") + sicherungspunkt(tiefe));
    }
    if (d->rohGespeichert(QStringLiteral("COMMIT"))) {
        tiefe = 0;
        return true;
    }
    sqlite3_exec(d->h(), "ROLLBACK", nullptr, nullptr, nullptr); // never leave it half open
    tiefe = 0;
    return false;
}

void Datenbank::zuruecknehmen()
{
    if (!d->h() || d->v->transaktionstiefe == 0)
        return;
    int& tiefe = d->v->transaktionstiefe;
    --tiefe;
    if (sqlite3_get_autocommit(d->h())) {
        tiefe = 0;
        return;
    }
    if (tiefe == 0) {
        d->rohGespeichert(QStringLiteral("ROLLBACK"));
        return;
    }
    const QString punkt = sicherungspunkt(tiefe);
    d->rohGespeichert(QStringLiteral("ROLLBACK TO ") + punkt);
    Datenbankintern::layoutVergessen(*d->v); // the hook hears only a whole rollback
    d->rohGespeichert(QStringLiteral("RELEASE ") + punkt);
}

std::optional<Datenbankfehler> Datenbank::letzterFehler() const
{
    return *d->fehler;
}

QString Datenbank::uebersetzen(const QString& sql)
{
    return JetSql::uebersetzen(sql).sql;
}

sqlite3* Datenbank::handle() const
{
    return d->h();
}

struct Serienanweisung::Impl
{
    // A translation prepared for one pattern of umlaut values. A run whose
    // texts now hold umlauts and now not keeps one of each instead of
    // translating and preparing the statement anew for every row.
    struct Vorbereitung
    {
        Anweisung anweisung;
        JetSql::Uebersetzung uebersetzung;
        QVector<bool> umlautparameter;
    };
    static constexpr std::size_t hoechstensVorbereitet = 16;

    Datenbank& db;
    QString sql;
    std::vector<std::unique_ptr<Vorbereitung>> vorbereitungen;
    // What the prepared translations were made for.
    sqlite3* handle = nullptr;
    qint64 schemastand = -1;

    Vorbereitung* vorbereitet(const JetSql::Kontext& k, const Verbindung& v)
    {
        if (handle != v.handle || schemastand != v.schemastand) {
            vorbereitungen.clear();
            handle = v.handle;
            schemastand = v.schemastand;
        }
        for (const auto& p : vorbereitungen)
            if (p->umlautparameter == k.umlautparameter)
                return p.get();
        auto neu = std::make_unique<Vorbereitung>();
        neu->uebersetzung = JetSql::uebersetzen(sql, k);
        if (!neu->uebersetzung.fehler.isEmpty()) {
            db.d->fehlschlag(sql, neu->uebersetzung.fehler);
            return nullptr;
        }
        QString meldung;
        if (!neu->anweisung.vorbereiten(v.handle, neu->uebersetzung.sql, &meldung)) {
            db.d->sqliteFehlschlag(sql, meldung);
            return nullptr;
        }
        neu->umlautparameter = k.umlautparameter;
        if (vorbereitungen.size() >= hoechstensVorbereitet)
            vorbereitungen.erase(vorbereitungen.begin());
        vorbereitungen.push_back(std::move(neu));
        return vorbereitungen.back().get();
    }
};

Serienanweisung::Serienanweisung(Datenbank& db, QString sql) : d(new Impl{db, std::move(sql), {}, nullptr, -1}) {}

Serienanweisung::~Serienanweisung() = default;

bool Serienanweisung::ausfuehren(const QVariantList& parameter)
{
    Datenbank::Impl& verbindung = *d->db.d;
    verbindung.fehler->reset();
    if (!verbindung.offen(d->sql))
        return false;
    const JetSql::Kontext k = Datenbankintern::uebersetzungskontext(*verbindung.v, parameter);
    Impl::Vorbereitung* vorbereitung = d->vorbereitet(k, *verbindung.v);
    if (!vorbereitung)
        return false;
    QVariantList werte;
    werte.reserve(parameter.size());
    for (const QVariant& p : Datenbankintern::likeWerte(parameter, vorbereitung->uebersetzung.likeparameter))
        werte.append(Datenbankwerte::parameterwert(p));
    QString meldung;
    const bool ok = vorbereitung->anweisung.binden(werte, &meldung) && vorbereitung->anweisung.ausfuehren(&meldung);
    vorbereitung->anweisung.zuruecksetzen();
    return ok || verbindung.sqliteFehlschlag(d->sql, meldung);
}

namespace {

std::optional<qint64> seitenspeicher(sqlite3* handle)
{
    sqlite3_stmt* st = nullptr;
    std::optional<qint64> wert;
    if (handle && sqlite3_prepare_v2(handle, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        wert = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return wert;
}

// In the engine's own unit: pages, or KiB if negative.
QByteArray seitenspeicheranweisung(qint64 wert)
{
    return "PRAGMA cache_size = " + QByteArray::number(wert);
}

void seitenspeicherSetzen(sqlite3* handle, qint64 wert)
{
    // Only a slower bulk write follows a failure: nothing to report.
    sqlite3_exec(handle, seitenspeicheranweisung(wert).constData(), nullptr, nullptr, nullptr);
}

} // namespace

Seitenspeichervorgabe::Seitenspeichervorgabe(Datenbank& db, int kib)
    : m_handle(db.handle()), m_alt(seitenspeicher(m_handle))
{
    if (m_alt)
        seitenspeicherSetzen(m_handle, -qint64(kib));
}

Seitenspeichervorgabe::~Seitenspeichervorgabe()
{
    if (m_alt)
        seitenspeicherSetzen(m_handle, *m_alt);
}

QByteArray Seitenspeichervorgabe::anweisung(int kib)
{
    return seitenspeicheranweisung(-qint64(kib));
}

Transaktion::Transaktion(Datenbank& db) : m_db(db), m_aktiv(db.beginnen()) {}

Transaktion::~Transaktion()
{
    if (m_aktiv && !m_fertig)
        m_db.zuruecknehmen();
}

bool Transaktion::bestaetigen()
{
    if (!m_aktiv || m_fertig)
        return false;
    m_fertig = true;
    return m_db.bestaetigen();
}
