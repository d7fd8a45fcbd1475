#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Datenbank;

// The exchange file between two installations: eight sections, each a
// header line "LISTE=" + section name and one TAB-separated line per
// record, 8-bit text with CR LF. Members travel by surname, first name and
// member number; the member ID in the file ties the detail lines to their
// member line, and tells apart members whose names the 8-bit text cannot.
namespace Datenabgleichsdatei {

inline const QString dateiname = QStringLiteral("O_Datenabgleich_ZEB7.ZEB");
constexpr int abschnittsanzahl = 8;
// In the file's order.
extern const std::array<QString, abschnittsanzahl> abschnitte; // "limitgl", "liehr", ...

// The file on a drive's root folder (with its trailing "/").
QString pfad(const QString& wurzel);

// A text as one field: apostrophes become grave accents (as every field
// of the program's side files), and TAB, CR and LF a blank, so a stored
// text can never split its record or its line.
QString feldtext(const QString& text);
// The same as the 8-bit file holds it and gives it back to a reader: a
// letter beyond the code page as its Latin letters, "?" where it has none
// ("Łukasz" as "Lukasz"). A text and the line written for it have the same
// form, by which a reader finds what the line stood for.
QString dateiform(const QString& text);

// Writes every member's key fields and every detail row of the database
// into `ziel`, built beside it and put in place when complete, so a
// failure leaves an older file whole and no half file. `fortschritt` is
// told each finished section (1 to 8). False on a database or disk
// failure; `fehler` says why.
bool schreiben(Datenbank& db, const QString& ziel, const std::function<void(int)>& fortschritt,
               QString* fehler);

// One line of a section as it lies in the file's bytes. A field is split
// off and decoded only when asked for: most of a large club's file is
// shot records, which the merge decodes only for a line it adds.
class Zeile
{
public:
    explicit Zeile(QByteArrayView bytes) : m_bytes(bytes) {}
    // Field `nummer`, counted from 1, decoded; empty past the line's end.
    QString feld(int nummer) const;
    // The same undecoded, as a view into the line's bytes.
    QByteArrayView feldbytes(int nummer) const;

private:
    // Where field `nummer` starts, or -1 past the line's end.
    qsizetype anfang(int nummer) const;

    QByteArrayView m_bytes;
};

// Where a record line lies in the file (without its line end).
struct Zeilenort
{
    qint64 anfang = 0;
    qint32 laenge = 0;
    qint32 naechste = -1; // the next line of the same member in the section, -1 after its last
};

// The lines of one section: where each lies in the file, and each
// member's lines chained in file order by the member reference they
// carry (the field "Kennung"; the member section chains none). The bytes
// stay in the file: a large club's file runs to hundreds of megabytes.
class Abschnitt
{
public:
    qsizetype size() const { return qsizetype(m_orte.size()); }
    bool isEmpty() const { return m_orte.empty(); }
    const Zeilenort& ort(qsizetype i) const { return m_orte[std::size_t(i)]; }
    // The first line of the member whose reference in the file is
    // `kennung` (the member line's field 4, compared byte for byte), -1
    // when the section has none.
    qsizetype ersteZeile(QByteArrayView kennung) const;
    // The line of the same member after line `i`, -1 after its last.
    qsizetype naechsteZeile(qsizetype i) const { return m_orte[std::size_t(i)].naechste; }

    // A line at `anfang` of `laenge` bytes, of the member `kennung` (a
    // null view for none).
    void zeileAnhaengen(qint64 anfang, qsizetype laenge, QByteArrayView kennung);

private:
    struct Kette
    {
        qint32 erste = -1;
        qint32 letzte = -1;
    };
    const Kette* finden(QByteArrayView kennung) const;
    Kette& anlegen(QByteArrayView kennung); // found or made

    std::vector<Zeilenort> m_orte;
    // A reference that spells a number plainly (as every file written by
    // the program) is kept as that number, any other as its bytes. The
    // numbers are the members' IDs, which lie close together: each one's
    // chain stands at its place in a plain array, which a merge going
    // through the members finds in one step where a hash table would send
    // it all over the memory; a number far beyond the others goes to a
    // hash table.
    std::vector<Kette> m_dichteketten;
    QHash<quint32, Kette> m_zahlketten;
    QHash<QByteArray, Kette> m_textketten;
};

// The file's sections as read through once: where their lines lie, and
// the file kept open to read them back while the merge asks for them.
struct Inhalt
{
    Inhalt() = default;
    Inhalt(const Inhalt&) = delete;
    Inhalt& operator=(const Inhalt&) = delete;
    Inhalt(Inhalt&&) = default;
    Inhalt& operator=(Inhalt&&) = default;

    std::array<Abschnitt, abschnittsanzahl> zeilen; // in the order of `abschnitte`
    bool erkannt = false; // at least one "LISTE=" line: an exchange file at all
    QString mangel;       // why a damaged or unreadable file is refused ("Die letzte Zeile ...")
    std::shared_ptr<QFile> datei; // open while the Inhalt lives
    QString pfad;                 // the name it was opened under, for messages
    const Abschnitt& abschnitt(const QString& name) const;
};

enum class Lesefehler { keiner, fehlt, unlesbar, fremd, beschaedigt };

// Reads the file through once, a piece of bounded size at a time, and
// keeps where each line lies. Lines before the first header and lines of
// an unknown section are skipped. A file that was cut or damaged on its
// way is refused whole (`beschaedigt`, the reason in `inhalt.mangel`): its
// last line has no line end, one of the eight sections is missing,
// doubled or out of its place, or a record line has another number of
// fields than its section. A cut line would otherwise still read as a
// record, its last field shortened (a member reference "207" becoming
// "20").
Lesefehler lesen(const QString& pfad, Inhalt& inhalt);

// Reads the lines of one section back from the file through a window of
// its own. The window grows while the reads go forward through the file
// and falls back to one small read where they jump: a section in member
// order is read in large pieces once, and any other order costs a small
// read per line, never the whole file in memory.
class Zeilenleser
{
public:
    Zeilenleser(const Inhalt& inhalt, const Abschnitt& abschnitt);

    // Line `i` of the section; its bytes stay valid until the next call.
    // Nothing when the file can no longer be read as it was read before
    // (`fehler()` then names the file and the reason).
    std::optional<Zeile> zeile(qsizetype i);
    const QString& fehler() const { return m_fehler; }
    const Abschnitt& abschnitt() const { return m_abschnitt; }

    // The window's least and largest size.
    static constexpr qsizetype kleinstesFenster = 512;
    static constexpr qsizetype groesstesFenster = qsizetype(1) << 20;

private:
    bool fensterLaden(const Zeilenort& ort);

    QFile* m_datei;
    QString m_pfad;
    const Abschnitt& m_abschnitt;
    QByteArray m_fenster;
    qint64 m_fensteranfang = 0;
    qsizetype m_groesse = kleinstesFenster;
    QString m_fehler;
};

} // namespace Datenabgleichsdatei
