#include "platform/controls/Merktext.h"

#include <QEvent>
#include <QHash>
#include <QMovie>

#include <map>
#include <optional>
#include <unordered_map>

struct Merktext::Masse
{
    std::optional<QSize> groesse;
    std::optional<QSize> mindestgroesse;
    std::map<int, int> hoehen; // by width, for a label that wraps its lines
};

namespace {

// Beyond this many texts the list starts anew rather than grow without end.
constexpr std::size_t hoechstanzahl = 4096;

struct Schluesselhash
{
    std::size_t operator()(const QString& s) const { return qHash(s); }
};

std::unordered_map<QString, std::shared_ptr<Merktext::Masse>, Schluesselhash>& merkliste()
{
    static std::unordered_map<QString, std::shared_ptr<Merktext::Masse>, Schluesselhash> liste;
    return liste;
}

} // namespace

Merktext::Merktext(QWidget* parent)
    : QLabel(parent)
{
}

Merktext::Merktext(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

Merktext::~Merktext() = default;

void Merktext::merklisteLeeren()
{
    merkliste().clear();
}

void Merktext::changeEvent(QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ApplicationFontChange:
        m_schriftGeaendert = true;
        break;
    default:
        break;
    }
    QLabel::changeEvent(ereignis);
}

Merktext::Zustand Merktext::zustand() const
{
    Zustand z;
    z.text = text();
    z.ausrichtung = int(alignment());
    z.format = int(textFormat());
    z.interaktion = int(textInteractionFlags());
    z.rand = margin();
    z.einzug = indent();
    z.rahmen = frameWidth();
    z.richtung = int(layoutDirection());
    z.dpi = logicalDpiY();
    z.umbruch = wordWrap();
    z.partner = buddy() != nullptr;
    z.innenrand = contentsMargins();
    return z;
}

// An image or a film is measured by QLabel as it is, and so is a label
// with a minimum or maximum size of its own: QLabel keeps the sizes it
// measured before such a size was set, so they are not the sizes of the
// text as another label would measure it.
bool Merktext::messbar() const
{
    return !movie() && pixmap().isNull() && minimumSize().isNull()
           && maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The entry for the label as it is now: found again only when anything
// that goes into the measuring has changed.
Merktext::Masse& Merktext::masse() const
{
    Zustand jetzt = zustand();
    if (m_masse && !m_schriftGeaendert && jetzt == m_zustand)
        return *m_masse;
    const QChar trenner(0x1f);
    QString schluessel = font().key();
    for (const int zahl : {jetzt.ausrichtung, jetzt.format, jetzt.interaktion, jetzt.rand, jetzt.einzug, jetzt.rahmen,
                           jetzt.richtung, jetzt.dpi, int(jetzt.umbruch), int(jetzt.partner), jetzt.innenrand.left(),
                           jetzt.innenrand.top(), jetzt.innenrand.right(), jetzt.innenrand.bottom()})
        schluessel += trenner + QString::number(zahl);
    schluessel += trenner + jetzt.text;
    auto& liste = merkliste();
    auto eintrag = liste.find(schluessel);
    if (eintrag == liste.end()) {
        if (liste.size() >= hoechstanzahl)
            liste.clear();
        eintrag = liste.emplace(std::move(schluessel), std::make_shared<Masse>()).first;
    }
    m_masse = eintrag->second;
    m_zustand = std::move(jetzt);
    m_schriftGeaendert = false;
    return *m_masse;
}

QSize Merktext::sizeHint() const
{
    if (!messbar())
        return QLabel::sizeHint();
    Masse& m = masse();
    if (!m.groesse)
        m.groesse = QLabel::sizeHint();
    return *m.groesse;
}

QSize Merktext::minimumSizeHint() const
{
    if (!messbar())
        return QLabel::minimumSizeHint();
    Masse& m = masse();
    if (!m.mindestgroesse)
        m.mindestgroesse = QLabel::minimumSizeHint();
    return *m.mindestgroesse;
}

int Merktext::heightForWidth(int breite) const
{
    if (!messbar())
        return QLabel::heightForWidth(breite);
    Masse& m = masse();
    const auto gemessen = m.hoehen.find(breite);
    if (gemessen != m.hoehen.end())
        return gemessen->second;
    const int hoehe = QLabel::heightForWidth(breite);
    m.hoehen.emplace(breite, hoehe);
    return hoehe;
}
