#pragma once

#include "platform/drucker/Drucker.h"

#include <QString>
#include <QVector>

#include <array>

class QPainter;

// The drawing of the archery start cards, in twips from the card's top
// left corner. The card windows paint it on the screen and the print run
// draws the very same on paper, one twip of the window to one twip of the
// page, so names and numbers stay text on the printed card.
namespace Startkartenbild {

struct Element
{
    enum class Art { Text, Linie, Rechteck } art = Art::Text;
    double x = 0;
    double y = 0;
    double b = 0; // width, or the end X of a line
    double h = 0; // height, or the end Y of a line
    QString text;
    double punkte = 10;
    bool fett = false;
};
using Bild = QVector<Element>;

constexpr int einzelbreite = 8505;  // 15 cm
constexpr int einzelhoehe = 11907;  // 21 cm
constexpr int viererbreite = 16160; // about 28.5 cm
constexpr int viererhoehe = 11340;  // 20 cm

// The single card with the nine archer fields (block, target, distance,
// name, club, start number, class, team, bow); arrows and results empty.
Bild einzelkarte(const std::array<QString, 9>& t);
// Four blank cards of one block, targets A to D.
Bild viererkarte(int block);

void zeichnen(QPainter& maler, const Bild& bild, double pixelJeTwip);

// A print run of cards: one job for all of them, each card on a page of its
// own. The job's target is chosen when the run is made, so a machine
// without a printer asks once for the PDF file that takes every card.
class Kartendruck
{
public:
    explicit Kartendruck(bool querformat);

    // Whether the job takes further cards: it was not cancelled and has
    // not failed.
    bool offen() const { return !m_drucker.vorbei(); }
    void drucken(const Bild& karte);
    // The cards in the job so far.
    int karten() const { return m_karten; }
    // Sends the job off: the empty text when it went to the printer or was
    // cancelled, else the fault, for the user.
    QString beenden() { return m_drucker.dokumentende(); }

private:
    Drucker m_drucker;
    int m_karten = 0;
};

} // namespace Startkartenbild
