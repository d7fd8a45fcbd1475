#include "platform/controls/sevText.h"

#include "platform/controls/Feldstil.h"
#include "platform/controls/Merktext.h"
#include "platform/controls/roListBoxModell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QtMath>

#include <algorithm>

namespace {

const QString datumsmaske = QStringLiteral("dd.mm.yyyy");
const QString breitesterTag = QStringLiteral("00.00.0000");
constexpr int ohneGrenze = 32767; // QLineEdit's own default

// A drop-down list that lets its field prepare it just before it opens.
//
// Its pop-up (a window of its own with a list view, a selection and a
// delegate) is built when it first opens, not with the field: most lists
// of a window are never opened. QComboBox builds it as soon as its size
// policy is set, so the list leaves QComboBox's policy as it is and gives
// the sizes of AdjustToMinimumContentsLengthWithIcon itself, as QComboBox
// computes them, until a window sets another policy.
class Aufklappliste : public QComboBox
{
public:
    Aufklappliste(QWidget* parent, std::function<void()> vorDemAufklappen)
        : QComboBox(parent)
        , m_vorDemAufklappen(std::move(vorDemAufklappen))
    {
    }

    void showPopup() override
    {
        m_vorDemAufklappen();
        QComboBox::showPopup();
    }

    QSize sizeHint() const override
    {
        return mindestlaengeNachgebildet() ? mindestlaengengroesse() : QComboBox::sizeHint();
    }

    // A list as wide as its entries, without a minimum length, has its
    // widest entry as its minimum, as QComboBox computes it: QComboBox
    // measures that minimum only once and keeps it when entries come, so a
    // layout would squeeze the list back to its first entries.
    QSize minimumSizeHint() const override
    {
        if (mindestlaengeNachgebildet())
            return mindestlaengengroesse();
        if (sizeAdjustPolicy() == QComboBox::AdjustToContents && minimumContentsLength() == 0)
            return QComboBox::sizeHint();
        return QComboBox::minimumSizeHint();
    }

protected:
    // QComboBox's policy left as it is would measure every entry at the
    // first showing, for a size this list does not use.
    void showEvent(QShowEvent* ereignis) override
    {
        if (mindestlaengeNachgebildet())
            QWidget::showEvent(ereignis);
        else
            QComboBox::showEvent(ereignis);
    }

private:
    bool mindestlaengeNachgebildet() const { return sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow; }

    // The size QComboBox gives under AdjustToMinimumContentsLengthWithIcon:
    // room for the minimum number of characters and an icon, the entries
    // themselves not measured.
    QSize mindestlaengengroesse() const
    {
        const QFontMetrics masse = fontMetrics();
        const QSize symbol = iconSize();
        // Without a minimum length the width stays QComboBox's "none" (-1).
        QSize inhalt(-1, std::max(qCeil(QFontMetricsF(masse).height()), 14) + 2);
        if (minimumContentsLength() > 0)
            inhalt.setWidth(minimumContentsLength() * masse.horizontalAdvance(QLatin1Char('X')) + symbol.width() + 4);
        if (!placeholderText().isEmpty())
            inhalt.setWidth(std::max(inhalt.width(), masse.boundingRect(placeholderText()).width()));
        inhalt.setHeight(std::max(inhalt.height(), symbol.height() + 2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, inhalt, this);
    }

    std::function<void()> m_vorDemAufklappen;
};

// A completer that completes nothing and belongs to no field. A line edit
// handed to a drop-down list without a completer gets one made for it
// (with a proxy of the list's entries), which this field would throw away
// at once: proposals never complete what the user types. The line edit
// holds this one until the list has taken it, and then none.
QCompleter* leihvorschlag()
{
    static QPointer<QCompleter> vorschlag;
    if (!vorschlag)
        vorschlag = new QCompleter(qApp);
    return vorschlag;
}

// The line edit of a text field with proposals, built as
// QComboBox::setEditable builds it, but without a completer.
QLineEdit* vorschlagsfeld(QComboBox& liste)
{
    auto* feld = new QLineEdit(&liste);
    feld->setPalette(liste.palette());
    feld->setCompleter(leihvorschlag());
    liste.setLineEdit(feld);
    liste.setCompleter(nullptr); // proposals never complete what the user types
    return feld;
}

} // namespace

sevText::sevText(QWidget* parent)
    : sevText(QString(), Art::Textfeld, parent)
{
}

sevText::sevText(const QString& beschriftung, Art art, QWidget* parent)
    : QWidget(parent)
    , m_art(art)
    , m_anordnung(new QGridLayout(this))
{
    m_anordnung->setContentsMargins(0, 0, 0, 0);
    m_anordnung->setColumnStretch(0, 1);
    setBeschriftung(beschriftung);
    feldAufbauen();
}

// The inner field outlives this object's own part: the base widget deletes
// it and, before that, takes the focus from it. Nothing it raises then may
// reach this field, which is no longer whole (the character check, the
// event filter and the change connections all would).
sevText::~sevText()
{
    for (QWidget* inneres : {static_cast<QWidget*>(m_feld), static_cast<QWidget*>(m_liste)}) {
        if (!inneres)
            continue;
        inneres->removeEventFilter(this);
        disconnect(inneres, nullptr, this, nullptr);
    }
    if (m_feld)
        m_feld->setValidator(nullptr);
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
    m_geordneteAnzahl = 0;
    m_ungemessen.clear();

    if (m_art == Art::Textfeld) {
        m_feld = new QLineEdit(this);
        if (QStyle* stil = feldstil())
            m_feld->setStyle(stil);
    } else {
        m_liste = new Aufklappliste(this, [this] { vorDemAufklappen(); });
        if (m_art == Art::Kombifeld) {
            m_feld = vorschlagsfeld(*m_liste);
            m_liste->setInsertPolicy(QComboBox::NoInsert);
        }
        m_liste->installEventFilter(this);
    }
    if (m_feld) {
        m_feld->installEventFilter(this);
        zeichenpruefungEinrichten();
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
    // QLineEdit sets its whole text anew for every limit it is given, the
    // same one included: the text's layout, its cursor and its undo steps.
    if (const int laenge = m_maxLaenge > 0 ? m_maxLaenge : ohneGrenze; m_feld->maxLength() != laenge)
        m_feld->setMaxLength(laenge);
    m_feld->setAlignment((m_rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_feld->setReadOnly(m_nurLesen);
    mindestbreiteAnpassen();
}

// A layout may squeeze a field, but a date cut to "1.2019" is no date: a
// date field keeps the room of a whole one, in its own font and style.
void sevText::mindestbreiteAnpassen()
{
    if (!m_feld)
        return;
    if (m_format == Format::Datum)
        m_feld->setMinimumWidth(zeilenbreite(*m_feld, breitesterTag));
    else if (m_feld->minimumWidth() > 0)
        m_feld->setMinimumWidth(0);
}

QWidget* sevText::fokusfeld() const
{
    return m_liste ? static_cast<QWidget*>(m_liste) : m_feld;
}

QString sevText::beschriftung() const
{
    return m_beschriftung ? m_beschriftung->text() : QString();
}

void sevText::setBeschriftung(const QString& beschriftung)
{
    merktextSetzen(m_beschriftung, beschriftung, 0, 0, 2);
}

QString sevText::einheit() const
{
    return m_einheit ? m_einheit->text() : QString();
}

void sevText::setEinheit(const QString& einheit)
{
    merktextSetzen(m_einheit, einheit, 1, 1, 1);
}

// The caption above the field and the unit after it; an empty text hides it.
void sevText::merktextSetzen(QLabel*& merktext, const QString& text, int zeile, int spalte, int spalten)
{
    if (!merktext) {
        if (text.isEmpty())
            return;
        merktext = new Merktext(this);
        m_anordnung->addWidget(merktext, zeile, spalte, 1, spalten);
    }
    merktext->setText(text);
    merktext->setVisible(!text.isEmpty());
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
    mindestbreiteAnpassen();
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
    const bool warGeordnet = listeGeordnet();
    const int stelle = m_sortiert ? sortierteStelle(eintrag) : m_liste->count();
    const bool bleibtGeordnet = warGeordnet
                                && (m_sortiert || stelle == 0
                                    || steuerelemente::textVergleich(m_liste->itemText(stelle - 1), eintrag) <= 0);
    // QComboBox chooses the first entry of a list that was empty; we don't.
    listeAendern(index() < 0, [&] { m_liste->insertItem(stelle, eintrag); });
    m_geordneteAnzahl = bleibtGeordnet ? m_liste->count() : -1;
    // The open list shows every entry whole, however narrow the field; the
    // widths are measured when it opens, not for every entry a window adds.
    m_ungemessen.append(eintrag);
}

void sevText::eintraegeHinzufuegen(const QStringList& eintraege, bool geordnet)
{
    if (!m_liste || eintraege.isEmpty())
        return;
    if (m_sortiert && !geordnet) {
        for (const QString& eintrag : eintraege)
            eintragHinzufuegen(eintrag);
        return;
    }
    const bool warGeordnet = listeGeordnet();
    listeAendern(index() < 0, [&] { m_liste->insertItems(m_liste->count(), eintraege); });
    m_geordneteAnzahl = warGeordnet && geordnet ? m_liste->count() : -1;
    m_ungemessen += eintraege;
}

// The open list is prepared when it is first needed: its rows and its width.
void sevText::vorDemAufklappen()
{
    if (!m_liste)
        return;
    if (auto* ansicht = qobject_cast<QListView*>(m_liste->view()); ansicht && m_gleichhoheZeilen)
        ansicht->setUniformItemSizes(true);
    listenbreiteAnpassen();
}

void sevText::setGleichhoheZeilen(bool an)
{
    m_gleichhoheZeilen = an;
}

// Widens the drop-down list for the entries added since it was last open.
void sevText::listenbreiteAnpassen()
{
    if (!m_liste || m_ungemessen.isEmpty())
        return;
    QAbstractItemView* ansicht = m_liste->view();
    const QFontMetrics masse = ansicht->fontMetrics();
    int breitester = 0;
    for (const QString& eintrag : std::as_const(m_ungemessen))
        breitester = std::max(breitester, masse.horizontalAdvance(eintrag));
    m_ungemessen.clear();
    const int breite = breitester + 2 * masse.averageCharWidth() + ansicht->verticalScrollBar()->sizeHint().width();
    if (breite > ansicht->minimumWidth())
        ansicht->setMinimumWidth(breite);
}

void sevText::eintragEntfernen(int index)
{
    if (!m_liste || index < 0 || index >= m_liste->count())
        return;
    const bool warGeordnet = listeGeordnet();
    listeAendern(index == this->index(), [&] { m_liste->removeItem(index); });
    m_geordneteAnzahl = warGeordnet ? m_liste->count() : -1;
}

void sevText::eintraegeLeeren()
{
    if (!m_liste)
        return;
    listeAendern(true, [&] { m_liste->clear(); });
    m_geordneteAnzahl = 0;
    m_ungemessen.clear();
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

void sevText::setBreiteNachEintraegen()
{
    if (m_liste)
        m_liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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

// Whether the list is known to be in German order: only entries added or
// removed here keep that knowledge; entries a window put into the list
// itself make it unknown.
bool sevText::listeGeordnet() const
{
    return m_geordneteAnzahl >= 0 && m_geordneteAnzahl == m_liste->count();
}

// After every entry that does not come after the new one: a search by
// halves in a list known to be ordered, else the whole walk.
int sevText::sortierteStelle(const QString& eintrag) const
{
    const auto kommtDanach = [&](int i) { return steuerelemente::textVergleich(eintrag, m_liste->itemText(i)) < 0; };
    if (!listeGeordnet()) {
        for (int i = 0; i < m_liste->count(); ++i)
            if (kommtDanach(i))
                return i;
        return m_liste->count();
    }
    int von = 0;
    int bis = m_liste->count();
    while (von < bis) {
        const int mitte = von + (bis - von) / 2;
        if (kommtDanach(mitte))
            bis = mitte;
        else
            von = mitte + 1;
    }
    return von;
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
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (objekt == m_feld)
            mindestbreiteAnpassen();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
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
