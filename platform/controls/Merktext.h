#pragma once

#include <QLabel>
#include <QMargins>

#include <memory>

// A label that measures its text once. QLabel lays its text out anew for
// its minimum size (three times), for every width a layout asks the height
// of, and again whenever a window is opened anew, while the windows show
// the same captions and notes at every opening. The sizes QLabel gives are
// kept for the whole program by text, font and everything else that goes
// into them; a label measures only what no label like it has measured yet.
class Merktext : public QLabel
{
public:
    explicit Merktext(QWidget* parent = nullptr);
    explicit Merktext(const QString& text, QWidget* parent = nullptr);
    ~Merktext() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int breite) const override;

    // The sizes kept for the whole program (they are few: one a text and font).
    static void merklisteLeeren();
    struct Masse;

protected:
    void changeEvent(QEvent* ereignis) override;

private:
    // What the measuring depends on besides the font, which changes only
    // with an event.
    struct Zustand
    {
        QString text;
        int ausrichtung = 0;
        int format = 0;
        int interaktion = 0;
        int rand = 0;
        int einzug = 0;
        int rahmen = 0;
        int richtung = 0;
        int dpi = 0;
        bool umbruch = false;
        bool partner = false;
        QMargins innenrand;
        bool operator==(const Zustand&) const = default;
    };

    Zustand zustand() const;
    bool messbar() const;
    Masse& masse() const;

    mutable Zustand m_zustand;
    mutable std::shared_ptr<Masse> m_masse; // the program-wide entry for the state above
    mutable bool m_schriftGeaendert = true;
};
