/*
 * Plays the user's part when something is printed without a printer, and reads back what the
 * scripted dialogs showed. Each step pairs a search for the open window, by its text or title,
 * with an action on that window. The guard stays idle until the Bediener has finished, then closes
 * modal dialogs that are still open.
 */
#include "support/Druckbedienung.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

QStringList druckgespraech(const GeskripteteDialoge& dialoge)
{
    using Art = GeskripteteDialoge::Eintrag::Art;
    QStringList gespraech;
    for (const GeskripteteDialoge::Eintrag& e : dialoge.protokoll) {
        if (e.art == Art::Meldung || e.art == Art::Frage)
            gespraech << QStringLiteral("Meldung: ") + e.text;
        else if (e.art == Art::DateiSpeichern || e.art == Art::DateiOeffnen)
            gespraech << QStringLiteral("Datei: ") + e.text;
    }
    return gespraech;
}

namespace Druckschritte {

Bediener::Schritt hinweisBestaetigen()
{
    return {QStringLiteral("Hinweis \"kein Drucker\""),
            [] {
                // Only a QMessageBox can come out of this search, so the action below may cast its
                // window unchecked.
                return Bediener::offen<QMessageBox>(
                    [](QMessageBox& box) { return box.text() == pdfdruckhinweis; });
            },
            [](QWidget& box) { Bediener::klicken(static_cast<QMessageBox&>(box).button(QMessageBox::Ok)); }};
}

namespace {

QWidget* pdfdateiwahl()
{
    return Bediener::offen<QFileDialog>([](QFileDialog& dialog) { return dialog.windowTitle() == pdfdateititel; });
}

} // namespace

Bediener::Schritt pdfdateiNennen(const QString& pdf)
{
    // The path is captured by value, since the step runs after this function has returned.
    return {QStringLiteral("Dateiwahl \"%1\"").arg(pdfdateititel), pdfdateiwahl,
            [pdf](QWidget& fenster) {
                // The name as typed into the field that has the focus
                // (selectFile() leaves a focused field alone).
                fenster.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pdf);
                Bediener::klicken(Bediener::bestaetigung(fenster));
            }};
}

Bediener::Schritt pdfdateiAbbrechen()
{
    return {QStringLiteral("Dateiwahl \"%1\" abbrechen").arg(pdfdateititel), pdfdateiwahl, [](QWidget& fenster) {
                for (auto* knoepfe : fenster.findChildren<QDialogButtonBox*>())
                    if (QAbstractButton* abbrechen = knoepfe->button(QDialogButtonBox::Cancel))
                        Bediener::klicken(abbrechen);
            }};
}

} // namespace Druckschritte

Dialogwache::Dialogwache(const Bediener& bediener) : m_bediener(bediener)
{
    m_takt.callOnTimeout(this, &Dialogwache::schauen);
    // The timer also fires inside the nested event loop of a modal dialog, where the program's own
    // call is stuck.
    m_takt.start(50);
}

void Dialogwache::schauen()
{
    // Until then an open dialog may be one that a step still has to answer.
    if (!m_bediener.fertig())
        return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // Noted before reject(), since afterwards another window may be on top.
    unerwartet << Bediener::obenauf();
    dialog->reject();
}
