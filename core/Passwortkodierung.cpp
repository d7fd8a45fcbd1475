#include "core/Passwortkodierung.h"

#include "core/Textdatei.h"

#include <QRandomGenerator>

Anmeldestand anmeldestand;

void anmeldestandzuruecksetzen()
{
    anmeldestand = Anmeldestand();
}

namespace {

constexpr int verschiebung = 20;
constexpr int kleinsterFueller = 35;

// The code page of the side files decides which character a code stands
// for, so a coded text reads back from the settings file exactly as it was.
int zeichencode(QChar zeichen)
{
    return static_cast<unsigned char>(Textdatei::kodieren(QString(zeichen)).at(0));
}

QChar zeichenzucode(int code)
{
    return Textdatei::dekodieren(QByteArray(1, static_cast<char>(code))).at(0);
}

bool bleibtunveraendert(QChar zeichen)
{
    return zeichen == QChar(0xFC) || zeichen == QChar(0xF6); // "ü", "ö"
}

QChar zeichenkodieren(QChar zeichen)
{
    const int code = zeichencode(zeichen) + verschiebung;
    // A character whose code would leave the eight bits has no coded form;
    // it stays, like "ü" and "ö" (the password windows refuse it).
    if (bleibtunveraendert(zeichen) || code > 255)
        return zeichen;
    return zeichenzucode(code);
}

QChar zeichendekodieren(QChar zeichen)
{
    const int code = zeichencode(zeichen) - verschiebung;
    if (bleibtunveraendert(zeichen) || code < 0)
        return zeichen;
    return zeichenzucode(code);
}

// A code the side files cannot hold is drawn again as well, so the settings
// file gives back exactly the coded text that was written.
bool fuellerspeicherbar(int code)
{
    return code >= kleinsterFueller && zeichencode(zeichenzucode(code)) == code;
}

QChar fuellzeichen()
{
    int code = 0;
    while (!fuellerspeicherbar(code))
        code = static_cast<int>(QRandomGenerator::global()->bounded(1, 256));
    return zeichenzucode(code);
}

QString kodieren(const QString& text)
{
    QString kodiert;
    kodiert.reserve(text.size() * 2);
    for (QChar zeichen : text) {
        kodiert += zeichenkodieren(zeichen);
        kodiert += fuellzeichen();
    }
    return kodiert;
}

QString dekodieren(const QString& text)
{
    QString klar;
    klar.reserve((text.size() + 1) / 2);
    for (qsizetype i = 0; i < text.size(); i += 2)
        klar += zeichendekodieren(text.at(i));
    return klar;
}

} // namespace

QString passwortkodieren(const QString& text, int modus)
{
    if (modus == 1)
        return kodieren(text);
    if (modus == 0)
        return dekodieren(text);
    return QString();
}

QString unkodierbarezeichen(const QString& text)
{
    QString unkodierbar;
    for (QChar zeichen : text) {
        if (unkodierbar.contains(zeichen))
            continue;
        if (zeichendekodieren(zeichenkodieren(zeichen)) != zeichen)
            unkodierbar += zeichen;
    }
    return unkodierbar;
}
