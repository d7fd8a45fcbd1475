#include "core/Mailadresse.h"

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

namespace {

TEST(Mailadresse, WohlgeformtMitJederEndungAusBuchstaben)
{
    const std::vector<std::pair<const char*, bool>> faelle{
        {"hans@example.de", true},
        {"Hans.Mueller@Web.DE", true},
        {"a_b-c@x.museum", true},
        {"mitglied@verein.eu", true},
        {"mitglied@verein.online", true},
        {"mitglied@b.verein.club", true},
        {"m@x-1.co", true},
        {"a.b.c@sub.domain.example.org", true},
        {"", false},
        {"@web.de", false},          // no name
        {"a@b@c.de", false},         // two "@"
        {"hans@example", false},     // a domain of one label
        {"a@b..de", false},          // an empty label
        {"a@.b.de", false},
        {"a@b.de.", false},
        {".a@b.de", false},          // an empty part of the name
        {"a..b@c.de", false},
        {"a.@c.de", false},
        {"a@-b.de", false},          // a label that begins or ends with "-"
        {"a@b-.de", false},
        {"a@b_c.de", false},         // "_" in a name only
        {"a@b.d", false},            // an ending of one letter
        {"a@b.d3", false},           // an ending with a digit
        {"a@b.123", false},
        {"a b@c.de", false},         // characters outside the rule
        {"jürgen@b.de", false},
        {"a@bü.de", false},
        {"Hans <a@b.de>", false},
        {"a,b@c.de", false},
    };
    for (const auto& [adresse, gut] : faelle)
        EXPECT_EQ(mailadresseWohlgeformt(QString::fromUtf8(adresse)), gut) << adresse;
}

} // namespace
