#pragma once

#include "platform/Naht.h"
#include "platform/mail/Mailnachricht.h"

#include <QString>
#include <QStringList>

#include <functional>

// The system's mail interface: a sendmail-compatible program that takes one
// whole message on its input and reads the recipients from its headers.
// Which one: the environment variable ZEB7_MAILPROGRAMM when it names a
// command line (it overrides the setting), else the program set in the
// settings, else "/usr/sbin/sendmail -t -i"; either command line is
// completed by `mailbefehlbilden`. A test installs a
// `Mailprogrammersatz` that runs a program of its own.
class Mailversand
{
public:
    virtual ~Mailversand() = default;
    // Whether the mail program is there to be started.
    virtual bool vorhanden() = 0;
    // The command line, for messages to the user.
    virtual QString programm() const = 0;
    // Sends one message; the empty text on success, otherwise why it failed.
    virtual QString senden(const Mailnachricht& nachricht) = 0;
};

// The mail interface in force; the real program unless a test installed
// another through a `Nahtersatz`.
Naht<Mailversand>& mailversandnaht();
inline Mailversand& mailversand() { return mailversandnaht().aktuell(); }

// Where the set mail program comes from: a command line, empty for the
// default. The settings hand in a function that reads their current value;
// the former source is given back.
std::function<QString()> mailprogrammquelleSetzen(std::function<QString()> quelle);

// The command line of a mail program as typed: a program named alone gets
// "-t -i" (recipients from the headers, a line of "." ends nothing); an
// empty text is the default. A text that names a file as a whole, blanks
// and all, names that program alone; otherwise blanks separate the words,
// and single or double quotes group a path with blanks.
QStringList mailbefehlbilden(const QString& befehlszeile);

// Why that command line cannot send, as the end of a sentence
// ("...das Mailprogramm /x nicht gefunden wurde oder nicht ausführbar ist");
// empty when its program is there to be started.
QString mailprogrammfehler(const QString& befehlszeile);

// The command line ZEB7_MAILPROGRAMM names; empty when it names none.
QString mailprogrammumgebung();

// A sendmail-compatible program given as its command line (program first,
// then its arguments).
class Sendmailprogramm : public Mailversand
{
public:
    Sendmailprogramm(); // ZEB7_MAILPROGRAMM, the set program or the default, as they stand at each use
    explicit Sendmailprogramm(QStringList befehl);

    static QStringList standardbefehl();         // "/usr/sbin/sendmail" "-t" "-i"
    void befehlSetzen(QStringList befehl)
    {
        m_befehl = std::move(befehl);
        m_eingestellt = false;
    }

    bool vorhanden() override;
    QString programm() const override { return befehl().join(QLatin1Char(' ')); }
    QString senden(const Mailnachricht& nachricht) override;

private:
    QStringList befehl() const;

    QStringList m_befehl;
    bool m_eingestellt = false; // follows the variable and the settings
};

// Runs the given command line as the mail program while it lives.
class Mailprogrammersatz : public Sendmailprogramm
{
public:
    explicit Mailprogrammersatz(QStringList befehl) : Sendmailprogramm(std::move(befehl)) {}

private:
    Nahtersatz<Mailversand> m_einsatz{mailversandnaht(), *this};
};
