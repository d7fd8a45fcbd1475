/*
 * Puts message boxes, questions, inputs, file choices and modal windows behind one interface with
 * two implementations. EchteDialoge shows Qt windows and waits for the user; GeskripteteDialoge
 * shows nothing, records each request in `protokoll` and answers from queues filled beforehand.
 * Both give an empty string where an input or file choice yields nothing, so callers need not know
 * which one is at work. dialognaht is the access point and names EchteDialoge as the real
 * implementation.
 */
#include "platform/Dialoge.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

const QString meldungstitel = QStringLiteral("ZEB 7.0");

// Every line ends in a line break, the last one too: heading "A" with the line "b" gives "A", an
// empty line, "b" and a final break.
QString weilMeldungstext(const QString& ueberschrift, const QStringList& zeilen)
{
    const QString umbruch = QStringLiteral("\r\n");
    QString text = ueberschrift + umbruch + umbruch;
    for (const QString& zeile : zeilen)
        text += zeile + umbruch;
    return text;
}

namespace {

QMessageBox::Icon qtSymbol(Symbol symbol)
{
    switch (symbol) {
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Warnung: return QMessageBox::Warning;
    case Symbol::Kritisch: return QMessageBox::Critical;
    case Symbol::Keines: return QMessageBox::NoIcon;
    case Symbol::Information: break;
    }
    return QMessageBox::Information;
}

// The window a box belongs to, decided as the box is made, before it is
// first shown: the window the user works in, whichever window the window
// manager names active meanwhile.
QWidget* aktivesFenster()
{
    return fensterbau::arbeitsfenster();
}

// Qt's own file dialog: a desktop's native one (GTK's) needs glib's event
// loop, which the program does not run (programmumgebungvorbereiten).
constexpr QFileDialog::Options eigenerDateidialog = QFileDialog::DontUseNativeDialog;

// While a box or a file dialog waits for the user, the pointer is the
// normal one, also where the work that asks shows the hourglass: a box
// under an hourglass looks as if it took no input.
class Zeigerfuerdialog : public Mauszeiger
{
public:
    Zeigerfuerdialog() : Mauszeiger(Qt::ArrowCursor) {}
};

class EchteDialoge : public Dialogseam
{
public:
    void meldung(const QString& text, Symbol symbol) override
    {
        QMessageBox box(qtSymbol(symbol), meldungstitel, text, QMessageBox::Ok, aktivesFenster());
        // Needs a name: an unnamed object would be gone at the end of this statement, before
        // exec() starts to wait.
        const Zeigerfuerdialog zeiger;
        box.exec();
    }

    Antwort frage(const QString& text, Antwort vorbelegt, bool mitAbbrechen) override
    {
        auto knoepfe = QMessageBox::Yes | QMessageBox::No;
        if (mitAbbrechen)
            knoepfe |= QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, meldungstitel, text, knoepfe, aktivesFenster());
        // Ja and Ok both end up at Yes, the default of this chain.
        box.setDefaultButton(vorbelegt == Antwort::Nein        ? QMessageBox::No
                             : vorbelegt == Antwort::Abbrechen ? QMessageBox::Cancel
                                                               : QMessageBox::Yes);
        const Zeigerfuerdialog zeiger;
        // Closing the box or pressing Esc counts as Cancel if that button is there; otherwise Qt
        // takes No as the escape button, so the answer is Nein.
        switch (box.exec()) {
        case QMessageBox::Yes: return Antwort::Ja;
        case QMessageBox::No: return Antwort::Nein;
        default: return Antwort::Abbrechen;
        }
    }

    QString eingabe(const QString& aufforderung, const QString& vorgabe) override
    {
        const std::unique_ptr<QInputDialog> box = eingabefenster(aufforderung, vorgabe, aktivesFenster());
        const Zeigerfuerdialog zeiger;
        // Cancel gives an empty string, so a caller testing isEmpty() cannot tell it from an
        // accepted empty input.
        return box->exec() == QDialog::Accepted ? box->textValue() : QString();
    }

    QString dateiOeffnen(const QString& titel, const QString& ordner, const QString& filter) override
    {
        const Zeigerfuerdialog zeiger;
        return QFileDialog::getOpenFileName(aktivesFenster(), titel, ordner, filter, nullptr, eigenerDateidialog);
    }

    QString dateiSpeichern(const QString& titel, const QString& ordner, const QString& filter) override
    {
        const Zeigerfuerdialog zeiger;
        return QFileDialog::getSaveFileName(aktivesFenster(), titel, ordner, filter, nullptr, eigenerDateidialog);
    }

    void modalzeigen(QWidget& fenster) override
    {
        // A QDialog brings its own waiting loop; its result code is dropped here, so the caller
        // has to ask the window itself.
        if (auto* dialog = qobject_cast<QDialog*>(&fenster)) {
            dialog->exec();
            return;
        }
        // A plain window: modal until it is hidden or destroyed.
        QPointer<QWidget> beobachtet(&fenster);
        // Set before show(), because Qt does not apply a change of modality to a window already
        // visible.
        fenster.setWindowModality(Qt::ApplicationModal);
        fenster.show();
        QEventLoop schleife;
        // The QPointer turns null when the window is deleted while its events run, so the loop
        // ends without touching it. WaitForMoreEvents sleeps between events instead of spinning.
        while (beobachtet && beobachtet->isVisible())
            schleife.processEvents(QEventLoop::WaitForMoreEvents);
    }
};

} // namespace

// The caller owns the box through the pointer although it also has a parent, so the parent must
// outlive it: a parent destroyed first would delete the box a second time.
std::unique_ptr<QInputDialog> eingabefenster(const QString& aufforderung, const QString& vorgabe, QWidget* eltern)
{
    auto box = std::make_unique<QInputDialog>(eltern);
    box->setWindowTitle(meldungstitel);
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(aufforderung);
    box->setTextValue(vorgabe);
    // QInputDialog offers no access to its label, so it is looked up among the children after the
    // text is set. Wrapping keeps a long prompt from widening the box.
    for (QLabel* text : box->findChildren<QLabel*>())
        text->setWordWrap(true);
    return box;
}

Naht<Dialogseam>& dialognaht()
{
    return nahtMit<Dialogseam, EchteDialoge>();
}

// Messages and questions in the order they were asked; input prompts, file titles and window names
// in the log are left out.
QStringList GeskripteteDialoge::meldungstexte() const
{
    QStringList texte;
    for (const Eintrag& e : protokoll)
        if (e.art == Eintrag::Art::Meldung || e.art == Eintrag::Art::Frage)
            texte << e.text;
    return texte;
}

void GeskripteteDialoge::meldung(const QString& text, Symbol symbol)
{
    protokoll.push_back({Eintrag::Art::Meldung, text, symbol, Antwort::Ok});
}

Antwort GeskripteteDialoge::frage(const QString& text, Antwort vorbelegt, bool mitAbbrechen)
{
    // Recorded before an answer is looked for, so a question without a scripted answer is in the
    // log too.
    protokoll.push_back({Eintrag::Art::Frage, text, Symbol::Frage, vorbelegt, mitAbbrechen});
    // With the queue used up the answer is Nein, whatever `vorbelegt` says; the preset is only
    // logged.
    if (antworten.empty())
        return Antwort::Nein;
    const Antwort a = antworten.front();
    antworten.pop_front();
    // A scripted Abbrechen turns into Nein where the question offers no Cancel. The queue entry is
    // used up either way.
    return a == Antwort::Abbrechen && !mitAbbrechen ? Antwort::Nein : a;
}

// Text inputs and both file dialogs draw from this one queue, so its entries must stand in the
// order the program asks. An empty queue acts like a cancelled dialog.
QString GeskripteteDialoge::naechsteEingabe()
{
    if (eingaben.empty())
        return QString();
    const QString e = eingaben.front();
    eingaben.pop_front();
    return e;
}

// The preset text is ignored: it is neither logged nor used as the answer.
QString GeskripteteDialoge::eingabe(const QString& aufforderung, const QString&)
{
    protokoll.push_back({Eintrag::Art::Eingabe, aufforderung});
    return naechsteEingabe();
}

QString GeskripteteDialoge::dateiOeffnen(const QString& titel, const QString&, const QString&)
{
    protokoll.push_back({Eintrag::Art::DateiOeffnen, titel});
    return naechsteEingabe();
}

QString GeskripteteDialoge::dateiSpeichern(const QString& titel, const QString&, const QString&)
{
    protokoll.push_back({Eintrag::Art::DateiSpeichern, titel});
    return naechsteEingabe();
}

void GeskripteteDialoge::modalzeigen(QWidget& fenster)
{
    // Logged before the handler runs, so dialogs the handler itself sets off stand after their
    // window in the log.
    protokoll.push_back({Eintrag::Art::Fenster, fenster.objectName()});
    // The handler plays the user's part on a window that is not shown here; without one the call
    // returns at once.
    if (fensterbehandlung)
        fensterbehandlung(fenster);
}
