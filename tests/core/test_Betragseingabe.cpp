#include "core/Betragseingabe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

// A money field reads a point before exactly three digits as a thousands
// point and a point before one or two digits as the decimal mark; a text
// that fits neither is refused, never read as another number.
TEST(Betragseingabe, PunktVorDreiZiffernIstTausenderpunkt)
{
    const struct
    {
        const char* text;
        std::optional<std::int64_t> cent;
    } faelle[] = {
        {"1.000", 100000},         {"2.500,50", 250050},     {"12.5", 1250},
        {"1.000.000", 100000000},  {"1.000.000,00", 100000000}, {"-12.345.678", -1234567800},
        {"12.345,67 €", 1234567},  {"€ 1.000", 100000},      {"12.500", 1250000},
        {"123.45", 12345},         {".5", 50},               {"3,50", 350},
        {"+1.250,00", 125000},     {"- 5", -500},            {"1,", 100},
        {",5", 50},                {"  7 ", 700},            {"", 0},
        {"1.0000,00", std::nullopt}, {"1.00.000", std::nullopt}, {"1.000.5", std::nullopt},
        {"1,000.00", std::nullopt},  {"1234.567", std::nullopt}, {"0.500", std::nullopt},
        {"12a", std::nullopt},       {"1,2,3", std::nullopt},    {"€", std::nullopt},
        {"1.", std::nullopt},        {"--1", std::nullopt},      {"99999999999999999", std::nullopt},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        const auto betrag = Betragseingabe::betragvon(text);
        EXPECT_EQ(Betragseingabe::betraggueltig(text), f.cent.has_value()) << f.text;
        if (f.cent) {
            ASSERT_TRUE(betrag) << f.text;
            EXPECT_EQ(*betrag, Betrag::ausCent(*f.cent)) << f.text;
        } else {
            EXPECT_FALSE(betrag) << f.text;
        }
    }
}

// Fields that take a count rather than money (duty hours) keep the number
// test of the regional settings: a lone point is a decimal point there.
TEST(Betragseingabe, ZahlfelderLesenEinenEinzelnenPunktAlsDezimalpunkt)
{
    const struct
    {
        const char* text;
        std::int64_t cent;
    } faelle[] = {
        {"1.000.000", 100000000}, {"1.000,5", 100050}, {"1.000", 100}, {"12.5", 1250}, {"12a", 1200},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Betragseingabe::gelesen(QString::fromUtf8(f.text)), Betrag::ausCent(f.cent)) << f.text;
}
