#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

// Works the program's real windows as a user would, while the program waits
// in them: each step waits for its window to stand open, lets more than
// `bedenkzeitMs` of event processing pass (longer than the delay after
// which the program shows a progress box), then answers through the window
// system, where a window another modal window blocks takes no input. A step
// whose window never comes, or does not close on its answer, within
// `geduldMs` fails the test and every dialog is closed, so the test ends
// instead of hanging.
class Bediener : public QObject
{
public:
    struct Schritt
    {
        QString name;                          // for the failure message
        std::function<QWidget*()> finden;      // the step's window while it stands open, else nullptr
        std::function<void(QWidget&)> antworten;
        bool schliesst = true; // the answer closes the window: the next step waits for that
    };

    explicit Bediener(std::vector<Schritt> schritte, int bedenkzeitMs = 1500, int geduldMs = 30000);

    // Every step answered and its window closed.
    bool fertig() const
    {
        return m_naechster == m_schritte.size() && !m_abgebrochen && (!m_warten || !m_fenster || !m_fenster->isVisible());
    }
    bool abgebrochen() const { return m_abgebrochen; }

    // The visible top-level window of type `Fenster` that `passt`.
    template <typename Fenster>
    static QWidget* offen(const std::function<bool(Fenster&)>& passt = {})
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Fenster*>(w); f && f->isVisible() && (!passt || passt(*f)))
                return f;
        return nullptr;
    }

    // A click on `knopf` through the window system; a failure of the test
    // when there is no button.
    static void klicken(QAbstractButton* knopf);
    // A key pressed while `fenster` is the window in front, through the
    // window system.
    static void taste(QWidget& fenster, Qt::Key taste);
    // The button of `dialog` that accepts it ("Speichern", "Drucken").
    static QAbstractButton* bestaetigung(QWidget& dialog);
    // The window that takes the input now, for a failure message.
    static QString obenauf();

private:
    void tick();
    void abbrechen(const QString& grund);
    void schliessen();

    std::vector<Schritt> m_schritte;
    size_t m_naechster = 0;
    QPointer<QWidget> m_fenster; // of the step being answered
    bool m_bedenken = false;     // found, waiting before the answer
    bool m_warten = false;       // answered, waiting for the window to close
    bool m_abgebrochen = false;
    int m_bedenkzeit;
    int m_geduld;
    QElapsedTimer m_seit; // since the step began, was found or was answered
    static constexpr int takt = 50; // ms between two looks
};
