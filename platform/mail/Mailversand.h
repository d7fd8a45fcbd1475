#pragma once

#include "platform/Naht.h"
#include "platform/mail/Mailnachricht.h"

#include <QString>
#include <QStringList>

// The system's mail interface: a sendmail-compatible program that takes one
// whole message on its input and reads the recipients from its headers
// ("/usr/sbin/sendmail -t -i" unless the environment variable
// ZEB7_MAILPROGRAMM names another command line). A test installs a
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

// A sendmail-compatible program given as its command line (program first,
// then its arguments).
class Sendmailprogramm : public Mailversand
{
public:
    Sendmailprogramm();                          // the default or ZEB7_MAILPROGRAMM
    explicit Sendmailprogramm(QStringList befehl);

    static QStringList standardbefehl();         // "/usr/sbin/sendmail" "-t" "-i"
    void befehlSetzen(QStringList befehl) { m_befehl = std::move(befehl); }

    bool vorhanden() override;
    QString programm() const override { return m_befehl.join(QLatin1Char(' ')); }
    QString senden(const Mailnachricht& nachricht) override;

private:
    QStringList m_befehl;
};

// Runs the given command line as the mail program while it lives.
class Mailprogrammersatz : public Sendmailprogramm
{
public:
    explicit Mailprogrammersatz(QStringList befehl) : Sendmailprogramm(std::move(befehl)) {}

private:
    Nahtersatz<Mailversand> m_einsatz{mailversandnaht(), *this};
};
