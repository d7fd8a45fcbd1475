#pragma once

#include "office/serienbrief/Serienbriefausgabe.h"
#include "platform/Datenbank.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class Mitgliederlistenzugriff;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class S_Etikettengroesse;
class roCommand;
class roListBox;
class sevText;

// "Serienbriefe / Ettikettendruck": one letter or label text with member
// placeholders, kept in ".SBR" files, merged for the selected, living
// members and printed, listed or handed to the mail window. `aufrufmodus`
// 304 opens it for letters, 305 for labels.
class S_Serienbrief : public QDialog
{
    Q_OBJECT

public:
    // `liste` is handed to the mail window, which marks its members.
    explicit S_Serienbrief(const Mitgliederlistenzugriff* liste, QWidget* parent = nullptr);
    ~S_Serienbrief() override;

    void aktivieren();
    void neuKlick();
    void ladenKlick();
    void sichernKlick(int index); // 0 "Speichern", 1 "Speichern unter"
    void druckenKlick(int index); // output kind 0 printer, 1 report viewer, 2 mail
    void kuerzelGewaehlt(int index);
    void etikettgroesseKlick();
    void schliessenKlick();

    bool geaendert() const { return m_geaendert; }
    S_Etikettengroesse& etikettendialog() { return *m_etiketten; }

    QPlainTextEdit* t = nullptr;
    sevText* kom = nullptr;
    sevText* kom1 = nullptr;
    sevText* kom2 = nullptr;
    roListBox* li = nullptr;
    QCheckBox* aouwandel = nullptr;
    QCheckBox* konpostsperre = nullptr;
    QProgressBar* meter = nullptr;
    std::array<roCommand*, 3> drucken{};
    roCommand* laden = nullptr;
    std::array<roCommand*, 2> sichern{};
    roCommand* neu = nullptr;
    roCommand* ettikettgroesse = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

public slots:
    void reject() override; // the close box closes like "&Schließen"

private:
    void steuerelementeBauen();
    void anordnen();
    void mitgliederZeigen();
    void schriftAnwenden();
    void textSetzen(const QString& text);
    bool etikettenmodus() const;
    bool vorherSichern(const QString& frage); // false: the user cancelled
    bool speichern(bool unterNeuemNamen); // false: nothing was saved
    bool dateiSchreiben();
    Serienbriefauftrag auftrag(int index) const;

    const Mitgliederlistenzugriff* m_liste;
    Datenbank m_db;
    std::vector<Serienbriefmitglied> m_mitglieder;
    std::unique_ptr<S_Etikettengroesse> m_etiketten;
    // Holds the text field; it scrolls a label larger than the room the
    // screen leaves, so the window and its buttons stay in reach.
    QScrollArea* m_textflaeche = nullptr;
    bool m_geaendert = false;
    bool m_textWirdGesetzt = false;
};

// The menu items "&Serienbrief" (304) and "&Ettikettendruck" (305).
void serienbriefzeigen(int modus, const Mitgliederlistenzugriff* liste, QWidget* parent);
