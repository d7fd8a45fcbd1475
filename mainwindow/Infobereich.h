#pragma once

#include <QWidget>

#include <array>

class QListWidget;
class roCommand;

// Where the member list and the info panel stand, in twips, from the
// window's width and the two remembered settings.
struct Infoanordnung
{
    bool sichtbar = false;
    int listenbreite = 0;
    int bereichLinks = 0;  // the panel's left edge
    int bereichBreite = 0; // 0 while hidden
};

// `einblenden` is the setting "info panel shown" (1 = shown), `breit` the
// setting "wide panel" (non-zero: the list takes a third of the width).
Infoanordnung infobereichanordnen(int fensterbreiteTwips, int einblenden, int breit);

// The info panel beside the member list: the lines of a member's
// information sheet in a fixed-pitch font, so its tables line up, and the
// buttons to step to the previous or next member and to show the current
// one. The main window decides what the buttons do.
class Infobereich : public QWidget
{
    Q_OBJECT

public:
    explicit Infobereich(QWidget* parent = nullptr);

    // Replaces the panel's lines (also while it is hidden).
    void zeilenZeigen(const QStringList& zeilen);
    void leeren();
    QStringList zeilen() const;

    QListWidget* liinfo = nullptr;
    std::array<roCommand*, 2> comvorher{}; // 0 previous, 1 next member
    roCommand* mtginfo = nullptr;
};
