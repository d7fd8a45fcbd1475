#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QVector>

// The drives a user may pick for an exchange file or a backup copy: each
// entry shows a text and stands for a root folder. At run time the mounted
// removable media (under /media, /run/media and /mnt) and the home folder;
// a test installs `FesteLaufwerke` with folders of its own.
struct Laufwerk
{
    QString anzeige; // what the drive list shows
    QString wurzel;  // the root folder, with a trailing "/"
};

class Laufwerksliste
{
public:
    virtual ~Laufwerksliste() = default;
    virtual QVector<Laufwerk> laufwerke() = 0;
};

Naht<Laufwerksliste>& laufwerksnaht();
inline QVector<Laufwerk> laufwerke() { return laufwerksnaht().aktuell().laufwerke(); }

// In force while it lives.
class FesteLaufwerke : public Laufwerksliste
{
public:
    QVector<Laufwerk> eintraege;
    QVector<Laufwerk> laufwerke() override { return eintraege; }

private:
    Nahtersatz<Laufwerksliste> m_einsatz{laufwerksnaht(), *this};
};
