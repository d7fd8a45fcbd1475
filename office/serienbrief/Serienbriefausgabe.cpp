#include "office/serienbrief/Serienbriefausgabe.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Hilfsprozeduren.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Datenbank.h"
#include "platform/Dateileerung.h"
#include "platform/Dateiersetzung.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/Zeichensatz.h"
#include "platform/drucker/Drucker.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The columns read besides the placeholders' own.
const std::array<QString, 5> eigeneSpalten{QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Mail"),
                                           QStringLiteral("Postsperre"), QStringLiteral("ID")};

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

// Writes a file of the run whole, as Textdatei::schreiben does.
bool dateischreiben(const QString& pfad, const QByteArray& bytes, QString* fehler)
{
    if (!Dateiersetzung::schreiben(pfad, bytes, fehler))
        return false;
    berichtvermerken(pfad);
    return true;
}

// The same, unless the file already holds exactly these bytes: a run of
// the same letter leaves "druck.txt" as it was, and "mail.txt" stays empty
// from one text output to the next. Every write waits for the disk twice.
bool laufdateischreiben(const QString& pfad, const QByteArray& bytes, QString* fehler)
{
    const QFileInfo info(pfad);
    QFile alt(pfad);
    const bool gleich = info.isFile() && !info.isSymLink() && info.size() == bytes.size()
                        && alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes;
    if (gleich) {
        berichtvermerken(pfad);
        return true;
    }
    return dateischreiben(pfad, bytes, fehler);
}

// A file's lines, encoded as they come, each ended by CR LF as Textdatei
// writes them: the text output of a run over the whole club runs to
// megabytes, and a list of its lines would hold them all a second time.
// The run's files are read by the program alone: UTF-8 behind the
// byte-order mark, so every letter of a name stays; without a line the
// file is empty.
class Textbytes
{
public:
    Textbytes() = default;
    explicit Textbytes(const QStringList& zeilen)
    {
        for (const QString& text : zeilen)
            zeile(text);
    }

    void zeile(const QString& text)
    {
        if (m_bytes.isEmpty())
            m_bytes += utf8::marke;
        utf8::kodiertAnhaengen(m_bytes, text);
        m_bytes += "\r\n";
    }

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QString schreibfehler(const QString& pfad, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(
        QStringLiteral("Die Datei ") + QFileInfo(pfad).fileName()
            + QStringLiteral(" konnte nicht geschrieben werden. Der Serienbrief wurde nicht ausgegeben."),
        fehler);
}

// The text output and the mail hand-over, emptied together once a run's
// paper is done.
std::unique_ptr<Dateileerung> laufdateileerung()
{
    return std::make_unique<Dateileerung>(QStringList{serienbriefdatei("liste.txt"), mailuebergabepfad()});
}

const QString nichtGeleert = QStringLiteral("Die Dateien liste.txt und mail.txt des letzten Laufs konnten nicht "
                                            "geleert werden. Der Serienbrief wurde nicht gedruckt.");
const QString gedrucktNichtGeleert = QStringLiteral("Der Serienbrief wurde gedruckt, die Dateien liste.txt und "
                                                    "mail.txt des letzten Laufs konnten aber nicht geleert werden.");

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
              postsperre = spalte(eigeneSpalten[3]), id = spalte(eigeneSpalten[4]);
    Vorwaertsabfrage satz(db, serienbriefabfrage());
    const auto wert = [&](int i) { return satz.programmwert(i, infos[std::size_t(i)]); };
    // A text column's text as the file holds it: what programmwert and
    // feldtextlesen would make of it, without the way through QVariant.
    const auto text = [&](int i, QString& aus) {
        const Feldinfo* feld = infos[std::size_t(i)];
        if (feld && feld->typ != Feldtyp::Text && feld->typ != Feldtyp::Memo)
            return false;
        switch (satz.art(i)) {
        case Vorwaertsabfrage::Art::Null:
            aus.clear();
            return true;
        case Vorwaertsabfrage::Art::Text: {
            const std::string_view utf8 = satz.text(i);
            aus = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            return true;
        }
        default:
            return false;
        }
    };
    const auto feldtext = [&](int i) {
        QString aus;
        return text(i, aus) ? aus : feldtextlesen(wert(i));
    };
    while (satz.naechste()) {
        Serienbriefmitglied m;
        m.nachname = feldtext(nachname);
        m.vorname = feldtext(vorname);
        m.mail = feldtext(mail).trimmed();
        m.postsperre = wert(postsperre).toString() == QStringLiteral("X");
        m.id = wert(id).toInt();
        m.werte = Kuerzeltabelle::werte(wert, text);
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
    QString grund; // why a run file could not be written
    const QString druckpfad = serienbriefdatei("druck.txt");
    const QString listenpfad = serienbriefdatei("liste.txt");
    listendatei = listenpfad;
    // The text goes through its file, as every member's letter is read from
    // it.
    QString text = auftrag.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray brief = Textbytes(text.split(QLatin1Char('\n'))).bytes();
    if (!laufdateischreiben(druckpfad, brief, &grund)) {
        ergebnis.fehler = schreibfehler(druckpfad, grund);
        return ergebnis;
    }
    // The lines as read back from the bytes just written: a lone CR has
    // parted its line.
    std::vector<Kuerzeltabelle::Kuerzelzeile> zeilen;
    for (const QString& zeile : Textdatei::zeilenteilen(brief))
        zeilen.emplace_back(zeile);

    std::optional<Serienbriefdruck> druck;
    std::unique_ptr<Dateileerung> leerung;
    const Etikettenwerte etikettenvorher = etiketten;
    if (auftrag.ziel == Serienbriefziel::Drucker && drucker) {
        druck.emplace(*drucker, auftrag, etiketten);
        // Paper is what the run leaves behind: the other outputs are
        // emptied, both at once, when the job is done, and stay as the
        // last run left them when it cannot start, fails or is cancelled.
        // Whether they can be emptied is found out before the first
        // letter: a run whose files cannot be emptied prints nothing.
        leerung = laufdateileerung();
        if (!drucker->vorbei() && !leerung->vorbereiten(&grund)) {
            ergebnis.fehler = Textdatei::schreibfehlermeldung(nichtGeleert, grund);
            drucker->abbrechen();
            return ergebnis;
        }
    }
    Textbytes liste;
    QVector<Mailinfoblock> mails;
    QString gemischt;
    int gezaehlt = 0;
    for (const Serienbriefmitglied& m : mitglieder) {
        if (druck && drucker->vorbei())
            break;
        if (auftrag.postsperreIgnorieren || !m.postsperre) {
            const bool perMail = auftrag.ziel == Serienbriefziel::Mail && !m.mail.isEmpty();
            Mailinfoblock block;
            if (perMail)
                block = {m.nachname + QLatin1Char(' ') + m.vorname, m.mail, {}, m.id};
            if (druck)
                druck->mitgliedBeginnen();
            for (const Kuerzeltabelle::Kuerzelzeile& zeile : zeilen) {
                zeile.einsetzen(m.werte, gemischt);
                if (auftrag.umlauteUmwandeln)
                    gemischt = umlauteumwandeln(gemischt);
                if (druck)
                    druck->zeile(gemischt);
                else if (perMail)
                    block.zeilen.append(gemischt);
                else
                    liste.zeile(gemischt);
            }
            if (druck) {
                druck->mitgliedBeenden();
            } else if (perMail) {
                mails.append(block);
            } else {
                liste.zeile(QStringLiteral("#"));
                ergebnis.textausgabeBenutzt = true;
            }
        }
        if (fortschritt)
            fortschritt(++gezaehlt);
    }
    if (druck) {
        ergebnis.fehler = drucker->dokumentende();
        if (!ergebnis.fehler.isEmpty() || drucker->abgebrochen())
            etiketten = etikettenvorher; // no label of the sheet was printed on
        else if (!leerung->vollziehen(&grund))
            ergebnis.fehler = Textdatei::schreibfehlermeldung(gedrucktNichtGeleert, grund);
        return ergebnis;
    }
    // Without paper, the text and the mail files are written once, each
    // whole, empty when the output did not use it.
    if (!dateischreiben(listenpfad, liste.bytes(), &grund)) {
        ergebnis.fehler = schreibfehler(listenpfad, grund);
        return ergebnis;
    }
    if (!(mails.isEmpty() ? laufdateischreiben(mailuebergabepfad(), {}, &grund)
                          : mailuebergabeschreiben(mails, &grund))) {
        ergebnis.fehler = schreibfehler(mailuebergabepfad(), grund);
        return ergebnis;
    }
    ergebnis.mails = int(mails.size());
    return ergebnis;
}
