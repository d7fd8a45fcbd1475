#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QTimer;
class Maschinenempfang;
class Schussanzeige;
class SeriellerAnschluss;
class roCommand;

// "Ergebnis holen von Auswertemaschine": takes one shooter's series from
// the scoring machine of the settings on its serial port, or from an
// export file of the import folder, or from an OpticScore result file,
// draws it on the target with its figures and hands the result back
// (`Ergebnisuebergabe`). It is made once a run and only hidden by its
// buttons, so its tie-break choice, target type and lists stay.
class T_Disagimport : public QDialog
{
    Q_OBJECT

public:
    explicit T_Disagimport(QWidget* parent = nullptr);
    ~T_Disagimport() override;

    // Each showing is a new reception: the port opened, the received list
    // emptied, a composed DISAG telegram sent again, the import files
    // listed with the file of the named shooter chosen.
    void aktivieren(const QString& nachname = QString(), const QString& vorname = QString());

    // The poll interval and the pause after the log-in byte are multiplied
    // by `zeitfaktor`, the longest waits for the DISAG's answers by
    // `antwortfaktor`. A test makes the first short and the second long: an
    // answer ends its wait as soon as it is there, however busy the machine.
    static inline double zeitfaktor = 1.0;
    static inline double antwortfaktor = 1.0;

    // `ok(0)` "mit 10tel", `ok(1)` "ohne 10tel".
    void okKlick(int index);
    void abbvKlick();
    void disageinstellenKlick();
    void hinweiseKlick();
    void komGewaehlt(int index);
    void compapierkorbKlick();
    void opticscoreKlick();
    void komopticscoreGewaehlt(int index);
    void zeit1Tick();

    QLabel* labelname = nullptr;
    QListWidget* liempfang = nullptr;
    Schussanzeige* anzeige = nullptr;
    QComboBox* kom = nullptr;
    roCommand* compapierkorb = nullptr;
    roCommand* opticscore = nullptr;
    QComboBox* komopticscore = nullptr;
    std::array<roCommand*, 2> ok{};
    roCommand* abbv = nullptr;
    roCommand* disageinstellen = nullptr;
    roCommand* hinweise = nullptr;
    QTimer* Zeit1 = nullptr;
    SeriellerAnschluss* MSComm1 = nullptr;
    Maschinenempfang* empfang = nullptr;

    static const QString schnittstellentext;
    static const QString hinweistext;

protected:
    void reject() override { abbvKlick(); }

private:
    void aufbauen();
    QWidget* empfangsspalte();
    void laden();
    void schnittstelleoeffnen();
    void zeichnen(int bis = 60);
    void empfangzeigen();
    void neueSchuesse();
    void maschinenmeldung(const QString& text);
    void importdateienlisten();
    void schuetzennamenladen();
    void rikastandardlesen();
    void rikastandardschreiben();
    void schliessen();
    int zeit(int ms, double faktor = zeitfaktor) const;

    QString m_nachname;
    QString m_vorname;
    bool m_dateigeladen = false; // the received list holds exactly the chosen file's shots
    bool m_ladesperre = false;
};
