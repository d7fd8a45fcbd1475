#include "core/Einstellslots.h"

#include "core/Einstellwerte.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Every fault of a table, each naming who claims what: a slot claimed by
// two names, a range outside the array's `groesse` slots, a range of no
// slots, a name given twice. Counted slot by slot, independently of the
// header's own check.
std::vector<std::string> belegungsfehler(std::span<const Einstellbereich> tabelle, std::size_t groesse)
{
    std::vector<std::string> fehler;
    std::vector<std::string> besitzer(groesse);
    std::set<std::string_view> namen;
    for (const Einstellbereich& b : tabelle) {
        const std::string name(b.name);
        if (!namen.insert(b.name).second)
            fehler.push_back(name + " is named twice");
        if (b.anzahl < 1)
            fehler.push_back(name + " claims no slot");
        for (int n = b.erstes; n < b.erstes + b.anzahl; ++n) {
            if (n < 0 || std::size_t(n) >= groesse) {
                fehler.push_back(name + " reaches slot " + std::to_string(n) + ", outside 0.."
                                 + std::to_string(groesse - 1));
                break;
            }
            std::string& gehoert = besitzer[std::size_t(n)];
            if (!gehoert.empty())
                fehler.push_back("slot " + std::to_string(n) + " is claimed by " + gehoert + " and " + name);
            else
                gehoert = name;
        }
    }
    return fehler;
}

std::string zeilenweise(const std::vector<std::string>& texte)
{
    std::string alles;
    for (const std::string& text : texte)
        alles += text + '\n';
    return alles;
}

} // namespace

TEST(Einstellslots, EverySlotHasOneNameAndLiesInsideItsArray)
{
    // The bounds the header checks against are the arrays' real sizes.
    EXPECT_EQ(Einstellslot::arraygroesse, einstellwerte.size());
    EXPECT_EQ(Einstelltextslot::arraygroesse, einstelltexte.size());

    const auto werte = belegungsfehler(Einstellslot::bereiche, einstellwerte.size());
    EXPECT_TRUE(werte.empty()) << "einstellwerte:\n" << zeilenweise(werte);
    const auto texte = belegungsfehler(Einstelltextslot::bereiche, einstelltexte.size());
    EXPECT_TRUE(texte.empty()) << "einstelltexte:\n" << zeilenweise(texte);
}

// Both checks, this test's and the header's static one, on planted tables:
// each fault is found, ranges that only touch are none.
TEST(Einstellslots, ChecksFindEveryKindOfClashAndPassRangesThatOnlyTouch)
{
    struct Fall
    {
        const char* was;
        std::vector<Einstellbereich> tabelle;
        bool fehlerhaft;
    };
    const Fall faelle[] = {
        {"one slot, two names", {{"a", 5}, {"b", 5}}, true},
        {"a single slot inside a range", {{"spalten", 190, 8}, {"x", 197}}, true},
        {"a range reaching into the next", {{"a", 10, 4}, {"b", 13, 2}}, true},
        {"a range around another", {{"b", 12}, {"a", 10, 4}}, true},
        {"a range past the end", {{"a", 499, 3}}, true},
        {"a slot before the start", {{"a", -1}}, true},
        {"a range of no slots", {{"a", 5, 0}}, true},
        {"ranges that touch, the last slot and the first", {{"a", 10, 4}, {"b", 14, 2}, {"c", 500}, {"d", 0}}, false},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(!belegungsfehler(fall.tabelle, 501).empty(), fall.fehlerhaft) << fall.was;
        EXPECT_EQ(!einstellslotpruefung::ueberschneidungsfrei(fall.tabelle, 501), fall.fehlerhaft) << fall.was;
    }
    const std::vector<Einstellbereich> zweimal{{"a", 5}, {"a", 6}};
    EXPECT_EQ(belegungsfehler(zweimal, 501), std::vector<std::string>{"a is named twice"});
}
