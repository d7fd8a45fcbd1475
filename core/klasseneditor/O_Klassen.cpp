/*
 * Sets up the general table editor for the age classes and adds buttons that change the whole
 * table at once. The description supplies columns and fields, a Klassentabelle the data. The year
 * and amount buttons change the table in memory and then refill the list; the button for the
 * members' data saves first and then runs the callback given by the opener. `klasseneditorzeigen`
 * checks the user's right before any window is created.
 */
#include "core/klasseneditor/O_Klassen.h"

#include "core/Zugriffsrechte.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"


namespace {

using Art = sevText::Art;
using Format = sevText::Format;

// The order of the fields is that of `Klassentabelle::Feld`, and the columns follow
// `Klassentabelle::zellen`; a new field has to be inserted at the same position in all of them.
// The number after a group name counts within that group only: "tz" with 1 is the seventh field,
// position 6, which is Pflichtstunden.
Tabelleneditorart klasseneditorart()
{
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment mitte = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
    // The choices for the sex come from `geschlechter`, the same list `eingabefehler` tests
    // against, so an offered word is also an accepted one. The year fields take four characters,
    // enough for 1901 to 2099.
    return {
        QStringLiteral("O_Klassen"),
        QStringLiteral("Klassen (Schützenklassen)"),
        QStringLiteral("Klasse"),
        {{"Klasse", 2000, Sortierart::Text, links}, {"DSB-Nr.", 800, Sortierart::Text, links}, {"Geschlecht", 1000, Sortierart::Text, mitte},
         {"Jahr von", 900, Sortierart::Text, mitte}, {"Jahr bis", 900, Sortierart::Text, mitte}, {"Beitragsatz", 1100, Sortierart::Text, rechts},
         {"Stundensatz", 1100, Sortierart::Text, rechts}, {"Ersatzleistung", 1100, Sortierart::Text, rechts}, {"Standgeld", 1100, Sortierart::Text, rechts}},
        {{"kom", 0, "Klasse", Art::Kombifeld, Format::Text, 20,
          utf8texte({"Schützenklasse", "Damenklasse", "Schülerklasse m", "Schülerklasse w", "Jugendklasse m",
                 "Jugendklasse w", "Juniorenklasse A m", "Juniorenklasse A w", "Juniorenklasse B m",
                 "Juniorenklasse B w", "Altersklasse", "Damenaltersklasse", "Seniorenklasse A m",
                 "Seniorenklasse A w", "Seniorenklasse B m", "Seniorenklasse B w"})},
         {"kom", 1, "DSB-Nr.", Art::Kombifeld, Format::Text, 2,
          utf8texte({"10", "11", "20", "21", "30", "31", "40", "41", "42", "43", "50", "51", "60", "61", "70", "80"})},
         {"kom", 2, "Geschlecht", Art::Auswahlliste, Format::Text, 0, Klassentabelle::geschlechter()},
         {"t", 0, "Jahr von", Art::Textfeld, Format::Ganzzahl, 4, {}},
         {"t", 1, "Jahr bis", Art::Textfeld, Format::Ganzzahl, 4, {}},
         {"tz", 0, "Beitragsatz", Art::Textfeld, Format::Dezimal, 10, {}, false, "€"},
         {"tz", 1, "Stundensatz", Art::Textfeld, Format::Dezimal, 10, {}},
         {"tz", 2, "Ersatzleistung", Art::Textfeld, Format::Dezimal, 10, {}, false, "€"},
         {"tz", 3, "Standgeld", Art::Textfeld, Format::Dezimal, 10, {}, false, "€"}},
        5,
        QStringLiteral("Soll die markierte Klasse wirklich gelöscht werden?"),
        QStringLiteral("Standardwerte importieren"),
        QStringLiteral("Sollen wirklich die Standardklassen des DSB geladen werden. Alle bisher eingetragenen "
                       "Klassen werden dadurch gelöscht."),
    };
}

} // namespace

// The cast holds because the base class has just been given a Klassentabelle. The reference does
// not own the table and relies on the base class keeping that same object.
O_Klassen::O_Klassen(Datenaktualisierung datenaktualisierung, QWidget* parent)
    : Tabelleneditor(std::make_unique<Klassentabelle>(), klasseneditorart(), parent),
      m_klassen(static_cast<Klassentabelle&>(tabelle())),
      m_datenaktualisierung(std::move(datenaktualisierung))
{
    // The enum values serve as positions in the description's field list, which is why both must
    // keep the same order.
    kom = {&feld(Klassentabelle::Name), &feld(Klassentabelle::Nummer), &feld(Klassentabelle::Geschlecht)};
    t = {&feld(Klassentabelle::JahrVon), &feld(Klassentabelle::JahrBis)};
    tz = {&feld(Klassentabelle::Beitrag), &feld(Klassentabelle::Pflichtstunden),
          &feld(Klassentabelle::Ersatzleistung), &feld(Klassentabelle::Standgeld)};
    jahreszahl[0] = zusatzknopf(QStringLiteral("jahreszahl_0"), QStringLiteral("Jahreszahl + 1 Jahr"));
    jahreszahl[1] = zusatzknopf(QStringLiteral("jahreszahl_1"), QStringLiteral("Jahreszahl - 1 Jahr"));
    comloeschen = zusatzknopf(QStringLiteral("comlöschen"),
                              QStringLiteral("Beitragsatz, Stundenersatz, Ersatzleist. und Standgeld löschen"));
    Mtgdaten_aktualisieren = zusatzknopf(QStringLiteral("Mtgdaten_aktualisieren"),
                                         QStringLiteral("Mitgliedsdaten aktualisieren"));
    // Without a callback the button stays visible but cannot be pressed.
    Mtgdaten_aktualisieren->setEnabled(bool(m_datenaktualisierung));
    // The index is captured by value, because the loop variable is gone by the time a click
    // arrives.
    for (int i = 0; i < 2; ++i)
        connect(jahreszahl[i], &QPushButton::clicked, this, [this, i] { jahreszahlKlick(i); });
    connect(comloeschen, &QPushButton::clicked, this, &O_Klassen::comloeschenKlick);
    connect(Mtgdaten_aktualisieren, &QPushButton::clicked, this, &O_Klassen::mtgdatenaktualisierenKlick);
}

void O_Klassen::jahreszahlKlick(int index)
{
    // Index 0 raises and index 1 lowers: a class from 1980 to 1990 becomes 1981 to 1991 or 1979 to
    // 1989. Nothing is saved here; the list and the shown row are only brought up to date.
    m_klassen.jahreverschieben(index == 0 ? 1 : -1);
    listefuellen();
    zeileanzeigen();
}

// Every class's amounts go at once, so a stray Return must not do it.
void O_Klassen::comloeschenKlick()
{
    // Only an explicit Ja goes on; any other answer leaves the amounts as they are.
    if (frage(QStringLiteral("Sollen die Kosten für Beiträge, Stundenersatz, Ersatzleist. und Standgeld wirklich "
                             "gelöscht werden?"),
              Antwort::Nein)
        != Antwort::Ja)
        return;
    m_klassen.betraegeleeren();
    listefuellen();
}

// The adjustment reads the class file's table from memory, but a run that
// ends there must not lose the classes it was based on.
void O_Klassen::mtgdatenaktualisierenKlick()
{
    // The order of the tests matters: without a callback nothing is written, and when saving fails
    // the callback does not run.
    if (!m_datenaktualisierung || !speichern())
        return;
    meldung(QStringLiteral("Es wird jetzt ein Modul geöffnet. Dort können die Klasse aufgrund dieser Eingaben "
                           "automatisch bei den Mitgliedern angepasst werden. Außerdem können gleich die Beitrags-, "
                           "Stunden- und Kostensätze zugeordnet werden."));
    m_datenaktualisierung(*this);
}

void klasseneditorzeigen(QWidget* eltern, O_Klassen::Datenaktualisierung datenaktualisierung)
{
    // The check comes first, so a refused user leaves the callback unused and no editor is built.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().einstellungenAendern(),
                          QStringLiteral("dürfen die Klassendaten nicht geändert werden.")))
        return;
    // The function refers to the parameters of this call and moves the callback out, so
    // `editorzeigen` has to run it before returning and no more than once; a second run would
    // build an editor from a moved-from callback.
    editorzeigen([&] { return std::make_unique<O_Klassen>(std::move(datenaktualisierung), eltern); });
}
