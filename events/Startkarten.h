#pragma once

#include "events/Startkartenbild.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QListWidget;

// Scratch counts the start-card dialog leaves for the card windows: the
// copies (or the first block) and the last block.
namespace Bogenkarten {
extern int zaehler;
extern int hilfszaehler;
} // namespace Bogenkarten
class roCommand;
class sevText;

// "Startkarte Bogen": the single start card, painted as it is printed.
// In mode 1 it shows the archer of the selected row of the archery list.
class sbogen_startkarte : public QDialog
{
    Q_OBJECT

public:
    explicit sbogen_startkarte(QWidget* parent = nullptr);

    std::array<QString, 9> t;
    roCommand* beenden = nullptr;

    // The selected row of the archery list ("" for none), and the step
    // that selects row i there as a click does.
    std::function<QString()> gewaehlteZeile;
    std::function<void(int)> zeilewaehlen;

    void bogenkarteleeren();
    void bogenkartefuellen();
    // The print run of the current `startkartenmodus`: mode 2 `zaehler`
    // blank cards, mode 3 `zaehler` cards of each of the given rows, every
    // card of the run on a page of one job. A printer fault stops the run
    // with one message; a cancelled choice of the PDF file prints nothing
    // and says nothing. The cards printed.
    int drucklauf(const QList<int>& zeilen = {});

protected:
    void paintEvent(QPaintEvent* ereignis) override;
};

// "Startkarte Bogen 4er": four blank cards of one block on a landscape page.
class sbogen_startkarte_4er : public QDialog
{
    Q_OBJECT

public:
    explicit sbogen_startkarte_4er(QWidget* parent = nullptr);

    int block = 1;
    // One page for each block from `zaehler` to `hilfszaehler`, all in one
    // job. The pages printed.
    int drucklauf();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
};

// "Startkarten drucken": blank cards, cards of chosen archers and four-up
// block pages.
class sbogen_Startkartendruck : public QDialog
{
    Q_OBJECT

public:
    sbogen_Startkartendruck(sbogen_startkarte& karte, sbogen_startkarte_4er& vierer, QWidget* parent = nullptr);

    std::array<sevText*, 4> tz{};
    std::array<roCommand*, 2> drucken{};
    roCommand* drucken4 = nullptr;
    std::array<roCommand*, 2> alle{};
    QListWidget* li = nullptr;
    roCommand* beenden = nullptr;

    // The lines of the archery list, and whether it holds typed input not
    // yet taken over.
    std::function<QStringList()> schuetzenzeilen;
    std::function<bool()> eingabeoffen;

    void aktivieren();
    void druckenKlick(int art);
    void drucken4Klick();
    void alleKlick(int welche);

public slots:
    void reject() override { hide(); }

private:
    sbogen_startkarte& m_karte;
    sbogen_startkarte_4er& m_vierer;
};
