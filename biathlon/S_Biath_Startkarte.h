#pragma once

#include "biathlon/Biathlonfenster.h"

#include <QHash>
#include <QLineEdit>
#include <QStringList>

#include <array>

class QRadioButton;
class roCommand;
class sevText;

// One mark box of the card: "X" or empty; a click marks or clears it, and
// any text typed into it becomes "X" when it is left.
class Kontrollfeld : public QLineEdit
{
    Q_OBJECT

public:
    explicit Kontrollfeld(QWidget* parent = nullptr);
    void umschalten();

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
};

struct Rennzeiten;

// The entry window of one biathlete or relay, which is also the start card:
// printing a card prints this window as an image. `startkartenmodus` 0 adds
// a row to the hub's list, 1 changes its current row, 2 prints `zaehler`
// blank cards and 3 the cards of the athletes chosen in the print dialog.
class S_Biath_Startkarte : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Startkarte(S_Biath_Startmodul& hub);

    std::array<sevText*, 6> tz{};
    std::array<sevText*, 11> t{};
    std::array<sevText*, 2> kom{};
    std::array<QRadioButton*, 2> optieinzel{};
    std::array<sevText*, 4> ttime{};
    std::array<Kontrollfeld*, 40> tx{};
    std::array<roCommand*, 2> ok{};
    roCommand *beenden = nullptr, *vereinlsch = nullptr;
    QWidget* knopfrahmen = nullptr;

    // The event's clubs: the entries of the club field's pick list.
    QStringList vereine() const;
    void vereineSetzen(const QStringList& vereine);

    // Activation, then for modes 0 and 1 the window modally; modes 2 and 3
    // print and return.
    void oeffnen();
    void aktivieren();
    void startkartefuellen();
    // False when a computed time would not fit its field; the time fields
    // then keep what they hold.
    bool zeitenberechnen();
    // The times as the fields now compute them, before they are shown.
    Rennzeiten rennzeiten() const;

    // What leaving or clicking the fields does.
    void datumVerlassen(int i);       // t(2), t(3)
    void zahlVerlassen(int i);        // tz(i)
    void zeitVerlassen(int i);        // ttime(i)
    void textVerlassen(int i);        // t(6) upper case, t(7) "X"
    void disqualifiziertKlick();
    void vereinVerlassen();
    void vereinlschKlick();
    void klasseGewaehlt();
    void okKlick(int i);
    void schliessen() override;

protected:
    void hideEvent(QHideEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    QWidget* kopfbereich();
    QWidget* zeitbereich();
    QWidget* kontrollbereich();
    void verbinden();
    void klassenwahlFuellen();
    void ausZeileFuellen(int r);
    void neuFuellen();
    QStringList zeilenzellen() const;
    void kartenDrucken();
    void eingabePruefen(sevText& feld, const QString& fehler);

    S_Biath_Startmodul& m_hub;
    // Per field the text last refused there, told once.
    QHash<const sevText*, QString> m_abgelehnt;
};
