#include "office/serienbrief/Serienbriefausgabe.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfsprozeduren.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/drucker/Drucker.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The columns read besides the placeholders' own.
const std::array<QString, 4> eigeneSpalten{QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Mail"),
                                           QStringLiteral("Postsperre")};

QStringList mitgliederspalten()
{
    QStringList namen = Kuerzeltabelle::spalten();
    for (const QString& name : eigeneSpalten)
        if (!namen.contains(name))
            namen << name;
    return namen;
}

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

QString serienbriefabfrage()
{
    static const QString abfrage = QStringLiteral("select ") + mitgliederspalten().join(QStringLiteral(", "))
                                   + QStringLiteral(" from mitglieder where selektiert = 'X' and aktiv <> 'V' "
                                                    "order by Nachname, Vorname");
    return abfrage;
}

bool serienbriefmitgliederlesen(Datenbank& db, std::vector<Serienbriefmitglied>& mitglieder)
{
    mitglieder.clear();
    // Read once, front to back, each column found by its place: a run over
    // the whole club merges thousands of members.
    const QStringList namen = mitgliederspalten();
    const QVector<Feldinfo> felder = db.felder(QStringLiteral("Mitglieder"));
    std::vector<const Feldinfo*> infos;
    for (const QString& name : namen) {
        const auto stelle = std::find_if(felder.cbegin(), felder.cend(), [&](const Feldinfo& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        infos.push_back(stelle == felder.cend() ? nullptr : &*stelle);
    }
    const auto spalte = [&namen](const QString& name) { return int(namen.indexOf(name)); };
    const int nachname = spalte(eigeneSpalten[0]), vorname = spalte(eigeneSpalten[1]), mail = spalte(eigeneSpalten[2]),
              postsperre = spalte(eigeneSpalten[3]);
    Vorwaertsabfrage satz(db, serienbriefabfrage());
    const auto wert = [&](int i) { return satz.programmwert(i, infos[std::size_t(i)]); };
    while (satz.naechste()) {
        Serienbriefmitglied m;
        m.nachname = feldtextlesen(wert(nachname));
        m.vorname = feldtextlesen(wert(vorname));
        m.mail = feldtextlesen(wert(mail)).trimmed();
        m.postsperre = wert(postsperre).toString() == QStringLiteral("X");
        m.werte = Kuerzeltabelle::werte(wert);
        mitglieder.push_back(std::move(m));
    }
    if (!satz.ok())
        mitglieder.clear();
    return satz.ok();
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
