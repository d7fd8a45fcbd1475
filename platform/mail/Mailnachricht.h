#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the program hands it to the mail program: plain text in
// UTF-8, so umlauts and "€" arrive as typed.
struct Mailnachricht
{
    QStringList empfaenger; // main recipients, plain addresses
    QString betreff;
    QString text;           // lines ended by CR LF or LF
};

// The message in Internet mail form, lines ended by LF as a sendmail-like
// program reads them from its input: the headers (recipients in "To", the
// subject as an encoded word when it is not plain ASCII, date, MIME
// headers for UTF-8 text) and the text quoted-printable, so that no line is
// too long and a line of a single "." cannot end the input early.
QByteArray mailquelltextbilden(const Mailnachricht& nachricht, const QDateTime& zeitpunkt);

// Whether the address can stand in a header as it is: not empty, no blank,
// no control character, no character that would start another address or
// header ("," ";" "<" ">" quotes and parentheses), and only ASCII.
bool mailadresseVerwendbar(const QString& adresse);
