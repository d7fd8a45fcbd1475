#pragma once

#include "platform/Gesamtersetzung.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The files a data folder keeps as links (a club may keep a single file
// elsewhere, shared with another installation), while a new content of the
// whole folder is built beside it and then takes its place (a restore, a
// take-over). The new content of such a name goes where the link leads,
// and the link stays a link.
//
// Everything new is built and synced first: the new folder beside the data
// folder, and each linked file's new content beside the file it replaces
// (einrichten). Then the folder and the linked files take their new
// content together, all or nothing (einsetzen; Gesamtersetzung says how a
// kill or a failure between the steps is finished or put back). When
// nothing is changed after all, the drafts go (verwerfen).
class Verknuepftedateien
{
public:
    // `ordner` is the data folder where it really lies (no link to it).
    explicit Verknuepftedateien(QString ordner);
    ~Verknuepftedateien(); // removes the drafts not put in place

    Verknuepftedateien(const Verknuepftedateien&) = delete;
    Verknuepftedateien& operator=(const Verknuepftedateien&) = delete;

    // Notes each of `namen` kept as a link in the data folder. Such a link
    // must lead to a plain file: one that leads nowhere (or to a pipe, a
    // device, a folder), and one of another account a shared folder does
    // not follow (Dateiersetzung::ablageort()), is refused before anything
    // changes, `fehler` naming it and the reason, and for one that leads
    // nowhere where it leads and to attach the drive or share.
    bool finden(const QStringList& namen, QString* fehler);
    // Whether finden() noted `name` as a link.
    bool verknuepft(const QString& name) const;

    // The new folder `neu` holds the new content of each noted name as a
    // plain file: it is built beside the file the link leads to (or put at
    // that file's place in `neu`, when it lies in the data folder itself),
    // and `neu` takes the link in its place. A name where `neu` still holds
    // the link got no new content: its file keeps its own. Two links that
    // lead to one file: it takes the content of the first name. False
    // (`fehler` naming the file and the reason) when a content cannot be
    // built; the drafts are then removed.
    bool einrichten(const QString& neu, QString* fehler);
    // Then the complete folder `neu` takes the data folder's place and each
    // linked file its new content, all or nothing; `vorgang` is what the
    // user started, as the next start names it should the run be killed
    // meanwhile. `neu` and the drafts are gone afterwards, but after
    // `unvollendet`, when the next start needs them.
    Gesamtersetzung::Ergebnis einsetzen(const QString& neu, const QString& vorgang, QString* fehler);
    // When nothing is to change: the drafts go, the files stay.
    void verwerfen();

private:
    struct Verknuepft
    {
        QString name;    // in the data folder
        QString ziel;    // the plain file the link leads to
        QString entwurf; // the new content built beside `ziel`
    };
    bool vorbereiten(Verknuepft& v, const QString& neu, QString* fehler);
    bool verknuepfungsetzen(const Verknuepft& v, const QString& neu, QString* fehler) const;

    QString m_ordner;
    QVector<Verknuepft> m_verknuepft;
};
