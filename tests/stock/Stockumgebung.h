#pragma once

#include "support/Testumgebung.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A fresh data folder, also the working folder, for the stock windows,
// with the reference date 15.06.2024 and no report head.
class Stockumgebung : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A side file of the data folder, written byte for byte as given
    // (Windows-1252, lines ended as the text has them).
    static void seitendatei(const QString& name, const QByteArray& inhalt);
    static QByteArray roh(const QString& name);
    // A report or side file's lines, decoded.
    static QStringList zeilen(const QString& name);
    // Every later write of the side file fails as on a full disk.
    static void schreibenscheitern(const QString& name);
    // A report's lines after its page head (the date of the reference
    // date and two empty lines, as a new settings file has it).
    static QStringList bericht(const QString& name);
    // The messages and questions shown since the last call.
    QStringList meldungen();

private:
    QString m_arbeitsordner;
};
