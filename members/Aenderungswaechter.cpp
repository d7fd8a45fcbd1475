/*
 * Keeps one text per watched field, taken when the focus arrives and compared when it leaves, to
 * decide whether the field's function runs.
 */
#include "members/Aenderungswaechter.h"

#include "platform/controls/sevText.h"

void Aenderungswaechter::beobachten(sevText* feld, std::function<void()> verlassen)
{
    connect(feld, &sevText::fokusErhalten, this, [this, feld] { merken(feld); });
    connect(feld, &sevText::fokusVerloren, this, [this, feld, verlassen = std::move(verlassen)] {
        if (feld->text() != textBeiFokus(feld))
            verlassen();
        // Taken after verlassen(), so that a text which that function puts into the field does not
        // count as a change by the user.
        merken(feld);
    });
}

void Aenderungswaechter::merken(const sevText* feld)
{
    m_textBeiFokus[feld] = feld->text();
}

void Aenderungswaechter::alleMerken()
{
    // Reaches the fields that already have an entry; a field that never had the focus gets its
    // entry when it first receives it.
    for (auto it = m_textBeiFokus.begin(); it != m_textBeiFokus.end(); ++it)
        it.value() = it.key()->text();
}
