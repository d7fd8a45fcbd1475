#include "output/mail/Mailausgaberegeln.h"

#include "core/Zeilenzeichen.h"
#include "core/Tabellenzeilen.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Datenbank.h"
#include "platform/mail/Mailversand.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

const QString maildateikennung = QStringLiteral("ZEB 7.0");

// The endings an address may have: the general ones and the countries'.
const QSet<QString>& bekannteEndungen()
{
    static const QSet<QString> endungen{
        "com", "net", "edu", "arpa", "org", "gov", "museum", "biz", "info", "pro", "name", "aero", "coop", "mil",
        "ac", "ad", "ae", "af", "ag", "ai", "al", "am", "an", "ao", "aq", "ar", "as", "at",
        "au", "aw", "az", "ba", "bb", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bm", "bn",
        "bo", "br", "bs", "bt", "bv", "bw", "by", "bz", "ca", "cc", "cd", "cf", "cg", "ch",
        "ci", "ck", "cl", "cm", "cn", "co", "cr", "cu", "cv", "cx", "cy", "cz", "de", "dj",
        "dk", "dm", "do", "dz", "ec", "ee", "eg", "eh", "er", "es", "et", "fi", "fj", "fk",
        "fm", "fo", "fr", "ga", "gd", "ge", "gf", "gg", "gh", "gi", "gl", "gm", "gn", "gp",
        "gq", "gr", "gs", "gt", "gu", "gw", "gy", "hk", "hm", "hn", "hr", "ht", "hu", "id",
        "ie", "il", "im", "in", "io", "iq", "ir", "is", "it", "je", "jm", "jo", "jp", "ke",
        "kg", "kh", "ki", "km", "kn", "kp", "kr", "kw", "ky", "kz", "la", "lb", "lc", "li",
        "lk", "lr", "ls", "lt", "lu", "lv", "ly", "ma", "mc", "md", "mg", "mh", "mk", "ml",
        "mm", "mn", "mo", "mp", "mq", "mr", "ms", "mt", "mu", "mv", "mw", "mx", "my", "mz",
        "na", "nc", "ne", "nf", "ng", "ni", "nl", "no", "np", "nr", "nu", "nz", "om", "pa",
        "pe", "pf", "pg", "ph", "pk", "pl", "pm", "pn", "pr", "ps", "pt", "pw", "py", "qa",
        "re", "ro", "ru", "rw", "sa", "sb", "sc", "sd", "se", "sg", "sh", "si", "sj", "sk",
        "sl", "sm", "sn", "so", "sr", "st", "sv", "sy", "sz", "tc", "td", "tf", "tg", "th",
        "tj", "tk", "tm", "tn", "to", "tp", "tr", "tt", "tv", "tw", "tz", "ua", "ug", "uk",
        "um", "us", "uy", "uz", "va", "vc", "ve", "vg", "vi", "vn", "vu", "wf", "ws", "ye",
        "yt", "yu", "za", "zm", "zr", "zw"};
    return endungen;
}

QString ankreuz(bool an)
{
    return an ? QStringLiteral("X") : QString();
}

enum Mitgliedsspalte { ID, Nachname, Vorname, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, Mail };

Mailmitglied mitgliedAus(const Tabellenzeilen& zeile)
{
    Mailmitglied m;
    m.id = zeile.ganz(ID);
    m.nachname = zeile.text(Nachname);
    m.vorname = zeile.text(Vorname);
    m.ehrenmitglied = zeile.text(Ehrenmitglied);
    m.geschlecht = zeile.text(Geschlecht);
    const QString status = zeile.text(Aktiv);
    m.aktiv = ankreuz(status == QLatin1String("A"));
    m.passiv = ankreuz(status != QLatin1String("A"));
    m.vorstand = zeile.text(Vorstand);
    m.mail = zeile.text(Mail);
    return m;
}

} // namespace

QStringList Mailmitglied::zellen() const
{
    return {nachname, vorname, ehrenmitglied, geschlecht, aktiv, passiv, vorstand, mail};
}

Mailmitglieder mailmitgliederlesen(Datenbank& db)
{
    Mailmitglieder ergebnis;
    // Read row by row: the mail window lists every member of the club.
    Tabellenzeilen zeilen(db, QStringLiteral("Mitglieder"),
                          {QStringLiteral("ID"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                           QStringLiteral("Ehrenmitglied"), QStringLiteral("Geschlecht"), QStringLiteral("Aktiv"),
                           QStringLiteral("Vorstand"), QStringLiteral("Mail")},
                          QStringLiteral(" where aktiv <> 'V' order by Nachname, Vorname"));
    while (zeilen.naechste()) {
        Mailmitglied m = mitgliedAus(zeilen);
        if (m.mail.isEmpty())
            ergebnis.ohneAdresse << m.name();
        else
            ergebnis.mitAdresse << std::move(m);
    }
    ergebnis.gelesen = zeilen.ok();
    if (!ergebnis.gelesen)
        return {false, zeilen.fehler(), {}, {}};
    return ergebnis;
}

bool gruppegehoert(int gruppe, const Mailmitglied& m)
{
    const QString x = QStringLiteral("X");
    switch (gruppe) {
    case 0: return true;
    case 2: return m.ehrenmitglied == x;
    case 3: return m.geschlecht == QLatin1String("W");
    case 4: return m.geschlecht == QLatin1String("M");
    case 5: return m.aktiv == x;
    case 6: return m.passiv == x;
    case 7: return m.vorstand == x;
    default: return false;
    }
}

QString adressenfuerzwischenablage(const QVector<Mailmitglied>& mitglieder)
{
    QStringList adressen;
    for (const Mailmitglied& m : mitglieder)
        if (!m.mail.isEmpty())
            adressen << m.mail.trimmed();
    return adressen.join(QStringLiteral("; "));
}

bool mailadressepruefen(QString& adresse)
{
    static const QString erlaubt = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789.-_@");
    adresse = adresse.toLower();
    const QStringList teile = adresse.split(QLatin1Char('@'));
    if (teile.size() != 2)
        return false;
    const QStringList bereich = teile[1].split(QLatin1Char('.'));
    if (bereich.size() < 2 || !bekannteEndungen().contains(bereich.last()))
        return false;
    for (const QChar z : adresse)
        if (!erlaubt.contains(z))
            return false;
    return true;
}

Versandplan versandplanen(const QString& betreff, const QString& text, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete)
{
    const Mailtext mailtext(text);
    Versandplan plan = versandplanen(betreff, mailtext, markierte, gelistete);
    for (Mailauftrag& auftrag : plan.auftraege)
        auftrag.nachricht.text = mailtext.textFuer(auftrag.bloecke);
    plan.texte = nullptr;
    return plan;
}

Versandplan versandplanen(const QString& betreff, const Mailtext& mailtext, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete)
{
    Versandplan plan;
    plan.auftraege.reserve(markierte.size());
    plan.texte = &mailtext;
    const auto ohne = [&plan](const QString& name, const QString& grund) {
        plan.fehler << grund;
        plan.ohneMail << name;
    };
    for (const Mailmitglied& m : markierte) {
        QString adresse = m.mail;
        if (!mailadressepruefen(adresse)) {
            ohne(m.name(), QStringLiteral("Mailadresse von ") + m.name() + QStringLiteral(" nicht korrekt."));
            continue;
        }
        const QVector<int> eigene = mailtext.bloeckeVon(m.id, m.name(), m.mail);
        if (mailtext.hatBloecke() && eigene.isEmpty()) {
            ohne(m.name(), QStringLiteral("Der Mailtext enthält keinen Abschnitt für ") + m.name() + QLatin1Char('.'));
            continue;
        }
        plan.auftraege.append({m.name(), Mailnachricht{{adresse}, betreff, QString()}, eigene});
    }
    // Whoever a block was written for and who receives nothing is named
    // too: a listed member left unmarked, and the member of a block that
    // belongs to nobody in the list.
    QSet<int> markiert;
    for (const Mailmitglied& m : markierte)
        markiert.insert(m.id);
    QSet<int> zugeordnet;
    for (const Mailmitglied& m : gelistete) {
        const QVector<int> eigene = mailtext.bloeckeVon(m.id, m.name(), m.mail);
        for (const int b : eigene)
            zugeordnet.insert(b);
        if (!eigene.isEmpty() && !markiert.contains(m.id))
            plan.ohneMail << m.name();
    }
    for (int b = 0; b < mailtext.bloecke().size(); ++b) {
        const Blockstelle& block = mailtext.bloecke()[b];
        if (zugeordnet.contains(b))
            continue;
        plan.fehler << QStringLiteral("Der Abschnitt für ") + block.name + QStringLiteral(" (") + block.adresse
                           + QStringLiteral(") gehört zu keinem Mitglied der Liste.");
        plan.ohneMail << block.name;
    }
    return plan;
}

QVector<Blockempfaenger> blockempfaenger(const Mailtext& text, const QVector<Mailmitglied>& gelistete)
{
    QVector<Blockempfaenger> empfaenger;
    if (!text.hatBloecke())
        return empfaenger;
    for (const Mailmitglied& m : gelistete) {
        QVector<int> eigene = text.bloeckeVon(m.id, m.name(), m.mail);
        QString adresse = m.mail;
        if (!eigene.isEmpty() && mailadressepruefen(adresse))
            empfaenger.append({m.name(), adresse, std::move(eigene)});
    }
    return empfaenger;
}

Versandergebnis versandausfuehren(const Versandplan& plan, Mailversand& versand,
                                  const std::function<void(int)>& fortschritt)
{
    Versandergebnis ergebnis;
    ergebnis.fehler = plan.fehler;
    ergebnis.ohneMail = plan.ohneMail;
    for (int i = 0; i < plan.auftraege.size(); ++i) {
        const Mailauftrag& auftrag = plan.auftraege[i];
        QString fehler;
        if (plan.texte) {
            Mailnachricht nachricht = auftrag.nachricht;
            nachricht.text = plan.texte->textFuer(auftrag.bloecke);
            fehler = versand.senden(nachricht);
        } else {
            fehler = versand.senden(auftrag.nachricht);
        }
        if (fehler.isEmpty()) {
            ++ergebnis.gesendet;
        } else {
            ergebnis.fehler << QStringLiteral("Mail an ") + auftrag.name + QStringLiteral(" nicht versendet: ") + fehler;
            ergebnis.ohneMail << auftrag.name;
        }
        if (fortschritt)
            fortschritt(i + 1);
    }
    return ergebnis;
}

QString fehlermeldungstext(const Versandergebnis& ergebnis)
{
    if (ergebnis.fehler.isEmpty())
        return QString();
    QString text = QStringLiteral("Folgende Fehler sind aufgetreten:") + zeilenumbruch + zeilenumbruch;
    for (const QString& zeile : ergebnis.fehler)
        text += zeile + zeilenumbruch;
    return text;
}

QString schlusshinweistext(const Versandergebnis& ergebnis)
{
    QString text = ergebnis.gesendet == 1
        ? QStringLiteral("Es wurde 1 Mail versendet.")
        : QStringLiteral("Es wurden ") + QString::number(ergebnis.gesendet) + QStringLiteral(" Mails versendet.");
    if (!ergebnis.ohneMail.isEmpty())
        text += zeilenumbruch + zeilenumbruch + QStringLiteral("Keine Mail erhalten haben:") + zeilenumbruch
            + ergebnis.ohneMail.join(zeilenumbruch);
    return text;
}

QString mailprogrammfehlttext(const QString& programm)
{
    return QStringLiteral("Es wurde kein Mailprogramm gefunden (") + programm + QStringLiteral(").") + zeilenumbruch
        + zeilenumbruch
        + QStringLiteral("Mails können erst versendet werden, wenn ein sendmail-kompatibles Programm eingerichtet und "
                         "unter Optionen / Einstellungen, Karteikarte \"Allgemein\", als Mailprogramm eingetragen ist "
                         "(oder die Umgebungsvariable ZEB7_MAILPROGRAMM es nennt).");
}

Maildatei maildateilesen(const QString& pfad)
{
    Maildatei datei;
    QStringList zeilen;
    Textdatei::lesen(pfad, zeilen);
    if (zeilen.value(0) != maildateikennung)
        return datei;
    datei.istMaildatei = true;
    datei.betreff = zeilen.value(1);
    for (int i = 2; i < zeilen.size(); ++i)
        datei.text += zeilen[i] + QLatin1Char('\n');
    return datei;
}

bool maildateischreiben(const QString& pfad, const QString& betreff, const QString& text)
{
    QStringList zeilen{maildateikennung, betreff};
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    zeilen << text.split(zeilenende);
    return Textdatei::schreiben(pfad, zeilen);
}
