#pragma once

#include "events/Bogenzeile.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class roCommand;
class sevText;
class sbogen_eschuss;
class sbogen_startkarte;
class sbogen_startkarte_4er;
class sbogen_Startkartendruck;

// "B O G E N": one archery tournament. Archers are entered, changed and
// deleted, scored on the arrow sheet, kept as a "*.BOG" file, ranked and
// listed, and their start cards printed. The list `li` holds one archer
// line per row, sorted.
class sbogen : public QDialog
{
    Q_OBJECT

public:
    explicit sbogen(QWidget* parent = nullptr);
    ~sbogen() override;

    std::array<sevText*, 9> t{};
    std::array<roCommand*, 2> eingeben{};
    roCommand* loeschen = nullptr;
    roCommand* drucken = nullptr;
    roCommand* pfeile = nullptr;
    std::array<QLabel*, 4> bezerg{};
    QLabel* bild1 = nullptr;
    std::array<QCheckBox*, 2> konew{};
    std::array<sevText*, 3> tb{};
    roCommand* berechnen = nullptr;
    roCommand* starterliste = nullptr;
    QListWidget* li = nullptr;
    roCommand* beenden = nullptr;
    roCommand* laden = nullptr;
    roCommand* sichern = nullptr;
    roCommand* letztliste = nullptr;
    roCommand* schiesskarten = nullptr;
    roCommand* hilfe = nullptr;

    sbogen_eschuss& eschuss() { return *m_eschuss; }
    sbogen_Startkartendruck& startkartendruck() { return *m_druck; }
    sbogen_startkarte& startkarte() { return *m_karte; }

    int datengesichert = 1;
    int neuerdateiname = 0;

    QStringList zeilen() const { return m_zeilen; }
    bool eingabeoffen() const;

    void aktivieren();
    void naechstestartnr();
    void listeneintragwaehlen(int feld, const QString& text);
    void listenklick();
    // Selects row `zeile` (0-based, -1 none) as a click does.
    void zeilewaehlen(int zeile);
    void eingebenKlick(int modus); // 0 new archer, 1 change
    void loeschenKlick();
    void pfeileKlick();
    void ladenKlick();
    enum class Sicherung { nichts, gesichert, fehlgeschlagen };
    Sicherung sichernKlick();
    void beendenKlick();
    void berechnenKlick();
    void starterlisteKlick();
    void druckenKlick();
    void letztlisteKlick();
    void schiesskartenKlick();
    void hilfeKlick();
    // A key typed into an entry field.
    void eingabegetippt();

public slots:
    void reject() override { beendenKlick(); }

private:
    void aufbauen();
    void tabellenfuellen();
    void listeAnzeigen();
    void zeileEinfuegen(const QString& zeile);
    void kennzahlanzeigen();
    void eingabeleeren();
    void markieren(bool an);
    Bogenzeile::Schuetze eingabe() const;
    static void eintragErgaenzen(sevText& feld, const QString& text);

    QStringList m_zeilen;
    std::unique_ptr<sbogen_eschuss> m_eschuss;
    std::unique_ptr<sbogen_startkarte> m_karte;
    std::unique_ptr<sbogen_startkarte_4er> m_vierer;
    std::unique_ptr<sbogen_Startkartendruck> m_druck;
};

// The menu item "Bogen".
void bogenzeigen(QWidget* parent);
