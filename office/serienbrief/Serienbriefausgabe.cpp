#include "office/serienbrief/Serienbriefausgabe.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfsprozeduren.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Datenbank.h"
#include "platform/drucker/Drucker.h"

#include <QFileInfo>

#include <optional>

namespace {

const QString mitgliederabfrage = QStringLiteral(
    "select * from mitglieder where selektiert = 'X' and aktiv <> 'V' order by Nachname, Vorname");

QString umlauteumwandeln(const QString& zeile)
{
    uebergabetext = zeile;
    umlauteumschreiben();
    return uebergabetext;
}

QString schreibfehler(const QString& pfad)
{
    return QStringLiteral("Die Datei ") + QFileInfo(pfad).fileName()
           + QStringLiteral(" konnte nicht geschrieben werden. Der Serienbrief wurde nicht ausgegeben.");
}

// The printer side of a run: the page feed after a letter or a full label
// sheet waits until something follows it, so the job never ends on an
// empty page.
class Serienbriefdruck
{
public:
    Serienbriefdruck(Drucker& drucker, const Serienbriefauftrag& auftrag, Etikettenwerte& etiketten)
        : m_drucker(drucker), m_auftrag(auftrag), m_etiketten(etiketten)
    {
        druckerschriftsetzen(m_drucker, auftrag.schriftname, qint16(auftrag.schriftgroesse));
        m_drucker.zeiledrucken();
    }

    void mitgliedBeginnen()
    {
        if (m_seiteFaellig)
            m_drucker.neueSeite();
        m_seiteFaellig = false;
        if (m_auftrag.etiketten) {
            m_drucker.setX(m_etiketten.etikettlinks());
            m_drucker.setY(m_etiketten.etikettoben());
        }
    }

    void zeile(const QString& text)
    {
        if (m_auftrag.etiketten)
            m_drucker.setX(m_etiketten.etikettlinks());
        m_drucker.zeiledrucken(text);
    }

    void mitgliedBeenden()
    {
        m_seiteFaellig = m_auftrag.etiketten ? m_etiketten.etikettweiterschalten() : true;
    }

private:
    Drucker& m_drucker;
    const Serienbriefauftrag& m_auftrag;
    Etikettenwerte& m_etiketten;
    bool m_seiteFaellig = false;
};

} // namespace

QString serienbriefdatei(const char* name)
{
    return datenordner + QString::fromLatin1(name);
}

bool serienbriefmitgliederlesen(Datenbank& db, std::vector<Serienbriefmitglied>& mitglieder)
{
    mitglieder.clear();
    const auto satz = db.oeffnenRecordset(mitgliederabfrage);
    if (!satz)
        return false;
    mitglieder.reserve(std::size_t(satz->recordCount()));
    const auto feld = [&satz](const QString& name) { return satz->feld(name); };
    for (; !satz->eof(); satz->moveNext()) {
        Serienbriefmitglied m;
        m.nachname = feldtextlesen(satz->feld(QStringLiteral("Nachname")));
        m.vorname = feldtextlesen(satz->feld(QStringLiteral("Vorname")));
        m.mail = feldtextlesen(satz->feld(QStringLiteral("Mail"))).trimmed();
        m.postsperre = satz->feld(QStringLiteral("Postsperre")).toString() == QStringLiteral("X");
        m.werte = Kuerzeltabelle::werte(feld);
        mitglieder.push_back(std::move(m));
    }
    return true;
}

Serienbriefergebnis serienbriefausgeben(const std::vector<Serienbriefmitglied>& mitglieder,
                                        const Serienbriefauftrag& auftrag, Etikettenwerte& etiketten,
                                        Drucker* drucker, const std::function<void(int)>& fortschritt)
{
    Serienbriefergebnis ergebnis;
    const QString druckpfad = serienbriefdatei("druck.txt");
    const QString listenpfad = serienbriefdatei("liste.txt");
    listendatei = listenpfad;
    // The text goes through its file, as every member's letter is read from
    // it: what the file cannot hold, no member gets either.
    QString text = auftrag.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen;
    if (!Textdatei::schreiben(druckpfad, text.split(QLatin1Char('\n'))) || !Textdatei::lesen(druckpfad, zeilen)) {
        ergebnis.fehler = schreibfehler(druckpfad);
        return ergebnis;
    }
    if (!Textdatei::schreiben(listenpfad, {})) {
        ergebnis.fehler = schreibfehler(listenpfad);
        return ergebnis;
    }
    if (!mailuebergabeschreiben({})) {
        ergebnis.fehler = schreibfehler(mailuebergabepfad());
        return ergebnis;
    }

    std::optional<Serienbriefdruck> druck;
    if (auftrag.ziel == Serienbriefziel::Drucker && drucker)
        druck.emplace(*drucker, auftrag, etiketten);
    QStringList liste;
    QVector<Mailinfoblock> mails;
    int gezaehlt = 0;
    for (const Serienbriefmitglied& m : mitglieder) {
        if (drucker && !drucker->fehler().isEmpty())
            break;
        if (auftrag.postsperreIgnorieren || !m.postsperre) {
            const bool perMail = auftrag.ziel == Serienbriefziel::Mail && !m.mail.isEmpty();
            Mailinfoblock block{m.nachname + QLatin1Char(' ') + m.vorname, m.mail, {}};
            if (druck)
                druck->mitgliedBeginnen();
            for (const QString& zeile : std::as_const(zeilen)) {
                QString gemischt = Kuerzeltabelle::kuerzelersetzen(zeile, m.werte);
                if (auftrag.umlauteUmwandeln)
                    gemischt = umlauteumwandeln(gemischt);
                if (druck)
                    druck->zeile(gemischt);
                else if (perMail)
                    block.zeilen.append(gemischt);
                else
                    liste.append(gemischt);
            }
            if (druck) {
                druck->mitgliedBeenden();
            } else if (perMail) {
                mails.append(block);
            } else {
                liste.append(QStringLiteral("#"));
                ergebnis.textausgabeBenutzt = true;
            }
        }
        if (fortschritt)
            fortschritt(++gezaehlt);
    }
    if (drucker && druck) {
        const QString fehler = drucker->dokumentende();
        if (!fehler.isEmpty()) {
            ergebnis.fehler = fehler;
            return ergebnis;
        }
    }
    if (!liste.isEmpty() && !Textdatei::schreiben(listenpfad, liste)) {
        ergebnis.fehler = schreibfehler(listenpfad);
        return ergebnis;
    }
    if (!mails.isEmpty() && !mailuebergabeschreiben(mails)) {
        ergebnis.fehler = schreibfehler(mailuebergabepfad());
        return ergebnis;
    }
    ergebnis.mails = int(mails.size());
    return ergebnis;
}
