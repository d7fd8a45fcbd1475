#pragma once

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

// One line of a section: its fields, split at TAB, as views into the
// file's decoded text.
class Zeile
{
public:
    Zeile(const QStringView* felder, qsizetype anzahl) : m_felder(felder), m_anzahl(anzahl) {}
    qsizetype size() const { return m_anzahl; }
    // Field `nummer`, counted from 1; empty past the line's end.
    QStringView feld(int nummer) const { return nummer >= 1 && nummer <= m_anzahl ? m_felder[nummer - 1] : QStringView(); }

private:
    const QStringView* m_felder;
    qsizetype m_anzahl;
};

// The lines of one section. A file of a large club holds over a million
// fields: they stay where they lie in the decoded text, in one array.
class Abschnitt
{
public:
    qsizetype size() const { return qsizetype(m_anfaenge.size()); }
    bool isEmpty() const { return m_anfaenge.empty(); }
    Zeile operator[](qsizetype i) const
    {
        const std::size_t a = m_anfaenge[std::size_t(i)];
        const std::size_t e = std::size_t(i) + 1 < m_anfaenge.size() ? m_anfaenge[std::size_t(i) + 1] : m_felder.size();
        return Zeile(m_felder.data() + a, qsizetype(e - a));
    }
    void zeileAnhaengen(QStringView zeile);

private:
    std::vector<QStringView> m_felder;
    std::vector<std::size_t> m_anfaenge; // of each line in m_felder
};

// The file's sections. Every field is a view into `text`, so an Inhalt
// is moved, never copied.
struct Inhalt
{
    Inhalt() = default;
    Inhalt(const Inhalt&) = delete;
    Inhalt& operator=(const Inhalt&) = delete;
    Inhalt(Inhalt&&) = default;
    Inhalt& operator=(Inhalt&&) = default;

    QString text; // the whole file, decoded once
    std::array<Abschnitt, abschnittsanzahl> zeilen; // in the order of `abschnitte`
    bool erkannt = false; // at least one "LISTE=" line: an exchange file at all
    const Abschnitt& abschnitt(const QString& name) const;
};

enum class Lesefehler { keiner, fehlt, unlesbar, fremd };

// Reads the file. Lines before the first header and lines of an unknown
// section are skipped.
Lesefehler lesen(const QString& pfad, Inhalt& inhalt);

} // namespace Datenabgleichsdatei
