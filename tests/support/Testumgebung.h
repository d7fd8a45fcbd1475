#pragma once

#include "platform/Betriebssystem.h"
#include "support/Programmzustand.h"
#include "platform/Dialoge.h"
#include "platform/drucker/Druckziel.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A fresh home folder per test (so the data folder is new), the program
// folder of the build, the program-wide state of a new run, scripted dialogs and
// a recording operating system with a printer; print jobs go to PDF files
// in the home folder, so no test ever reaches a real printer.
class Testumgebung : public Programmzustand
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts as the program does, in the test's fresh home folder. The hint
    // that the data folder was made new belongs to a first start; a test of
    // something else leaves it out of the recorded messages.
    bool startImNeuenOrdner();

    QString heimordner() const { return m_heim.path(); }
    QString erwarteterDatenordner() const;
    static QByteArray dateiinhalt(const QString& pfad);
    // The bytes this program writes to a file of its own for the text of a
    // Windows-1252 file: UTF-8 behind the byte-order mark.
    static QByteArray alsUtf8(const QByteArray& windows1252);
    static QString testdatei(const QString& name);

    GeskripteteDialoge dialoge;
    AufzeichnendesBetriebssystem os;

private:
    QTemporaryDir m_heim;
    QByteArray m_altesHeim;
    QString m_alterOrdner;

protected:
    Pdfdruckziel druckablage{m_heim.path()}; // after m_heim, which it writes into
};
