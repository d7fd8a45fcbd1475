#include "platform/controls/sevText.h"

#include <QHideEvent>

// The user's visit in the field, from entering it to leaving it.

namespace {

// Focus that goes to a pop-up or another window (a message box, say) comes
// back: the user has not left the field.
bool nurVoruebergehend(Qt::FocusReason grund)
{
    return grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason;
}

} // namespace


void sevText::fokusBetreten(Qt::FocusReason grund)
{
    if (m_imFeld && nurVoruebergehend(grund))
        return;
    m_imFeld = true;
    m_textBeiFokus = text();
    m_nutzerHatGeaendert = false;
    emit fokusErhalten();
}

void sevText::fokusVerlassen(Qt::FocusReason grund)
{
    if (m_imFeld && !nurVoruebergehend(grund))
        besuchBeenden();
}

namespace {

sevText::Datumsergaenzung& datumsergaenzung()
{
    static sevText::Datumsergaenzung ergaenzung;
    return ergaenzung;
}

} // namespace

void sevText::setDatumsergaenzung(Datumsergaenzung ergaenzung)
{
    datumsergaenzung() = std::move(ergaenzung);
}

void sevText::besuchBeenden()
{
    // Typed digits become a date before anyone reads the field.
    if (m_format == Format::Datum && textSeitFokusGeaendert() && datumsergaenzung())
        if (const QString datum = datumsergaenzung()(text()); !datum.isEmpty() && datum != text())
            setText(datum);
    const bool geaendert = textSeitFokusGeaendert();
    m_imFeld = false;
    emit fokusVerloren();
    if (geaendert)
        emit geaendertVerlassen();
    m_textBeiFokus = text();
    m_nutzerHatGeaendert = false;
}

// A field hidden while the user is in it (its tab page changed, its window
// closed) is left, whichever way the focus goes afterwards.
void sevText::hideEvent(QHideEvent* ereignis)
{
    if (m_imFeld)
        besuchBeenden();
    QWidget::hideEvent(ereignis);
}

bool sevText::textSeitFokusGeaendert() const
{
    return m_nutzerHatGeaendert && text() != m_textBeiFokus;
}

// Text the program sets is where the user starts from, unless the user has
// already changed the field during this visit.
void sevText::programmtextUebernehmen()
{
    if (!m_nutzerHatGeaendert)
        m_textBeiFokus = text();
}
