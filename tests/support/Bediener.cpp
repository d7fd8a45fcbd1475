/*
 * Answers modal windows from a timer while the test itself is stuck in their event loops. For each
 * step tick first looks for the window, then lets the thinking time pass, then answers and, if the
 * step asks for it, waits for the window to close. m_seit restarts at each of these changes and so
 * measures both the thinking time and the patience. A timeout leads to abbrechen, after which each
 * tick only closes windows.
 */
#include "support/Bediener.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

Bediener::Bediener(std::vector<Schritt> schritte, int bedenkzeitMs, int geduldMs)
    : m_schritte(std::move(schritte)), m_bedenkzeit(bedenkzeitMs), m_geduld(geduldMs)
{
    m_seit.start();
    QTimer::singleShot(takt, this, &Bediener::tick);
}

void Bediener::klicken(QAbstractButton* knopf)
{
    if (!knopf) {
        ADD_FAILURE() << "no button to click";
        return;
    }
    QWidget* fenster = knopf->window();
    const QPoint stelle = knopf->mapTo(fenster, knopf->rect().center());
    // A button pushed out of its window could not be hit by a user, so it fails the test instead
    // of being clicked.
    if (!fenster->rect().contains(stelle)) {
        ADD_FAILURE() << knopf->text().toStdString() << " lies outside its window";
        return;
    }
    // Sent to the window and not to the button, so Qt delivers it to whatever lies at that point.
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, stelle);
}

void Bediener::taste(QWidget& fenster, Qt::Key taste)
{
    QTest::keyClick(fenster.windowHandle(), taste);
}

// Returns the first visible button with the accept role, or nullptr, which klicken reports as a
// failure.
QAbstractButton* Bediener::bestaetigung(QWidget& dialog)
{
    for (auto* knoepfe : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* knopf : knoepfe->buttons())
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole && knopf->isVisible())
                return knopf;
    return nullptr;
}

QString Bediener::obenauf()
{
    QWidget* oben = QApplication::activeModalWidget();
    if (!oben)
        return QStringLiteral("kein modales Fenster");
    const auto* box = qobject_cast<QMessageBox*>(oben);
    return QStringLiteral("%1 \"%2\"%3")
        .arg(QString::fromLatin1(oben->metaObject()->className()), oben->windowTitle(),
             box ? QStringLiteral(": ") + box->text() : QString());
}

// Called again from the event loops the answers open, through a timer of
// its own each time (Qt fires no timer again while its call runs): a step
// that leads into a dialog of its own is counted done before it is
// answered.
void Bediener::tick()
{
    QTimer::singleShot(takt, this, &Bediener::tick);
    if (m_abgebrochen) {
        schliessen();
        return;
    }
    if (m_warten) {
        // The QPointer is null once the window is deleted, so both a deleted and a hidden window
        // count as closed.
        if (!m_fenster || !m_fenster->isVisible()) {
            m_warten = false;
            m_seit.restart();
        } else if (m_seit.elapsed() > m_geduld) {
            abbrechen(QStringLiteral("nahm die Antwort nicht an"));
        }
        return;
    }
    if (m_naechster == m_schritte.size())
        return;
    const Schritt& schritt = m_schritte[m_naechster];
    if (!m_bedenken) {
        m_fenster = schritt.finden();
        if (m_fenster) {
            m_bedenken = true;
            m_seit.restart();
        } else if (m_seit.elapsed() > m_geduld) {
            abbrechen(QStringLiteral("erschien nicht"));
        }
        return;
    }
    // With the default of 1500 ms and a look every 50 ms, the answer comes at the first tick after
    // more than 1500 ms.
    if (m_seit.elapsed() <= m_bedenkzeit)
        return;
    // All state must be moved on before the answer, which may open a nested event loop where tick
    // runs again. If the window vanished during the thinking time, the step counts as done without
    // an answer.
    m_bedenken = false;
    ++m_naechster;
    m_warten = schritt.schliesst;
    m_seit.restart();
    if (m_fenster)
        schritt.antworten(*m_fenster);
}

void Bediener::abbrechen(const QString& grund)
{
    // While waiting, m_naechster already points past the answered step, so the name is taken from
    // the one before.
    ADD_FAILURE() << m_schritte[m_warten ? m_naechster - 1 : m_naechster].name.toStdString() << ": "
                  << grund.toStdString() << "; obenauf: " << obenauf().toStdString();
    m_abgebrochen = true;
    schliessen();
}

// Closes the window on top, tick by tick, down to the window the test
// opened, so every event loop of the program returns.
void Bediener::schliessen()
{
    QWidget* oben = QApplication::activeModalWidget();
    // Must be tested before QDialog, since a QProgressDialog is one too and would be rejected
    // instead of cancelled.
    if (auto* box = qobject_cast<QProgressDialog*>(oben))
        box->cancel();
    else if (auto* dialog = qobject_cast<QDialog*>(oben))
        dialog->reject();
    else if (oben)
        oben->hide();
}
