/*
 * Describes a start card as a list of text, line and box elements measured in twips, and brings
 * such a list to a painter or to the printer. einzelkarte and viererkarte only build the list;
 * zeichnen scales it to pixels, while Kartendruck passes the twip values on as they are, one card
 * to a page. Both go through the elements in list order with a switch on their kind, so a new kind
 * needs a case in each.
 */
#include "events/Startkartenbild.h"

#include <QPainter>

namespace Startkartenbild {

namespace {

void text(Bild& bild, double x, double y, const QString& t, double punkte = 10, bool fett = false)
{
    Element e;
    e.art = Element::Art::Text;
    e.x = x;
    e.y = y;
    e.text = t;
    e.punkte = punkte;
    e.fett = fett;
    bild << e;
}

// For a line, b and h hold the end point and not a width and height as for a box; whoever reads an
// element must look at its kind first.
void linie(Bild& bild, double x1, double y1, double x2, double y2)
{
    Element e;
    e.art = Element::Art::Linie;
    e.x = x1;
    e.y = y1;
    e.b = x2;
    e.h = y2;
    bild << e;
}

void kasten(Bild& bild, double x, double y, double b, double h)
{
    Element e;
    e.art = Element::Art::Rechteck;
    e.x = x;
    e.y = y;
    e.b = b;
    e.h = h;
    bild << e;
}

} // namespace

Bild einzelkarte(const std::array<QString, 9>& t)
{
    Bild bild;
    // The frame starts 100 twips in, so 200 come off the width and height to leave the same margin
    // on the far sides.
    kasten(bild, 100, 100, einzelbreite - 200, einzelhoehe - 200);
    const double kopf[] = {300, 1900, 3500};
    const char* const kopftitel[] = {"Scheibe", "Schütze", "Entfernung (m)"};
    for (int i = 0; i < 3; ++i) {
        text(bild, kopf[i], 250, QString::fromUtf8(kopftitel[i]), 9);
        kasten(bild, kopf[i], 500, 1400, 450);
        text(bild, kopf[i] + 100, 560, t[std::size_t(i)], 12, true);
    }
    const double zeilen[] = {1200, 1600, 2000, 2400};
    text(bild, 300, zeilen[0], QStringLiteral("Name:"));
    text(bild, 2300, zeilen[0], t[3], 11, true);
    text(bild, 300, zeilen[1], QStringLiteral("Verein:"));
    text(bild, 2300, zeilen[1], t[4], 11);
    text(bild, 300, zeilen[2], QStringLiteral("StNr / Klasse:"));
    text(bild, 2300, zeilen[2], t[5], 11);
    text(bild, 3300, zeilen[2], t[6], 11);
    text(bild, 300, zeilen[3], QStringLiteral("Mannschaft / Bogen:"));
    text(bild, 2300, zeilen[3], t[7], 11);
    text(bild, 5600, zeilen[3], t[8], 11);

    const double oben = 3200;
    const double hoehe = 560;
    const double zelle = 600;
    const double links = 900;
    text(bild, links, 2600, QStringLiteral("Pfeile"), 10, true);
    for (int s = 0; s < 6; ++s)
        text(bild, links + s * zelle + 220, oben - 300, QString::number(s + 1), 9);
    // The six arrow cells end at 900 + 6 * 600 = 4500. The columns behind them are 700, 1200 and
    // 1200 wide, so the table ends at 7600; the offsets of the headings above follow these widths.
    const double xspalte = links + 6 * zelle;
    text(bild, xspalte + 100, oben - 300, QStringLiteral("X´er"), 9);
    text(bild, xspalte + 800, oben - 420, QStringLiteral("Zwischen"), 8);
    text(bild, xspalte + 800, oben - 230, QStringLiteral("Summe"), 8);
    text(bild, xspalte + 2000, oben - 300, QStringLiteral("Total"), 9);
    for (int r = 0; r < 12; ++r) {
        const double y = oben + r * hoehe;
        // The label is the number of arrows shot by the end of the row: 6 in the first, 72 in the
        // twelfth.
        text(bild, 300, y + 120, QString::number(6 * (r + 1)), 9);
        for (int s = 0; s < 6; ++s)
            kasten(bild, links + s * zelle, y, zelle, hoehe);
        kasten(bild, xspalte, y, 700, hoehe);
        kasten(bild, xspalte + 700, y, 1200, hoehe);
        kasten(bild, xspalte + 1900, y, 1200, hoehe);
    }
    // The foot hangs on the table: 3200 + 12 * 560 + 300 = 10220. More rows or higher ones push it
    // and the signature boxes down, and the page height has to allow for that.
    const double fuss = oben + 12 * hoehe + 300;
    text(bild, 300, fuss, QStringLiteral("Gesamtergebnis: "), 11, true);
    kasten(bild, 2400, fuss - 80, 1500, 450);
    text(bild, 4500, fuss, QStringLiteral("X´er: "), 11, true);
    kasten(bild, 5300, fuss - 80, 1000, 450);
    const double unterschrift = fuss + 700;
    kasten(bild, 300, unterschrift, 3800, 900);
    text(bild, 350, unterschrift + 60, QStringLiteral(" Schütze:"), 9);
    kasten(bild, 4300, unterschrift, 3800, 900);
    text(bild, 4350, unterschrift + 60, QStringLiteral(" Schreiber:"), 9);
    return bild;
}

Bild viererkarte(int block)
{
    Bild bild;
    const double breite = viererbreite / 4.0;
    const QString ziele[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    for (int k = 0; k < 4; ++k) {
        // Each card takes a quarter of the sheet. Every x below is counted from ox, so the four
        // cards differ only in their place and their letter.
        const double ox = k * breite;
        kasten(bild, ox + 60, 60, breite - 120, viererhoehe - 120);
        text(bild, ox + 150, 150, QStringLiteral("Scheibe"), 8);
        text(bild, ox + 1350, 150, QStringLiteral("Schütze"), 8);
        text(bild, ox + 2550, 150, QStringLiteral("Entfern."), 8);
        text(bild, ox + 250, 430, QString::number(block), 14, true);
        // Block and letter together mark the card: block 3 gives 3 A, 3 B, 3 C and 3 D from left
        // to right.
        text(bild, ox + 1500, 430, ziele[k], 14, true);
        text(bild, ox + 3500, 480, QStringLiteral("m"), 10);
        for (int i = 0; i < 3; ++i)
            kasten(bild, ox + 150 + i * 1200, 380, 1100, 450);
        text(bild, ox + 150, 1000, QStringLiteral("Name:"), 9);
        text(bild, ox + 150, 1400, QStringLiteral("Verein:"), 9);
        // Writing lines for name and club, made of dashes 40 twips long that start every 120.
        for (double y : {1200.0, 1600.0})
            for (double x = ox + 900; x < ox + breite - 200; x += 120)
                linie(bild, x, y, x + 40, y);
        text(bild, ox + 150, 1800, QStringLiteral("Pfeile"), 9, true);
        // Six edges bound five columns, so column s runs from spalten[s] to spalten[s + 1]. The
        // last edge follows the card width.
        const double spalten[] = {ox + 600, ox + 1100, ox + 1600, ox + 2100, ox + 2900, ox + breite - 150};
        const char* const titel[] = {"1", "2", "3", "Summe", "Total"};
        for (int s = 0; s < 5; ++s)
            text(bild, spalten[s] + 80, 2050, QString::fromUtf8(titel[s]), 8);
        const double oben = 2300;
        const double zeile = 460;
        text(bild, ox + 150, oben + 100, QStringLiteral("Übertrag ------------------>"), 8);
        // The carry-over row has a box in the Total column only.
        kasten(bild, spalten[4], oben, spalten[5] - spalten[4], zeile);
        for (int r = 0; r < 12; ++r) {
            // r + 1 leaves the first row to the carry-over.
            const double y = oben + (r + 1) * zeile;
            // A row holds three arrows and every second one is labelled: 6 at r = 1, 36 at r = 11.
            if (r % 2 == 1)
                text(bild, ox + 150, y + 100, QString::number(3 * (r + 1)), 8);
            for (int s = 0; s < 5; ++s)
                kasten(bild, spalten[s], y, spalten[s + 1] - spalten[s], zeile);
        }
        // Thirteen rows are the carry-over and the twelve below it: 2300 + 13 * 460 + 300 = 8580.
        const double fuss = oben + 13 * zeile + 300;
        text(bild, ox + 150, fuss, QStringLiteral("Summe"), 9, true);
        text(bild, ox + 3500, fuss, QStringLiteral("m"), 9);
        text(bild, ox + 150, fuss + 450, QStringLiteral("10er"), 9);
        text(bild, ox + 1100, fuss + 450, QStringLiteral("X´er"), 9);
        text(bild, ox + 2100, fuss + 450, QStringLiteral("Kontr."), 9);
        text(bild, ox + 150, fuss + 1000, QStringLiteral("Schütze"), 8);
        linie(bild, ox + 1100, fuss + 1150, ox + breite - 200, fuss + 1150);
        text(bild, ox + 150, fuss + 1450, QStringLiteral("Schreiber"), 8);
        linie(bild, ox + 1100, fuss + 1600, ox + breite - 200, fuss + 1600);
    }
    return bild;
}

void zeichnen(QPainter& maler, const Bild& bild, double pixelJeTwip)
{
    // Scale, font and weight are changed below; save and restore keep these changes from the
    // caller's painter.
    maler.save();
    maler.scale(pixelJeTwip, pixelJeTwip);
    for (const Element& e : bild) {
        switch (e.art) {
        case Element::Art::Text: {
            QFont schrift = maler.font();
            // The painter is already scaled, so the size is given in twips: 10 points are 200. Qt
            // accepts only sizes above 0, hence the lower bound of 1.
            schrift.setPixelSize(qMax(1, int(e.punkte * 20)));
            schrift.setStyleStrategy(QFont::PreferNoShaping); // text stays text in a PDF
            schrift.setBold(e.fett);
            maler.setFont(schrift);
            // drawText sets the baseline, while e.y is the top of the text, so the font height is
            // added: y 250 at 9 points gives 430.
            maler.drawText(QPointF(e.x, e.y + e.punkte * 20), e.text);
            break;
        }
        case Element::Art::Linie:
            maler.drawLine(QPointF(e.x, e.y), QPointF(e.b, e.h));
            break;
        case Element::Art::Rechteck:
            maler.drawRect(QRectF(e.x, e.y, e.b, e.h));
            break;
        }
    }
    maler.restore();
}

Kartendruck::Kartendruck(bool querformat)
{
    m_drucker.setQuerformat(querformat);
    m_drucker.setLinienbreite(10);
    // A card is one page whatever the places of its lines.
    m_drucker.setSeitenvorschub(false);
}

void Kartendruck::drucken(const Bild& karte)
{
    if (!offen())
        return;
    // The page break comes before every card but the first, so the job has no blank page at either
    // end.
    if (m_karten > 0)
        m_drucker.neueSeite();
    for (const Element& e : karte) {
        switch (e.art) {
        case Element::Art::Text:
            m_drucker.setSchriftgroesse(e.punkte);
            m_drucker.setFett(e.fett);
            m_drucker.setX(e.x);
            m_drucker.setY(e.y);
            m_drucker.textdrucken(e.text);
            break;
        case Element::Art::Linie:
            m_drucker.linie(e.x, e.y, e.b, e.h);
            break;
        case Element::Art::Rechteck:
            m_drucker.rechteck(e.x, e.y, e.b, e.h);
            break;
        }
    }
    // Counted only when the card went to an open job; the count also tells the next call whether
    // it needs a page break.
    ++m_karten;
}

} // namespace Startkartenbild
