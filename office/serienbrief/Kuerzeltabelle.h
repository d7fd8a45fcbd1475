#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The 42 placeholders of a serial letter, in the order of the picker and of
// the merge. A token begins with "&&" and ends with "&"; only these tokens,
// exactly as written (case counts), are replaced.
namespace Kuerzeltabelle {

inline constexpr int anzahl = 42;

enum class Form { Text, Betrag, Datum, Pfandsumme, Zahl };

struct Eintrag
{
    const char* beschreibung;
    const char* kuerzel;
    const char* feld; // the column of Mitglieder (empty for the pledge sum)
    Form form;
};

const std::array<Eintrag, anzahl>& eintraege();

// "Mitgliedsnummer -> &&mtgnr&" and so on, as the picker shows them.
QString pickereintrag(int i);
// The token of a picker entry: from its "&&" on, at most 20 characters, trimmed.
QString kuerzelAusPickereintrag(const QString& eintrag);

// The columns of Mitglieder the placeholders read, each once.
const QStringList& spalten();

// A member's values in table order, kept one after the other in one text:
// the window holds every selected member's values while it is open, and
// forty-two texts of their own each would take several times the room.
class Kuerzelwerte
{
public:
    Kuerzelwerte() = default;
    explicit Kuerzelwerte(const std::array<QString, anzahl>& werte);

    QStringView operator[](int i) const
    {
        const qsizetype anfang = i == 0 ? 0 : qsizetype(m_ende[std::size_t(i - 1)]);
        return QStringView(m_text).sliced(anfang, qsizetype(m_ende[std::size_t(i)]) - anfang);
    }
    // Each value a text of its own, as kuerzelersetzen() takes them.
    operator std::array<QString, anzahl>() const;

    // Builds the values in table order: each value is appended in turn,
    // then fertig() keeps them in a text of their exact length.
    class Aufbau
    {
    public:
        void anhaengen(QStringView wert);
        Kuerzelwerte fertig();

    private:
        QString m_puffer;
        std::array<std::uint32_t, anzahl> m_ende{};
        int m_anzahl = 0;
    };

private:
    QString m_text;
    std::array<std::uint32_t, anzahl> m_ende{}; // where each value ends in m_text
};

// The member's values in table order, each trimmed; `wert` gives the
// member's value of spalten()[i]. Where `text` gives a column's plain text
// (a text column holding text or nothing), that text is taken as the
// column's value without the way through QVariant.
Kuerzelwerte werte(const std::function<QVariant(int)>& wert,
                   const std::function<bool(int, QString&)>& text = {});

// Empties the bank and fee values, for a login that may not see finance data.
void finanzwerteleeren(Kuerzelwerte& werte);

// Replaces every token of the table in the line, token by token in table
// order, each in one pass over the line as it stands before that token:
// an inserted value is never searched again, so a value that holds a token
// stays as it is.
QString kuerzelersetzen(const QString& zeile, const std::array<QString, anzahl>& werte);

// A line split once into its typed text and the tokens it holds, exactly
// as kuerzelersetzen() replaces them. As no inserted value is searched
// again, where each token stands depends on the typed line alone: a run
// splits each line of the letter once and fills it for every member.
class Kuerzelzeile
{
public:
    explicit Kuerzelzeile(const QString& zeile);

    // The line with the member's values in place of its tokens.
    QString einsetzen(const std::array<QString, anzahl>& werte) const;
    // The same into `ziel`, which keeps its room from line to line.
    void einsetzen(const Kuerzelwerte& werte, QString& ziel) const;

private:
    template<typename Werte>
    void fuellen(const Werte& werte, QString& ziel) const;

    struct Stueck
    {
        QString text;    // typed text, when kuerzel < 0
        int kuerzel = -1;
    };
    std::vector<Stueck> m_stuecke;
};

} // namespace Kuerzeltabelle
