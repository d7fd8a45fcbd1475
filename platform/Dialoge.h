#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <variant>

class QInputDialog;
class QWidget;

// The one way the program talks to the user through standard boxes and
// opens windows modally. Windows and procedures call the free functions
// below; at run time they show real Qt dialogs, in a test a scripted seam
// records every text and answers from a queue, so no test waits on a dialog.

// Keines: a message box without an icon.
enum class Symbol { Information, Frage, Warnung, Kritisch, Keines };
enum class Antwort { Ok, Ja, Nein, Abbrechen };

class Dialogseam
{
public:
    virtual ~Dialogseam() = default;
    virtual void meldung(const QString& text, Symbol symbol) = 0;
    // A Yes/No question (with Cancel when `mitAbbrechen`); `vorbelegt` is
    // the preselected answer.
    virtual Antwort frage(const QString& text, Antwort vorbelegt, bool mitAbbrechen) = 0;
    // An input box; a cancelled box gives the empty text.
    virtual QString eingabe(const QString& aufforderung, const QString& vorgabe) = 0;
    // Open and save dialogs; the empty text when cancelled.
    virtual QString dateiOeffnen(const QString& titel, const QString& ordner, const QString& filter) = 0;
    virtual QString dateiSpeichern(const QString& titel, const QString& ordner, const QString& filter) = 0;
    // Shows a window modally and returns when it is closed or hidden.
    virtual void modalzeigen(QWidget& fenster) = 0;
};

// The seam in force; the real dialogs unless a test installed another
// through a `Nahtersatz`.
Naht<Dialogseam>& dialognaht();
inline Dialogseam& dialoge() { return dialognaht().aktuell(); }

// Title of every message box.
extern const QString meldungstitel;

// The real input box: a long request wraps over lines, so the box stays
// as narrow as a message box rather than as wide as the request.
std::unique_ptr<QInputDialog> eingabefenster(const QString& aufforderung, const QString& vorgabe, QWidget* eltern);

// The text that refuses a step: the heading that ends in "weil...", an
// empty line, then the fault lines (each beginning with "...").
QString weilMeldungstext(const QString& ueberschrift, const QStringList& zeilen);

inline void meldung(const QString& text, Symbol symbol = Symbol::Information)
{
    dialoge().meldung(text, symbol);
}
inline Antwort frage(const QString& text, Antwort vorbelegt = Antwort::Ja, bool mitAbbrechen = false)
{
    return dialoge().frage(text, vorbelegt, mitAbbrechen);
}
inline QString eingabe(const QString& aufforderung, const QString& vorgabe = QString())
{
    return dialoge().eingabe(aufforderung, vorgabe);
}
inline void modalzeigen(QWidget& fenster) { dialoge().modalzeigen(fenster); }

// The scripted seam for tests: records what was shown, answers from queues
// (Ok / Nein / empty text when a queue is empty) and drives a window shown
// modally through a callback instead of an event loop. It is in force while
// it lives. Like the real box, a question without "Abbrechen" cannot be
// cancelled: Escape there answers "Nein", and so does a scripted Abbrechen.
class GeskripteteDialoge : public Dialogseam
{
public:
    struct Eintrag
    {
        enum class Art { Meldung, Frage, Eingabe, DateiOeffnen, DateiSpeichern, Fenster } art;
        QString text;
        Symbol symbol = Symbol::Information;
        Antwort vorbelegt = Antwort::Ok;
        bool mitAbbrechen = false; // a question that offered "Abbrechen"
    };

    std::deque<Antwort> antworten;
    std::deque<QString> eingaben;  // for eingabe and the file dialogs
    // Called with every window shown modally (by its object name); it should
    // act on the window and close or hide it.
    std::function<void(QWidget&)> fensterbehandlung;

    std::vector<Eintrag> protokoll;
    QStringList meldungstexte() const;  // the texts of messages and questions

    void meldung(const QString& text, Symbol symbol) override;
    Antwort frage(const QString& text, Antwort vorbelegt, bool mitAbbrechen) override;
    QString eingabe(const QString& aufforderung, const QString& vorgabe) override;
    QString dateiOeffnen(const QString& titel, const QString& ordner, const QString& filter) override;
    QString dateiSpeichern(const QString& titel, const QString& ordner, const QString& filter) override;
    void modalzeigen(QWidget& fenster) override;

private:
    QString naechsteEingabe();

    Nahtersatz<Dialogseam> m_einsatz{dialognaht(), *this};
};
