#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// An exact money amount: a signed count of 1/10000 of the currency unit, the
// unit the database's currency columns keep. Amounts enter by parsing text or
// from whole units; they never pass through a binary floating-point value on
// their way in, so 1234567,89 stays 1234567,89.
class Betrag
{
public:
    static constexpr std::int64_t einheitenJeWaehrung = 10000;

    constexpr Betrag() = default;
    static constexpr Betrag ausEinheiten(std::int64_t einheiten) { return Betrag(einheiten); }
    static constexpr Betrag ausCent(std::int64_t cent) { return Betrag(cent * 100); }

    // Reads "1.234,56", "1234.56", "-3", " 12,5 " and the like: the first ","
    // is the decimal mark, every "." but the right-most is a thousands point.
    // Digits past the fourth decimal are rounded half away from zero.
    // Gives nothing for a text without a leading number or out of range;
    // `zugross`, when given, tells whether it was out of range.
    static std::optional<Betrag> lesen(QStringView text, bool* zugross = nullptr);

    // A floating-point value rounded to the nearest 1/10000 (half away from
    // zero); for values that come from a floating-point source, such as
    // an old single-precision column.
    static Betrag ausDouble(double wert);

    constexpr std::int64_t einheiten() const { return m_einheiten; }
    double alsDouble() const { return double(m_einheiten) / einheitenJeWaehrung; }
    constexpr bool istNull() const { return m_einheiten == 0; }

    // Rounded to the given count of decimals (0 to 4), half away from zero.
    Betrag gerundet(int stellen) const;

    // The amount with exactly `stellen` decimals (rounded half away from
    // zero), the given decimal mark, no thousands separator, "-" in front
    // of a negative amount.
    QString text(int stellen = 2, QChar dezimalzeichen = QLatin1Char(',')) const;

    // The same text in a buffer of its own, without an allocation: for a
    // report that writes hundreds of thousands of amounts into its text.
    class Text
    {
    public:
        QStringView ansicht() const { return QStringView(m_zeichen.data() + m_anfang, qsizetype(m_zeichen.size() - m_anfang)); }

    private:
        friend class Betrag;
        std::array<QChar, 32> m_zeichen;
        std::size_t m_anfang = m_zeichen.size();
    };
    Text textpuffer(int stellen = 2, QChar dezimalzeichen = QLatin1Char(',')) const;
    // The same text appended to `ziel` as ASCII bytes: for files that hold
    // an amount in each of many records.
    void textAnhaengen(std::string& ziel, int stellen = 2, char dezimalzeichen = ',') const;

    // "1.234,50 €": thousands point, decimal comma, two decimals, a blank and
    // the currency text (nothing after the number when it is empty).
    QString anzeige(const QString& waehrung) const;

    constexpr auto operator<=>(const Betrag&) const = default;
    constexpr Betrag operator-() const { return Betrag(-m_einheiten); }
    constexpr Betrag operator+(Betrag b) const { return Betrag(m_einheiten + b.m_einheiten); }
    constexpr Betrag operator-(Betrag b) const { return Betrag(m_einheiten - b.m_einheiten); }
    constexpr Betrag& operator+=(Betrag b) { m_einheiten += b.m_einheiten; return *this; }
    constexpr Betrag& operator-=(Betrag b) { m_einheiten -= b.m_einheiten; return *this; }
    constexpr Betrag operator*(std::int64_t faktor) const { return Betrag(m_einheiten * faktor); }

private:
    constexpr explicit Betrag(std::int64_t einheiten) : m_einheiten(einheiten) {}
    std::int64_t m_einheiten = 0;
};

Q_DECLARE_METATYPE(Betrag)
