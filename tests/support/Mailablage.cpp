/*
 * Stands in for the mail program during a test and keeps what would have been sent. The
 * constructor writes a shell script that stores its arguments and standard input as one numbered
 * file per call, and sets it as the program to run. post() reads these files back in call order,
 * and the methods of Post decode subject, text and recipients on request.
 */
#include "support/Mailablage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Returns bytes, not text, because a character can span several escapes: =C3=B6 is one ö.
QByteArray qpDekodieren(const QByteArray& text)
{
    QByteArray ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            ergebnis += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            ++i; // soft line break
        } else {
            ergebnis += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return ergebnis;
}

// Joins the bytes of all encoded words before decoding, so a character split between two words
// stays whole.
QString wortDekodieren(const QString& wert)
{
    static const QRegularExpression wort(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    if (!wert.contains(wort))
        return wert;
    QByteArray utf8;
    for (auto treffer = wort.globalMatch(wert); treffer.hasNext();)
        utf8 += QByteArray::fromBase64(treffer.next().captured(1).toLatin1());
    return QString::fromUtf8(utf8);
}

} // namespace

// X-Aufruf goes in front of the message and so reads as its first header line. A refused mail is
// stored too, before the script fails.
Mailablage::Mailablage()
{
    QFile datei(skript());
    datei.open(QIODevice::WriteOnly);
    datei.write("#!/bin/sh\n"
                "ordner='" + m_ordner.path().toUtf8() + "'\n"
                "n=$(ls \"$ordner\" | grep -c '^post_')\n"
                "ziel=\"$ordner/post_$(printf %04d \"$n\")\"\n"
                "{ echo \"X-Aufruf: $*\"; cat; } > \"$ziel\"\n"
                "if grep -q '^To:.*abgelehnt' \"$ziel\"; then echo 'Empfaenger abgelehnt' >&2; exit 1; fi\n");
    // Closing flushes the script; a file still open for writing may not be executable.
    datei.close();
    datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_programm = std::make_unique<Mailprogrammersatz>(QStringList{skript(), QStringLiteral("-t"), QStringLiteral("-i")});
}

Mailablage::~Mailablage() = default;

QString Mailablage::skript() const
{
    return m_ordner.filePath(QStringLiteral("mailprogramm.sh"));
}

std::vector<Mailablage::Post> Mailablage::post() const
{
    std::vector<Post> alle;
    const QDir ordner(m_ordner.path());
    for (const QString& name : ordner.entryList({QStringLiteral("post_*")}, QDir::Files, QDir::Name)) {
        QFile datei(ordner.filePath(name));
        datei.open(QIODevice::ReadOnly);
        Post p;
        p.roh = datei.readAll();
        const qsizetype trennung = p.roh.indexOf("\n\n");
        QString kopf = QString::fromLatin1(p.roh.left(trennung));
        // Unfolds continued header lines, so that a recipient list broken after a comma splits
        // properly in empfaenger().
        kopf.replace(QStringLiteral("\n "), QStringLiteral(" "));
        for (const QString& zeile : kopf.split(QLatin1Char('\n'))) {
            const qsizetype doppelpunkt = zeile.indexOf(QLatin1Char(':'));
            p.kopf.insert(zeile.left(doppelpunkt), zeile.mid(doppelpunkt + 1).trimmed());
        }
        p.aufruf = p.kopf.value(QStringLiteral("X-Aufruf"));
        alle.push_back(p);
    }
    return alle;
}

QString Mailablage::Post::betreff() const
{
    return wortDekodieren(kopf.value(QStringLiteral("Subject")));
}

QString Mailablage::Post::text() const
{
    return QString::fromUtf8(qpDekodieren(roh.mid(roh.indexOf("\n\n") + 2)));
}

QStringList Mailablage::Post::empfaenger() const
{
    return kopf.value(QStringLiteral("To")).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}
