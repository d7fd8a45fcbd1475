#pragma once

#include "office/antrag/Antragsvorlage.h"
#include "platform/Datenbank.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class roCommand;
class roListBox;
class sevText;

// "Anträge und Pässe ausfüllen": twenty fields placed with the mouse on a
// preview of the form at a third of its size, ten printing the chosen
// member's data and ten free texts, kept as "*.TAN" templates. The fields
// stand at absolute places: they are the template's data.
class S_Antraege : public QDialog
{
    Q_OBJECT

public:
    explicit S_Antraege(QWidget* parent = nullptr);

    void aktivieren();
    void modusWaehlen(int k); // 0 "Felder beschriften", 1 "Felder verschieben"
    void einstellungVerlassen(int i);
    void druckenKlick();
    void ladenKlick();
    void sichernKlick();

    // The template as the window holds it, and putting one in place.
    Antragsvorlage vorlage() const;
    void vorlageZeigen(const Antragsvorlage& vorlage);
    // A field's place in twips of the window.
    QPoint feldstelle(int i) const;
    bool ziehbar() const { return m_verschieben; }

    std::array<QLineEdit*, Antragsvorlage::feldanzahl> t{};
    std::array<sevText*, 3> tz{};
    std::array<QRadioButton*, 2> opti{};
    std::array<QLabel*, 2> bezdrag{};
    roListBox* li = nullptr;
    QWidget* blatt = nullptr; // the preview; its corner is the window's
    roCommand* drucken = nullptr;
    roCommand* laden = nullptr;
    roCommand* sichern = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void blattBauen();
    void listeFuellen();
    void feldSetzen(int i);
    void vorschauschriftAnpassen();
    bool feldereignis(int i, QEvent* ereignis);
    bool blattereignis(QEvent* ereignis);
    int feldUnter(QPoint pixel) const;
    QPoint inTwips(QPoint pixel) const;

    Datenbank m_db;
    std::array<Antragsfeld, Antragsvorlage::feldanzahl> m_felder;
    bool m_verschieben = false;
    bool m_zieht = false;
    int ziehfeld = -1;
    int greifpunktx = 0;
    int greifpunkty = 0;
};

// The menu item "Anträge und &Pässe".
void antraegezeigen(QWidget* parent);
