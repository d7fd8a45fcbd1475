#include "platform/controls/sevText.h"

#include "platform/Dialoge.h"
#include "platform/Zeichensatz.h"
#include "platform/controls/roListBoxModell.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>

namespace {

constexpr int zeichenRuecktaste = 8;
constexpr int zeichenEingabe = 13;
const QString datumsmaske = QStringLiteral("dd.mm.yyyy");
constexpr int ohneGrenze = 32767; // QLineEdit's own default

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

// Focus that goes to a pop-up or another window (a message box, say) comes
// back: the user has not left the field.
bool nurVoruebergehend(Qt::FocusReason grund)
{
    return grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason;
}

} // namespace

// Sees every change of the line edit's text before it is taken: drops the
// half of a character that the length limit cut, and lets the field refuse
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
        return Acceptable;
    }

private:
    sevText& m_feld;
};

sevText::sevText(QWidget* parent)
    : sevText(QString(), Art::Textfeld, parent)
{
}

sevText::sevText(const QString& beschriftung, Art art, QWidget* parent)
    : QWidget(parent)
    , m_art(art)
    , m_anordnung(new QGridLayout(this))
    , m_beschriftung(new QLabel(this))
    , m_einheit(new QLabel(this))
{
    m_anordnung->setContentsMargins(0, 0, 0, 0);
    m_anordnung->addWidget(m_beschriftung, 0, 0, 1, 2);
    m_anordnung->addWidget(m_einheit, 1, 1);
    m_anordnung->setColumnStretch(0, 1);
    setBeschriftung(beschriftung);
    setEinheit(QString());
    feldAufbauen();
}

void sevText::setArt(Art art)
{
    if (art == m_art)
        return;
    m_art = art;
    feldAufbauen();
}

void sevText::feldAufbauen()
{
    if (m_liste)
        delete m_liste; // takes its line edit along
    else
        delete m_feld;
    m_liste = nullptr;
    m_feld = nullptr;

    if (m_art == Art::Textfeld) {
        m_feld = new QLineEdit(this);
    } else {
        m_liste = new QComboBox(this);
        m_liste->setEditable(m_art == Art::Kombifeld);
        m_liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (m_art == Art::Kombifeld) {
            m_liste->setInsertPolicy(QComboBox::NoInsert);
            m_liste->setCompleter(nullptr); // proposals never complete what the user types
            m_feld = m_liste->lineEdit();
        }
        m_liste->installEventFilter(this);
    }
    if (m_feld) {
        m_feld->installEventFilter(this);
        m_feld->setValidator(new Zeichenpruefer(*this));
    }
    m_anordnung->addWidget(fokusfeld(), 1, 0);
    setFocusProxy(fokusfeld());
    feldVerbinden();
    einstellungenAnwenden();
}

void sevText::feldVerbinden()
{
    if (m_feld) {
        connect(m_feld, &QLineEdit::textChanged, this, &sevText::textGeaendert);
        connect(m_feld, &QLineEdit::textChanged, this, [this](const QString& text) { m_textVorAenderung = text; });
        connect(m_feld, &QLineEdit::textEdited, this, [this] { m_nutzerHatGeaendert = true; });
    }
    if (m_art == Art::Kombifeld)
        connect(m_feld, &QLineEdit::textEdited, this, &sevText::indexNachTextAbgleichen);
    if (m_art == Art::Auswahlliste)
        connect(m_liste, &QComboBox::currentIndexChanged, this, [this] { emit textGeaendert(text()); });
    if (m_liste) {
        connect(m_liste, &QComboBox::activated, this, [this] { m_nutzerHatGeaendert = true; });
        connect(m_liste, &QComboBox::activated, this, &sevText::gewaehlt);
    }
}

void sevText::einstellungenAnwenden()
{
    if (!m_feld)
        return;
    m_feld->setMaxLength(m_maxLaenge > 0 ? m_maxLaenge : ohneGrenze);
    m_feld->setAlignment((m_rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_feld->setReadOnly(m_nurLesen);
}

QWidget* sevText::fokusfeld() const
{
    return m_liste ? static_cast<QWidget*>(m_liste) : m_feld;
}

QString sevText::beschriftung() const
{
    return m_beschriftung->text();
}

void sevText::setBeschriftung(const QString& beschriftung)
{
    m_beschriftung->setText(beschriftung);
    m_beschriftung->setVisible(!beschriftung.isEmpty());
}

QString sevText::einheit() const
{
    return m_einheit->text();
}

void sevText::setEinheit(const QString& einheit)
{
    m_einheit->setText(einheit);
    m_einheit->setVisible(!einheit.isEmpty());
}

QString sevText::text() const
{
    if (m_feld)
        return m_feld->text();
    return m_liste->currentIndex() >= 0 ? m_liste->currentText() : QString();
}

void sevText::setText(const QString& text)
{
    if (m_art == Art::Auswahlliste) {
        setIndex(m_liste->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    {
        const QScopedValueRollback<bool> programm(m_programmSetztText, true);
        m_feld->setText(text);
    }
    if (m_art == Art::Kombifeld)
        indexNachTextAbgleichen();
    programmtextUebernehmen();
}

void sevText::setMaxLaenge(int zeichen)
{
    m_maxLaenge = std::max(0, zeichen);
    const QScopedValueRollback<bool> programm(m_programmSetztText, true);
    einstellungenAnwenden();
}

bool sevText::eingabeAnnehmen(const QString& text)
{
    if (!m_nurWindows1252 || m_programmSetztText)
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

void sevText::setErlaubteZeichen(const QString& zeichen)
{
    m_erlaubteZeichen = zeichen;
}

void sevText::setTastenfilter(Tastenfilter filter)
{
    m_tastenfilter = std::move(filter);
}

void sevText::setFormat(Format format)
{
    m_format = format;
    if (format == Format::Datum && (m_maxLaenge == 0 || m_maxLaenge > datumsmaske.size()))
        setMaxLaenge(int(datumsmaske.size()));
}

QString sevText::maske() const
{
    return m_format == Format::Datum ? datumsmaske : QString();
}

void sevText::setMaske(const QString& maske)
{
    setFormat(maske == datumsmaske ? Format::Datum : Format::Text);
}

void sevText::setBereich(int mindestens, int hoechstens)
{
    m_mindestens = mindestens;
    m_hoechstens = hoechstens;
    m_mitBereich = true;
}

void sevText::setRechtsbuendig(bool an)
{
    m_rechtsbuendig = an;
    einstellungenAnwenden();
}

void sevText::setNurLesen(bool an)
{
    m_nurLesen = an;
    einstellungenAnwenden();
}

void sevText::eintragHinzufuegen(const QString& eintrag)
{
    if (!m_liste)
        return;
    const int stelle = m_sortiert ? sortierteStelle(eintrag) : m_liste->count();
    // QComboBox chooses the first entry of a list that was empty; we don't.
    listeAendern(index() < 0, [&] { m_liste->insertItem(stelle, eintrag); });
}

void sevText::eintragEntfernen(int index)
{
    if (!m_liste || index < 0 || index >= m_liste->count())
        return;
    listeAendern(index == this->index(), [&] { m_liste->removeItem(index); });
}

void sevText::eintraegeLeeren()
{
    if (m_liste)
        listeAendern(true, [&] { m_liste->clear(); });
}

int sevText::eintragsanzahl() const
{
    return m_liste ? m_liste->count() : 0;
}

QString sevText::eintrag(int index) const
{
    return m_liste ? m_liste->itemText(index) : QString();
}

int sevText::index() const
{
    return m_liste ? m_liste->currentIndex() : -1;
}

void sevText::setIndex(int index)
{
    if (!m_liste)
        return;
    if (index < 0 || index >= m_liste->count())
        index = -1;
    indexSetzen(index);
    programmtextUebernehmen();
    if (index >= 0)
        emit gewaehlt(index);
}

void sevText::setStartbreiteTwips(int twips)
{
    m_startbreiteTwips = twips;
    updateGeometry();
}

QSize sevText::sizeHint() const
{
    QSize groesse = QWidget::sizeHint();
    if (m_startbreiteTwips > 0)
        groesse.setWidth(std::max(groesse.width(), steuerelemente::twipsInPixel(m_startbreiteTwips, this)));
    return groesse;
}

// Changes the chosen entry; a text field with proposals keeps its text when
// no entry is chosen any more.
void sevText::indexSetzen(int index)
{
    if (index >= 0 || m_art != Art::Kombifeld) {
        m_liste->setCurrentIndex(index);
        return;
    }
    const QString behalten = m_feld->text();
    const int cursor = m_feld->cursorPosition();
    const QSignalBlocker still(m_feld);
    m_liste->setCurrentIndex(-1);
    m_feld->setText(behalten);
    m_feld->setCursorPosition(cursor);
}

// The chosen entry of a text field with proposals is the entry that equals
// its text, if any.
void sevText::indexNachTextAbgleichen()
{
    const int passend = m_liste->findText(m_feld->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (passend == m_liste->currentIndex())
        return;
    const int cursor = m_feld->cursorPosition();
    const QSignalBlocker still(m_feld);
    indexSetzen(passend);
    m_feld->setCursorPosition(cursor);
}

void sevText::listeAendern(bool ohneWahl, const std::function<void()>& aenderung)
{
    const QString vorher = text();
    {
        const QSignalBlocker stillListe(m_liste);
        const QSignalBlocker stillFeld(m_feld);
        aenderung();
        if (ohneWahl) {
            m_liste->setCurrentIndex(-1);
            if (m_feld)
                m_feld->setText(vorher);
        }
    }
    programmtextUebernehmen();
    if (text() != vorher)
        emit textGeaendert(text());
}

int sevText::sortierteStelle(const QString& eintrag) const
{
    for (int i = 0; i < m_liste->count(); ++i)
        if (steuerelemente::textVergleich(eintrag, m_liste->itemText(i)) < 0)
            return i;
    return m_liste->count();
}

bool sevText::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (nurLesenSperrt(objekt, ereignis))
        return true;
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        return tasteBehandeln(objekt, *static_cast<QKeyEvent*>(ereignis));
    case QEvent::FocusIn:
        if (objekt == fokusfeld())
            fokusBetreten(static_cast<QFocusEvent*>(ereignis)->reason());
        break;
    case QEvent::FocusOut:
        if (objekt == fokusfeld())
            fokusVerlassen(static_cast<QFocusEvent*>(ereignis)->reason());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void sevText::fokusBetreten(Qt::FocusReason grund)
{
    if (m_imFeld && nurVoruebergehend(grund))
        return;
    m_imFeld = true;
    m_textBeiFokus = text();
    m_nutzerHatGeaendert = false;
    emit fokusErhalten();
}

void sevText::fokusVerlassen(Qt::FocusReason grund)
{
    if (m_imFeld && !nurVoruebergehend(grund))
        besuchBeenden();
}

void sevText::besuchBeenden()
{
    const bool geaendert = textSeitFokusGeaendert();
    m_imFeld = false;
    emit fokusVerloren();
    if (geaendert)
        emit geaendertVerlassen();
    m_textBeiFokus = text();
    m_nutzerHatGeaendert = false;
}

// A field hidden while the user is in it (its tab page changed, its window
// closed) is left, whichever way the focus goes afterwards.
void sevText::hideEvent(QHideEvent* ereignis)
{
    if (m_imFeld)
        besuchBeenden();
    QWidget::hideEvent(ereignis);
}

bool sevText::textSeitFokusGeaendert() const
{
    return m_nutzerHatGeaendert && text() != m_textBeiFokus;
}

// Text the program sets is where the user starts from, unless the user has
// already changed the field during this visit.
void sevText::programmtextUebernehmen()
{
    if (!m_nutzerHatGeaendert)
        m_textBeiFokus = text();
}

// A read-only drop-down list neither opens nor changes its choice; Tab,
// Escape and Return still do their usual work.
bool sevText::nurLesenSperrt(QObject* objekt, QEvent* ereignis) const
{
    if (!m_nurLesen || objekt != m_liste)
        return false;
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        return taste != Qt::Key_Tab && taste != Qt::Key_Backtab && taste != Qt::Key_Escape
            && taste != Qt::Key_Return && taste != Qt::Key_Enter;
    }
    default:
        return false;
    }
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
