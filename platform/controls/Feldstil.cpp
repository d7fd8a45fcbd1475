#include "platform/controls/Feldstil.h"

#include "platform/controls/Textbreite.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionFrame>

namespace {

class Feldrahmenstil : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameLineEdit || !kopierbar(option, painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal dpr = painter->device()->devicePixelRatio();
        QPixmap rahmen;
        const QString schluessel = rahmenschluessel(*option, dpr);
        if (!QPixmapCache::find(schluessel, &rahmen)) {
            rahmen = rahmenZeichnen(*option, widget, dpr);
            QPixmapCache::insert(schluessel, rahmen);
        }
        painter->drawPixmap(option->rect.topLeft(), rahmen);
    }

private:
    // Only a frame drawn on the screen at whole pixels is copied; a
    // printed or scaled one is drawn as it is.
    static bool kopierbar(const QStyleOption* option, QPainter* painter)
    {
        return option && painter && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
               && painter->transform().type() <= QTransform::TxTranslate
               && painter->transform().dx() == qRound(painter->transform().dx())
               && painter->transform().dy() == qRound(painter->transform().dy()) && !option->rect.isEmpty();
    }

    // Everything the frame is drawn from: its size, its state (focus,
    // enabled, read-only ...), the frame's widths, the palette and the
    // screen's pixel ratio.
    static QString rahmenschluessel(const QStyleOption& option, qreal dpr)
    {
        int breite = 0;
        int mitte = 0;
        int merkmale = 0;
        if (const auto* rahmen = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
            breite = rahmen->lineWidth;
            mitte = rahmen->midLineWidth;
            merkmale = int(rahmen->features);
        }
        return QStringLiteral("zeb-feldrahmen-%1x%2-%3-%4-%5-%6-%7-%8-%9")
            .arg(option.rect.width())
            .arg(option.rect.height())
            .arg(uint(option.state))
            .arg(breite)
            .arg(mitte)
            .arg(merkmale)
            .arg(option.palette.cacheKey())
            .arg(int(option.direction))
            .arg(dpr);
    }

    QPixmap rahmenZeichnen(const QStyleOption& option, const QWidget* widget, qreal dpr) const
    {
        QPixmap rahmen(option.rect.size() * dpr);
        rahmen.setDevicePixelRatio(dpr);
        rahmen.fill(Qt::transparent);
        QPainter maler(&rahmen);
        // The copy keeps the option's own type: the style reads the frame's
        // widths from it, and a frame option must not be handled (or
        // destroyed) as a plain one.
        if (const auto* feldrahmen = qstyleoption_cast<const QStyleOptionFrame*>(&option))
            amUrsprungZeichnen(QStyleOptionFrame(*feldrahmen), &maler, widget);
        else
            amUrsprungZeichnen(QStyleOption(option), &maler, widget);
        return rahmen;
    }

    template<typename Option>
    void amUrsprungZeichnen(Option kopie, QPainter* maler, const QWidget* widget) const
    {
        kopie.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(PE_FrameLineEdit, &kopie, maler, widget);
    }
};

} // namespace

QStyle* feldstil()
{
    static QPointer<QStyle> stil;
    static bool versucht = false;
    if (stil || versucht || !qApp)
        return stil;
    versucht = true;
    QStyle* grundstil = QStyleFactory::create(QApplication::style()->name());
    if (!grundstil)
        return nullptr;
    stil = new Feldrahmenstil(grundstil);
    stil->setParent(qApp);
    return stil;
}

// The width a line edit needs to show `text` whole, measured as QLineEdit
// measures its own size: the text with the cursor, its inner margins and
// the style's frame.
int zeilenbreite(const QLineEdit& feld, const QString& text)
{
    constexpr int innererRand = 2; // QLineEdit's own margin left and right of the text
    const QMargins raender = feld.textMargins() + feld.contentsMargins();
    const QFontMetrics masse = feld.fontMetrics();
    const int inhalt = textbreite(feld, text) + 1 + 2 * innererRand + raender.left() + raender.right();
    QStyleOptionFrame option;
    option.initFrom(&feld);
    option.lineWidth = feld.hasFrame() ? feld.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &feld) : 0;
    option.state |= QStyle::State_Sunken;
    return feld.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inhalt, masse.height()), &feld).width();
}
