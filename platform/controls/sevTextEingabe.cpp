#include "platform/controls/sevText.h"

#include "platform/Dialoge.h"
#include "platform/Zeichensatz.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QValidator>

// What typing and pasting may put into the field.

namespace {

constexpr int zeichenRuecktaste = 8;
constexpr int zeichenEingabe = 13;

// The character code a key types, 0 for keys that type nothing (movement,
// shortcuts with Ctrl or Alt).
int tastencode(const QKeyEvent& taste)
{
    if (taste.key() == Qt::Key_Backspace)
        return zeichenRuecktaste;
    if (taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter)
        return zeichenEingabe;
    if (taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = taste.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return int(text.toUcs4().value(0));
}

Qt::Key tasteFuer(int code)
{
    if (code == zeichenRuecktaste)
        return Qt::Key_Backspace;
    if (code == zeichenEingabe)
        return Qt::Key_Return;
    return Qt::Key_unknown;
}

QString zeichenText(int code)
{
    const char32_t zeichen = char32_t(code);
    return QString::fromUcs4(&zeichen, 1);
}

QString formatzeichen(sevText::Format format, bool negativErlaubt)
{
    const QString ziffern = QStringLiteral("0123456789");
    switch (format) {
    case sevText::Format::Dezimal: return ziffern + QStringLiteral(",.-");
    case sevText::Format::Datum: return ziffern + QLatin1Char('.');
    case sevText::Format::Ganzzahl: return negativErlaubt ? ziffern + QLatin1Char('-') : ziffern;
    case sevText::Format::Text: break;
    }
    return {};
}

// The text a line edit would hold after typing `zeichen`.
QString textNachTippen(const QLineEdit& feld, const QString& zeichen)
{
    QString text = feld.text();
    int stelle = feld.cursorPosition();
    if (feld.hasSelectedText()) {
        stelle = feld.selectionStart();
        text.remove(stelle, feld.selectedText().size());
    }
    return text.insert(stelle, zeichen);
}

} // namespace

// Sees every change of the line edit's text before it is taken, the
// program's own included: drops the half of a character that the length
// limit cut, keeps the text on one line, and lets the field refuse
// characters it cannot store (the change is then undone).
class Zeichenpruefer : public QValidator
{
public:
    explicit Zeichenpruefer(sevText& feld) : QValidator(&feld), m_feld(feld) {}

    State validate(QString& text, int& stelle) const override
    {
        if (!m_feld.eingabeAnnehmen(text))
            return Invalid;
        text = ohneZeichenhaelften(text, &stelle);
        // One field, one value: a TAB or a line break that arrives (cells
        // pasted from a spreadsheet, a line of a letter) is a blank, so no
        // row or file made of the fields splits on it. A separator field
        // keeps its TAB: its value is the cut between cells.
        text = ohneTrenner(text, m_feld.tabulatorBehalten() ? QChar() : QChar(u'\t'), &stelle);
        return Acceptable;
    }

private:
    sevText& m_feld;
};

void sevText::zeichenpruefungEinrichten()
{
    m_feld->setValidator(new Zeichenpruefer(*this));
}

bool sevText::eingabeAnnehmen(const QString& text)
{
    if (!m_nurWindows1252 || m_programmSetztText)
        return true;
    // An entry of the drop-down list is the program's text too.
    if (m_liste && m_liste->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return true;
    // Characters the program put there are not the user's to answer for.
    const QStringList vorher = windows1252::fremdeZeichen(m_textVorAenderung);
    QStringList fremd = windows1252::fremdeZeichen(ohneZeichenhaelften(text));
    fremd.removeIf([&](const QString& zeichen) { return vorher.contains(zeichen); });
    if (fremd.isEmpty())
        return true;
    ablehnungVormerken(fremd);
    return false;
}

// The message waits until the line edit has finished its change; a burst of
// refusals gives one message.
void sevText::ablehnungVormerken(const QStringList& zeichen)
{
    const bool erste = m_abgelehnt.isEmpty();
    for (const QString& z : zeichen)
        if (!m_abgelehnt.contains(z))
            m_abgelehnt << z;
    if (erste)
        QMetaObject::invokeMethod(this, &sevText::ablehnungMelden, Qt::QueuedConnection);
}

void sevText::ablehnungMelden()
{
    if (m_abgelehnt.isEmpty())
        return;
    QString name = beschriftung();
    name.remove(QLatin1Char('&'));
    const QString bezeichnung = name.isEmpty() ? QStringLiteral("die Eingabe")
                                               : QStringLiteral("die Eingabe in \"%1\"").arg(name);
    const QStringList zeichen = std::exchange(m_abgelehnt, {});
    meldung(weilMeldungstext(QStringLiteral("Der Text kann nicht übernommen werden weil..."),
                             {zeichenfehlerzeile(bezeichnung, zeichen)}),
            Symbol::Warnung);
}

bool sevText::tasteBehandeln(QObject* empfaenger, const QKeyEvent& taste)
{
    const int code = tastencode(taste);
    if (m_ersatzWirdGetippt || code == 0)
        return false;
    const int neu = tasteFiltern(code);
    if (m_nurWindows1252 && neu >= 32 && !windows1252::darstellbar(char32_t(neu))) {
        ablehnungVormerken({zeichenText(neu)});
        ablehnungMelden();
        return true;
    }
    if (neu == code)
        return false;
    if (neu != 0)
        ersatzTippen(empfaenger, neu);
    return true;
}

// The window's filter first (it may turn one character into another), then
// the field's own rules on what the filter gave.
int sevText::tasteFiltern(int code) const
{
    const int neu = m_tastenfilter ? m_tastenfilter(code) : code;
    if (neu == 0 || !zeichenErlaubt(neu) || !bleibtImBereich(neu))
        return 0;
    return neu;
}

bool sevText::zeichenErlaubt(int code) const
{
    if (code < 32)
        return true;
    const QString zeichen = zeichenText(code);
    const QString nachFormat = formatzeichen(m_format, m_mitBereich && m_mindestens < 0);
    return (m_erlaubteZeichen.isEmpty() || m_erlaubteZeichen.contains(zeichen))
        && (nachFormat.isEmpty() || nachFormat.contains(zeichen));
}

bool sevText::bleibtImBereich(int code) const
{
    if (m_format != Format::Ganzzahl || !m_mitBereich || !m_feld || code < 32)
        return true;
    bool zahl = false;
    const qlonglong wert = textNachTippen(*m_feld, zeichenText(code)).toLongLong(&zahl);
    return !zahl || wert <= m_hoechstens;
}

void sevText::ersatzTippen(QObject* empfaenger, int code)
{
    const QScopedValueRollback<bool> sperre(m_ersatzWirdGetippt, true);
    QKeyEvent ersatz(QEvent::KeyPress, tasteFuer(code), Qt::NoModifier, zeichenText(code));
    QCoreApplication::sendEvent(empfaenger, &ersatz);
}
