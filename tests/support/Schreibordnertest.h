#pragma once

#include "platform/Schreibpunkte.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// A fresh folder for tests of the ways a file is written, with the failure
// points of the writes cleared before and after each test.
class Schreibordnertest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;

    void SetUp() override { Schreibpunkte::zuruecksetzen(); }
    void TearDown() override { Schreibpunkte::zuruecksetzen(); }

    QString pfad(const QString& name) const { return ordner.filePath(name); }

    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    // What stands at `datei` itself, a link not followed, and its mode.
    static struct stat eintrag(const QString& datei)
    {
        struct stat info{};
        ::lstat(QFile::encodeName(datei).constData(), &info);
        return info;
    }
    static mode_t modus(const QString& datei) { return eintrag(datei).st_mode & 07777; }

    static void anlegen(const QString& datei, const QByteArray& daten)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    }
};
