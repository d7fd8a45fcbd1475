#include "core/Berichtsdatei.h"

#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dateiersetzung.h"


#include <algorithm>
#include <utility>

Berichtsdatei::Berichtsdatei(QString pfad) : m_pfad(std::move(pfad)) {}

void Berichtsdatei::text(const QString& text)
{
    m_inhalt += text;
}

void Berichtsdatei::zeile(const QString& text)
{
    m_inhalt += text;
    m_inhalt += QStringLiteral("\r\n");
}

bool Berichtsdatei::schliessen()
{
    // Replaced whole, and a link planted at the report's name is replaced
    // itself, never the file it points to.
    if (!Dateiersetzung::schreiben(m_pfad, Textdatei::kodieren(m_inhalt)))
        return false;
    berichtvermerken(m_pfad);
    return true;
}

void listenkopfschreiben(Berichtsdatei& datei, const QString& kopftext, bool kopfdatum)
{
    const bool mitText = !kopftext.trimmed().isEmpty();
    if (mitText)
        datei.text(kopftext);
    if (kopfdatum)
        datei.zeile(QStringLiteral("   Datum: ") + berechnungsdatum);
    if (mitText || kopfdatum) {
        datei.zeile();
        datei.zeile();
    }
}

void listenkopfschreiben(Berichtsdatei& datei)
{
    listenkopfschreiben(datei, kopftext(), kopfdatum());
}

QString berichtszelle(const QString& text)
{
    // Most cells hold nothing to replace: those stay shared, uncopied.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u'|' || c == u'\r' || c == u'\n' || c == u'\t'; }))
        return text;
    QString zelle = text;
    for (QChar& c : zelle) {
        if (c == u'|')
            c = u'¦';
        else if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return zelle;
}

QString berichtszeile(const QStringList& zellen)
{
    QString zeile;
    for (const QString& zelle : zellen)
        zeile += berichtszelle(zelle) + u'|';
    return zeile;
}
