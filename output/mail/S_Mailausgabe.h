#pragma once

#include "output/mail/Mailausgaberegeln.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QProgressBar;
class roCommand;
class roListBox;
class sevText;

// The mail window "Mailfunktionen": a subject and a text, sent through the
// mail program to the members marked in its own list, one message per
// member. Modules hand it merged texts in "mail.txt" (see Mailuebergabe.h);
// the main menu opens it with an empty text. It is built afresh at every
// opening; the rules live in Mailausgaberegeln.
class S_Mailausgabe : public QDialog
{
    Q_OBJECT

public:
    // `liste`, when given, is the main window's member list: the members
    // highlighted there start marked, unless the hand-over text has member
    // blocks, whose members then start marked.
    explicit S_Mailausgabe(const Mitgliederlistenzugriff* liste = nullptr, QWidget* parent = nullptr);
    ~S_Mailausgabe() override;

    // Event handlers.
    void druckenKlick();
    void auswahlKlick(int gruppe);
    void neuKlick();
    void ladenKlick();
    void sichernKlick(int index); // 0 "Speichern", 1 "Speichern unter"
    void abbvKlick();
    void hilfeKlick();

    // 1 while the text is unchanged since the opening, "Neu", loading or saving.
    int mailgesichert = 1;
    // The members of the list, row n at index n - 1.
    const QVector<Mailmitglied>& mitglieder() const { return m_mitglieder.mitAdresse; }

    std::array<sevText*, 4> te{};              // te[3] the subject
    QPlainTextEdit* t = nullptr;               // the message text
    roListBox* li = nullptr;
    QLabel* ohnemail = nullptr;                // the members left out for want of an address
    std::array<roCommand*, 9> auswahl{};       // "Alle" ... "Vorstand", "Zwischenablage"
    roCommand* drucken = nullptr;              // send
    roCommand* neu = nullptr;
    roCommand* laden = nullptr;
    std::array<roCommand*, 2> sichern{};       // "Speichern", "Speichern unter"
    QProgressBar* meter = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

public slots:
    void reject() override; // Escape and the close box close like "&Schließen"

private:
    void anordnen();
    QLayout* auswahlknoepfeAufbauen();
    QLayout* knopfleisteAufbauen();
    void verbinden();
    void fensterladen(const Mitgliederlistenzugriff* liste);
    bool mitgliederlesen();
    void listefuellen();
    void spaltenbreitenanpassen();
    void anfangsmarkierungen(const Mitgliederlistenzugriff* liste);
    void textsetzen(const QString& text);
    QVector<Mailmitglied> markierteMitglieder() const;
    void versenden();
    bool speichern(bool unterNeuemNamen);
    bool vorherSichern(const QString& frage); // false: the user cancelled

    Mailmitglieder m_mitglieder;
    bool m_mailprogramm = false;
    bool m_textWirdGesetzt = false;
};

// Opens the mail window modally and returns when it has closed; "mail.txt"
// is gone then.
void mailausgabezeigen(const Mitgliederlistenzugriff* liste);
