/*
 * Gives the editor tests a fixed calculation date and a data folder, and sorts the dialog log into
 * questions and plain messages. Both filters read the log without emptying it, so each call
 * returns everything logged since the start of the test.
 */
#include "Editortest.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"

void Editortest::SetUp()
{
    Testumgebung::SetUp();
    datenordner = heimordner() + QStringLiteral("/");
    berechnungsdatum = QStringLiteral("15.03.2024");
}

std::vector<std::pair<QString, Antwort>> Editortest::fragen() const
{
    std::vector<std::pair<QString, Antwort>> ergebnis;
    for (const auto& eintrag : dialoge.protokoll)
        if (eintrag.art == GeskripteteDialoge::Eintrag::Art::Frage)
            ergebnis.emplace_back(eintrag.text, eintrag.vorbelegt);
    return ergebnis;
}

QStringList Editortest::meldungen() const
{
    QStringList ergebnis;
    for (const auto& eintrag : dialoge.protokoll)
        if (eintrag.art == GeskripteteDialoge::Eintrag::Art::Meldung)
            ergebnis << eintrag.text;
    return ergebnis;
}
