#pragma once

#include "biathlon/Biathlondatei.h"
#include "biathlon/Biathlonfenster.h"

#include <QStringList>
#include <QVector>

#include <array>

class roCommand;
class roListBox;
class sevText;
class S_Biath_Klassen;
class S_Biath_NeueDatei;
class S_Biath_Startkarte;
class S_Biath_Startkartendruck;
class S_Biath_Teilnehmerliste;
class S_Biath_Wertungsliste;

// The biathlon hub: chooses or makes the current event file, shows its
// participants and opens every other biathlon window. It loads those six
// hidden with itself, so their lists (clubs, classes) and boxes live as
// long as it does, and it alone reads and writes the event file.
class S_Biath_Startmodul : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Startmodul(QWidget* parent = nullptr);
    ~S_Biath_Startmodul() override;

    sevText* kom = nullptr;
    roListBox* li = nullptr;
    roCommand *neueskonto = nullptr, *klassen = nullptr, *lilsch = nullptr, *teilnehmerliste = nullptr,
              *wertungsliste = nullptr, *schiesskarten = nullptr, *hilfe = nullptr, *abbv = nullptr;
    std::array<roCommand*, 2> lineu{};

    S_Biath_Klassen* klassenfenster = nullptr;
    S_Biath_Startkarte* startkarte = nullptr;
    S_Biath_NeueDatei* neuedatei = nullptr;
    S_Biath_Teilnehmerliste* teilnehmerfenster = nullptr;
    S_Biath_Wertungsliste* wertungsfenster = nullptr;
    S_Biath_Startkartendruck* druckfenster = nullptr;

    int geaendert = 0;

    // The current event file; "" when none.
    static QString aktuelledatei();

    void aktivieren();
    void biathdateilesen();
    // False (with a message, `geaendert` left at 1) when the file could not
    // be written.
    bool biathdateisichern();
    bool verlassenerlaubt(const QString& frageText);
    void komAufAktuelleDatei();
    void biathschalterpruefen();

    void komGewaehlt();
    void neueskontoKlick();
    void lineuKlick(int i);
    void lilschKlick();
    void klassenKlick();
    void teilnehmerlisteKlick();
    void wertungslisteKlick();
    void schiesskartenKlick();
    void hilfeKlick();
    void schliessen() override; // abbv

    // The participant rows as cell lists, in the list's order.
    QVector<QStringList> teilnehmerzeilen() const;
    QStringList teilnehmertexte() const;
    // Writes a participant row in place of row `zeile`, or adds it for 0.
    // A new or changed start number puts the list back in the order of the
    // start numbers as numbers (a result list leaves it ranked, a click on
    // a heading in another order); the current row goes with its row.
    void teilnehmerSchreiben(int zeile, const QString& zeilentext);
    void teilnehmerSetzen(const QStringList& zeilen);

private:
    void aufbauen();
    void verbinden();
    void kindOeffnen(QWidget& kind);
    Biathlonveranstaltung veranstaltung() const;
    void veranstaltungSetzen(const Biathlonveranstaltung& v);
    void spaltenwahlLaden();
    void spaltenwahlSichern();
    QStringList ereignisdateien() const;

    // A damaged event file was read: its first save keeps the old file.
    QString m_beschaedigteDatei;
};
