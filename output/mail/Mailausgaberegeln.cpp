/*
 * Decides who receives a mail and with which text, sends the result and words the messages about
 * it. Members come from the database, split by whether they have an address; a plan then checks
 * the marked ones and gives each the text blocks that are theirs, and the sending step works
 * through that plan. Reasons and names of those left out are gathered in the plan and carried on
 * into the result, so the closing messages cover both planning and sending. Saved mails are read
 * and written here too.
 */
#include "output/mail/Mailausgaberegeln.h"

#include "core/Mailadresse.h"
#include "core/Mitgliederverzeichnis.h"
#include "core/Zeilenzeichen.h"
#include "core/Tabellenzeilen.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Datenbank.h"
#include "platform/mail/Mailversand.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// The first line of a saved mail; `maildateilesen` takes only a file that starts with exactly this
// text.
const QString maildateikennung = QStringLiteral("ZEB 7.0");

QString ankreuz(bool an)
{
    return an ? QStringLiteral("X") : QString();
}

// The values are the column positions in the query of `mailmitgliederlesen`, so both lists must
// keep the same order.
enum Mitgliedsspalte { ID, Nachname, Vorname, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, Mail };

// The usual values of the one-letter columns, held once for all members
// (a club of a hundred thousand would otherwise hold each of them a
// hundred thousand times); any other value as it is.
QString einmalig(const QString& wert)
{
    static const std::array<QString, 3> haeufig{QStringLiteral("X"), QStringLiteral("M"), QStringLiteral("W")};
    const auto gleich = std::find(haeufig.begin(), haeufig.end(), wert);
    // Copies of a `QString` share their characters, so each member given one of the held values
    // refers to the same text.
    return gleich != haeufig.end() ? *gleich : wert;
}

// The rest of a listed member's row, after its name and address.
void angabenLesen(Mailmitglied& m, const Tabellenzeilen& zeile)
{
    m.id = zeile.ganz(ID);
    m.ehrenmitglied = einmalig(zeile.text(Ehrenmitglied));
    m.geschlecht = einmalig(zeile.text(Geschlecht));
    const QString status = zeile.text(Aktiv);
    m.aktiv = ankreuz(status == QLatin1String("A"));
    // Every status other than "A" counts as passive, an empty one too; the query has already left
    // out "V".
    m.passiv = ankreuz(status != QLatin1String("A"));
    m.vorstand = einmalig(zeile.text(Vorstand));
}

} // namespace

// Gives a cell by its column number through a table of member pointers, whose order is the column
// order. The result is a reference, so a number outside the table needs a lasting empty text to
// refer to.
const QString& Mailmitglied::zelle(int spalte) const
{
    static constexpr std::array<QString Mailmitglied::*, spalten> zellen{
        &Mailmitglied::nachname, &Mailmitglied::vorname,  &Mailmitglied::ehrenmitglied, &Mailmitglied::geschlecht,
        &Mailmitglied::aktiv,    &Mailmitglied::passiv,   &Mailmitglied::vorstand,      &Mailmitglied::mail};
    static const QString keine;
    return spalte >= 0 && spalte < spalten ? this->*zellen[size_t(spalte)] : keine;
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
        Mailmitglied m;
        m.nachname = zeilen.text(Nachname);
        m.vorname = zeilen.text(Vorname);
        m.mail = zeilen.text(Mail);
        // Of a member left out only the name is kept.
        if (m.mail.isEmpty()) {
            ergebnis.ohneAdresse << m.name();
            continue;
        }
        angabenLesen(m, zeilen);
        ergebnis.mitAdresse << std::move(m);
    }
    ergebnis.gelesen = zeilen.ok();
    if (!ergebnis.gelesen)
        return {false, zeilen.fehler(), {}, {}};
    return ergebnis;
}

// The numbers stand for the groups a user can mark. Number 1 has no case of its own and, like any
// unknown number, matches nobody.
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

// Addresses are cleaned but not checked, so a malformed one is still in the result. Members
// without an address leave no empty place between the separators.
QString adressenfuerzwischenablage(const QVector<Mailmitglied>& mitglieder)
{
    QStringList adressen;
    for (const Mailmitglied& m : mitglieder)
        if (!m.mail.isEmpty())
            adressen << mailadresseBereinigt(m.mail);
    return adressen.join(QStringLiteral("; "));
}

// Rewrites the argument, cleaned and in lower case, even when the check fails. The callers here
// therefore pass a copy and keep the member's own address as it was.
bool mailadressepruefen(QString& adresse)
{
    adresse = mailadresseBereinigt(adresse).toLower();
    return mailadresseWohlgeformt(adresse);
}

// The variant for a plain text: it plans with a `Mailtext` of its own and then writes the finished
// text into every message.
Versandplan versandplanen(const QString& betreff, const QString& text, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete)
{
    const Mailtext mailtext(text);
    Versandplan plan = versandplanen(betreff, mailtext, markierte, gelistete);
    for (Mailauftrag& auftrag : plan.auftraege)
        auftrag.nachricht.text = mailtext.textFuer(auftrag.bloecke);
    // `mailtext` ends with this function, so the plan must not keep pointing at it. The null
    // pointer also tells `versandausfuehren` that the messages already hold their texts.
    plan.texte = nullptr;
    return plan;
}

namespace {

// Each listed member's blocks, found once in list order, the order in which
// the hand-over wrote them.
std::vector<QVector<int>> bloeckeDerListe(const Mailtext& mailtext, const QVector<Mailmitglied>& gelistete)
{
    std::vector<QVector<int>> bloecke;
    bloecke.reserve(std::size_t(gelistete.size()));
    Mailtext::Suche suche;
    for (const Mailmitglied& m : gelistete)
        bloecke.push_back(eigeneBloecke(mailtext, m, &suche));
    return bloecke;
}

bool gleichesMitglied(const Mailmitglied& a, const Mailmitglied& b)
{
    // The number alone is not enough: a marked member whose name or address differs from the list
    // row may own other blocks, so it gets a search of its own.
    return a.id == b.id && a.nachname == b.nachname && a.vorname == b.vorname && a.mail == b.mail;
}

} // namespace

// Checks each marked member and plans one mail for each who passes, then looks for blocks that
// reach nobody. The plan keeps a pointer to `mailtext`, which therefore has to outlive it.
Versandplan versandplanen(const QString& betreff, const Mailtext& mailtext, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete)
{
    Versandplan plan;
    plan.auftraege.reserve(markierte.size());
    plan.texte = &mailtext;
    // Keeps reason and name together, so whoever is refused appears both among the errors and
    // among those without a mail.
    const auto ohne = [&plan](const QString& name, const QString& grund) {
        plan.fehler << grund;
        plan.ohneMail << name;
    };
    // A marked member is nearly always one of the list: its blocks are
    // those found for its row.
    const std::vector<QVector<int>> gelisteteBloecke = bloeckeDerListe(mailtext, gelistete);
    Mitgliederverzeichnis<int> listenplatz;
    for (int i = 0; i < gelistete.size(); ++i)
        listenplatz.einfuegen(gelistete[i].id, i);
    // The directory is put in order once after all entries and before the first search.
    listenplatz.ordnen();
    Mailtext::Suche suche;
    const auto bloeckeVon = [&](const Mailmitglied& m) {
        const int* platz = listenplatz.finden(m.id);
        return platz && gleichesMitglied(gelistete[*platz], m) ? gelisteteBloecke[std::size_t(*platz)]
                                                                : eigeneBloecke(mailtext, m, &suche);
    };
    Mitgliederverzeichnis<char> markiert;
    for (const Mailmitglied& m : markierte) {
        // Noted before the checks, so a marked member who is refused below is not named a second
        // time as a listed member left unmarked.
        markiert.einfuegen(m.id, 1);
        QString adresse = m.mail;
        if (!mailadressepruefen(adresse)) {
            ohne(m.name(), QStringLiteral("Mailadresse von ") + m.name() + QStringLiteral(" nicht korrekt."));
            continue;
        }
        const QVector<int> eigene = bloeckeVon(m);
        // A text without blocks goes to everybody as it is. Once it has blocks, a member without
        // one would get a mail with nothing meant for them, so none is planned.
        if (mailtext.hatBloecke() && eigene.isEmpty()) {
            ohne(m.name(), QStringLiteral("Der Mailtext enthält keinen Abschnitt für ") + m.name() + QLatin1Char('.'));
            continue;
        }
        // The text stays empty; it is made from the block numbers, either by the other
        // `versandplanen` or when the mail is sent.
        plan.auftraege.append({m.name(), Mailnachricht{{adresse}, betreff, QString()}, eigene});
    }
    markiert.ordnen();
    // Whoever a block was written for and who receives nothing is named
    // too: a listed member left unmarked, and the member of a block that
    // belongs to nobody in the list.
    std::vector<bool> zugeordnet(std::size_t(mailtext.bloecke().size()), false);
    for (int i = 0; i < gelistete.size(); ++i) {
        const QVector<int>& eigene = gelisteteBloecke[std::size_t(i)];
        for (const int b : eigene)
            zugeordnet[std::size_t(b)] = true;
        // Take blocks for A, B and C with A and B listed and only A marked: A gets a mail, B is
        // named here without an error, and C's block is reported below as belonging to nobody.
        if (!eigene.isEmpty() && !markiert.enthaelt(gelistete[i].id))
            plan.ohneMail << gelistete[i].name();
    }
    for (int b = 0; b < mailtext.bloecke().size(); ++b) {
        const Blockstelle& block = mailtext.bloecke()[b];
        if (zugeordnet[std::size_t(b)])
            continue;
        plan.fehler << QStringLiteral("Der Abschnitt für ") + block.name + QStringLiteral(" (") + block.adresse
                           + QStringLiteral(") gehört zu keinem Mitglied der Liste.");
        plan.ohneMail << block.name;
    }
    return plan;
}

// Finds the blocks of one member by number, name and address. The name is given as surname, space,
// first name, and stays empty when every block carries a number.
QVector<int> eigeneBloecke(const Mailtext& text, const Mailmitglied& mitglied, Mailtext::Suche* suche)
{
    // The name only where a block without a number asks for it, put
    // together without a new text for each member of a long list.
    QVarLengthArray<QChar, 128> name;
    if (text.hatBloeckeOhneNummer()) {
        name.append(mitglied.nachname.constData(), mitglied.nachname.size());
        name.append(QLatin1Char(' '));
        name.append(mitglied.vorname.constData(), mitglied.vorname.size());
    }
    // The view points into the local buffer, so it is valid for this call only.
    return text.bloeckeVon(mitglied.id, QStringView(name.constData(), name.size()), mitglied.mail, suche);
}

// Lists who would receive a block, each with the position in the list, the checked address and the
// block numbers. A text without blocks gives an empty result, although such a mail can go to
// everyone.
QVector<Blockempfaenger> blockempfaenger(const Mailtext& text, const QVector<Mailmitglied>& gelistete)
{
    QVector<Blockempfaenger> empfaenger;
    if (!text.hatBloecke())
        return empfaenger;
    Mailtext::Suche suche;
    for (int i = 0; i < gelistete.size(); ++i) {
        QVector<int> eigene = eigeneBloecke(text, gelistete[i], &suche);
        QString adresse = gelistete[i].mail;
        // Members with an unusable address are passed over without a message; `versandplanen`
        // reports those that are marked.
        if (!eigene.isEmpty() && mailadressepruefen(adresse))
            empfaenger.append({i, adresse, std::move(eigene)});
    }
    return empfaenger;
}

// Sends the planned mails one after the other. A failed mail is recorded and the next one is still
// tried, so errors from planning come first in the result and those from sending follow in plan
// order.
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
            // The text is made in a copy that lasts for one mail, so a long list never holds the
            // texts of all mails at once.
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
        // Reports after each attempt, failed or not, counting from 1, so the last call equals the
        // number of planned mails.
        if (fortschritt)
            fortschritt(i + 1);
    }
    return ergebnis;
}

QString fehlermeldungstext(const Versandergebnis& ergebnis)
{
    // An empty text tells the caller that there is nothing to report.
    if (ergebnis.fehler.isEmpty())
        return QString();
    QString text = QStringLiteral("Folgende Fehler sind aufgetreten:") + zeilenumbruch + zeilenumbruch;
    for (const QString& zeile : ergebnis.fehler)
        text += zeile + zeilenumbruch;
    return text;
}

// Only exactly one mail takes the singular; none sent reads "0 Mails". The names follow one per
// line, and the heading is left out when nobody went without.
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
    // `value` gives an empty text where a line is missing, so an empty file fails this comparison
    // and the caller gets a `Maildatei` with its initial values.
    if (zeilen.value(0) != maildateikennung)
        return datei;
    datei.istMaildatei = true;
    datei.betreff = zeilen.value(1);
    // Every line gets a line feed, the last one too: the lines "a" and "b" become "a\nb\n".
    for (int i = 2; i < zeilen.size(); ++i)
        datei.text += zeilen[i] + QLatin1Char('\n');
    return datei;
}

bool maildateischreiben(const QString& pfad, const QString& betreff, const QString& text, QString* fehler)
{
    // Mark, subject, then text is the order `maildateilesen` expects.
    QStringList zeilen{maildateikennung, betreff};
    zeilen << textzeilen(text);
    // A saved mail is read by the mail window alone: UTF-8, so every
    // letter of a name stays.
    return zeilendateischreiben(pfad, zeilen, fehler, Textdatei::Kodierung::utf8);
}
