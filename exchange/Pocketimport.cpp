#include "exchange/Pocketimport.h"

#include "core/Datumprozeduren.h"
#include "core/Datenordner.h"
#include "core/Fehlersammlung.h"
#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "exchange/Datenabgleichsdatei.h"
#include "exchange/Offenebetraege.h"
#include "exchange/Pocketdateien.h"
#include "exchange/Pocketexport.h"
#include "exchange/Zeilenstrom.h"
#include "platform/Betrag.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Prozessstart.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/Zeichensatz.h"
#include "platform/controls/Sanduhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Pocketimport {

namespace {

using Pocketdateien::Form;

const Feldinfo* pocketfeld(const QVector<Feldinfo>& felder, const char* name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Why a field gives no value for its column: the names a discipline's or
// class's name fits, or what the field holds that the column cannot.
struct Abweisung
{
    QStringList passende;
    QString grund;
};

// "von -32768 bis 32767": what a whole-number column holds.
QString zahlbereich(Feldtyp typ)
{
    const bool kurz = typ == Feldtyp::Short;
    return QStringLiteral("von %1 bis %2")
        .arg(kurz ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min())
        .arg(kurz ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max());
}

// The plain numeric reading, rounded, when the column can hold it; a
// member's number must also be a whole number and nothing else, as a
// rounded or partly read one would be another member's. An empty field is 0.
std::optional<QVariant> ganzzahlwert(const QString& text, const Pocketdateien::Feld& f, Feldtyp typ, Abweisung& abweisung)
{
    bool ganzgelesen = false;
    const double gelesen = Pocketdateien::klartextzahl(text, &ganzgelesen);
    const double wert = std::round(gelesen);
    const double grenze = typ == Feldtyp::Short ? 32767.0 : 2147483647.0;
    if (wert > grenze || wert < -grenze - 1 || (f.nummer && (!ganzgelesen || wert != gelesen))) {
        abweisung.grund = (f.nummer ? QStringLiteral("keine ganze Zahl ") : QStringLiteral("keine Zahl ")) + zahlbereich(typ);
        return std::nullopt;
    }
    return QVariant(int(wert));
}

// The slot of a discipline or class name, or nothing (and the names it
// fits in `abweisung`) when it fits two.
std::optional<QVariant> slotwert(const Pocketdateien::Slottreffer& treffer, Abweisung& abweisung)
{
    if (!treffer.eindeutig()) {
        abweisung.passende = treffer.passende;
        return std::nullopt;
    }
    return QVariant(treffer.slot);
}

// What a decimal or amount column is told when the number is beyond it.
const QString zugross = QStringLiteral("zu groß für das Feld");

// A single-precision number by `zahllesen`, when it is within its range.
std::optional<QVariant> dezimalwert(const QString& text, Abweisung& abweisung)
{
    if (zahlzugross(text)) {
        abweisung.grund = zugross;
        return std::nullopt;
    }
    return QVariant(zahllesen(text));
}

// An exact amount, when it is within the range of one; a text without a
// number is 0.
std::optional<QVariant> betragwert(const QString& text, Abweisung& abweisung)
{
    bool ueberlauf = false;
    const std::optional<Betrag> betrag = Betrag::lesen(text, &ueberlauf);
    if (ueberlauf) {
        abweisung.grund = zugross;
        return std::nullopt;
    }
    return QVariant::fromValue(betrag.value_or(Betrag()));
}

// A text; a member number longer than its column is no value, as its
// beginning would be another member's number.
std::optional<QVariant> textwert(const QString& text, const Pocketdateien::Feld& f, Abweisung& abweisung)
{
    // The export writes a grave accent in place of each apostrophe; the
    // stored text gets its apostrophe back, so a name never drifts.
    const QString gespeichert = gespeichertertext(text);
    if (f.nummer && gespeichert.size() > f.laenge) {
        abweisung.grund = QStringLiteral("länger als %1 Zeichen").arg(f.laenge);
        return std::nullopt;
    }
    // Cut to the column, never inside a letter: half a letter would be
    // stored as a broken character.
    return QVariant(ganzeZeichenLinks(gespeichert, f.laenge));
}

// The column's value from the (trimmed) field, or nothing when it cannot
// be taken, `abweisung` then saying why.
std::optional<QVariant> spaltenwert(const QString& text, const Pocketdateien::Feld& f, const Feldinfo* info,
                                    Abweisung& abweisung)
{
    switch (f.form) {
    case Form::Text:
        return textwert(text, f, abweisung);
    case Form::DatumOderNull:
    case Form::Datum: {
        const QDate datum = regionaldatumlesen(feldtextlesen(text));
        return datum.isValid() ? QVariant(datum) : QVariant();
    }
    case Form::Ganz:
        return ganzzahlwert(text, f, info ? info->typ : Feldtyp::Long, abweisung);
    case Form::Dezimal:
        return dezimalwert(text, abweisung);
    case Form::Betrag:
        return betragwert(text, abweisung);
    case Form::Status: {
        const QString status = feldtextlesen(text).left(1);
        return QVariant(QStringLiteral("APVZ").contains(status) && status.size() == 1 ? status : QStringLiteral("A"));
    }
    case Form::Disziplin:
        return slotwert(Pocketdateien::disziplinslot(text), abweisung);
    case Form::Klasse:
        return slotwert(Pocketdateien::klassenslot(text), abweisung);
    case Form::Bezahlt:
        return QVariant(text == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"));
    case Form::Buchungsart:
        return QVariant(ganzeZeichenLinks(feldtextlesen(text), 1));
    case Form::Id:
        break;
    }
    return std::nullopt;
}

// What a new row holds before the file's values are written.
QVariant startwert(const Feldinfo& f)
{
    switch (f.typ) {
    case Feldtyp::Text:
        return QString();
    case Feldtyp::Short:
    case Feldtyp::Single:
        return 0;
    case Feldtyp::Currency:
        return QVariant::fromValue(Betrag());
    default:
        return QVariant();
    }
}

// The most of a field the import decodes, the blanks around it taken off
// first. No value it takes is longer: a text is cut to its column (80
// characters at most, 320 bytes in UTF-8), and no date, number, name or
// ID is anywhere near it. So a line of hundreds of megabytes costs no
// memory beyond its own bytes; a longer text reads as its beginning, as
// any text longer than its column, and any other longer field is too long
// for a value at all.
constexpr qsizetype feldgrenze = 4096;

// A blank the import takes off around a value: the same byte in both of
// the file's encodings, as a TAB is.
bool randzeichen(char zeichen)
{
    return zeichen == ' ' || (zeichen >= '\t' && zeichen <= '\r');
}

// The line's first `anzahl` fields, each without the blanks around it, and
// its change mark as it stands (the fields behind are not read); each the
// text of at most its first `feldgrenze` bytes, the fields that have more
// (of the first `anzahl`) in `zulang`. A TAB is the same byte in both of
// the file's encodings and never part of another character, so the bytes
// are split where the text would be.
QStringList feldtexte(QByteArrayView zeile, qsizetype anzahl, const Textdatei::Zeilentexte& texte,
                      QList<qsizetype>& zulang)
{
    QStringList teile;
    for (const char* anfang = zeile.begin(); teile.size() <= anzahl;) {
        const char* tab = std::find(anfang, zeile.end(), '\t');
        const char* ende = tab;
        if (teile.size() < anzahl) {
            anfang = std::find_if_not(anfang, tab, randzeichen);
            while (ende != anfang && randzeichen(ende[-1]))
                --ende;
            if (ende - anfang > feldgrenze)
                zulang << teile.size();
        }
        teile << texte.text(QByteArrayView(anfang, std::min<qsizetype>(ende - anfang, feldgrenze)));
        if (tab == zeile.end())
            break;
        anfang = tab + 1;
    }
    return teile;
}

class Dateilauf
{
public:
    // `dateiname`: the file read, as the messages name it (the weapons'
    // may be the export's name).
    Dateilauf(Datenbank& db, const Pocketdateien::Datei& datei, QString dateiname, Zaehler& zaehlung)
        : m_db(db), m_datei(datei), m_dateiname(std::move(dateiname)), m_zaehler(zaehlung),
          m_tabelle(QString::fromUtf8(datei.tabelle)),
          m_felder(db.felder(m_tabelle))
    {
        QStringList spalten{QStringLiteral("ID")};
        for (const auto& f : datei.felder) {
            m_infos.push_back(pocketfeld(m_felder, f.spalte));
            if (f.form == Form::Text)
                spalten << QString::fromUtf8(f.spalte);
        }
        m_suchanweisung = QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                          + m_tabelle + QStringLiteral(" where ID = ?");
    }

    // The line's bytes (without the byte-order mark), decoded by `texte`.
    bool zeilefuehren(QByteArrayView zeile, const Textdatei::Zeilentexte& texte)
    {
        ++m_zeilennummer;
        const int n = int(m_datei.felder.size());
        QList<qsizetype> zulang;
        QStringList teile = feldtexte(zeile, n, texte, zulang);
        if (teile.size() <= n) {
            // No change mark to read: an unmarked export line is never this
            // short, so it counts as a line that could not be taken.
            if (!zeile.isEmpty())
                ++m_zaehler.uebergangen;
            return true;
        }
        if (teile.at(n).isEmpty())
            return true;
        for (const qsizetype feld : zulang)
            if (const auto& f = m_datei.felder[std::size_t(feld)]; f.form != Form::Text || f.nummer) {
                abweisen(int(feld), QStringLiteral("länger als %1 Byte ohne die Leerzeichen davor und danach")
                                        .arg(feldgrenze));
                return true;
            }
        if (m_datei.felder.front().form == Form::Datum && !regionaldatumlesen(teile.at(0)).isValid())
            return true;
        for (int i = 0; i < n; ++i)
            teile[i] = teile[i].trimmed();
        const std::optional<qint32> id = idlesen(teile.at(n - 1));
        if (!id)
            return true;
        QVariantList werte;
        for (int i = 0; i < n - 1; ++i) {
            Abweisung abweisung;
            const auto wert = spaltenwert(teile.at(i), m_datei.felder[std::size_t(i)], m_infos[std::size_t(i)], abweisung);
            if (!wert) {
                if (abweisung.passende.isEmpty())
                    abweisen(i, abweisung.grund);
                else
                    m_zaehler.mehrdeutige << mehrdeutigkeit(teile, i, abweisung.passende);
                return true;
            }
            werte << *wert;
        }
        return schreiben(*id, werte, teile);
    }

private:
    // The line's ID, the row it changes; nothing when it has none: an empty
    // one is counted, any other that is no whole number of 32 bits named.
    std::optional<qint32> idlesen(const QString& text)
    {
        if (text.isEmpty()) {
            ++m_zaehler.uebergangen;
            return std::nullopt;
        }
        static const QRegularExpression ganz(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (!ganz.match(text).hasMatch() || !ok || id > std::numeric_limits<qint32>::max()
            || id < std::numeric_limits<qint32>::min()) {
            abweisen(int(m_datei.felder.size()) - 1, QStringLiteral("keine ganze Zahl ") + zahlbereich(Feldtyp::Long));
            return std::nullopt;
        }
        return qint32(id);
    }

    // The line is left out, named as "ZEB_P_Ehrung.Z6P, Zeile 3, Feld 4
    // (Kennung): <grund>", line and field counted from 1 as an editor shows them.
    void abweisen(int feld, const QString& grund)
    {
        m_zaehler.abgewiesene << QStringLiteral("%1, Zeile %2, Feld %3 (%4): %5")
                                     .arg(m_dateiname)
                                     .arg(m_zeilennummer)
                                     .arg(feld + 1)
                                     .arg(QString::fromUtf8(m_datei.felder[std::size_t(feld)].spalte), grund);
    }

    // "ZEB_P_Ergebnis.Z6P, ID 17: "Pistole Lódz" passt auf mehrere Disziplinen (Pistole Łódź, Pistole Lódź)"
    QString mehrdeutigkeit(const QStringList& teile, int feld, const QStringList& passende) const
    {
        return QStringLiteral("%1, ID %2: \"%3\" passt auf mehrere %4 (%5)")
            .arg(m_dateiname, teile.at(int(m_datei.felder.size()) - 1), teile.at(feld),
                 m_datei.felder[std::size_t(feld)].form == Form::Disziplin ? QStringLiteral("Disziplinen")
                                                                          : QStringLiteral("Klassen"),
                 passende.join(QStringLiteral(", ")));
    }

    bool istFinanzen() const { return m_tabelle == QLatin1String("Finanzen"); }

    bool schreiben(int id, QVariantList& werte, const QStringList& teile)
    {
        const std::optional<bool> vorhanden = gibtEs(id);
        if (!vorhanden)
            return false;
        if (*vorhanden) {
            gespeichertetextebehalten(werte, teile);
            if (istFinanzen() && !buchungzuruecknehmen(id))
                return false;
            if (!aendern(id, werte))
                return false;
            ++m_zaehler.geaendert;
        } else {
            if (!hinzufuegen(werte))
                return false;
            ++m_zaehler.neu;
        }
        // The booking as now stored moves the open amount of its kind.
        if (istFinanzen())
            return m_offen.bewegen(werte[5].toInt(), werte[3].toString(),
                                   werte[1].value<Betrag>() - werte[2].value<Betrag>());
        return true;
    }

    // Runs `abfrage` (made from `sql` when first needed) for the row `id`;
    // false when the database failed.
    bool abfragen(std::unique_ptr<Vorwaertsabfrage>& abfrage, const QString& sql, int id)
    {
        if (!abfrage)
            abfrage = std::make_unique<Vorwaertsabfrage>(m_db, sql, QVariantList{id});
        else
            abfrage->neuBinden({id});
        return abfrage->ok();
    }

    // Whether the table holds a row `id`, its texts then in m_gespeichert;
    // nothing when the database failed.
    std::optional<bool> gibtEs(int id)
    {
        if (!abfragen(m_suchen, m_suchanweisung, id))
            return std::nullopt;
        const bool da = m_suchen->naechste();
        m_gespeichert.clear();
        for (int s = 1; da && s < m_suchen->spaltenanzahl(); ++s)
            m_gespeichert << QString::fromUtf8(m_suchen->text(s).data(), qsizetype(m_suchen->text(s).size()));
        while (m_suchen->naechste()) {
        }
        if (!m_suchen->ok())
            return std::nullopt;
        return da;
    }

    // The file holds a text as the 8-bit code page can ("Łukasz" as
    // "Lukasz", an apostrophe as a grave accent): a field the handheld
    // sends back as it got it keeps the stored text, so a changed phone
    // number does not change the name.
    void gespeichertetextebehalten(QVariantList& werte, const QStringList& teile) const
    {
        qsizetype text = 0;
        for (int i = 0; i < werte.size(); ++i) {
            if (m_datei.felder[std::size_t(i)].form != Form::Text)
                continue;
            const QString& gespeichert = m_gespeichert.at(text++);
            if (Datenabgleichsdatei::dateiform(gespeichert).trimmed().left(m_datei.felder[std::size_t(i)].laenge)
                == teile.at(i).left(m_datei.felder[std::size_t(i)].laenge))
                werte[i] = gespeichert;
        }
    }

    // The open amount no longer carries the booking as it was stored.
    bool buchungzuruecknehmen(int id)
    {
        if (!abfragen(m_buchung, QStringLiteral("select Kennung, ART, Zugang, Abgang from Finanzen where ID = ?"), id))
            return false;
        if (!m_buchung->naechste())
            return m_buchung->ok();
        const auto betrag = [&](int spalte, const char* name) {
            const QVariant w = m_buchung->programmwert(spalte, pocketfeld(m_felder, name));
            return w.isNull() ? Betrag() : w.value<Betrag>();
        };
        const int kennung = int(m_buchung->programmwert(0, pocketfeld(m_felder, "Kennung")).toInt());
        const QString art = m_buchung->programmwert(1, pocketfeld(m_felder, "ART")).toString();
        const Betrag aenderung = -(betrag(2, "Zugang") - betrag(3, "Abgang"));
        while (m_buchung->naechste()) {
        }
        return m_buchung->ok() && m_offen.bewegen(kennung, art, aenderung);
    }

    QStringList dateispalten() const
    {
        QStringList namen;
        for (std::size_t i = 0; i + 1 < m_datei.felder.size(); ++i)
            namen << QString::fromUtf8(m_datei.felder[i].spalte);
        return namen;
    }

    bool aendern(int id, const QVariantList& werte)
    {
        if (!m_aendern) {
            QStringList zuweisungen;
            for (const QString& name : dateispalten())
                zuweisungen << name + QStringLiteral(" = ?");
            m_aendern = std::make_unique<Serienanweisung>(
                m_db, QStringLiteral("update ") + m_tabelle + QStringLiteral(" set ")
                          + zuweisungen.join(QStringLiteral(", ")) + QStringLiteral(" where ID = ?"));
        }
        QVariantList parameter = werte;
        parameter << id;
        return m_aendern->ausfuehren(parameter);
    }

    bool hinzufuegen(const QVariantList& werte)
    {
        const QStringList eigene = dateispalten();
        if (!m_einfuegen) {
            m_spalten.clear();
            for (const Feldinfo& f : m_felder)
                if (f.typ != Feldtyp::Counter)
                    m_spalten << f;
            QStringList namen;
            for (const Feldinfo& f : m_spalten)
                namen << f.name;
            m_einfuegen = std::make_unique<Serienanweisung>(
                m_db, QStringLiteral("insert into ") + m_tabelle + QStringLiteral(" (") + namen.join(QStringLiteral(", "))
                          + QStringLiteral(") values (") + QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                          + QLatin1Char(')'));
        }
        QVariantList parameter;
        for (const Feldinfo& f : m_spalten) {
            int stelle = -1;
            for (int i = 0; i < eigene.size(); ++i)
                if (eigene[i].compare(f.name, Qt::CaseInsensitive) == 0)
                    stelle = i;
            parameter << (stelle >= 0 ? werte[stelle] : startwert(f));
        }
        return m_einfuegen->ausfuehren(parameter);
    }

    Datenbank& m_db;
    const Pocketdateien::Datei& m_datei;
    QString m_dateiname;
    Zaehler& m_zaehler;
    qint64 m_zeilennummer = 0; // of the line read last, counted from 1
    QString m_tabelle;
    QVector<Feldinfo> m_felder;
    std::vector<const Feldinfo*> m_infos; // of each file field, in the file's order
    QVector<Feldinfo> m_spalten;
    std::unique_ptr<Serienanweisung> m_aendern;
    std::unique_ptr<Serienanweisung> m_einfuegen;
    QString m_suchanweisung; // the row's ID and its texts, by ID
    std::unique_ptr<Vorwaertsabfrage> m_suchen;
    QStringList m_gespeichert; // the texts of the row m_suchen found, in the file's order
    std::unique_ptr<Vorwaertsabfrage> m_buchung;
    Offenbuchung m_offen{m_db};
};

QString datenbankfehlertext(Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QString();
}

// Runs the file's lines through `lauf` as they are read, never the whole
// file in memory: an unreadable file is found at its end, and the
// caller's transaction then takes back what its lines did. A last line
// without its line end is a whole line, as the handheld's and many other
// programs write them. `fehler` names the file and says why it could not
// be read.
bool dateifuehren(const QString& pfad, Dateilauf& lauf, bool& gut, QString& fehler)
{
    // A pipe planted under the name would keep the import waiting, and a
    // file larger than any the handheld writes is refused unread.
    const std::unique_ptr<QFile> datei = Textdatei::stueckweiseoeffnen(pfad, &fehler);
    if (!datei)
        return false;
    Zeilenstrom strom(*datei, Textdatei::hoechstgroesse);
    Textdatei::Zeilentexte texte;
    QByteArrayView zeile;
    while (strom.naechste(zeile))
        if (gut)
            gut = lauf.zeilefuehren(texte.ohneMarke(zeile), texte);
    if (strom.zugross())
        fehler = Textdatei::zugrossfehler(pfad);
    else if (!strom.ok())
        fehler = Dateiersetzung::schrittfehler(QStringLiteral("Lesen von"), pfad, errno);
    return strom.ok();
}

} // namespace

QString importdatei(const QString& ordner, int nummer)
{
    const auto& d = Pocketdateien::dateien()[std::size_t(nummer)];
    for (const char* name : {d.importname, d.ausweichname}) {
        const QString pfad = ordner + QString::fromUtf8(name);
        if (*name && QFile::exists(pfad))
            return pfad;
    }
    return QString();
}

std::optional<Zaehler> einlesen(Datenbank& db, const QString& ordner, QString* fehler)
{
    const Seitenspeichervorgabe seitenspeicher(db);
    Transaktion transaktion(db);
    Zaehler zaehlung;
    bool gut = transaktion.istAktiv();
    for (int nummer = 0; gut && nummer < Pocketdateien::dateianzahl; ++nummer) {
        const QString pfad = importdatei(ordner, nummer);
        if (pfad.isEmpty())
            continue;
        Dateilauf lauf(db, Pocketdateien::dateien()[std::size_t(nummer)], QFileInfo(pfad).fileName(), zaehlung);
        if (QString dateifehler; !dateifuehren(pfad, lauf, gut, dateifehler)) {
            if (fehler)
                *fehler = dateifehler;
            return std::nullopt;
        }
    }
    if (!gut || !transaktion.bestaetigen()) {
        if (fehler)
            *fehler = datenbankfehlertext(db);
        return std::nullopt;
    }
    return zaehlung;
}

QString befehlszeile()
{
    return programmordner + QStringLiteral("cecopy.exe /is ") + QLatin1Char('"')
           + QStringLiteral("dev:\\Programme\\ZEB_Pocket\\") + Pocketdateien::muster + QStringLiteral("\" \"")
           + datenordner.chopped(1) + QLatin1Char('"');
}

QString zaehlmeldung(const Zaehler& zaehlung)
{
    QString text = QStringLiteral("Es wurden insgesamt ") + QString::number(zaehlung.neu)
                   + QStringLiteral(" Datensätze neu eingefügt und ") + QString::number(zaehlung.geaendert)
                   + QStringLiteral(" Datensätze geändert.");
    if (zaehlung.uebergangen > 0)
        text += zeilenumbruch + zeilenumbruch + QString::number(zaehlung.uebergangen)
                + QStringLiteral(" markierte Zeilen waren unvollständig oder ohne ID und wurden übergangen.");
    // The lists share what a message box shows, so its OK button stays on
    // the screen however many lines were left out.
    const qsizetype listen = qsizetype(!zaehlung.abgewiesene.isEmpty()) + qsizetype(!zaehlung.mehrdeutige.isEmpty());
    const qsizetype jeListe = gezeigteZeilen / std::max<qsizetype>(listen, 1);
    if (!zaehlung.abgewiesene.isEmpty())
        text += zeilenumbruch + zeilenumbruch
                + QStringLiteral("Folgende markierte Zeilen wurden nicht übernommen, weil ein Feld darin keinen Wert "
                                 "hat, den es aufnehmen kann; bitte prüfen Sie diese Felder in der Datei:")
                + zeilenumbruch + meldungszeilen(zaehlung.abgewiesene, jeListe);
    if (!zaehlung.mehrdeutige.isEmpty())
        text += zeilenumbruch + zeilenumbruch
                + QStringLiteral("Folgende markierte Zeilen wurden nicht übernommen, weil ihr Name auf mehrere "
                                 "Einträge passt; bitte tragen Sie sie von Hand ein:")
                + zeilenumbruch + meldungszeilen(zaehlung.mehrdeutige, jeListe);
    return text;
}

} // namespace Pocketimport

namespace {

void vomhandheldholen()
{
    if (!QFile::exists(programmordner + QStringLiteral("cecopy.exe"))) {
        meldung(werkzeugfehlttext(QStringLiteral("vom")), Symbol::Information);
        return;
    }
    if (frage(QStringLiteral("Sollen die Daten jetzt automatisch vom Pocket-PC auf dem Home-PC übertragen werden? "
                             "Dazu muss Pocket-ZEB im Standard-Verzeichnis installiert und der Pocket-PC mit dem Home-PC "
                             "verbunden sein."),
              Antwort::Ja)
        != Antwort::Ja)
        return;
    if (!loesgeloeststarten(Pocketimport::befehlszeile())) {
        meldung(QStringLiteral("Das Kopierprogramm ") + programmordner
                    + QStringLiteral("cecopy.exe konnte nicht gestartet werden. Die Dateien, die schon im Datenordner "
                                     "liegen, werden eingelesen."),
                Symbol::Warnung);
        return;
    }
    meldung(QStringLiteral("Die Kopierfunktion wurde gestartet und kann einige Minuten dauern. Sie sehen dieses an der "
                           "eingeblendeten Eingabeaufforderung in der Taskleiste. Sobald die Eingabeaufforderung wieder "
                           "automatisch schließt, ist die Übertragung abgeschlossen.")
                + zeilenumbruch + zeilenumbruch + QStringLiteral("W I C H T I G ! ! !") + zeilenumbruch
                + QStringLiteral("Bitte bestätigen Sie diese Meldung erst dann mit OK, wenn die Eingabeaufforderung in "
                                 "der Tastkleiste unten wieder ausgeblendet wird, weil erst dann die Datenübertragung vom "
                                 "Pocket-PC abgeschlossen ist!"),
            Symbol::Information);
}

} // namespace

void pocketdatenimportieren()
{
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    vomhandheldholen();
    if (Pocketimport::importdatei(datenordner, 0).isEmpty())
        meldung(QStringLiteral("Die Importdatei ZEB_P_Namen.Z6P (für die Mitglieder) existiert nicht. ZEB wird nun "
                               "versuchen, ggf. andere existierende Daten einzulesen und zu importieren (was jedoch "
                               "aufgrund dieser fehlenden Datei eher unwahrscheinlich ist."),
                Symbol::Information);
    QString fehler;
    std::optional<Pocketimport::Zaehler> zaehlung;
    {
        Sanduhr sanduhr;
        zaehlung = Pocketimport::einlesen(db, datenordner, &fehler);
    }
    if (!zaehlung) {
        meldung(QStringLiteral("Der Import vom Pocket-PC konnte nicht ausgeführt werden; die Datenbank ist unverändert.")
                    + (fehler.isEmpty() ? QString() : zeilenumbruch + zeilenumbruch + fehler),
                Symbol::Kritisch);
        return;
    }
    meldung(Pocketimport::zaehlmeldung(*zaehlung), Symbol::Information);
    if (zaehlung->neu == 0)
        return;
    const QString absatz = zeilenumbruch + zeilenumbruch;
    meldung(QStringLiteral("WICHTIG!!!") + absatz
                + QStringLiteral("Die Daten dürfen nur einmal importiert werden, weil es sonst vorkommen kann, dass die "
                                 "Daten doppelt eingelesen werden. Die Import-Dateien werden deshalb jetzt gelöscht. Sie "
                                 "können gleich im Anschluß wieder eine Export-Datei für Ihren Pocket-PC erstellen.")
                + absatz
                + QStringLiteral("Bitte kopieren Sie die neu erstellte Datei unbedingt auf Ihren Pocket-PC, bevor Sie die "
                                 "Datei wieder von Ihrem Pocket-PC auf den Rechner zurückkopieren!"),
            Symbol::Information);
    QStringList gebliebene;
    for (const QString& name : passendedateien(datenordner, Pocketdateien::muster))
        if (!Dateiersetzung::entfernen(datenordner + name))
            gebliebene << datenordner + name;
    if (!gebliebene.isEmpty())
        meldung(QStringLiteral("Folgende Import-Dateien konnten nicht gelöscht werden und dürfen nicht noch einmal "
                               "eingelesen werden:")
                    + zeilenumbruch + gebliebene.join(zeilenumbruch),
                Symbol::Warnung);
    if (frage(QStringLiteral("Soll jetzt gleich eine neue Export-Datei für den PDA erstellt werden (empfohlen)?"),
              Antwort::Ja)
        == Antwort::Ja)
        pocketdatenexportieren();
}
