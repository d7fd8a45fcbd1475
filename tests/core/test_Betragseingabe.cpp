#include "core/Betragseingabe.h"

#include <gtest/gtest.h>

#include <cstdint>

// Every amount field reads a number written with thousands points as its
// value; a lone point stays the decimal point the files write.
TEST(Betragseingabe, TausenderpunkteGeltenAlsIhrWert)
{
    const struct
    {
        const char* text;
        std::int64_t cent;
    } faelle[] = {
        {"1.000.000,00", 100000000}, {"1.000.000", 100000000}, {"-12.345.678", -1234567800},
        {"1.000,5", 100050},         {"12.345,67 €", 1234567},  {"1.000", 100},
        {"12.5", 1250},              {"3,50", 350},             {"+1.250,00", 125000}, 
        {"- 5", -500},
    };
    for (const auto& f : faelle) {
        const auto betrag = Betragseingabe::betragvon(QString::fromUtf8(f.text));
        ASSERT_TRUE(betrag) << f.text;
        EXPECT_EQ(*betrag, Betrag::ausCent(f.cent)) << f.text;
        EXPECT_EQ(Betragseingabe::betragamanfang(QString::fromUtf8(f.text)), Betrag::ausCent(f.cent)) << f.text;
        // The member editor, the classes and the fee rates read the same.
        if (!QString::fromUtf8(f.text).contains(QLatin1Char(' '))) {
            EXPECT_EQ(Betragseingabe::gelesen(QString::fromUtf8(f.text)), Betrag::ausCent(f.cent)) << f.text;
        }
    }
}

// A field that takes what it can reads the number at the start: the first
// mark is the decimal mark unless thousands points stand before a comma or
// in two groups or more.
TEST(Betragseingabe, BetragAmAnfang)
{
    const struct
    {
        const char* text;
        std::int64_t cent;
    } faelle[] = {
        {"12,5", 1250},        {"", 0},           {"abc", 0},          {"1 234,5", 123450},
        {"7.5x", 750},         {"1.2.3", 120},    {"1,2,3", 120},      {"1.000.000,00x", 100000000},
        {"1.000.00", 100},     {"999.999.999,99", 99999999999},       {"1.0000.000", 100},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Betragseingabe::betragamanfang(QString::fromUtf8(f.text)), Betrag::ausCent(f.cent)) << f.text;
}
