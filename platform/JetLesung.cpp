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

#include <cstring>
#include <vector>

namespace JetLesung {

namespace {

// Jet keeps dates as days since 30.12.1899; the date text is asked for in
// this form and parsed back.
const char* const jetdatumsform = "%Y-%m-%d %H:%M:%S";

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

QVariant datumswert(const QString& text)
{
    const QDateTime zeit = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!zeit.isValid())
        return QVariant();
    return zeit.time() == QTime(0, 0) ? QVariant(zeit.date()) : QVariant(zeit);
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
    case Jettyp::Datum: return datumswert(QString::fromLatin1(text));
    case Jettyp::Binaer:
    case Jettyp::Ole: return QByteArray(text.constData(), laenge);
    default: return QString::fromUtf8(text);
    }
}

// One message: its kind, then what `fuellen` writes.
QByteArray nachricht(Nachricht art, const std::function<void(QDataStream&)>& fuellen)
{
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom << quint8(art);
    fuellen(strom);
    return daten;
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
        std::vector<MdbCatalogEntry*> eintraege;
        for (guint i = 0; i < m_mdb->catalog->len; ++i) {
            auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (eintrag->object_type == MDB_TABLE && mdb_is_user_table(eintrag))
                eintraege.push_back(eintrag);
        }
        for (MdbCatalogEntry* eintrag : eintraege)
            if (!tabellelesen(eintrag))
                return;
    }

private:
    bool fehler(const QString& text)
    {
        m_senden(fehlernachricht(text));
        return false;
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
            return fehler(f);
        mdb_set_date_fmt(m_mdb, jetdatumsform);
        mdb_set_boolean_fmt_numbers(m_mdb);
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            return fehler(QStringLiteral("ihr Inhaltsverzeichnis ist beschädigt."));
        return true;
    }

    bool tabellenende(const QString& text)
    {
        return m_senden(nachricht(Nachricht::Tabellenende, [&](QDataStream& s) { s << text; }));
    }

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
            return kopf({}) && tabellenende(f);
        MdbTableDef* tabelle = mdb_read_table(eintrag);
        if (!tabelle)
            return kopf({}) && tabellenende(QStringLiteral("die Tabelle \"%1\" ist beschädigt.").arg(name));
        bool weiter;
        if (!mdb_read_columns(tabelle))
            weiter = kopf({}) && tabellenende(QStringLiteral("die Spalten der Tabelle \"%1\" sind beschädigt.").arg(name));
        else
            weiter = zeilenlesen(tabelle, name, kopf);
        mdb_free_tabledef(tabelle);
        return weiter;
    }

    bool zeilenlesen(MdbTableDef* tabelle, const QString& name, const std::function<bool(const QVector<Jetspalte>&)>& kopf)
    {
        const guint spaltenzahl = tabelle->num_cols;
        QVector<Jetspalte> spalten;
        std::vector<QByteArray> puffer(spaltenzahl, QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> laengen(spaltenzahl, 0);
        for (guint i = 0; i < spaltenzahl; ++i) {
            const auto* spalte = static_cast<const MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
            spalten.append({QString::fromUtf8(spalte->name), jettyp(spalte->col_type), spalte->col_size});
            mdb_bind_column(tabelle, int(i) + 1, puffer[i].data(), &laengen[i]);
        }
        if (!kopf(spalten))
            return false;
        mdb_rewind_table(tabelle);
        const unsigned int erwartet = tabelle->num_rows;
        unsigned int gelesen = 0;
        // More rows than the definition counts are garbage from a damaged
        // page; the reading stops there.
        while (gelesen <= erwartet && mdb_fetch_row(tabelle)) {
            ++gelesen;
            const bool gesendet = m_senden(nachricht(Nachricht::Zeile, [&](QDataStream& s) {
                s << int(spaltenzahl);
                for (guint i = 0; i < spaltenzahl; ++i) {
                    const auto* spalte = static_cast<const MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
                    const QByteArray text(puffer[i].constData(), qstrnlen(puffer[i].constData(), MDB_BIND_SIZE));
                    wertschreiben(s, feldwert(m_mdb, spalte, text, laengen[i]));
                }
            }));
            if (!gesendet)
                return false;
        }
        // The definition counts the rows the engine wrote; another number
        // found means pages are missing or damaged, and a take-over would
        // silently lose members or invent some.
        if (gelesen != erwartet)
            return tabellenende(QStringLiteral("in der Tabelle \"%1\" wurden %2 Zeilen gefunden, ihre Definition "
                                               "nennt %3; die Datei ist unvollständig oder beschädigt.")
                                    .arg(name)
                                    .arg(gelesen)
                                    .arg(erwartet));
        return tabellenende(QString());
    }

    QString m_pfad;
    std::function<bool(const QByteArray&)> m_senden;
    MdbHandle* m_mdb = nullptr;
    std::unique_ptr<JetSeiten> m_seiten;
};

enum class Wertart : quint8 { Null, Wahrheit, Ganzzahl, Geld, Einfach, Doppelt, Tag, Zeitpunkt, Bytes, Text };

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
    case Wertart::Null: break;
    }
    return QVariant();
}

} // namespace JetLesung
