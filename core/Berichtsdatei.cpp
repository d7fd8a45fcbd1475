#include "core/Berichtsdatei.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"

#include <QSaveFile>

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
    QSaveFile datei(m_pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Textdatei::kodieren(m_inhalt);
    if (datei.write(bytes) != bytes.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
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
