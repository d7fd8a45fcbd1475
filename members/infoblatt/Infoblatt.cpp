/*
 * Lays out what is stored about one or several members as text lines and writes them to a file.
 * infoblattschreiben opens the database, collects the member numbers and gives the file writer a
 * callback, which fetches one block per number from Blockschreiber and passes it on.
 * Blockschreiber reads the member's row and the detail tables, and mitgliedsblock joins them into
 * lines through a Block. The positions in Spalte tie the select list, the label tables and the
 * value lookups together. Read errors stay in Blockschreiber until the writing has ended and are
 * then returned as the message.
 */
#include "members/infoblatt/Infoblatt.h"

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Anmeldung.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "members/infoblatt/Infoblattleser.h"
#include "members/infoblatt/Infoblatttabellen.h"
#include "platform/Datenbank.h"
#include "platform/controls/Sanduhr.h"

#include <QRegularExpression>
#include <QVector>

#include <array>
#include <memory>

namespace Infoblatt {

namespace {

// The longest label, "Stundenersatzleistung:", has 22 characters, so a width of 25 leaves at least
// three blanks before the value.
constexpr int beschriftungsbreite = 25;
constexpr int betragsbreite = 10;

// The members' columns the sheet prints, read in this order; the lines
// below name them by these positions.
enum Spalte {
    // Counting starts at 0, which leaves -1 free as a marker in Feldzeile. A new column has to go
    // into the same place here and in mitgliederspalten.
    ID, Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, Tel_Gesch, Tel_Funk, FAX, Mail, Geschlecht,
    Geburtsdatum, Geburtsort, Eintrittsdatum, Austrittsdatum, Wiedereintrittsdatum, Hochzeitsdatum, Verstorben_am,
    Beruf, Kontonr, BLZ, Bank, IBAN, BIC, Kontoinhaber, Zahlungsart, Beitrag, Beitrag_offen, Kosten_offen,
    Pflichtstunden, Stunden_offen, Ersatzleistung, Zweitmitglied, Vorstand, MtgNrKreis, MtgNrVerband, MtgNrBund,
    Aktiv, Klasse, Abteilung, Rang, Titel, Ehrenmitglied, Waffenkarte_gelb, Waffenkarte_gruen, Sportpassnr,
    Wettkampfpassnr, Postsperre, Notiz, Notizdatum,
};

// The same names in the same order as Spalte: Nachname is 1 there and the second name here. If
// only one of the two lists changed, every later value would appear under a wrong label. The split
// looks for a comma and a blank, so the blank at the end of each literal piece is needed.
const QStringList& mitgliederspalten()
{
    static const QStringList spalten = QStringLiteral(
        "ID, Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, Tel_Gesch, Tel_Funk, FAX, Mail, "
        "Geschlecht, Geburtsdatum, Geburtsort, Eintrittsdatum, Austrittsdatum, Wiedereintrittsdatum, "
        "Hochzeitsdatum, Verstorben_am, Beruf, Kontonr, BLZ, Bank, IBAN, BIC, Kontoinhaber, Zahlungsart, Beitrag, "
        "Beitrag_offen, Kosten_offen, Pflichtstunden, Stunden_offen, Ersatzleistung, Zweitmitglied, Vorstand, "
        "MtgNrKreis, MtgNrVerband, MtgNrBund, Aktiv, Klasse, Abteilung, Rang, Titel, Ehrenmitglied, "
        "Waffenkarte_gelb, Waffenkarte_gruen, Sportpassnr, Wettkampfpassnr, Postsperre, Notiz, Notizdatum")
                                          .split(QStringLiteral(", "));
    return spalten;
}

struct Feldzeile
{
    const char* beschriftung;
    int feld; // -1: postal code and place together
};

// The personal block: every value as the database gives it.
constexpr std::array<Feldzeile, 19> persoenlich{{
    {"Nachname:", Nachname},
    {"Vorname:", Vorname},
    {"Mitgliedsnr:", Mitgliedsnr},
    {"Straße:", Strasse},
    {"PLZ + Wohnort:", -1},
    {"Telefon Privat:", Tel_Privat},
    {"Telefon Geschäft:", Tel_Gesch},
    {"Funktelefon:", Tel_Funk},
    {"FAX:", FAX},
    {"E-Mail:", Mail},
    {"Geschlecht:", Geschlecht},
    {"Geburtsdatum:", Geburtsdatum},
    {"Geburtsort:", Geburtsort},
    {"Eintrittsdatum:", Eintrittsdatum},
    {"Austrittsdatum:", Austrittsdatum},
    {"Wiedereintrittsdatum:", Wiedereintrittsdatum},
    {"Hochzeitsdatum:", Hochzeitsdatum},
    {"Verstorben am:", Verstorben_am},
    {"Beruf:", Beruf},
}};

constexpr std::array<Feldzeile, 6> bankdaten{{
    {"Kontonummer:", Kontonr},
    {"BLZ:", BLZ},
    {"Bank:", Bank},
    {"IBAN:", IBAN},
    {"BIC:", BIC},
    {"Kontoinhaber:", Kontoinhaber},
}};

// Every stored amount is written, -1.00 too: that value means "nothing
// chosen" only for the pick-list indexes.
constexpr std::array<Feldzeile, 6> betraege{{
    {"Mitgliedsbeitrag:", Beitrag},
    {"Beitrag offen:", Beitrag_offen},
    {"Kosten offen:", Kosten_offen},
    {"Pflichtstunden:", Pflichtstunden},
    {"Stunden offen:", Stunden_offen},
    {"Stundenersatzleistung:", Ersatzleistung},
}};

// A line of the club block: a flag "X" read as Ja/Nein, or a plain value.
struct Vereinszeile
{
    const char* beschriftung;
    int feld;
    bool jaNein;
};

// The club lines stand in two tables because vereinsblock writes the status and the class between
// them, and neither is a plain value or a flag.
constexpr std::array<Vereinszeile, 5> vereinsanfang{{
    {"Anderer Stammverein:", Zweitmitglied, true},
    {"Vorstand:", Vorstand, true},
    {"MtgNr Verein:", MtgNrKreis, false},
    {"MtgNr Verband:", MtgNrVerband, false},
    {"MtgNr Bund:", MtgNrBund, false},
}};

constexpr std::array<Vereinszeile, 9> vereinsende{{
    {"Abteilung:", Abteilung, false},
    {"Rang:", Rang, false},
    {"Titel:", Titel, false},
    {"Ehrenmitglied:", Ehrenmitglied, true},
    {"Waffenkarte Gelb:", Waffenkarte_gelb, true},
    {"Waffenkarte Grün:", Waffenkarte_gruen, true},
    {"Sportpassnummer:", Sportpassnr, false},
    {"Wettkampfpassnummer:", Wettkampfpassnr, false},
    {"Postsperre:", Postsperre, true},
}};

// The label is converted before it is padded, so the width counts characters and not bytes:
// "Straße:" is 7 characters but 8 bytes in UTF-8, and gets 18 blanks.
QString zeile(const char* beschriftung, const QString& wert)
{
    return textlinksausrichten(QString::fromUtf8(beschriftung), beschriftungsbreite) + wert;
}

// Collects the lines of one member. It keeps only a reference to the reader, which must outlive it
// and stay on the member's row until the block is finished.
class Block
{
public:
    explicit Block(const Infoblattleser& mitglied) : m(mitglied) {}

    QVariant wert(int feld) const { return m.wert(feld); }
    QString text(int feld) const { return feldtextlesen(m.wert(feld)); }
    // The comparisons take the whole stored value, case-sensitive.
    QString jaNein(int feld) const { return text(feld) == QLatin1String("X") ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

    // The underline is as long as the converted title, so "Finanzdaten:" gets 12 equal signs and
    // an umlaut counts once.
    void ueberschrift(const char* titel)
    {
        const QString t = QString::fromUtf8(titel);
        zeilen << t << QString(t.size(), QLatin1Char('='));
    }
    void felder(const Feldzeile* anfang, const Feldzeile* ende)
    {
        // The entry with -1 joins two columns with a blank. Lines with an empty value are still
        // written, so this block has the same lines for every member.
        for (auto f = anfang; f != ende; ++f)
            zeilen << zeile(f->beschriftung, f->feld >= 0 ? text(f->feld) : text(PLZ) + QLatin1Char(' ') + text(Ort));
    }
    void vereinsfelder(const Vereinszeile* anfang, const Vereinszeile* ende)
    {
        for (auto f = anfang; f != ende; ++f)
            zeilen << zeile(f->beschriftung, f->jaNein ? jaNein(f->feld) : text(f->feld));
    }

    const Infoblattleser& m;
    QStringList zeilen;
};

QString status(const QString& aktiv)
{
    if (aktiv == QLatin1String("A"))
        return QStringLiteral("Aktiv");
    if (aktiv == QLatin1String("P"))
        return QStringLiteral("Passiv");
    if (aktiv == QLatin1String("V"))
        return QStringLiteral("Verstorben");
    if (aktiv == QLatin1String("Z"))
        return QStringLiteral("Ausgetreten");
    // Any other code, an empty one included, gives an empty text; the "Status:" line then stands
    // without a value.
    return {};
}

void finanzblock(Block& b)
{
    b.ueberschrift("Finanzdaten:");
    b.felder(bankdaten.begin(), bankdaten.end());
    const QVariant art = b.wert(Zahlungsart);
    // Only a stored 1 reads as BAR. An empty field and every other number give Bankeinzug.
    b.zeilen << zeile("Zahlungsart:", art.isValid() && art.toInt() == 1 ? QStringLiteral("BAR") : QStringLiteral("Bankeinzug"));
    for (const Feldzeile& f : betraege) {
        const QVariant wert = b.wert(f.feld);
        // An amount without a value loses its whole line, unlike the bank lines above; a stored 0
        // is a value and is printed.
        if (wert.isValid())
            b.zeilen << zeile(f.beschriftung, betragausrichten(wert, betragsbreite));
    }
    b.zeilen << QString();
}

void vereinsblock(Block& b)
{
    b.ueberschrift("Vereinsdaten:");
    b.vereinsfelder(vereinsanfang.begin(), vereinsanfang.end());
    b.zeilen << zeile("Status:", status(b.text(Aktiv)));
    const QVariant klasse = b.wert(Klasse);
    // Class numbers start at 1 while klassennamen starts at 0, so class 1 reads klassennamen[0]. 0
    // has a text of its own, and a number below 0 or above klassenanzahl writes no line, which
    // also keeps the index within the table.
    if (klasse.isValid()) {
        const int k = klasse.toInt();
        if (k == 0)
            b.zeilen << zeile("Klasse:", QStringLiteral("Ohne Klasse"));
        else if (k >= 1 && k <= klassenanzahl)
            b.zeilen << zeile("Klasse:", klassennamen[k - 1]);
    }
    b.vereinsfelder(vereinsende.begin(), vereinsende.end());
    b.zeilen << QString();
}

// Without a note the whole block is left out, its date and closing empty line too.
void notizblock(Block& b)
{
    const QString notiz = b.text(Notiz);
    if (notiz.isEmpty())
        return;
    b.zeilen << QStringLiteral("Notizen") << QStringLiteral("Letzter Eintrag: ") + b.text(Notizdatum);
    // "\r\n" has to come first among the alternatives: "a\r\nb" then gives two lines, where a
    // match on "\r" alone would put an empty one between them.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    b.zeilen << notiz.split(zeilenende) << QString();
}

} // namespace

QString pfad()
{
    // Nothing is put between the two parts, so datenordner has to end with its own separator.
    return datenordner + QStringLiteral("INFO.TXT");
}

bool finanzenVerborgen(const QString& rechte)
{
    // Digits are taken by position: "01" hides the data, "10" does not. A text shorter than two
    // characters gives an empty piece and does not hide it either.
    return rechte.mid(1, 1) == QLatin1String("1");
}

namespace {

// The members a call writes, in the order of the main list: the current
// one, or every selected one.
QVector<int> mitglieder(int modus, const Mitgliederlistenzugriff& liste)
{
    // The current member is taken whether selected or not. Every other mode goes through the rows,
    // which count from 1 to zeilenanzahl inclusive, and may give an empty list.
    if (modus == 0)
        return {liste.aktuellesMitglied()};
    QVector<int> ids;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        if (liste.selektiert(z))
            ids << liste.mitgliedsnummer(z);
    return ids;
}

// Writes the blocks of the members asked for, in their order, each as
// soon as it is read: the member's row and each detail table's by a bound
// query, so only one member's block is ever held.
class Blockschreiber
{
public:
    // The same flag goes to the detail tables and later to mitgliedsblock, so the finance block
    // and the finance journal are shown or hidden together.
    Blockschreiber(Datenbank& db, bool finanzen)
        : m_db(db)
        , m_finanzen(finanzen)
        , m_tabellen(db, finanzen)
    {
    }

    // The member's block; empty when the member is no longer stored,
    // nothing when a table could not be read (fehler() says why).
    std::optional<QStringList> block(int id)
    {
        // The query is made for the first member and only bound to a new number for the following
        // ones.
        if (!m_mitglied)
            m_mitglied = std::make_unique<Infoblattleser>(m_db, QStringLiteral("mitglieder"), mitgliederspalten(),
                                                          QStringLiteral("where ID = ?"), QVariantList{id});
        else
            m_mitglied->neuBinden({id});
        // No row can mean a missing member or a failed read; only fehler() tells them apart. The
        // first gives an empty list and lets the sheet go on, the second gives nothing and ends
        // it.
        if (!m_mitglied->naechste()) {
            m_fehler = m_mitglied->fehler();
            return m_fehler ? std::nullopt : std::optional<QStringList>(QStringList());
        }
        const std::optional<QStringList> tabellen = m_tabellen.zeilen(id);
        if (!tabellen) {
            m_fehler = m_tabellen.fehler();
            return std::nullopt;
        }
        return mitgliedsblock(*m_mitglied, *tabellen, m_finanzen);
    }
    const std::optional<QString>& fehler() const { return m_fehler; }

private:
    Datenbank& m_db;
    bool m_finanzen;
    Infoblatttabellen m_tabellen;
    std::unique_ptr<Infoblattleser> m_mitglied;
    std::optional<QString> m_fehler;
};

} // namespace

QStringList mitgliedsblock(const Infoblattleser& m, const QStringList& tabellen, bool finanzenZeigen)
{
    Block b(m);
    b.ueberschrift("Persönliche Daten:");
    b.felder(persoenlich.begin(), persoenlich.end());
    b.zeilen << QString();
    if (finanzenZeigen)
        finanzblock(b);
    vereinsblock(b);
    notizblock(b);
    // The detail lines come already laid out, with an empty line after each table that has rows.
    b.zeilen << tabellen << QString() << QString();
    return b.zeilen;
}

} // namespace Infoblatt

// Returns the message to show, or nothing when there is none. Nothing also comes back when the
// list has no selection column, and then no file is written.
std::optional<QString> infoblattschreiben(int modus, const Mitgliederlistenzugriff& liste)
{
    if (!liste.selektionsspalteVorhanden())
        return std::nullopt;
    const Sanduhr sanduhr;
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return db.letzterFehler() ? db.letzterFehler()->meldung : QString();
    // The numbers are fixed before writing starts; the callback below works only on this copy.
    const QVector<int> ids = Infoblatt::mitglieder(modus, liste);
    Infoblatt::Blockschreiber bloecke(db, !Infoblatt::finanzenVerborgen(benutzerrechte));
    const bool geschrieben = Textdatei::schreibenNachUndNach(
        Infoblatt::pfad(),
        [&](const Textdatei::Zeilenabgabe& abgeben) {
            // Returning false ends the writing. A block is read before its separator is handed
            // over, so a failed read leaves no trailing "#". Three members give two such lines.
            for (qsizetype i = 0; i < ids.size(); ++i) {
                const std::optional<QStringList> block = bloecke.block(ids[i]);
                if (!block)
                    return false;
                // In a sheet of several members a line "#" (a new page)
                // stands between two of them, also before one no longer
                // in the database.
                if (i > 0 && !abgeben({QStringLiteral("#")}))
                    return false;
                if (!abgeben(*block))
                    return false;
            }
            // Mode 0 is done here. In the other mode an empty selection still gives a sheet,
            // holding just this one sentence.
            return modus == 0 || !ids.isEmpty() || abgeben({QStringLiteral("Es waren keine Mitglieder selektiert!")});
        },
        nullptr, Textdatei::Kodierung::utf8);
    // Asked before `geschrieben`, because a failed read also makes the callback return false; the
    // message would otherwise blame the file.
    if (bloecke.fehler())
        return bloecke.fehler();
    if (!geschrieben)
        return QStringLiteral("Die Datei ") + Infoblatt::pfad() + QStringLiteral(" kann nicht geschrieben werden.");
    return std::nullopt;
}
