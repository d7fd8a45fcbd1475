#include "exchange/Datenabgleich.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "exchange/Offenebetraege.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/Zeichensatz.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Datenabgleich {

const std::array<QString, kategorienanzahl> protokolltexte{
    QStringLiteral("Finanzbuchungen dazugebucht ="),
    QStringLiteral("Ehrungen dazugebucht ="),
    QStringLiteral("Laufbahnen dazugebucht ="),
    QStringLiteral("Waffen/Sportgeräte dazugebucht ="),
    QStringLiteral("Trainings-/Wettkampfergebnisse dazugebucht ="),
    QStringLiteral("Leistungsnadeln dazugebucht ="),
    QStringLiteral("Mannschaften dazugebucht ="),
};

namespace {

// How a field of a detail line is read.
enum class Art {
    Text,          // empty gives Null
    Datum,         // must be a date
    DatumOderNull, // empty gives Null, else must be a date
    Ganz,          // must be a whole number of a short column
    GanzOderNull,  // empty gives Null, else as Ganz
    Zahl,          // single precision, "," or "."; empty gives Null
    Betrag,        // an exact amount; empty gives 0
};

struct Feld
{
    const char* spalte;
    int nummer; // field number in the line, from 1
    Art art;
    bool schluessel = false; // part of "already there"
};

struct Kategorie
{
    const char* abschnitt;
    const char* tabelle;
    std::vector<Feld> felder;
};

// Which rows belong to a member and what makes a row "already there".
const std::array<Kategorie, kategorienanzahl> kategorien{{
    {"lifin", "Finanzen",
     {{"Datum", 1, Art::Datum, true}, {"Zugang", 2, Art::Betrag}, {"Abgang", 3, Art::Betrag},
      {"ART", 4, Art::Text, true}, {"Bemerkung", 5, Art::Text, true}}},
    {"liehr", "Ehrungen", {{"Datum", 1, Art::Datum, true}, {"Ehrung", 2, Art::Text, true}, {"Art", 3, Art::Text, true}}},
    {"lilauf", "Laufbahnen",
     {{"Datum", 1, Art::Datum, true}, {"Datum_bis", 2, Art::DatumOderNull}, {"Laufbahn", 3, Art::Text, true}}},
    {"liwaffe", "Waffen",
     {{"Waffennr", 1, Art::Text, true}, {"Waffenart", 2, Art::Text, true}, {"Kaliber", 3, Art::Text, true},
      {"Erwerbsdatum", 4, Art::DatumOderNull}, {"Verkaufsdatum", 5, Art::DatumOderNull},
      {"VorNachbesitzer", 6, Art::Text}, {"WBK", 7, Art::Text}, {"Bemerkung", 8, Art::Text}}},
    {"litrai", "Ergebnisse",
     {{"Disziplin", 1, Art::GanzOderNull, true}, {"Ergebnis", 2, Art::Zahl, true}, {"Ausschuss", 3, Art::Zahl},
      {"Datum", 4, Art::Datum, true}, {"Art", 5, Art::Text, true}, {"Standgebühr", 6, Art::Betrag},
      {"Bezahlt", 7, Art::Text}, {"Auswertemaschine", 9, Art::Text}}},
    {"lileist", "Leistungsnadeln",
     {{"Datum", 1, Art::Datum, true}, {"Schuetzenverband", 2, Art::Text, true}, {"Disziplin", 3, Art::Text, true},
      {"Anzahl_Schuß", 4, Art::GanzOderNull}, {"Klasse", 5, Art::Text}, {"Ringe", 6, Art::GanzOderNull},
      {"Nadel", 7, Art::Text}}},
    {"limann", "Mannschaften",
     {{"Jahr_von", 1, Art::Text, true}, {"Jahr_bis", 2, Art::Text, true}, {"Klasse", 3, Art::Ganz, true},
      {"Disziplin", 4, Art::Ganz, true}, {"Bereich", 5, Art::Text, true}, {"MS_Nr", 6, Art::Ganz, true}}},
}};

constexpr int finanzen = 0;
constexpr int ergebnisse = 4;

constexpr std::size_t hoechstens = 8; // fields of the widest kind

using Zeile = Datenabgleichsdatei::Zeile;

// A text as the database compares it (case-blind, Null as the empty text)
// in the form the exchange file carries it (apostrophes as grave accents,
// no TAB or line break, letters beyond its code page as their Latin
// letters), so that a text sent back matches the one it came from.
QString vergleichstext(const QString& text)
{
    return Datenabgleichsdatei::dateiform(text).toCaseFolded();
}

std::optional<QVariant> ganzzahl(QStringView text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok);
    if (!ok || zahl < std::numeric_limits<qint16>::min() || zahl > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return QVariant(zahl);
}

// A date as the file writes it, "dd.mm.yyyy"; read by hand in that form,
// as QDate's format parser costs more than the rest of the line.
QDate datumlesen(QStringView text)
{
    const auto ziffer = [&](int i) { return text.at(i).isDigit() ? text.at(i).digitValue() : -1; };
    if (text.size() == 10 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.')) {
        int teile[8];
        const int stellen[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool ziffern = true;
        for (int i = 0; i < 8; ++i)
            ziffern = ziffern && (teile[i] = ziffer(stellen[i])) >= 0;
        if (ziffern)
            return QDate(teile[4] * 1000 + teile[5] * 100 + teile[6] * 10 + teile[7], teile[2] * 10 + teile[3],
                         teile[0] * 10 + teile[1]);
    }
    return QDate::fromString(text.toString(), QStringLiteral("dd.MM.yyyy"));
}

// The value of a non-text field for its column, or nothing when the line
// cannot be taken (a date or whole number that does not read).
std::optional<QVariant> feldwert(QStringView text, Art art)
{
    switch (art) {
    case Art::Text:
        // The file writes a grave accent for each apostrophe: the stored
        // text gets its apostrophe back, so a text never drifts.
        return text.isEmpty() ? QVariant() : QVariant(gespeichertertext(text.toString()));
    case Art::Datum:
    case Art::DatumOderNull: {
        if (art == Art::DatumOderNull && text.trimmed().isEmpty())
            return QVariant();
        const QDate datum = datumlesen(text.trimmed());
        if (!datum.isValid())
            return std::nullopt;
        return QVariant(datum);
    }
    case Art::Ganz:
        return ganzzahl(text);
    case Art::GanzOderNull:
        return text.trimmed().isEmpty() ? std::optional<QVariant>(QVariant()) : ganzzahl(text);
    case Art::Zahl:
        return text.trimmed().isEmpty() ? QVariant() : QVariant(zahllesen(QVariant(text.toString())));
    case Art::Betrag:
        return QVariant::fromValue(betraglesen(QVariant(text.toString())));
    }
    return std::nullopt;
}

// A detail line of the file read for its columns: the fields a match
// needs decoded at once, the others only when the line is added.
struct Dateizeile
{
    Zeile zeile{QByteArrayView()};
    std::array<QString, hoechstens> texte;  // of the fields read at once
    std::array<QVariant, hoechstens> werte; // of the dates, whole numbers and key numbers, read at once

    // A number or amount outside the key never stops a line: it is read
    // when the line is added.
    static bool sofortlesen(const Feld& f)
    {
        return f.art != Art::Text && (f.schluessel || (f.art != Art::Zahl && f.art != Art::Betrag));
    }
    static bool sofortdekodieren(const Feld& f) { return f.schluessel || sofortlesen(f); }

    QVariant wert(const Kategorie& kat, std::size_t i) const
    {
        const Feld& f = kat.felder[i];
        if (sofortlesen(f))
            return werte[i];
        return feldwert(sofortdekodieren(f) ? texte[i] : zeile.feld(f.nummer), f.art).value_or(QVariant());
    }
};

// One field's part in "already there", as the database compares it: a
// text case-blind with Null as the empty text; a date by its day, a
// single-precision number by its value (0 and -0 alike), a whole number by
// itself, a Null of these apart from every value.
struct Teil
{
    bool istText = false;
    bool null = false;
    qint64 zahl = 0;
    QStringView text; // into a stored row's value or the file
};

char32_t naechsteszeichen(QStringView s, qsizetype& i)
{
    const QChar z = s[i++];
    if (z.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(z, s[i++]);
    return z.unicode();
}

// A character of the code page as vergleichstext leaves it.
char32_t vergleichszeichen(char32_t z)
{
    if (z == U'\t' || z == U'\r' || z == U'\n')
        return U' ';
    if (z == U'\'')
        return U'`';
    if (z < 0x80)
        return z >= U'A' && z <= U'Z' ? z + 32 : z;
    return QChar::toCaseFolded(z);
}

// The characters of a text one at a time as vergleichstext leaves them: a
// letter beyond the file's code page gives its Latin letters, one without
// any "?", as the file holds it.
class Vergleichsfolge
{
public:
    explicit Vergleichsfolge(QStringView text) : m_text(text) {}
    bool ende() const { return m_i >= m_text.size() && m_j >= m_latein.size(); }
    char32_t naechstes()
    {
        if (m_j < m_latein.size())
            return vergleichszeichen(m_latein.at(m_j++).unicode());
        const char32_t z = naechsteszeichen(m_text, m_i);
        if (z < 0x80 || windows1252::darstellbar(z))
            return vergleichszeichen(z);
        m_latein = QChar::isSurrogate(z) ? QString() : lateinform(z);
        m_j = 0;
        if (m_latein.isEmpty())
            return U'?';
        return vergleichszeichen(m_latein.at(m_j++).unicode());
    }

private:
    QStringView m_text;
    qsizetype m_i = 0;
    QString m_latein; // the Latin letters of the last character beyond the code page
    qsizetype m_j = 0;
};

bool textgleich(QStringView a, QStringView b)
{
    Vergleichsfolge x(a), y(b);
    while (!x.ende() && !y.ende())
        if (x.naechstes() != y.naechstes())
            return false;
    return x.ende() && y.ende();
}

bool teilgleich(const Teil& a, const Teil& b)
{
    if (a.istText)
        return textgleich(a.text, b.text);
    return a.null == b.null && (a.null || a.zahl == b.zahl);
}

quint64 mischen(quint64 h, quint64 wert)
{
    h ^= wert + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

quint64 teilstreuwert(quint64 h, const Teil& t)
{
    if (!t.istText)
        return mischen(mischen(h, t.null ? 1 : 2), quint64(t.zahl));
    for (Vergleichsfolge folge(t.text); !folge.ende();)
        h = mischen(h, folge.naechstes());
    return mischen(h, 0x7fffffff);
}

Teil teilAusWert(const QVariant& wert, Art art)
{
    Teil t;
    t.istText = art == Art::Text;
    if (wert.isNull()) {
        t.null = !t.istText;
        return t;
    }
    switch (art) {
    case Art::Text:
        // The stored row keeps its value as a QString (see vorhandenelesen).
        t.text = *static_cast<const QString*>(wert.constData());
        break;
    case Art::Datum:
    case Art::DatumOderNull:
        t.zahl = wert.toDate().toJulianDay();
        break;
    case Art::Zahl: {
        const float zahl = wert.toFloat();
        t.zahl = zahl == 0.0f ? 0 : qint64(std::bit_cast<quint32>(zahl));
        break;
    }
    default:
        t.zahl = wert.toLongLong();
    }
    return t;
}

// The key fields of a stored or added row, in the kind's field order.
using Teile = std::array<Teil, hoechstens>;

// A result without a discipline in the file is looked for whatever
// discipline is stored: the second form of the key leaves it out.
bool schluesselfeld(const Feld& f, int kategorie, std::size_t form)
{
    return f.schluessel && !(kategorie == ergebnisse && f.nummer == 1 && form == 1);
}

quint64 streuwert(const Kategorie& k, int kategorie, std::size_t form, const Teile& teile)
{
    quint64 h = 0;
    for (std::size_t i = 0; i < k.felder.size(); ++i)
        if (schluesselfeld(k.felder[i], kategorie, form))
            h = teilstreuwert(h, teile[i]);
    return h;
}

bool schluesselgleich(const Kategorie& k, int kategorie, std::size_t form, const Teile& a, const Teile& b)
{
    for (std::size_t i = 0; i < k.felder.size(); ++i)
        if (schluesselfeld(k.felder[i], kategorie, form) && !teilgleich(a[i], b[i]))
            return false;
    return true;
}

const Feldinfo* feldinfo(const QVector<Feldinfo>& felder, const char* name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// A member of this database as a member line of the file may name it.
struct Vereinsmitglied
{
    int id = 0;
    QString nachname;
    QString vorname;
    QString nummer;
};

// The members a line with three texts names, by the key of those texts. A
// line's letters cannot tell apart members whose names differ only beyond
// the file's code page ("Żółw Łukasz" and "Żółw Lukasz" both read "Zólw
// Lukasz"): where this club holds several members of a key, or the file
// lines of it with different IDs, the ID the line carries decides, and
// without it the line names no member at all, so one member's data never
// lands on another. A club that has only Żółw Łukasz must not take the
// sender's Żółw Lukasz for him.
struct Mitgliedstreffer
{
    QHash<QString, Vereinsmitglied> mitglieder;          // the first of each key, in table order
    QHash<QString, QVector<Vereinsmitglied>> mehrdeutig; // every member of a key shared by several

    // What a member line names: its member, or none and then the members
    // of its key here that were not taken (none: its key is not here).
    struct Zuordnung
    {
        const Vereinsmitglied* mitglied = nullptr;
        QVector<Vereinsmitglied> nichtGenommen;
    };

    // The member of `schluessel` that a line carrying the ID `kennung`
    // names. `nurKennung`: the file holds lines of that key with different
    // IDs, so its name alone names nobody.
    Zuordnung finden(const QString& schluessel, QByteArrayView kennung, bool nurKennung) const
    {
        const auto erster = mitglieder.constFind(schluessel);
        if (erster == mitglieder.cend())
            return {};
        const auto mehrere = mehrdeutig.isEmpty() ? mehrdeutig.cend() : mehrdeutig.constFind(schluessel);
        if (mehrere == mehrdeutig.cend()) {
            if (!nurKennung || kennung == QByteArray::number(erster->id))
                return {&*erster, {}};
            return {nullptr, {*erster}};
        }
        for (const Vereinsmitglied& m : *mehrere)
            if (kennung == QByteArray::number(m.id))
                return {&m, {}};
        return {nullptr, *mehrere};
    }
};

QString mitgliedsschluessel(const QString& n, const QString& v, const QString& nr)
{
    return vergleichstext(n) + QLatin1Char('\t') + vergleichstext(v) + QLatin1Char('\t') + vergleichstext(nr);
}

bool mitgliederlesen(Datenbank& db, Mitgliedstreffer& treffer, QString* fehler)
{
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ID, Nachname, Vorname, Mitgliedsnr from Mitglieder order by ID"));
    while (abfrage.naechste()) {
        const auto text = [&](int s) { return QString::fromUtf8(abfrage.text(s).data(), qsizetype(abfrage.text(s).size())); };
        Vereinsmitglied m{int(abfrage.ganz(0)), text(1), text(2), text(3)};
        const QString schluessel = mitgliedsschluessel(m.nachname, m.vorname, m.nummer);
        const auto stelle = treffer.mitglieder.constFind(schluessel);
        if (stelle == treffer.mitglieder.cend()) {
            treffer.mitglieder.insert(schluessel, std::move(m));
            continue;
        }
        QVector<Vereinsmitglied>& mehrere = treffer.mehrdeutig[schluessel];
        if (mehrere.isEmpty())
            mehrere.append(*stelle);
        mehrere.append(std::move(m));
    }
    if (!abfrage.ok() && fehler)
        *fehler = abfrage.fehler();
    return abfrage.ok();
}

// A line of the log on a member line that names none of the members of
// its key here: why, and those members. Several fit by name alone; one
// fits by name, but the line's ID is not his. That ID mostly names some
// member of another name here, for both clubs count their IDs from 1: the
// reason speaks of the members of this name only.
QString auslassungszeile(const QString& dateiname, const QString& kennung,
                         const QVector<Vereinsmitglied>& nichtGenommen)
{
    QStringList namen;
    for (const Vereinsmitglied& m : nichtGenommen)
        namen << QStringList{m.nachname, m.vorname, m.nummer}.join(QLatin1Char(' ')).trimmed();
    const QString grund = nichtGenommen.size() > 1
                              ? QStringLiteral("mehrere Mitglieder passen")
                              : QStringLiteral("kein Mitglied dieses Namens mit der Kennung ") + kennung.trimmed()
                                    + QStringLiteral(" in der Datenbank, nur dem Namen nach passt");
    return dateiname.trimmed() + QStringLiteral(": ") + grund + QStringLiteral(" (") + namen.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

// The rows of one member and kind that are there: stored, or added by
// this run. Each form of the key gets its index when first asked for.
class Bestand
{
public:
    Bestand(const Kategorie& kat, int kategorie) : m_kat(kat), m_kategorie(kategorie) {}

    void hinzufuegen(const Teile& teile)
    {
        m_zeilen.push_back(teile);
        for (std::size_t form = 0; form < 2; ++form)
            if (m_index[form])
                m_index[form]->insert(streuwert(m_kat, m_kategorie, form, teile), int(m_zeilen.size()) - 1);
    }

    bool enthaelt(std::size_t form, const Teile& gesucht)
    {
        auto& index = m_index[form];
        if (!index) {
            index.emplace();
            index->reserve(qsizetype(m_zeilen.size()));
            for (std::size_t z = 0; z < m_zeilen.size(); ++z)
                index->insert(streuwert(m_kat, m_kategorie, form, m_zeilen[z]), int(z));
        }
        const quint64 h = streuwert(m_kat, m_kategorie, form, gesucht);
        const auto [von, bis] = index->equal_range(h);
        for (auto stelle = von; stelle != bis; ++stelle)
            if (schluesselgleich(m_kat, m_kategorie, form, m_zeilen[std::size_t(*stelle)], gesucht))
                return true;
        return false;
    }

private:
    const Kategorie& m_kat;
    int m_kategorie;
    std::vector<Teile> m_zeilen;
    std::array<std::optional<QMultiHash<quint64, int>>, 2> m_index;
};

class Zusammenfuehrung
{
public:
    Zusammenfuehrung(Datenbank& db, const Datenabgleichsdatei::Inhalt& inhalt) : m_db(db)
    {
        for (int k = 0; k < kategorienanzahl; ++k) {
            const Kategorie& kat = kategorien[std::size_t(k)];
            m_leser[std::size_t(k)].emplace(inhalt, inhalt.abschnitt(QString::fromUtf8(kat.abschnitt)));
            m_felder[std::size_t(k)] = db.felder(QString::fromUtf8(kat.tabelle));
        }
    }

    bool kategoriefuehren(int k, QByteArrayView sendeid, int empfangsid, int& anzahl, Ergebnis& ergebnis)
    {
        const Kategorie& kat = kategorien[std::size_t(k)];
        Datenabgleichsdatei::Zeilenleser& leser = *m_leser[std::size_t(k)];
        const Datenabgleichsdatei::Abschnitt& zeilen = leser.abschnitt();
        const qsizetype erste = zeilen.ersteZeile(sendeid);
        if (erste < 0)
            return true;
        // The stored rows' values stay here while their keys point into them,
        // and so do the texts of the lines added.
        QVector<QVector<QVariant>> vorhandene;
        QStringList hinzugefuegteTexte;
        if (!vorhandenelesen(k, empfangsid, vorhandene))
            return false;
        Bestand bestand(kat, k);
        for (const auto& v : std::as_const(vorhandene))
            bestand.hinzufuegen(teileAusWerten(kat, v));
        for (qsizetype z = erste; z >= 0; z = zeilen.naechsteZeile(z)) {
            const std::optional<Zeile> gelesen = leser.zeile(z);
            if (!gelesen) {
                m_fehler = leser.fehler();
                return false;
            }
            Dateizeile zeile;
            if (!zeilelesen(kat, *gelesen, zeile)) {
                if (!m_uebergangen.contains(qint64(k) << 32 | z)) {
                    m_uebergangen.insert(qint64(k) << 32 | z);
                    ++ergebnis.uebergangen;
                }
                continue;
            }
            const Teile gesucht = teileAusDatei(kat, zeile);
            const std::size_t form = k == ergebnisse && zeile.werte[0].isNull() ? 1 : 0;
            if (bestand.enthaelt(form, gesucht))
                continue;
            QVector<QVariant> werte;
            for (std::size_t i = 0; i < kat.felder.size(); ++i)
                werte.append(zeile.wert(kat, i));
            if (!hinzufuegen(k, werte, empfangsid))
                return false;
            if (k == finanzen && !offenbuchen(werte, empfangsid))
                return false;
            for (std::size_t i = 0; i < kat.felder.size(); ++i)
                if (kat.felder[i].schluessel && kat.felder[i].art == Art::Text)
                    hinzugefuegteTexte << zeile.texte[i];
            bestand.hinzufuegen(gesucht);
            ++anzahl;
        }
        return true;
    }

private:
    static Teile teileAusWerten(const Kategorie& kat, const QVector<QVariant>& werte)
    {
        Teile teile;
        for (std::size_t i = 0; i < kat.felder.size(); ++i)
            if (kat.felder[i].schluessel)
                teile[i] = teilAusWert(werte[qsizetype(i)], kat.felder[i].art);
        return teile;
    }

    static Teile teileAusDatei(const Kategorie& kat, const Dateizeile& zeile)
    {
        Teile teile;
        for (std::size_t i = 0; i < kat.felder.size(); ++i) {
            if (!kat.felder[i].schluessel)
                continue;
            if (kat.felder[i].art == Art::Text) {
                teile[i].istText = true;
                teile[i].text = zeile.texte[i];
            } else {
                teile[i] = teilAusWert(zeile.werte[i], kat.felder[i].art);
            }
        }
        return teile;
    }

    static bool zeilelesen(const Kategorie& kat, const Zeile& zeile, Dateizeile& ergebnis)
    {
        ergebnis.zeile = zeile;
        for (std::size_t i = 0; i < kat.felder.size(); ++i) {
            const Feld& f = kat.felder[i];
            if (!Dateizeile::sofortdekodieren(f))
                continue;
            ergebnis.texte[i] = zeile.feld(f.nummer);
            if (!Dateizeile::sofortlesen(f))
                continue;
            const auto wert = feldwert(ergebnis.texte[i], f.art);
            if (!wert)
                return false;
            ergebnis.werte[i] = *wert;
        }
        return true;
    }

    bool vorhandenelesen(int k, int empfangsid, QVector<QVector<QVariant>>& vorhandene)
    {
        const Kategorie& kat = kategorien[std::size_t(k)];
        auto& infos = m_leseinfos[std::size_t(k)];
        // One statement per kind, bound anew for each member.
        auto& gelesen = m_lesen[std::size_t(k)];
        if (!gelesen) {
            // Only the key's columns are read: the others (a machine
            // result's shot record among them) never decide whether a row
            // is there.
            QStringList namen;
            for (const Feld& f : kat.felder) {
                namen << (f.schluessel ? QString::fromUtf8(f.spalte) : QStringLiteral("Null"));
                infos.push_back(feldinfo(m_felder[std::size_t(k)], f.spalte));
            }
            gelesen = std::make_unique<Vorwaertsabfrage>(
                m_db,
                QStringLiteral("select ") + namen.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                    + QString::fromUtf8(kat.tabelle) + QStringLiteral(" where Kennung = ?"),
                QVariantList{empfangsid});
        } else {
            gelesen->neuBinden({empfangsid});
        }
        Vorwaertsabfrage& abfrage = *gelesen;
        while (abfrage.naechste()) {
            QVector<QVariant> werte;
            werte.reserve(qsizetype(kat.felder.size()));
            for (int i = 0; i < int(kat.felder.size()); ++i) {
                QVariant wert = abfrage.programmwert(i, infos[std::size_t(i)]);
                // A text key is compared where its QString lies.
                if (kat.felder[std::size_t(i)].art == Art::Text && !wert.isNull()
                    && wert.typeId() != QMetaType::QString)
                    wert = QVariant(wert.toString());
                werte.append(std::move(wert));
            }
            vorhandene.append(std::move(werte));
        }
        if (!abfrage.ok())
            m_fehler = abfrage.fehler();
        return abfrage.ok();
    }

    bool hinzufuegen(int k, const QVector<QVariant>& werte, int empfangsid)
    {
        auto& anweisung = m_einfuegen[std::size_t(k)];
        if (!anweisung) {
            const Kategorie& kat = kategorien[std::size_t(k)];
            QStringList namen;
            for (const Feld& f : kat.felder)
                namen << QString::fromUtf8(f.spalte);
            namen << QStringLiteral("Kennung");
            anweisung = std::make_unique<Serienanweisung>(
                m_db, QStringLiteral("insert into ") + QString::fromUtf8(kat.tabelle) + QStringLiteral(" (")
                          + namen.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                          + QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        QVariantList parameter(werte.begin(), werte.end());
        parameter << empfangsid;
        return anweisung->ausfuehren(parameter);
    }

    bool offenbuchen(const QVector<QVariant>& werte, int empfangsid)
    {
        return m_offen.bewegen(empfangsid, werte[3].toString(), werte[1].value<Betrag>() - werte[2].value<Betrag>());
    }

public:
    QString m_fehler;

private:
    Datenbank& m_db;
    // Per kind: its section's lines read back from the file.
    std::array<std::optional<Datenabgleichsdatei::Zeilenleser>, kategorienanzahl> m_leser;
    std::array<QVector<Feldinfo>, kategorienanzahl> m_felder;
    std::array<std::unique_ptr<Serienanweisung>, kategorienanzahl> m_einfuegen;
    std::array<std::unique_ptr<Vorwaertsabfrage>, kategorienanzahl> m_lesen;
    std::array<std::vector<const Feldinfo*>, kategorienanzahl> m_leseinfos; // of each field, for m_lesen
    Offenbuchung m_offen{m_db};
    QSet<qint64> m_uebergangen;
};

// A member line of the file as the merge needs it.
struct Mitgliedszeile
{
    QString nachname, vorname, nummer;
    QString schluessel;
    QByteArray kennung; // the ID in the sending club
};

// The IDs the member lines of one key carry in the file: its first, and
// whether another follows. Lines of one key and one ID are one member of
// the sender written twice; only different IDs are look-alikes there.
struct Dateikennungen
{
    bool gesehen = false;
    QByteArray erste;
    bool mehrere = false;
};

// The member lines of the file in file order, and the IDs of each key:
// one pass, so that the count costs a hash entry a line.
bool mitgliedszeilenlesen(const Datenabgleichsdatei::Inhalt& inhalt, const Datenabgleichsdatei::Abschnitt& abschnitt,
                          std::vector<Mitgliedszeile>& zeilen, QHash<QString, Dateikennungen>& kennungen,
                          QString* fehler)
{
    Datenabgleichsdatei::Zeilenleser leser(inhalt, abschnitt);
    zeilen.reserve(std::size_t(abschnitt.size()));
    kennungen.reserve(abschnitt.size());
    for (qsizetype z = 0; z < abschnitt.size(); ++z) {
        const std::optional<Zeile> zeile = leser.zeile(z);
        if (!zeile) {
            if (fehler)
                *fehler = leser.fehler();
            return false;
        }
        Mitgliedszeile m{zeile->feld(1), zeile->feld(2), zeile->feld(3), QString(), zeile->feldbytes(4).toByteArray()};
        m.schluessel = mitgliedsschluessel(m.nachname, m.vorname, m.nummer);
        Dateikennungen& schon = kennungen[m.schluessel];
        if (!schon.gesehen)
            schon = {true, m.kennung, false};
        else if (schon.erste != m.kennung)
            schon.mehrere = true;
        zeilen.push_back(std::move(m));
    }
    return true;
}

QString fehlertext(Datenbank& db, const QString& eigener)
{
    if (!eigener.isEmpty())
        return eigener;
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QString();
}

} // namespace

std::optional<Ergebnis> zusammenfuehren(Datenbank& db, const Datenabgleichsdatei::Inhalt& inhalt,
                                        const std::array<bool, kategorienanzahl>& ticks,
                                        const std::function<void(int)>& fortschritt, QString* fehler)
{
    const Seitenspeichervorgabe seitenspeicher(db, seitenspeicherKiB);
    Transaktion transaktion(db);
    Mitgliedstreffer mitglieder;
    QString eigenerFehler;
    if (!transaktion.istAktiv() || !mitgliederlesen(db, mitglieder, &eigenerFehler)) {
        if (fehler)
            *fehler = fehlertext(db, eigenerFehler);
        return std::nullopt;
    }
    Zusammenfuehrung arbeit(db, inhalt);
    Ergebnis ergebnis;
    // The member lines first: which of them are found, by which reference
    // in the file and which ID here.
    struct Treffer
    {
        QByteArray kennung;
        int id;
    };
    std::vector<Treffer> treffer;
    const Datenabgleichsdatei::Abschnitt& mitgliedszeilen = inhalt.abschnitt(QStringLiteral("limitgl"));
    std::vector<Mitgliedszeile> zeilen;
    QHash<QString, Dateikennungen> kennungen; // of each key in the file
    if (!mitgliedszeilenlesen(inhalt, mitgliedszeilen, zeilen, kennungen, fehler))
        return std::nullopt;
    for (const Mitgliedszeile& zeile : zeilen) {
        const auto zuordnung =
            mitglieder.finden(zeile.schluessel, zeile.kennung, kennungen.value(zeile.schluessel).mehrere);
        if (!zuordnung.mitglied) {
            const QString name = gespeichertertext(zeile.nachname + QLatin1Char(' ') + zeile.vorname + QLatin1Char(' ')
                                                   + zeile.nummer);
            if (zuordnung.nichtGenommen.isEmpty())
                ergebnis.fehlende << name;
            else
                ergebnis.mehrdeutige << auslassungszeile(name, Textdatei::dekodieren(zeile.kennung),
                                                         zuordnung.nichtGenommen);
            continue;
        }
        treffer.push_back({zeile.kennung, zuordnung.mitglied->id});
        // The log names the member as stored, not as the file spells it.
        ergebnis.gefunden.append(Mitgliedsaenderung{zuordnung.mitglied->nachname, zuordnung.mitglied->vorname, {}});
    }
    // Then kind by kind, each through the found members in file order: a
    // detail table and its indexes take their added rows one after another
    // while their pages are at hand, instead of seven tables in turn for
    // every member. Each table gets its rows in the same order as member
    // by member (the same IDs), and each member's bookings move its open
    // amounts in the same order.
    std::vector<int> gewaehlt;
    for (int k = 0; k < kategorienanzahl; ++k)
        if (ticks[std::size_t(k)])
            gewaehlt.push_back(k);
    const qint64 schritte = qint64(gewaehlt.size()) * qint64(treffer.size());
    const qint64 zeilenanzahl = mitgliedszeilen.size();
    int gemeldet = 0;
    const auto melden = [&](qint64 schritt) {
        const int stand = schritte > 0 ? int(zeilenanzahl * schritt / schritte) : int(zeilenanzahl);
        if (fortschritt && stand > gemeldet)
            fortschritt(gemeldet = stand);
    };
    for (std::size_t g = 0; g < gewaehlt.size(); ++g) {
        const int k = gewaehlt[g];
        for (std::size_t i = 0; i < treffer.size(); ++i) {
            if (!arbeit.kategoriefuehren(k, treffer[i].kennung, treffer[i].id,
                                         ergebnis.gefunden[qsizetype(i)].anzahl[std::size_t(k)], ergebnis)) {
                if (fehler)
                    *fehler = fehlertext(db, arbeit.m_fehler);
                return std::nullopt;
            }
            melden(qint64(g * treffer.size() + i + 1));
        }
    }
    melden(schritte);
    if (!transaktion.bestaetigen()) {
        if (fehler)
            *fehler = fehlertext(db, QString());
        return std::nullopt;
    }
    return ergebnis;
}

namespace {

// A section of the log on member lines that were not merged: after an
// empty line its head, the lines and one more empty line; nothing without lines.
void auslassungenschreiben(Berichtsdatei& datei, const QStringList& kopf, const QStringList& zeilen)
{
    if (zeilen.isEmpty())
        return;
    datei.zeile();
    for (const QString& z : kopf + zeilen)
        datei.zeile(z);
    datei.zeile();
}

} // namespace

void protokollschreiben(Berichtsdatei& datei, const Ergebnis& ergebnis)
{
    datei.zeile(QStringLiteral("Durch den Datenabgleich wurden folgende Änderungen vorgenommen:"));
    datei.zeile();
    for (const Mitgliedsaenderung& m : ergebnis.gefunden) {
        datei.zeile(QStringLiteral("Änderungen von ") + m.nachname + QLatin1Char(' ') + m.vorname);
        for (int k = 0; k < kategorienanzahl; ++k)
            if (m.anzahl[std::size_t(k)] > 0)
                datei.zeile(protokolltexte[std::size_t(k)] + QLatin1Char(' ') + QString::number(m.anzahl[std::size_t(k)]));
        datei.zeile();
    }
    auslassungenschreiben(datei,
                          {QStringLiteral("Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,"),
                           QStringLiteral("weil die Mitglieder in der Datenbank nicht existieren.")},
                          ergebnis.fehlende);
    auslassungenschreiben(
        datei,
        {QStringLiteral("Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf"),
         QStringLiteral("ein Mitglied oder mehrere Mitglieder der Datenbank passt,"),
         QStringLiteral("ihre Kennung aber auf keines davon.")},
        ergebnis.mehrdeutige);
    if (ergebnis.uebergangen > 0)
        datei.zeile(QStringLiteral("Zeilen mit unlesbarem Datum oder unlesbarer Zahl übergangen = ")
                    + QString::number(ergebnis.uebergangen));
}

} // namespace Datenabgleich
