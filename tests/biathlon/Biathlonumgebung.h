#pragma once

#include "support/Testumgebung.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A fresh data folder that is also the working folder, where the report
// files land.
class Biathlonumgebung : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes of a file of CR LF lines in Windows-1252.
    static QByteArray dateibytes(const QStringList& zeilen);
    bool dateiAnlegen(const QString& name, const QByteArray& inhalt) const;
    // A participant row: 32 cells, the given ones set (column → text).
    static QString teilnehmer(std::initializer_list<std::pair<int, const char*>> zellen);

private:
    QString m_arbeitsordner;
};
