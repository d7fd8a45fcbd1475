/*
 * Derives the bracket's lines from the places of the entry fields, afresh for each painting and
 * each reading of the print property, so no line goes stale when the layout moves. The field lists
 * are held by reference and must outlive the widget.
 */
#include "events/Ausscheidungslinien.h"

#include <QPainter>
#include <QVariant>

Ausscheidungslinien::Ausscheidungslinien(const Stufen& namen, const Stufen& werte, QLineEdit*& gewinner)
    : m_namen(namen), m_werte(werte), m_gewinner(gewinner)
{
    setObjectName(QStringLiteral("Linie1"));
}

std::vector<QLine> Ausscheidungslinien::linien() const
{
    std::vector<QLine> ergebnis;
    for (std::size_t s = 0; s < m_werte.size(); ++s) {
        for (std::size_t k = 0; 2 * k + 1 < m_werte[s].size(); ++k) {
            const QRect oben = m_werte[s][2 * k]->geometry();
            const QRect unten = m_werte[s][2 * k + 1]->geometry();
            const QLineEdit* weiter = s + 1 < m_namen.size() ? m_namen[s + 1][k] : m_gewinner;
            // The winner field is held as a reference to a pointer, so it may be set after
            // construction; until then the final gets no lines.
            if (!weiter)
                continue;
            const int x = oben.right() + 6;
            // For centres at y 20 and 60 the upright runs from 20 to 60, and the line across
            // leaves it at 40.
            const int mitte = (oben.center().y() + unten.center().y()) / 2;
            ergebnis.emplace_back(x, oben.center().y(), x, unten.center().y());
            ergebnis.emplace_back(x, mitte, weiter->geometry().left() - 2, mitte);
        }
    }
    return ergebnis;
}

void Ausscheidungslinien::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    maler.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (const QLine& linie : linien())
        maler.drawLine(linie);
}

QVariantList Ausscheidungslinien::drucklinien() const
{
    QVariantList druck;
    for (const QLine& linie : linien())
        druck << QVariant(linie);
    return druck;
}
