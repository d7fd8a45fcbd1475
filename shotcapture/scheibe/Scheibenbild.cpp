/*
 * Paints a target and its markers from two stored values: `m_scheibe`, computed by
 * `Scheibengeometrie`, and `m_bild`, placed by `Schussbild`. The setters replace one of them and
 * request a repaint; `paintEvent` then draws both in twips under a scaled painter. Marker
 * positions depend on the target they were placed for, so after a change of target the markers
 * have to be set again, as `Schussanzeige` does.
 */
#include "shotcapture/scheibe/Scheibenbild.h"

#include <QPainter>

namespace {

const QColor markenfuellung(255, 255, 0);
const QColor markenrand(255, 0, 0);
const QColor schnittfuellung(192, 0, 0);
const QColor schnittrand(0, 0, 255);

// Takes the top before the left, while `QRectF` wants x first. Pen width 0 draws a line one pixel
// wide however far the painter is scaled.
void kreiszeichnen(QPainter& maler, float oben, float links, float durchmesser, const QColor& fuellung,
                   const QColor& rand)
{
    maler.setBrush(fuellung);
    maler.setPen(QPen(rand, 0));
    maler.drawEllipse(QRectF(links, oben, durchmesser, durchmesser));
}

} // namespace

Scheibenbild::Scheibenbild(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Expanding);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    setMinimumSize(240, 240);
    // Gives the widget valid circles before its first paint.
    scheibezeichnen(0);
}

QSize Scheibenbild::sizeHint() const
{
    // 4815 twips at 1440 twips per inch and 96 dots per inch.
    const int seite = int(Scheibengeometrie::bildhoehe * 96 / 1440);
    // 4815 × 96 / 1440 = 321 pixels a side.
    return {seite, seite};
}

void Scheibenbild::scheibezeichnen(int art, Scheibengeometrie::Fenster fenster)
{
    m_scheibe = Scheibengeometrie::zeichnen(art, fenster);
    update();
}

void Scheibenbild::schuessesetzen(const Schussbild::Bild& bild)
{
    m_bild = bild;
    update();
}

void Scheibenbild::markenverbergen()
{
    m_bild = Schussbild::Bild();
    update();
}

void Scheibenbild::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(rect(), Qt::white);
    const qreal seite = std::min(width(), height());
    // Centres the square: a widget of 400 by 300 gets a side of 300 and a left offset of 50. The
    // shift must precede the scaling, since it is in pixels.
    maler.translate((width() - seite) / 2, (height() - seite) / 2);
    maler.scale(seite / Scheibengeometrie::bildhoehe, seite / Scheibengeometrie::bildhoehe);

    for (const Scheibengeometrie::Kreis& k : m_scheibe.kreise) {
        if (!k.sichtbar)
            continue;
        // The border takes the opposite colour of the fill, so neighbouring rings of one colour
        // stay distinguishable.
        kreiszeichnen(maler, k.oben, k.links, k.durchmesser, k.weiss ? Qt::white : Qt::black,
                      k.weiss ? Qt::black : Qt::white);
    }
    const float groesse = float(m_scheibe.markengroesse);
    for (const Schussbild::Marke& m : m_bild.schuesse)
        if (m.sichtbar)
            kreiszeichnen(maler, m.oben, m.links, groesse, markenfuellung, markenrand);
    if (m_bild.schnitt.sichtbar)
        kreiszeichnen(maler, m_bild.schnitt.oben, m_bild.schnitt.links, groesse, schnittfuellung, schnittrand);
}
