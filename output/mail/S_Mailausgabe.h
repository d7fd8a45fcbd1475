#pragma once

#include "output/mail/Mailausgaberegeln.h"

#include <QDialog>

#include <array>
#include <memory>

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
    QPlainTextEdit* t = nullptr;               // the message text, or one recipient's mail of a hand-over
    // A hand-over with member blocks is shown as the members receive it:
    // one recipient's mail at a time, read only, with these to go on.
    QLabel* empfaenger = nullptr;              // "Mail 1 von 3 an ..."
    std::array<roCommand*, 2> blaettern{};     // "< Vorherige Mail", "Nächste Mail >"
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
    void textsetzen(std::unique_ptr<Mailtext> gelesen);
    QVector<Mailmitglied> markierteMitglieder() const;
    void versenden();
    // The text that is sent and saved: the text with member blocks while
    // the window shows one recipient's mail, else what the text box holds.
    QString mailtext() const;
    void empfaengerzeigen(int index);
    QLayout* empfaengerleisteAufbauen();
    bool speichern(bool unterNeuemNamen);
    bool vorherSichern(const QString& frage); // false: the user cancelled

    Mailmitglieder m_mitglieder;
    std::unique_ptr<Mailtext> m_bloecke; // the text with member blocks, read into them once; none without
    QVector<Blockempfaenger> m_empfaenger;
    int m_gezeigt = 0;                   // index of the mail shown
    bool m_mailprogramm = false;
    bool m_textWirdGesetzt = false;
};

// Opens the mail window modally and returns when it has closed; "mail.txt"
// is gone then.
void mailausgabezeigen(const Mitgliederlistenzugriff* liste);
