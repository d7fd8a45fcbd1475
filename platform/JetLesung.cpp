#include "platform/JetLesung.h"

#include "platform/Betrag.h"
#include "platform/JetSeiten.h"

// The library's header opens extern "C" and then includes glib, whose C++
// parts must not be compiled with C linkage: glib comes first.
#include <glib.h>
#include <mdbtools.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace JetLesung {

namespace {

Jettyp jettyp(int spaltentyp)
{
    switch (spaltentyp) {
    case MDB_BOOL: return Jettyp::Boolesch;
    case MDB_BYTE: return Jettyp::Byte;
    case MDB_INT: return Jettyp::Integer;
    case MDB_LONGINT: return Jettyp::Long;
    case MDB_MONEY: return Jettyp::Waehrung;
    case MDB_FLOAT: return Jettyp::Single;
    case MDB_DOUBLE: return Jettyp::Double;
    case MDB_DATETIME: return Jettyp::Datum;
    case MDB_BINARY: return Jettyp::Binaer;
    case MDB_TEXT: return Jettyp::Text;
    case MDB_OLE: return Jettyp::Ole;
    case MDB_MEMO: return Jettyp::Memo;
    case MDB_REPID: return Jettyp::ReplikationsId;
    case MDB_NUMERIC: return Jettyp::Numerisch;
    default: return Jettyp::Unbekannt;
    }
}

// A Jet date is a double: days since 30.12.1899 (negative before it), its
// fraction the time of day, counted from the day's start in both
// directions (-1.25 is 29.12.1899, 06:00). libmdb's text of it knows no
// day before 1900; the number itself does.
QVariant datumswert(double tage)
{
    // Jet's dates run from 1.1.100 to 31.12.9999. The range is the day's:
    // before 30.12.1899 a time of day makes the number more negative
    // (1.1.100, 12:00 is -657434.5).
    const double ganz = std::trunc(tage);
    if (!std::isfinite(tage) || ganz < -657434.0 || ganz > 2958465.0)
        return QVariant::fromValue(Jetkeindatum{tage});
    const qint64 tageslaenge = 86400000;
    qint64 ms = std::llround(std::fabs(tage - ganz) * double(tageslaenge));
    QDate datum = QDate(1899, 12, 30).addDays(qint64(ganz));
    if (ms >= tageslaenge) {
        datum = datum.addDays(1);
        ms = 0;
    }
    if (datum.year() > 9999)
        return QVariant::fromValue(Jetkeindatum{tage});
    if (ms == 0)
        return datum;
    return QDateTime(datum, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Singles and doubles are taken from the row's bytes: the library's text
// form of a double has 16 digits, one short of telling every double apart.
template <typename Zahl> QVariant rohzahl(MdbHandle* mdb, const MdbColumn* spalte)
{
    if (spalte->cur_value_len != int(sizeof(Zahl)) || spalte->cur_value_start < 0
        || spalte->cur_value_start + int(sizeof(Zahl)) > int(mdb->fmt->pg_size))
        return QVariant();
    Zahl wert;
    std::memcpy(&wert, mdb->pg_buf + spalte->cur_value_start, sizeof(Zahl));
    return QVariant::fromValue(wert);
}

QVariant feldwert(MdbHandle* mdb, const MdbColumn* spalte, const QByteArray& text, int laenge)
{
    const Jettyp typ = jettyp(spalte->col_type);
    if (typ == Jettyp::Boolesch)
        return text == "1";
    if (spalte->cur_value_len == 0)
        return QVariant();
    switch (typ) {
    case Jettyp::Byte:
    case Jettyp::Integer:
    case Jettyp::Long:
        return text.toInt();
    case Jettyp::Waehrung: {
        const std::optional<Betrag> betrag = Betrag::lesen(QString::fromLatin1(text));
        return betrag ? QVariant::fromValue(*betrag) : QVariant();
    }
    case Jettyp::Single: return rohzahl<float>(mdb, spalte);
    case Jettyp::Double: return rohzahl<double>(mdb, spalte);
    case Jettyp::Datum: {
        const QVariant zahl = rohzahl<double>(mdb, spalte);
        return zahl.isValid() ? datumswert(zahl.toDouble()) : QVariant();
    }
    case Jettyp::Binaer:
    case Jettyp::Ole: return QByteArray(text.constData(), laenge);
    default: return QString::fromUtf8(text);
    }
}

// The buffers libmdb writes a row's values into. libmdb cuts every text
// at the buffer size it is told (16,384 bytes unless told otherwise), a
// memo too, and reads a memo's chain of pages as far as it goes: a cut,
// looping or dangling chain comes out short, repeated or empty, and a
// memo's header alone sizes its buffers. The memo columns therefore stay
// unbound while a row is fetched; each memo is checked against its pages,
// and the row read again with the memo columns bound to buffers that fit.
class Bindung
{
public:
    Bindung(MdbHandle* mdb, MdbTableDef* tabelle)
        : m_mdb(mdb), m_tabelle(tabelle), m_puffer(tabelle->num_cols), m_laengen(tabelle->num_cols, 0)
    {
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        for (guint i = 0; i < tabelle->num_cols; ++i) {
            if (spalte(i)->col_type == MDB_MEMO)
                loesen(i);
            else
                binden(i, MDB_BIND_SIZE);
        }
    }
    ~Bindung() { mdb_set_bind_size(m_mdb, MDB_BIND_SIZE); }
    Bindung(const Bindung&) = delete;
    Bindung& operator=(const Bindung&) = delete;

    struct Memofehler
    {
        QString spalte;
        QString grund;
    };

    // After the row `zeile` of the page in libmdb's buffer is read: checks
    // each memo of it against its pages and reads the row again with its
    // memos whole.
    std::optional<Memofehler> memoslesen(JetSeiten& seiten, unsigned int zeile)
    {
        std::uint32_t groesste = 0;
        bool memos = false;
        for (guint i = 0; i < m_tabelle->num_cols; ++i) {
            const MdbColumn* s = spalte(i);
            if (s->col_type != MDB_MEMO || s->cur_value_len <= 0)
                continue;
            if (s->cur_value_start < 0 || s->cur_value_start + s->cur_value_len > int(m_mdb->fmt->pg_size))
                return Memofehler{QString::fromUtf8(s->name), QStringLiteral("er liegt nicht in seiner Zeile")};
            const QByteArray feld(reinterpret_cast<const char*>(m_mdb->pg_buf) + s->cur_value_start, s->cur_value_len);
            if (QString grund = seiten.langwertpruefen(feld); !grund.isEmpty())
                return Memofehler{QString::fromUtf8(s->name), grund};
            groesste = std::max(groesste, qFromLittleEndian<std::uint32_t>(feld.constData()) & 0x3fffffffu);
            memos = true;
        }
        if (!memos)
            return std::nullopt;
        // Each stored byte becomes at most three bytes of UTF-8; then the
        // end mark.
        const std::size_t groesse = std::max<std::size_t>(MDB_BIND_SIZE, std::size_t(groesste) * 3 + 1);
        mdb_set_bind_size(m_mdb, groesse);
        for (guint i = 0; i < m_tabelle->num_cols; ++i)
            if (spalte(i)->col_type == MDB_MEMO)
                binden(i, groesse);
        mdb_read_row(m_tabelle, zeile);
        for (guint i = 0; i < m_tabelle->num_cols; ++i)
            if (spalte(i)->col_type == MDB_MEMO)
                loesen(i);
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        return std::nullopt;
    }

    QByteArray text(guint i) const
    {
        return QByteArray(m_puffer[i].constData(), qstrnlen(m_puffer[i].constData(), std::size_t(m_puffer[i].size())));
    }
    int laenge(guint i) const { return m_laengen[i]; }

private:
    MdbColumn* spalte(guint i) const { return static_cast<MdbColumn*>(g_ptr_array_index(m_tabelle->columns, i)); }

    void binden(guint i, std::size_t groesse)
    {
        if (m_puffer[i].size() < qsizetype(groesse))
            m_puffer[i] = QByteArray(qsizetype(groesse), '\0');
        mdb_bind_column(m_tabelle, int(i) + 1, m_puffer[i].data(), &m_laengen[i]);
    }

    // An unbound column only tells where its value lies in the row.
    void loesen(guint i)
    {
        spalte(i)->bind_ptr = nullptr;
        spalte(i)->len_ptr = nullptr;
    }

    MdbHandle* m_mdb;
    MdbTableDef* m_tabelle;
    std::vector<QByteArray> m_puffer;
    std::vector<int> m_laengen;
};

// One message: its kind, then what `fuellen` writes.
QByteArray nachricht(Nachricht art, const std::function<void(QDataStream&)>& fuellen)
{
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom << quint8(art);
    fuellen(strom);
    return daten;
}

// What every refusal of a damaged file ends with: the engine that wrote
// the file reads past such damage, and its compaction rewrites every table
// from the rows it finds.
QString komprimierhinweis()
{
    return QStringLiteral(" Vielleicht lässt sie sich reparieren: komprimieren Sie sie mit der Version von ZEB, die sie "
                          "angelegt hat (\"Datenbank komprimieren\"), und versuchen Sie es dann noch einmal.");
}

class Leser
{
public:
    Leser(const QString& pfad, std::function<bool(const QByteArray&)> senden) : m_pfad(pfad), m_senden(std::move(senden)) {}
    ~Leser()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }

    void allelesen()
    {
        if (!oeffnen())
            return;
        if (!m_senden(nachricht(Nachricht::Geoeffnet, [&](QDataStream& s) {
                s << int(m_mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4);
            })))
            return;
        for (MdbCatalogEntry& eintrag : m_katalog)
            if (!tabellelesen(&eintrag))
                return;
    }

private:
    bool fehler(const QString& text)
    {
        m_senden(fehlernachricht(text));
        return false;
    }

    // A fault of the pages: a cut copy lacks pages that no compaction
    // brings back; any other damage may be repaired by it.
    QString seitenfehler(const QString& text) const
    {
        return m_seiten->unvollstaendig() ? text : text + komprimierhinweis();
    }

    bool oeffnen()
    {
        m_mdb = mdb_open(QFile::encodeName(m_pfad).constData(), MDB_NOFLAGS);
        if (!m_mdb)
            return fehler(QStringLiteral("ihr Dateikopf ist beschädigt oder die Jet-Version ist unbekannt."));
        // A copy cut short (by a full disk, a broken transfer) mostly ends
        // inside a page; one cut at a page's end lacks the pages it names.
        const int seite = int(m_mdb->fmt->pg_size);
        if (QFileInfo(m_pfad).size() % seite != 0)
            return fehler(QStringLiteral("sie ist unvollständig (sie endet mitten in einer Seite)."));
        m_seiten = std::make_unique<JetSeiten>(m_pfad, seite, m_mdb->f->jet_version == MDB_VER_JET3);
        // The catalogue is itself a table, whose definition starts on page 2.
        if (const QString f = m_seiten->tabellepruefen(2); !f.isEmpty())
            return fehler(seitenfehler(f));
        mdb_set_boolean_fmt_numbers(m_mdb);
        if (const QString f = kataloglesen(); !f.isEmpty())
            return fehler(f + komprimierhinweis());
        return true;
    }

    // The rows of `tabelle` by the format's rule (libmdb's own scan reads
    // the deleted rows and the stale copies of moved ones, and passes over
    // the moved rows themselves), or the fault: a moved row's pointer that
    // leads nowhere or in a circle. libmdb then reads each row's bytes
    // where they lie.
    QString zeilenfinden(MdbTableDef* tabelle, std::uint32_t definitionsseite, JetSeiten::Zeilenverzeichnis* verzeichnis)
    {
        *verzeichnis = m_seiten->zeilenverzeichnis(definitionsseite);
        if (!verzeichnis->fehler.isEmpty())
            return verzeichnis->fehler;
        // Whether a row exists is decided; libmdb is to read whatever place
        // it is sent to.
        tabelle->noskip_del = 1;
        return QString();
    }

    // Reads the row whose data lies at `ort` (page times 256 plus row)
    // into the bound columns; false when libmdb cannot take it apart.
    bool zeileholen(MdbTableDef* tabelle, std::uint32_t ort)
    {
        if (mdb_read_pg(m_mdb, ort >> 8) != m_mdb->fmt->pg_size)
            return false;
        return mdb_read_row(tabelle, ort & 0xff) == 1;
    }

    // The catalogue lists every object of the file; its tables are read
    // from it as from any table, by the format's rule: the row of a table
    // the user dropped is only marked deleted. The catalogue's definition
    // counts its rows as every table's does; another number found refuses
    // the file, since it is not certain which tables it holds.
    QString kataloglesen()
    {
        const QString beschaedigt = QStringLiteral("ihr Inhaltsverzeichnis ist beschädigt");
        MdbCatalogEntry katalog{};
        katalog.mdb = m_mdb;
        katalog.object_type = MDB_TABLE;
        katalog.table_pg = 2;
        std::snprintf(katalog.object_name, sizeof katalog.object_name, "%s", "MSysObjects");
        MdbTableDef* tabelle = mdb_read_table(&katalog);
        if (!tabelle)
            return beschaedigt + QLatin1Char('.');
        const QString f = katalogzeilenlesen(tabelle, beschaedigt);
        mdb_free_tabledef(tabelle);
        return f;
    }

    QString katalogzeilenlesen(MdbTableDef* tabelle, const QString& beschaedigt)
    {
        std::array<std::vector<char>, 4> werte;
        const std::array<const char*, 4> namen{"Id", "Name", "Type", "Flags"};
        if (!mdb_read_columns(tabelle))
            return beschaedigt + QLatin1Char('.');
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        for (std::size_t i = 0; i < namen.size(); ++i) {
            werte[i].assign(MDB_BIND_SIZE, '\0');
            if (mdb_bind_column_by_name(tabelle, const_cast<gchar*>(namen[i]), werte[i].data(), nullptr) < 0)
                return beschaedigt + QLatin1Char('.');
        }
        // Each object's properties lie in a long value, which a cut or
        // damaged copy may lack.
        const MdbColumn* eigenschaften = nullptr;
        for (guint i = 0; i < tabelle->num_cols; ++i) {
            const auto* spalte = static_cast<const MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
            if (qstrcmp(spalte->name, "LvProp") == 0)
                eigenschaften = spalte;
        }
        JetSeiten::Zeilenverzeichnis verzeichnis;
        if (const QString f = zeilenfinden(tabelle, 2, &verzeichnis); !f.isEmpty())
            return QStringLiteral("%1: %2.").arg(beschaedigt, f);
        const QVector<std::uint32_t>& zeilen = verzeichnis.zeilen;
        if (qsizetype(tabelle->num_rows) != zeilen.size()) {
            const QStringList verloren =
                qsizetype(tabelle->num_rows) > zeilen.size() ? geloeschtetabellen(tabelle, verzeichnis.geloeschte, werte)
                                                            : QStringList();
            return QStringLiteral("%1 (es nennt %2 Einträge, gefunden: %3%4); es ist nicht sicher, welche Tabellen sie "
                                  "enthält.")
                .arg(beschaedigt)
                .arg(tabelle->num_rows)
                .arg(zeilen.size())
                .arg(verlorentext(verloren));
        }
        for (std::uint32_t ort : zeilen) {
            if (!zeileholen(tabelle, ort))
                return QStringLiteral("%1 (die Zeile %2 auf Seite %3 ist nicht lesbar).").arg(beschaedigt).arg(ort & 0xff).arg(ort >> 8);
            if (const QString grund = eigenschaftenpruefen(eigenschaften); !grund.isEmpty())
                return QStringLiteral("%1 (die Eigenschaften von \"%2\" sind es: %3).")
                    .arg(beschaedigt, QString::fromUtf8(werte[1].data()), grund);
            MdbCatalogEntry eintrag = katalogeintrag(werte);
            if (mdb_is_user_table(&eintrag))
                m_katalog.push_back(eintrag);
        }
        return QString();
    }

    // The catalogue row just read (its Id, Name, Type and Flags) as libmdb
    // keeps an object.
    MdbCatalogEntry katalogeintrag(const std::array<std::vector<char>, 4>& werte) const
    {
        MdbCatalogEntry eintrag{};
        eintrag.mdb = m_mdb;
        std::snprintf(eintrag.object_name, sizeof eintrag.object_name, "%s", werte[1].data());
        eintrag.object_type = std::atoi(werte[2].data()) & 0x7f;
        eintrag.table_pg = std::strtoul(werte[0].data(), nullptr, 10) & 0x00ffffffu;
        eintrag.flags = int(std::strtol(werte[3].data(), nullptr, 10));
        return eintrag;
    }

    // The user tables whose catalogue rows are marked deleted but can still
    // be read: those a catalogue that counts more rows than it holds may
    // have lost.
    QStringList geloeschtetabellen(MdbTableDef* tabelle, const QVector<std::uint32_t>& geloeschte,
                                   const std::array<std::vector<char>, 4>& werte)
    {
        QStringList namen;
        for (std::uint32_t ort : geloeschte) {
            if (!zeileholen(tabelle, ort))
                continue;
            MdbCatalogEntry eintrag = katalogeintrag(werte);
            if (mdb_is_user_table(&eintrag))
                namen << QString::fromUtf8(eintrag.object_name);
        }
        return namen;
    }

    static QString verlorentext(const QStringList& namen)
    {
        if (namen.isEmpty())
            return QString();
        QStringList zitiert;
        for (const QString& name : namen)
            zitiert << QLatin1Char('"') + name + QLatin1Char('"');
        if (zitiert.size() == 1)
            return QStringLiteral("; als gelöscht markiert ist der Eintrag der Tabelle ") + zitiert.first();
        const QString letzte = zitiert.takeLast();
        return QStringLiteral("; als gelöscht markiert sind die Einträge der Tabellen ") + zitiert.join(QStringLiteral(", "))
               + QStringLiteral(" und ") + letzte;
    }

    // The empty text when the properties of the catalogue row just read
    // (a long value) lie whole in the file.
    QString eigenschaftenpruefen(const MdbColumn* eigenschaften)
    {
        if (!eigenschaften || eigenschaften->cur_value_len <= 0)
            return QString();
        const int anfang = eigenschaften->cur_value_start;
        const int laenge = eigenschaften->cur_value_len;
        if (anfang < 0 || anfang + laenge > int(m_mdb->fmt->pg_size))
            return QStringLiteral("sie liegen nicht in ihrer Zeile");
        return m_seiten->langwertpruefen(QByteArray(reinterpret_cast<const char*>(m_mdb->pg_buf) + anfang, laenge));
    }

    bool tabellenende(const QString& text)
    {
        return m_senden(nachricht(Nachricht::Tabellenende, [&](QDataStream& s) { s << text; }));
    }

    // Refuses the table being read as damaged.
    bool tabelleabweisen(const QString& satz) { return tabellenende(satz + komprimierhinweis()); }

    bool tabellelesen(MdbCatalogEntry* eintrag)
    {
        const QString name = QString::fromUtf8(eintrag->object_name);
        const auto kopf = [&](const QVector<Jetspalte>& spalten) {
            return m_senden(nachricht(Nachricht::Tabelle, [&](QDataStream& s) {
                s << name << int(spalten.size());
                for (const Jetspalte& spalte : spalten)
                    s << spalte.name << int(spalte.typ) << spalte.laenge;
            }));
        };
        if (const QString f = m_seiten->tabellepruefen(std::uint32_t(eintrag->table_pg)); !f.isEmpty())
            return kopf({}) && tabellenende(seitenfehler(f));
        MdbTableDef* tabelle = mdb_read_table(eintrag);
        if (!tabelle)
            return kopf({}) && tabelleabweisen(QStringLiteral("die Tabelle \"%1\" ist beschädigt.").arg(name));
        bool weiter;
        if (!mdb_read_columns(tabelle))
            weiter = kopf({}) && tabelleabweisen(QStringLiteral("die Spalten der Tabelle \"%1\" sind beschädigt.").arg(name));
        else
            weiter = zeilenlesen(tabelle, name, kopf);
        mdb_free_tabledef(tabelle);
        return weiter;
    }

    bool zeilenlesen(MdbTableDef* tabelle, const QString& name, const std::function<bool(const QVector<Jetspalte>&)>& kopf)
    {
        const guint spaltenzahl = tabelle->num_cols;
        QVector<Jetspalte> spalten;
        Bindung bindung(m_mdb, tabelle);
        for (guint i = 0; i < spaltenzahl; ++i) {
            const auto* spalte = static_cast<const MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
            spalten.append({QString::fromUtf8(spalte->name), jettyp(spalte->col_type), spalte->col_size});
        }
        if (!kopf(spalten))
            return false;
        JetSeiten::Zeilenverzeichnis verzeichnis;
        if (const QString f = zeilenfinden(tabelle, std::uint32_t(tabelle->entry->table_pg), &verzeichnis); !f.isEmpty())
            return tabelleabweisen(QStringLiteral("die Tabelle \"%1\" ist beschädigt: %2.").arg(name, f));
        const QVector<std::uint32_t>& zeilen = verzeichnis.zeilen;
        // The definition counts the rows the engine wrote; another number
        // found means pages are missing or damaged, and a take-over would
        // silently lose members or invent some.
        if (qsizetype(tabelle->num_rows) != zeilen.size())
            return tabelleabweisen(QStringLiteral("in der Tabelle \"%1\" wurden %2 Zeilen gefunden, ihre Definition "
                                                  "nennt %3; die Datei ist unvollständig oder beschädigt.")
                                       .arg(name)
                                       .arg(zeilen.size())
                                       .arg(tabelle->num_rows));
        for (qsizetype nummer = 1; nummer <= zeilen.size(); ++nummer) {
            const std::uint32_t ort = zeilen[nummer - 1];
            if (!zeileholen(tabelle, ort))
                return tabelleabweisen(QStringLiteral("in der Tabelle \"%1\" ist die Zeile %2 beschädigt.").arg(name).arg(nummer));
            if (const auto memo = bindung.memoslesen(*m_seiten, ort & 0xff))
                return tabelleabweisen(QStringLiteral("in der Tabelle \"%1\" ist der Text in der Zeile %2, Spalte \"%3\", "
                                                   "beschädigt: %4.")
                                        .arg(name)
                                        .arg(nummer)
                                        .arg(memo->spalte, memo->grund));
            const bool gesendet = m_senden(nachricht(Nachricht::Zeile, [&](QDataStream& s) {
                s << int(spaltenzahl);
                for (guint i = 0; i < spaltenzahl; ++i) {
                    const auto* spalte = static_cast<const MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
                    wertschreiben(s, feldwert(m_mdb, spalte, bindung.text(i), bindung.laenge(i)));
                }
            }));
            if (!gesendet)
                return false;
        }
        return tabellenende(QString());
    }

    QString m_pfad;
    std::function<bool(const QByteArray&)> m_senden;
    MdbHandle* m_mdb = nullptr;
    std::unique_ptr<JetSeiten> m_seiten;
    std::vector<MdbCatalogEntry> m_katalog; // the user tables
};

enum class Wertart : quint8 { Null, Wahrheit, Ganzzahl, Geld, Einfach, Doppelt, Tag, Zeitpunkt, Bytes, Text, KeinDatum };

} // namespace

void lesen(const QString& pfad, const std::function<bool(const QByteArray&)>& senden)
{
    Leser(pfad, senden).allelesen();
}

QByteArray fehlernachricht(const QString& text)
{
    return nachricht(Nachricht::Fehler, [&](QDataStream& s) { s << text; });
}

void wertschreiben(QDataStream& strom, const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Bool: strom << quint8(Wertart::Wahrheit) << wert.toBool(); return;
    case QMetaType::Int: strom << quint8(Wertart::Ganzzahl) << wert.toInt(); return;
    case QMetaType::Float: strom << quint8(Wertart::Einfach) << wert.toFloat(); return;
    case QMetaType::Double: strom << quint8(Wertart::Doppelt) << wert.toDouble(); return;
    case QMetaType::QDate: strom << quint8(Wertart::Tag) << wert.toDate(); return;
    case QMetaType::QDateTime: strom << quint8(Wertart::Zeitpunkt) << wert.toDateTime(); return;
    case QMetaType::QByteArray: strom << quint8(Wertart::Bytes) << wert.toByteArray(); return;
    case QMetaType::QString: strom << quint8(Wertart::Text) << wert.toString(); return;
    default: break;
    }
    if (wert.typeId() == qMetaTypeId<Jetkeindatum>()) {
        strom << quint8(Wertart::KeinDatum) << wert.value<Jetkeindatum>().zahl;
        return;
    }
    if (wert.canConvert<Betrag>() && wert.typeId() == qMetaTypeId<Betrag>()) {
        strom << quint8(Wertart::Geld) << qint64(wert.value<Betrag>().einheiten());
        return;
    }
    strom << quint8(Wertart::Null);
}

QVariant wertlesen(QDataStream& strom)
{
    quint8 art = 0;
    strom >> art;
    const auto gelesen = [&strom](auto wert) {
        strom >> wert;
        return QVariant::fromValue(wert);
    };
    switch (Wertart(art)) {
    case Wertart::Wahrheit: return gelesen(false);
    case Wertart::Ganzzahl: return gelesen(0);
    case Wertart::Einfach: return gelesen(0.0f);
    case Wertart::Doppelt: return gelesen(0.0);
    case Wertart::Tag: return gelesen(QDate());
    case Wertart::Zeitpunkt: return gelesen(QDateTime());
    case Wertart::Bytes: return gelesen(QByteArray());
    case Wertart::Text: return gelesen(QString());
    case Wertart::Geld: {
        qint64 einheiten = 0;
        strom >> einheiten;
        return QVariant::fromValue(Betrag::ausEinheiten(einheiten));
    }
    case Wertart::KeinDatum: {
        Jetkeindatum wert;
        strom >> wert.zahl;
        return QVariant::fromValue(wert);
    }
    case Wertart::Null: break;
    }
    return QVariant();
}

} // namespace JetLesung
