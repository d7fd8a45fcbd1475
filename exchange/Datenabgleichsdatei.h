#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

class Datenbank;

// The exchange file between two installations: eight sections, each a
// header line "LISTE=" + section name and one TAB-separated line per
// record, 8-bit text with CR LF. Members travel by surname, first name and
// member number; the member ID in the file only ties the detail lines to
// their member line.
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

// Writes every member's key fields and every detail row of the database
// into `ziel`, built beside it and put in place when complete, so a
// failure leaves an older file whole and no half file. `fortschritt` is
// told each finished section (1 to 8). False on a database or disk
// failure; `fehler` says why.
bool schreiben(Datenbank& db, const QString& ziel, const std::function<void(int)>& fortschritt,
               QString* fehler);

// One line of a section as it lies in the file's bytes. A field is split
// off and decoded only when asked for: a large club's file runs to tens of
// megabytes (mostly shot records), and a decoded copy of all of it costs
// more than the whole merge.
class Zeile
{
public:
    explicit Zeile(QByteArrayView bytes) : m_bytes(bytes) {}
    // Whether the line has a field `nummer` (counted from 1).
    bool hat(int nummer) const { return nummer >= 1 && anfang(nummer) >= 0; }
    // Field `nummer`, counted from 1, decoded; empty past the line's end.
    QString feld(int nummer) const;
    // The same undecoded, as a view into the file's bytes.
    QByteArrayView feldbytes(int nummer) const;

private:
    // Where field `nummer` starts, or -1 past the line's end.
    qsizetype anfang(int nummer) const;

    QByteArrayView m_bytes;
};

// The lines of one section, each kept as where it lies in the file.
class Abschnitt
{
public:
    qsizetype size() const { return qsizetype(m_zeilen.size()); }
    bool isEmpty() const { return m_zeilen.empty(); }
    Zeile operator[](qsizetype i) const { return Zeile(m_zeilen[std::size_t(i)]); }
    void zeileAnhaengen(QByteArrayView zeile) { m_zeilen.push_back(zeile); }

private:
    std::vector<QByteArrayView> m_zeilen;
};

// The file's sections. Every line is a view into `bytes`, so an Inhalt
// is moved, never copied.
struct Inhalt
{
    Inhalt() = default;
    Inhalt(const Inhalt&) = delete;
    Inhalt& operator=(const Inhalt&) = delete;
    Inhalt(Inhalt&&) = default;
    Inhalt& operator=(Inhalt&&) = default;

    QByteArray bytes; // the whole file as read
    std::array<Abschnitt, abschnittsanzahl> zeilen; // in the order of `abschnitte`
    bool erkannt = false; // at least one "LISTE=" line: an exchange file at all
    QString mangel;       // why a damaged file is refused ("Die letzte Zeile ...")
    const Abschnitt& abschnitt(const QString& name) const;
};

enum class Lesefehler { keiner, fehlt, unlesbar, fremd, beschaedigt };

// Reads the file. Lines before the first header and lines of an unknown
// section are skipped. A file that was cut or damaged on its way is
// refused whole (`beschaedigt`, the reason in `inhalt.mangel`): its last
// line has no line end, one of the eight sections is missing, doubled or
// out of its place, or a record line has another number of fields than
// its section. A cut line would otherwise still read as a record, its
// last field shortened (a member reference "207" becoming "20").
Lesefehler lesen(const QString& pfad, Inhalt& inhalt);

} // namespace Datenabgleichsdatei
