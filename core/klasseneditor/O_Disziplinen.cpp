/*
 * Sets up the general table editor for the disciplines. A description names the columns, input
 * fields, suggestions and questions, while a Disziplintabelle supplies and takes the data; the
 * class itself adds only direct pointers to its two fields. The editor is opened through
 * `disziplineneditorzeigen`, which checks the user's right before any window is created.
 */
#include "core/klasseneditor/O_Disziplinen.h"

#include "core/KlassenDisziplinen.h"
#include "core/klasseneditor/Disziplintabelle.h"
#include "core/Zugriffsrechte.h"

namespace {

using Art = sevText::Art;
using Format = sevText::Format;

Tabelleneditorart disziplineneditorart()
{
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    // The values are matched by position, so their order must follow the members of
    // Tabelleneditorart. The fields stand in the order of `Disziplintabelle::felder`, name first
    // and code number second; swapping them here would store each text in the other's place. Their
    // widths are the constants the table uses for its cells.
    return {
        QStringLiteral("O_Disziplinen"),
        QStringLiteral("Schieß-Disziplinen"),
        QStringLiteral("Disziplin"),
        {{"Disziplin", 3000, Sortierart::Text, links}, {"Kennzahl", 1000, Sortierart::Text, links}},
        {{"kom", 0, "Disziplin", Art::Kombifeld, Format::Text, disziplinnamenbreite,
          utf8texte({"Luftgewehr", "LG-Dreistellung", "Zimmerstutzen", "KK 100m", "GK 100m", "KK 3x20",
                     "GK-Standardgewehr 300m", "Ordonnanzgewehr", "KK 3x40", "GK Freigewehr 300m", "KK-Liegendkampf",
                     "GK-Liegendkampf 300m", "Luftpistole", "Mehrschüssige LP", "Freie Pistole",
                     "Schnellfeuerpistole", "KK-Sportpistole", "Zentralfeuerpist. 30/38", "Gebrauchspistole 9mm",
                     "Gebrauchsrevolver .357 Mag.", "Gebrauchsrevolver .44 Mag.", "Gebrauchspistole .45 ACP",
                     "Standardpistole", "Trap", "Doppeltrap", "Skeet", "Laufende Scheibe", "Armbrust 10m",
                     "Feldarmbrust", "Feldbogen", "Perkussionsgewehr", "Perkussionsrevolver",
                     "Perkussionspistole"}),
          true},
         {"kom", 1, "Kennzahl", Art::Kombifeld, Format::Text, disziplinnummernbreite,
          utf8texte({"1.10", "1.20", "1.30", "1.40", "1.35", "1.38", "1.50", "1.58", "1.60", "1.70", "1.80", "1.90",
                     "2.10", "2.16", "2.20", "2.30", "2.40", "2.45", "2.53", "2.55", "2.58", "2.59", "2.60", "3.10",
                     "3.15", "3.20", "4.10", "5.10", "6.30", "6.40", "6.50", "7.10", "7.40", "7.50"}),
          true}},
        2,
        QStringLiteral("Soll die markierte Disziplin wirklich gelöscht werden?"),
        QStringLiteral("Standardwerte"),
        QStringLiteral("Sollen wirklich die Standardwerte Disziplinen eingelesen werden? Die bisherigen Einträge "
                       "werden dadurch überschrieben."),
    };
}

} // namespace

O_Disziplinen::O_Disziplinen(QWidget* parent)
    : Tabelleneditor(std::make_unique<Disziplintabelle>(), disziplineneditorart(), parent)
{
    // The base constructor has built the fields by now; the array only points at them.
    kom = {&feld(0), &feld(1)};
}

void disziplineneditorzeigen(QWidget* eltern)
{
    // The text is the tail of a sentence, hence its small first letter.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().einstellungenAendern(),
                          QStringLiteral("dürfen die Schießdisziplinen nicht geändert werden.")))
        return;
    // Handing over a function instead of a finished window lets `editorzeigen` decide when the
    // construction starts.
    editorzeigen([eltern] { return std::make_unique<O_Disziplinen>(eltern); });
}
