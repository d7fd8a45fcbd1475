#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QStringList>

// Services of the operating system the program uses. At run time the real
// ones; a test installs `AufzeichnendesBetriebssystem`, which records what
// was asked and answers as the test set it up.
class Betriebssystem
{
public:
    virtual ~Betriebssystem() = default;
    virtual bool druckervorhanden() = 0;
    virtual bool urloeffnen(const QString& adresse) = 0;     // web page or "mailto:" link
    virtual bool texteditorstarten(const QString& datei) = 0;
    virtual void zwischenablagesetzen(const QString& text) = 0;
    virtual QString zwischenablage() = 0;
    virtual QString desktopordner() = 0;
    virtual void pause(int millisekunden) = 0;
};

// The services in force; the real ones unless a test installed others
// through a `Nahtersatz`.
Naht<Betriebssystem>& betriebssystemnaht();
inline Betriebssystem& betriebssystem() { return betriebssystemnaht().aktuell(); }

// In force while it lives.
class AufzeichnendesBetriebssystem : public Betriebssystem
{
public:
    bool drucker = true;
    QString desktop;
    QString ablage;
    QStringList aufrufe; // "url:...", "editor:...", "pause:..."

    bool druckervorhanden() override { return drucker; }
    bool urloeffnen(const QString& adresse) override;
    bool texteditorstarten(const QString& datei) override;
    void zwischenablagesetzen(const QString& text) override { ablage = text; }
    QString zwischenablage() override { return ablage; }
    QString desktopordner() override { return desktop; }
    void pause(int millisekunden) override;

private:
    Nahtersatz<Betriebssystem> m_einsatz{betriebssystemnaht(), *this};
};
