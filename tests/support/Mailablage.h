#pragma once

#include "platform/mail/Mailversand.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A mail program for tests: a small shell script in a folder of its own
// (with a blank in its name, as "Mail Programme" has) that stores every message it is given in a file of its own, in order, with
// the command line it was called with. A message to an address containing
// "abgelehnt" is stored as well but refused (exit code 1, a text on stderr).
// The script is the mail program in force while the object lives.
class Mailablage
{
public:
    struct Post
    {
        QString aufruf;                 // the arguments, joined by blanks
        QMap<QString, QString> kopf;    // header name -> value as stored (folded lines joined)
        QByteArray roh;                 // the whole message as received
        QString betreff() const;        // the subject, encoded words decoded
        QString text() const;           // the body, quoted-printable decoded (UTF-8)
        QStringList empfaenger() const; // the "To" addresses
    };

    Mailablage();
    ~Mailablage();

    QString skript() const;
    std::vector<Post> post() const;

private:
    QTemporaryDir m_ordner{QDir::tempPath() + QStringLiteral("/Mail Programme-XXXXXX")};
    std::unique_ptr<Mailprogrammersatz> m_programm;
};
