#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class roCommand;
class sevText;

// The report viewer: lays out the report file named by `listendatei` into
// aligned columns, keeps the result in "text.txt" in the data folder and
// shows it, still editable, in a fixed-pitch font. It is loaded once per
// program run (see Listenausgabe.h) and hides itself instead of closing, so
// the font choices hold; every hiding sets `listenausgabegeladen` to 1.
// The layout rules live in Listenlayout, the file work in Textausgabedateien.
class A_Textausgabe : public QDialog
{
    Q_OBJECT

public:
    explicit A_Textausgabe(QWidget* parent = nullptr);
    ~A_Textausgabe() override;

    // Lays the current `listendatei` out anew and fills the text box; runs
    // before every showing and after every return from the help window.
    // False when the viewer has hidden itself instead (missing report, or
    // the too long text went to the system editor).
    bool aktivieren();

    // Event handlers.
    void abbvKlick();
    void hilfeKlick();
    void komGewaehlt();
    void konKlick(int index);
    void schriftgroessesetzen(int groesse);
    void tzVerlassen();
    void befehl1Klick();  // printer set-up
    void textdrucken();   // "Text drucken": the text box as it stands
    void command1Klick(); // "Datei drucken": the whole laid-out "text.txt"
    void listtabelleKlick();

    QPlainTextEdit* t = nullptr;
    sevText* kom = nullptr;
    std::array<QCheckBox*, 2> kon{};           // "Fett", "Kursiv"
    std::array<roCommand*, 2> plus1{};         // "-1", "+1"
    std::array<roCommand*, 2> plus5{};         // "-5", "+5"
    QLabel* groesse = nullptr;                 // the font size shown
    sevText* tz = nullptr;                     // "Linker Rand ="
    roCommand* befehl1 = nullptr;              // "&Einstellungen"
    roCommand* drucken = nullptr;              // "Text drucken"
    roCommand* command1 = nullptr;             // "Datei drucken"
    std::array<QRadioButton*, 2> optiformat{}; // "Hochformat", "Querformat"
    roCommand* listtabelle = nullptr;          // "Excel"
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

public slots:
    void reject() override; // Escape and the title bar's close box hide like "&Schließen"

private:
    void laden();
    QGroupBox* schriftartrahmenAufbauen();
    QGroupBox* groessenrahmenAufbauen();
    QGroupBox* druckrahmenAufbauen();
    QGroupBox* tabellenrahmenAufbauen();
    void anordnen();
    void verbinden();
    void schriftenFuellen();
    void fensterplatzieren();
    void textzeigen(const QString& text);
    void verbergen();
    void druckvorgang(const QStringList& zeilen);
};
