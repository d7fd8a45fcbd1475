#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <span>

class QProgressBar;
class QVBoxLayout;
class roCommand;
class S_Biath_Startmodul;

// The seven biathlon windows differ in name, caption and starting size;
// this table holds those differences. Each window is a class of its own.
struct Biathlonfensterart
{
    QString fenstername;
    QString titel;
    int breiteTwips = 0; // 0: as its layout needs
    int hoeheTwips = 0;
    bool festeGroesse = false; // the entry window is printed as the start card
};

namespace biathlonfensterarten {
const Biathlonfensterart& startmodul();
const Biathlonfensterart& neuedatei();
const Biathlonfensterart& klassen();
const Biathlonfensterart& startkarte();
const Biathlonfensterart& teilnehmerliste();
const Biathlonfensterart& wertungsliste();
const Biathlonfensterart& startkartendruck();
} // namespace biathlonfensterarten

// What the windows have in common: the frame without a close box, and
// Escape doing what the window's "&Schließen" does. The six windows the hub
// loads keep their state while hidden, until the hub closes.
class Biathlonfenster : public QDialog
{
    Q_OBJECT

public:
    Biathlonfenster(const Biathlonfensterart& art, QWidget* parent);

    // What "&Schließen" does (for the six children: hide).
    virtual void schliessen() { hide(); }

protected:
    void reject() override { schliessen(); }
    void groesseSetzen();

    // The foot of the two list windows: the progress bar, hidden until a
    // list is written, and "&OK" (doing `okAktion`) beside "&Schließen".
    struct Listenfuss
    {
        QProgressBar* meter = nullptr;
        roCommand* ok = nullptr;
        roCommand* abbv = nullptr;
    };
    Listenfuss listenfussBauen(QVBoxLayout* haupt, std::function<void()> okAktion);

    const Biathlonfensterart& m_art;
};

// The ticks of a list window's column boxes, read and set together.
template <std::size_t N>
std::array<bool, N> kaestchenwerte(const std::array<QCheckBox*, N>& kaestchen)
{
    std::array<bool, N> werte{};
    for (std::size_t i = 0; i < N; ++i)
        werte[i] = kaestchen[i]->isChecked();
    return werte;
}

template <std::size_t N>
void kaestchensetzen(const std::array<QCheckBox*, N>& kaestchen, std::span<const bool, N> werte)
{
    for (std::size_t i = 0; i < N; ++i)
        kaestchen[i]->setChecked(werte[i]);
}

// The column choices of the two biathlon lists, "F_Biathlon_ZEB7.ZEB" in
// the data folder: 32 boxes of the participant list, then the 17 of the
// result list, one number line each (" 1 " ticked, " 0 " clear).
namespace biathlonspaltenwahl {
inline constexpr int anzahl = 49;
QString pfad();
// Missing file: every box ticked; a shorter file (another version of the
// program): its values, the rest ticked.
std::array<bool, anzahl> lesen();
// False when the file could not be written; `fehler` names it and the reason.
bool schreiben(const std::array<bool, anzahl>& werte, QString* fehler = nullptr);
} // namespace biathlonspaltenwahl
