/*
 * Runs SQLite statements for a connection and turns what goes wrong into German sentences for the
 * user. Statement text passes through a prepare, bind and step sequence, and a failed step is read
 * back from the connection's error state, so the error has to be fetched before anything else is
 * called on that handle. The second half works on the shared Verbindung: it keeps prepared
 * statements, table layouts, translations and query analyses there, and compares the file's schema
 * version with stored stamps to decide when they are stale. Callers bring the layout up to date
 * first and then ask for tables or kept statements.
 */
#include "platform/DatenbankIntern.h"

#include "platform/Dateiersetzung.h"
#include "platform/DatenbankWerte.h"
#include "platform/JetSql.h"
#include "platform/Schreibpunkte.h"

#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

bool Anweisung::vorbereiten(sqlite3* db, const QString& sql, QString* fehler, QString* rest)
{
    // The object can be prepared again and again, so the previous statement is released first. On
    // the first call the pointer is null, which SQLite accepts as nothing to do.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = db;
    const QByteArray utf8 = sql.toUtf8();
    const char* ende = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &ende) != SQLITE_OK) {
        *fehler = Datenbankintern::sqliteFehler(db);
        return false;
    }
    // SQLite's end pointer points into `utf8`, so the remainder is cut out while that buffer still
    // lives, and it is counted in bytes, because an umlaut takes two bytes there but one QChar in
    // `sql`. "DELETE FROM a; DELETE FROM b" leaves " DELETE FROM b".
    if (rest)
        *rest = ende ? QString::fromUtf8(ende, utf8.constData() + utf8.size() - ende) : QString();
    return true;
}

bool Anweisung::binden(const QVariantList& gespeicherteWerte, QString* fehler)
{
    // SQLite reports the highest parameter number, not the number of places: a text that uses ?1
    // twice expects one value.
    const int anzahl = sqlite3_bind_parameter_count(m_stmt);
    if (anzahl != gespeicherteWerte.size()) {
        *fehler = QStringLiteral("Die Anweisung erwartet %1 Werte, übergeben wurden %2.")
                      .arg(anzahl)
                      .arg(gespeicherteWerte.size());
        return false;
    }
    // The list counts from 0, SQLite's parameters from 1.
    for (int i = 0; i < anzahl; ++i) {
        if (Datenbankwerte::binden(m_stmt, i + 1, gespeicherteWerte[i]) != SQLITE_OK) {
            *fehler = Datenbankintern::sqliteFehler(m_db);
            return false;
        }
    }
    return true;
}

bool Anweisung::ausfuehren(QString* fehler)
{
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    // The message is taken before the reset, while the connection's error state is still that of
    // the failed step.
    if (rc != SQLITE_DONE) {
        *fehler = Datenbankintern::sqliteFehler(m_db);
        sqlite3_reset(m_stmt);
        return false;
    }
    return true;
}

void Anweisung::zuruecksetzen()
{
    // The reset comes first because SQLite refuses to change bindings on a statement that is still
    // running. A reset alone keeps the old values, which would otherwise stay bound, and a large
    // text would stay in memory.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

namespace Datenbankintern {

namespace {

QString satz(const QString& grund)
{
    // Expects a reason without a full stop. mitDatei() relies on the one added here being the last
    // character.
    return grund.left(1).toUpper() + grund.mid(1) + QLatin1Char('.');
}

// Steps on the file, whose failure the system's error number explains
// better than SQLite's text ("unable to open database file" on a full disk).
bool dateischritt(int primaer)
{
    return primaer == SQLITE_IOERR || primaer == SQLITE_CANTOPEN || primaer == SQLITE_FULL
           || primaer == SQLITE_READONLY;
}

// The sentence `grund` naming the database file `pfad` before its full stop.
QString mitDatei(QString grund, const QString& pfad)
{
    // The position is the last character, so `grund` must be a whole sentence: "Die Datenbank ist
    // schreibgeschützt." becomes "Die Datenbank ist schreibgeschützt (Datenbank "...").".
    return grund.insert(grund.size() - 1, QStringLiteral(" (Datenbank \"%1\")").arg(QDir::toNativeSeparators(pfad)));
}

// What follows `vorsatz` in SQLite's text ("no such table: Ehrungen"),
// or nothing when the text does not begin so.
std::optional<QString> nach(const QString& text, QLatin1String vorsatz)
{
    if (!text.startsWith(vorsatz))
        return std::nullopt;
    return text.mid(vorsatz.size()).trimmed();
}

// A statement SQLite refused, in German: what is missing or there twice
// by its name; SQLite's English wording never reaches the user.
QString abgelehnt(const QString& text)
{
    if (const auto tabelle = nach(text, QLatin1String("no such table:")))
        return QStringLiteral("Die Tabelle %1 fehlt in der Datenbank.").arg(*tabelle);
    if (const auto feld = nach(text, QLatin1String("no such column:")))
        return QStringLiteral("Das Feld %1 fehlt in der Datenbank.").arg(*feld);
    if (const auto feld = nach(text, QLatin1String("duplicate column name:")))
        return QStringLiteral("Das Feld %1 ist in der Datenbank schon vorhanden.").arg(*feld);
    // The name must be free of blanks to match. "index nachOrt already exists" yields the index
    // sentence with nachOrt; a name with a blank in it falls through to the general sentence
    // below.
    static const QRegularExpression schonda(QStringLiteral("^(table|index) (\\S+) already exists$"));
    if (const QRegularExpressionMatch m = schonda.match(text); m.hasMatch())
        return (m.captured(1) == QLatin1String("table") ? QStringLiteral("Die Tabelle %1 ist in der Datenbank schon vorhanden.")
                                                         : QStringLiteral("Der Index %1 ist in der Datenbank schon vorhanden."))
            .arg(m.captured(2));
    return QStringLiteral("Die Datenbank hat die Anweisung abgelehnt.");
}

// A rule of a table a change broke, in German, with the fields SQLite names.
QString regelverstoss(int code, const QString& text)
{
    // Takes everything after the first colon: "UNIQUE constraint failed: Ehrungen.Nr,
    // Ehrungen.Jahr" gives "Ehrungen.Nr, Ehrungen.Jahr". A text without a colon gives an empty
    // string.
    const QString felder = text.section(QLatin1Char(':'), 1).trimmed();
    // Compares the full extended code, since the low byte is the same SQLITE_CONSTRAINT for all of
    // these. Foreign key and CHECK failures end in the general sentence.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("Ein Eintrag mit demselben Wert in %1 ist schon vorhanden.").arg(felder);
    case SQLITE_CONSTRAINT_NOTNULL: return QStringLiteral("Das Feld %1 darf nicht leer sein.").arg(felder);
    case SQLITE_CONSTRAINT_TRIGGER: // the text the trigger's author gave
        return QStringLiteral("Ein Eintrag verstößt gegen eine Regel der Datenbank (%1).").arg(text);
    default: return QStringLiteral("Ein Eintrag verstößt gegen eine Regel der Datenbank.");
    }
}

// The system's error number of the failed file step. SQLite asks the
// system for it only on a file step's failure, and only during a statement:
// for a step of its COMMIT it keeps none (or that of an earlier failure).
// The file layer (Schreibpunkte::datenbankschichteinrichten) holds the
// number of the very step that failed in either case.
int systemfehlernummer(sqlite3* db)
{
    const int schicht = Schreibpunkte::datenbankschrittfehler();
    return schicht != 0 ? schicht : sqlite3_system_errno(db);
}

} // namespace

QString sqliteFehler(sqlite3* db)
{
    if (!db)
        return QStringLiteral("Die Datenbank ist nicht geöffnet.");
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY is 1544, and
    // 1544 & 0xFF is 8, SQLITE_READONLY.
    const int code = sqlite3_extended_errcode(db);
    const int primaer = code & 0xFF;
    // The system's number is asked for with these two codes alone; with another code it could be
    // left over from an earlier failure and would give a wrong reason.
    int systemfehler = primaer == SQLITE_IOERR || primaer == SQLITE_CANTOPEN ? systemfehlernummer(db) : 0;
    // SQLite gives an empty name for a database in memory or a temporary one. The path then stays
    // empty and the sentence names no file.
    const char* datei = sqlite3_db_filename(db, "main");
    const QString pfad = datei && *datei ? Dateiersetzung::benutzername(QString::fromUtf8(datei)) : QString();
    // A file whose folder vanished under the open connection reads to
    // SQLite as write-protected, without a failed system call.
    if (systemfehler == 0 && dateischritt(primaer) && !pfad.isEmpty() && !QFileInfo::exists(QString::fromUtf8(datei)))
        systemfehler = ENOENT;
    const QString grund = sqlitegrund(code, systemfehler, QString::fromUtf8(sqlite3_errmsg(db)));
    return dateischritt(primaer) && !pfad.isEmpty() ? mitDatei(grund, pfad) : grund;
}

QString dateigrund(const QString& pfad, int systemfehler)
{
    return mitDatei(satz(Dateiersetzung::systemgrund(systemfehler)), Dateiersetzung::benutzername(pfad));
}

QString sqlitegrund(int code, int systemfehler, const QString& text)
{
    const int primaer = code & 0xFF;
    // A system number counts only for a file step. With SQLITE_BUSY, for instance, it is ignored
    // and the code decides.
    if (systemfehler != 0 && dateischritt(primaer))
        return satz(Dateiersetzung::systemgrund(systemfehler));
    switch (primaer) {
    case SQLITE_FULL: return satz(Dateiersetzung::systemgrund(ENOSPC));
    case SQLITE_READONLY:
        return code == SQLITE_READONLY_DIRECTORY ? QStringLiteral("Der Ordner der Datenbank ist schreibgeschützt.")
                                                 : QStringLiteral("Die Datenbank ist schreibgeschützt.");
    case SQLITE_CANTOPEN: return QStringLiteral("Die Datenbankdatei lässt sich nicht öffnen.");
    case SQLITE_IOERR: return satz(Dateiersetzung::systemgrund(EIO));
    case SQLITE_PERM:
    case SQLITE_AUTH: return satz(Dateiersetzung::systemgrund(EACCES));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.");
    case SQLITE_CORRUPT: return QStringLiteral("Die Datenbankdatei ist beschädigt.");
    case SQLITE_NOTADB: return QStringLiteral("Die Datei ist keine Datenbank dieses Programms.");
    case SQLITE_NOMEM: return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case SQLITE_TOOBIG: return QStringLiteral("Ein Eintrag ist zu groß für die Datenbank.");
    // Gets the unmasked code, because regelverstoss() tells the kinds of broken rule apart by its
    // upper bits.
    case SQLITE_CONSTRAINT: return regelverstoss(code, text);
    case SQLITE_ERROR: return abgelehnt(text);
    default: return QStringLiteral("Die Datenbank hat den Schritt abgelehnt (Fehler %1).").arg(code);
    }
}

Datenbankfehler klassifiziert(sqlite3* db, const QString& anweisung, const QString& meldung)
{
    Datenbankfehler f{anweisung, meldung};
    // Reads the code of the connection's most recent failure, so call this before any further
    // SQLite call on `db`. Codes not listed below leave `art` at its initial value.
    f.code = db ? sqlite3_extended_errcode(db) : 0;
    switch (f.code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        f.art = Fehlerart::Belegt;
        break;
    case SQLITE_CORRUPT:
        f.art = Fehlerart::Beschaedigt;
        break;
    case SQLITE_NOTADB:
        f.art = Fehlerart::KeineDatenbank;
        break;
    default:
        break;
    }
    return f;
}

bool ausfuehren(sqlite3* db, const QString& sql, const QVariantList& werte, QString* fehler)
{
    if (!db) {
        *fehler = sqliteFehler(db);
        return false;
    }
    Anweisung a;
    // The chain stops at the first step that fails, and that step has filled `fehler`. No
    // remainder is asked for, so of several statements in `sql` just the first is run.
    return a.vorbereiten(db, sql, fehler) && a.binden(werte, fehler) && a.ausfuehren(fehler);
}

namespace {

QVector<Feldinfo> tabellenfelderLesen(sqlite3* db, const QString& tabelle)
{
    QVector<Feldinfo> felder;
    Anweisung a;
    QString fehler;
    if (!db || !a.vorbereiten(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"), &fehler)
        || !a.binden({QVariant(tabelle)}, &fehler))
        return felder;
    while (sqlite3_step(a.get()) == SQLITE_ROW) {
        const QString name = Datenbankwerte::roh(a.get(), 0).toString();
        const QString typ = Datenbankwerte::roh(a.get(), 1).toString();
        // `pk` is the column's place in the primary key, counted from 1, and 0 outside it. The
        // second column of a two-part key reads 2, hence the test against 0.
        felder.append(JetSql::feldinfo(name, typ, sqlite3_column_int(a.get(), 2) != 0));
    }
    return felder;
}

// Nothing when the engine could not tell (a lock past the waiting time).
std::optional<bool> istTabelleLesen(sqlite3* db, const QString& tabelle)
{
    Anweisung a;
    QString fehler;
    if (!db
        || !a.vorbereiten(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                          &fehler)
        || !a.binden({QVariant(tabelle)}, &fehler))
        return std::nullopt;
    // One step answers it: a row means yes, the end without a row means no, and anything else
    // leaves the question open. Views have another type and count as no.
    const int rc = sqlite3_step(a.get());
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc == SQLITE_ROW;
    return std::nullopt;
}

// SQLite finds a table by its name with the ASCII letters folded, and
// only those: "Ä" and "ä" name two tables.
QString tabellenschluessel(const QString& tabelle)
{
    QString schluessel = tabelle;
    // QString::toLower() would fold umlauts too and merge two tables into one entry. Here "ÄMTER"
    // becomes "Ämter" and stays apart from "ämter".
    for (QChar& c : schluessel)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return schluessel;
}

// Statements kept per connection before they are let go; a program
// writes a few dozen kinds of rows.
constexpr qsizetype hoechstensGespeichert = 256;

} // namespace

qint64 schemastand(Verbindung& v)
{
    if (!v.handle)
        return -1;
    // Prepared on the first call and then kept as a plain pointer in the connection; -1 stands for
    // a version that could not be read.
    if (!v.schemaabfrage && sqlite3_prepare_v2(v.handle, "PRAGMA schema_version", -1, &v.schemaabfrage, nullptr) != SQLITE_OK)
        return -1;
    const qint64 stand = sqlite3_step(v.schemaabfrage) == SQLITE_ROW ? sqlite3_column_int64(v.schemaabfrage, 0) : -1;
    // Without the reset the query would keep its read lock, and the next call would not start at
    // the first row.
    sqlite3_reset(v.schemaabfrage);
    return stand;
}

void layoutAbgleichen(Verbindung& v)
{
    const qint64 stand = schemastand(v);
    // A failed read gives -1, which would equal a stored -1. The second test makes that count as
    // changed, so an unknown version never confirms the kept layout.
    if (stand == v.layoutstand && stand >= 0)
        return;
    v.tabellenarten.clear();
    v.tabellenspalten.clear();
    // A kept statement learns of the change only when it is stepped; until
    // then its columns (a "*" above all) are those of the old layout.
    v.anweisungen.clear();
    v.layoutstand = stand;
}

void layoutVergessen(Verbindung& v)
{
    v.tabellenarten.clear();
    v.tabellenspalten.clear();
    // With both stamps at -1, the next version read successfully differs from them, so
    // layoutAbgleichen() drops the kept statements and uebersetzungskontext() reads the currency
    // and number columns again.
    v.layoutstand = -1;
    v.schemastand = -1;
}

QVector<Feldinfo> tabellenfelder(Verbindung& v, const QString& tabelle)
{
    const QString schluessel = tabellenschluessel(tabelle);
    if (const auto gefunden = v.tabellenspalten.constFind(schluessel); gefunden != v.tabellenspalten.cend())
        return *gefunden;
    // Reads through the cache: the answer is as old as the last layoutAbgleichen(), which this
    // function does not call itself.
    QVector<Feldinfo> felder = tabellenfelderLesen(v.handle, tabelle);
    if (!felder.isEmpty()) // no columns: no table, or the engine could not tell
        v.tabellenspalten.insert(schluessel, felder);
    return felder;
}

bool istTabelle(Verbindung& v, const QString& tabelle)
{
    const QString schluessel = tabellenschluessel(tabelle);
    if (const auto gefunden = v.tabellenarten.constFind(schluessel); gefunden != v.tabellenarten.cend())
        return *gefunden;
    const std::optional<bool> tabelleIst = istTabelleLesen(v.handle, tabelle);
    // A plain "no" is kept as well as a "yes". An open question is answered with false but not
    // kept, so the next call asks the file again.
    if (tabelleIst)
        v.tabellenarten.insert(schluessel, *tabelleIst);
    return tabelleIst.value_or(false);
}

std::shared_ptr<Anweisung> gespeicherteAnweisung(Verbindung& v, const QString& sql, QString* fehler)
{
    if (!v.handle) {
        *fehler = sqliteFehler(nullptr);
        return nullptr;
    }
    // All callers with the same text share one statement, and this reset ends a run still in
    // progress. The same text must therefore not be opened again while an earlier user is still
    // stepping through its rows.
    if (const auto gefunden = v.anweisungen.constFind(sql); gefunden != v.anweisungen.cend()) {
        (*gefunden)->zuruecksetzen();
        return *gefunden;
    }
    auto neu = std::make_shared<Anweisung>();
    if (!neu->vorbereiten(v.handle, sql, fehler))
        return nullptr;
    if (!neu->get())
        return neu;
    // When 256 statements are held, the next new one empties the whole store rather than replacing
    // a single entry.
    if (v.anweisungen.size() >= hoechstensGespeichert)
        v.anweisungen.clear(); // whoever still uses one keeps it until done
    v.anweisungen.insert(sql, neu);
    return neu;
}

void anweisungenFreigeben(Verbindung& v)
{
    // A statement someone still holds lives on until its last shared pointer goes. The schema
    // version query is not among these and stays prepared.
    v.anweisungen.clear();
    v.uebersetzungen.clear();
    v.analysen.clear();
}

namespace {

bool istZahltyp(Feldtyp typ)
{
    return typ == Feldtyp::Short || typ == Feldtyp::Long || typ == Feldtyp::Single;
}

// The currency and the number columns of every table.
void spaltenartenLesen(sqlite3* db, JetSql::Waehrungsspalten& waehrung, JetSql::Waehrungsspalten& zahl)
{
    waehrung.clear();
    zahl.clear();
    Anweisung a;
    QString fehler;
    if (!a.vorbereiten(db,
                       QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                      "WHERE m.type = 'table'"),
                       &fehler))
        return;
    while (sqlite3_step(a.get()) == SQLITE_ROW) {
        const Feldtyp typ = JetSql::feldinfo(QString(), Datenbankwerte::roh(a.get(), 2).toString(), false).typ;
        JetSql::Waehrungsspalten* art = typ == Feldtyp::Currency ? &waehrung : istZahltyp(typ) ? &zahl : nullptr;
        // Table and column names are folded with toLower(), umlauts included, unlike the keys of
        // tabellenschluessel(). Lookups in these maps have to fold the same way.
        if (art)
            (*art)[Datenbankwerte::roh(a.get(), 0).toString().toLower()].insert(
                Datenbankwerte::roh(a.get(), 1).toString().toLower());
    }
}

bool hatUmlaute(const QVariant& wert)
{
    if (wert.typeId() != QMetaType::QString)
        return false;
    // Any character beyond ASCII counts, not just umlauts: "Müller" and "René" give true,
    // "Mueller" gives false.
    for (QChar c : wert.toString())
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

} // namespace

JetSql::Kontext uebersetzungskontext(Verbindung& v, const QVariantList& parameter)
{
    JetSql::Kontext k;
    if (v.handle) {
        const qint64 stand = schemastand(v);
        // This stamp is separate from `layoutstand`, because the two caches are refreshed at
        // different moments; with one shared stamp, the first refresh would hide the change from
        // the other.
        if (stand != v.schemastand) {
            spaltenartenLesen(v.handle, v.waehrungsspalten, v.zahlspalten);
            v.uebersetzungen.clear();
            v.schemastand = stand;
        }
        // The context borrows these maps from the connection. It must not outlive `v`, and a later
        // call that sees a new schema version refills them.
        k.waehrung = &v.waehrungsspalten;
        k.zahl = &v.zahlspalten;
    }
    for (const QVariant& p : parameter)
        k.umlautparameter.append(hatUmlaute(p));
    return k;
}

JetSql::Uebersetzung uebersetzung(Verbindung& v, const QString& sql, const QVariantList& parameter)
{
    // Has to come before the lookup, since it empties the translations when the schema version has
    // moved.
    const JetSql::Kontext k = uebersetzungskontext(v, parameter);
    QString schluessel = sql;
    schluessel.reserve(sql.size() + 1 + k.umlautparameter.size());
    // The zero character separates the text from the flags, so digits at the end of a statement
    // cannot be taken for flags. Bound to "Müller" and 5, the key is the text, the zero character
    // and "10".
    schluessel += QChar(0);
    for (const bool umlaute : k.umlautparameter)
        schluessel += umlaute ? QLatin1Char('1') : QLatin1Char('0');
    if (const auto gefunden = v.uebersetzungen.constFind(schluessel); gefunden != v.uebersetzungen.cend())
        return *gefunden;
    JetSql::Uebersetzung t = JetSql::uebersetzen(sql, k);
    if (v.uebersetzungen.size() >= hoechstensGespeichert)
        v.uebersetzungen.clear();
    v.uebersetzungen.insert(schluessel, t);
    return t;
}

JetSql::Abfrage analyse(Verbindung& v, const QString& sqliteSql)
{
    // The analysis is made from the text alone, so a schema change does not empty this store.
    if (const auto gefunden = v.analysen.constFind(sqliteSql); gefunden != v.analysen.cend())
        return *gefunden;
    JetSql::Abfrage abfrage = JetSql::analysieren(sqliteSql);
    if (v.analysen.size() >= hoechstensGespeichert)
        v.analysen.clear();
    v.analysen.insert(sqliteSql, abfrage);
    return abfrage;
}

QVariantList likeWerte(QVariantList parameter, const QVector<int>& likeparameter)
{
    // Works on its own copy of the list. Positions beyond its end and values that are not text are
    // left as they are.
    for (int i : likeparameter)
        if (i < parameter.size() && parameter[i].typeId() == QMetaType::QString)
            parameter[i] = JetSql::likeParameter(parameter[i].toString());
    return parameter;
}

std::pair<qint64, qint64> aenderungsstand(Verbindung& v)
{
    QString fehler;
    qint64 fremd = -1;
    const Ausgeliehen a(gespeicherteAnweisung(v, QStringLiteral("PRAGMA data_version"), &fehler));
    if (a && sqlite3_step(a->get()) == SQLITE_ROW)
        fremd = sqlite3_column_int64(a->get(), 0);
    // The two numbers complement each other: data_version moves when another connection commits
    // but not for this connection's own changes, while total_changes counts the rows this
    // connection inserted, updated or deleted. Compare both, and only with a pair from the same
    // connection; -1 marks a part that could not be read.
    return {fremd, v.handle ? sqlite3_total_changes64(v.handle) : -1};
}

} // namespace Datenbankintern
