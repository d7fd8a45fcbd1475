/*
 * Passes requests for printers, links, the editor, the clipboard and pauses on to Qt, behind an
 * interface that can be exchanged. Callers reach the implementation through betriebssystemnaht();
 * the recording one notes links, editor starts and pauses in `aufrufe` instead of carrying them
 * out.
 */
#include "platform/Betriebssystem.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

class EchtesBetriebssystem : public Betriebssystem
{
public:
    bool druckervorhanden() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    bool urloeffnen(const QString& adresse) override
    {
        return QDesktopServices::openUrl(QUrl(adresse));
    }

    bool texteditorstarten(const QString& datei) override
    {
        // EDITOR counts only where VISUAL is not set at all. With neither, or when the editor does
        // not start, the desktop's own program for the file is asked.
        const QString editor = qEnvironmentVariable("VISUAL", qEnvironmentVariable("EDITOR"));
        if (!editor.isEmpty() && QProcess::startDetached(editor, {datei}))
            return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    }

    void zwischenablagesetzen(const QString& text) override
    {
        QGuiApplication::clipboard()->setText(text);
    }

    QString zwischenablage() override { return QGuiApplication::clipboard()->text(); }

    QString desktopordner() override
    {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }

    // Blocks the calling thread, so no events are handled on it meanwhile.
    void pause(int millisekunden) override { QThread::msleep(millisekunden); }
};

} // namespace

Naht<Betriebssystem>& betriebssystemnaht()
{
    return nahtMit<Betriebssystem, EchtesBetriebssystem>();
}

bool AufzeichnendesBetriebssystem::urloeffnen(const QString& adresse)
{
    // The + binds before the <<, so prefix and address make one entry.
    aufrufe << QStringLiteral("url:") + adresse;
    return true;
}

bool AufzeichnendesBetriebssystem::texteditorstarten(const QString& datei)
{
    aufrufe << QStringLiteral("editor:") + datei;
    return true;
}

void AufzeichnendesBetriebssystem::pause(int millisekunden)
{
    aufrufe << QStringLiteral("pause:%1").arg(millisekunden);
}
