/*
 * Shows a table of rows whose contents, marks and sort order live in a roListBoxModell, and
 * translates between its callers' numbers, which count from 1 with 0 for none, and the model's,
 * which count from 0. A marked row is held twice, in the model and in the view's selection. Marks
 * set by the program go to the model at once and reach the selection later through
 * auswahlAbgleichen(); what the user selects goes back through auswahlUebernehmen(). The flag
 * m_gleichtAuswahlAb keeps the first path from setting off the second. The current row is separate
 * from the marks and is drawn by a delegate.
 */
#include "platform/controls/roListBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {

// Separates the cells of a row passed as one string, on the way in and on the way out.
const QChar tabulator = QLatin1Char('\t');

int knopfnummer(Qt::MouseButton knopf)
{
    switch (knopf) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int umschaltzustand(Qt::KeyboardModifiers tasten)
{
    // The values add up: Shift and Alt together give 1 + 4 = 5.
    return (tasten & Qt::ShiftModifier ? 1 : 0) | (tasten & Qt::ControlModifier ? 2 : 0)
         | (tasten & Qt::AltModifier ? 4 : 0);
}

// A key that types a character (not a shortcut, not a movement).
bool tipptZeichen(const QKeyEvent& ereignis)
{
    if (ereignis.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Arrow keys carry no text, and Return or Backspace a control character, so they stay with the
    // view.
    return !ereignis.text().isEmpty() && ereignis.text().at(0).isPrint();
}

QColor mischen(const QColor& a, const QColor& b, double anteilA)
{
    // The 0.5 rounds to the nearest value: 0 mixed with 255 at a share of 0.35 gives 165.75 + 0.5,
    // cut to 166.
    const auto kanal = [anteilA](int x, int y) { return int(x * anteilA + y * (1.0 - anteilA) + 0.5); };
    return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()));
}

// The current row is the member or entry a window works on: it shows in
// the full highlight colour with a frame, whether or not the list has the
// focus, and rows the user marked besides it in a paler shade of it. Without
// this a list that marks several rows shows the current row only by a
// dotted focus frame, and not at all while another window has the focus.
class Zeilenzeichner : public QStyledItemDelegate
{
public:
    explicit Zeilenzeichner(QAbstractItemView* liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem zelle(option);
        const QModelIndex aktuell = m_liste->currentIndex();
        // Only the row is compared, so every cell of the current row is highlighted and not just
        // the one holding the current index.
        const bool istAktuell = aktuell.isValid() && aktuell.row() == index.row();
        zelle.state &= ~QStyle::State_HasFocus;
        if (istAktuell) {
            // State_Active selects the active colours even while another window has the focus.
            zelle.state |= QStyle::State_Selected | QStyle::State_Active;
        } else if (zelle.state & QStyle::State_Selected) {
            // The flag has to go, or the base class would paint the full highlight over the paler
            // fill.
            zelle.state &= ~QStyle::State_Selected;
            maler->fillRect(option.rect, mischen(option.palette.color(QPalette::Active, QPalette::Highlight),
                                                 option.palette.color(QPalette::Active, QPalette::Base), 0.35));
        }
        QStyledItemDelegate::paint(maler, zelle, index);
        if (!istAktuell)
            return;
        maler->save();
        maler->setPen(option.palette.color(QPalette::Active, QPalette::Highlight).darker(160));
        const QRect r = option.rect;
        // Each cell draws only its upper and lower edge; side by side the cells form two unbroken
        // lines along the row.
        maler->drawLine(r.topLeft(), r.topRight());
        maler->drawLine(r.bottomLeft(), r.bottomRight());
        maler->restore();
    }

private:
    QAbstractItemView* m_liste;
};

} // namespace

roListBox::roListBox(QWidget* parent)
    : QTableView(parent)
{
    m_modell = new roListBoxModell(this);
    // Must come before signaleVerbinden(): setModel() gives the view a new selection model, and
    // connections made to an earlier one would hear nothing.
    setModel(m_modell);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view does not own its delegate; the list is passed as its parent and deletes it.
    setItemDelegate(new Zeilenzeichner(this));
    kopfEinrichten();
    signaleVerbinden();
}

void roListBox::kopfEinrichten()
{
    QHeaderView* zeilenkopf = verticalHeader();
    zeilenkopf->hide();
    zeilenkopf->setSectionResizeMode(QHeaderView::Fixed);
    zeilenkopf->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* kopf = horizontalHeader();
    kopf->setSectionsClickable(true);
    kopf->setHighlightSections(false);
    kopf->setStretchLastSection(false);
    kopf->setSortIndicatorShown(false);
}

void roListBox::signaleVerbinden()
{
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit zeileGeklickt(index.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit doppelklick(index.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) {
                // The whole rows are drawn anew: the highlight moves with the current row.
                viewport()->update();
                // 0 tells the window that no row is current any more.
                emit aktuelleZeileGeaendert(aktuell.isValid() ? aktuell.row() + 1 : 0);
            });
    // A sort moves the current row: it stays in sight.
    connect(m_modell, &QAbstractItemModel::layoutChanged, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
    // The header sends this for widths set by the program too; vonHandVerbreitert() tells them
    // apart by m_breiteWirdGesetzt.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int spalte, int, int pixel) { vonHandVerbreitert(spalte, pixel); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &roListBox::kopfGeklickt);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &roListBox::auswahlUebernehmen);
}

int roListBox::spalteHinzufuegen(const QString& titel, int breiteTwips, Sortierart art,
                                 Qt::Alignment ausrichtung)
{
    const int spalte = m_modell->spalteHinzufuegen({titel, breiteTwips, art, ausrichtung});
    // This helper takes the model's position from 0, while the caller gets the number from 1.
    spaltenbreiteAnwenden(spalte);
    return spalte + 1;
}

void roListBox::spalteEntfernen(int spalte)
{
    m_modell->spalteEntfernen(spalte - 1);
}

void roListBox::spaltenEntfernen()
{
    m_modell->spaltenEntfernen();
}

int roListBox::spaltenanzahl() const
{
    return m_modell->columnCount();
}

QString roListBox::spaltentitel(int spalte) const
{
    return m_modell->spalte(spalte - 1).titel;
}

void roListBox::setSpaltentitel(int spalte, const QString& titel)
{
    spalteAendern(spalte, [&](Listenspalte& s) { s.titel = titel; });
}

int roListBox::spaltenbreite(int spalte) const
{
    // An unknown column answers 0, the same as a hidden one.
    return spalte >= 1 && spalte <= spaltenanzahl() ? m_modell->spalte(spalte - 1).breiteTwips : 0;
}

void roListBox::setSpaltenbreite(int spalte, int breiteTwips)
{
    // A negative width becomes 0, and a width of 0 hides the column.
    spalteAendern(spalte, [&](Listenspalte& s) { s.breiteTwips = std::max(0, breiteTwips); });
    // spalteAendern() ignores a wrong number by itself, but spaltenbreiteAnwenden() does not
    // check, so the range is tested again here.
    if (spalte >= 1 && spalte <= spaltenanzahl())
        spaltenbreiteAnwenden(spalte - 1);
}

Sortierart roListBox::spaltensortierart(int spalte) const
{
    return m_modell->spalte(spalte - 1).art;
}

void roListBox::setSpaltensortierart(int spalte, Sortierart art)
{
    spalteAendern(spalte, [&](Listenspalte& s) { s.art = art; });
}

Qt::Alignment roListBox::spaltenausrichtung(int spalte) const
{
    return m_modell->spalte(spalte - 1).ausrichtung;
}

void roListBox::setSpaltenausrichtung(int spalte, Qt::Alignment ausrichtung)
{
    spalteAendern(spalte, [&](Listenspalte& s) { s.ausrichtung = ausrichtung; });
}

int roListBox::spalteSuchen(const QString& titel) const
{
    // Searches from the right: if columns 2 and 5 share the title, the answer is 5.
    for (int spalte = spaltenanzahl(); spalte >= 1; --spalte)
        if (m_modell->spalte(spalte - 1).titel == titel)
            return spalte;
    return 0;
}

void roListBox::spalteAendern(int spalte, const std::function<void(Listenspalte&)>& aenderung)
{
    if (spalte < 1 || spalte > spaltenanzahl())
        return;
    // The change is made on a copy and handed back through setSpalte(), so that the model takes
    // part in every change to a column.
    Listenspalte neu = m_modell->spalte(spalte - 1);
    aenderung(neu);
    m_modell->setSpalte(spalte - 1, neu);
}

void roListBox::spaltenbreiteAnwenden(int spalte)
{
    // Hiding or resizing a section emits sectionResized at once. Without the flag
    // vonHandVerbreitert() would turn the pixels back into twips and could replace the exact width
    // with a rounded one.
    const QScopedValueRollback<bool> sperre(m_breiteWirdGesetzt, true);
    const int twips = m_modell->spalte(spalte).breiteTwips;
    // Unhiding comes before resizing, because a section shown again first gets back the size it
    // had when it was hidden.
    horizontalHeader()->setSectionHidden(spalte, twips == 0);
    if (twips > 0)
        horizontalHeader()->resizeSection(spalte, steuerelemente::twipsInPixel(twips, this));
}

// A width the user drags is kept in twips, so that saving the widths
// gives what the user sees.
void roListBox::vonHandVerbreitert(int spalte, int pixel)
{
    // A size of 0 is what the header reports for a section being hidden, not a width the user
    // dragged.
    if (m_breiteWirdGesetzt || pixel <= 0 || spalte >= spaltenanzahl())
        return;
    Listenspalte neu = m_modell->spalte(spalte);
    neu.breiteTwips = steuerelemente::pixelInTwips(pixel, this);
    m_modell->setSpalte(spalte, neu);
}

int roListBox::zeileHinzufuegen(const QString& zeilentext)
{
    // Empty cells are kept: two tabs between "a" and "b" give three cells.
    return m_modell->zeileHinzufuegen(zeilentext.split(tabulator)) + 1;
}

int roListBox::zeileHinzufuegen(const QStringList& zellen)
{
    return m_modell->zeileHinzufuegen(zellen) + 1;
}

int roListBox::zeileHinzufuegen(const Listenzeile& zellen)
{
    return m_modell->zeileHinzufuegen(zellen) + 1;
}

void roListBox::setzeZeilen(const QVector<QStringList>& zeilen)
{
    m_modell->setzeZeilen(zeilen);
}

void roListBox::setzeZeilen(QVector<Listenzeile> zeilen)
{
    // Names no column the rows are ordered by; the zeros reach the model as -1.
    setzeGeordneteZeilen(std::move(zeilen), 0, 0);
}

void roListBox::setzeGeordneteZeilen(QVector<Listenzeile> zeilen, int spalte, int nebenspalte)
{
    m_modell->setzeGeordneteZeilen(std::move(zeilen), spalte - 1, nebenspalte - 1);
}

void roListBox::zeileEntfernen(int zeile)
{
    if (zeile < 1 || zeile > zeilenanzahl())
        return;
    // Qt would otherwise move the current row to a neighbour while the row is removed, and the
    // window would be told of a row nobody chose. Clearing it first reports 0 instead.
    if (zeile == aktuelleZeile())
        setAktuelleZeile(0);
    m_modell->zeileEntfernen(zeile - 1);
}

void roListBox::leeren()
{
    m_modell->zeilenEntfernen();
}

int roListBox::zeilenanzahl() const
{
    return m_modell->rowCount();
}

QString roListBox::zeilentext(int zeile) const
{
    return m_modell->zeile(zeile - 1).join(tabulator);
}

void roListBox::setZeilentext(int zeile, const QString& zeilentext)
{
    m_modell->setZeile(zeile - 1, zeilentext.split(tabulator));
}

QString roListBox::zelltext(int zeile, int spalte) const
{
    return m_modell->zelle(zeile - 1, spalte - 1);
}

int roListBox::zellenzahl(int zeile, int spalte) const
{
    return m_modell->zellenzahl(zeile - 1, spalte - 1);
}

void roListBox::setZelltext(int zeile, int spalte, const QString& text)
{
    m_modell->setZelle(zeile - 1, spalte - 1, text);
}

int roListBox::zeileSuchen(int spalte, QStringView text) const
{
    // Adding 1 turns a position into a row number, and -1 into 0.
    return m_modell->zeileSuchen(spalte - 1, text) + 1;
}

int roListBox::zeileMitSchluessel(const Listenzeile& zellen) const
{
    return m_modell->zeileMitSchluessel(zellen) + 1;
}

// Marks the window set and the view does not show yet go along first, so
// the view's selection moves with the row as the marks do.
int roListBox::zeileErsetzen(int zeile, const Listenzeile& zellen)
{
    auswahlAbgleichen();
    // Selection changes during the replacement come from the row moving, not from the user; they
    // must not be written back as marks.
    const QScopedValueRollback<bool> sperre(m_gleichtAuswahlAb, true);
    return m_modell->zeileErsetzen(zeile - 1, zellen) + 1;
}

QVector<int> roListBox::zellenZaehlen(const QVector<QPair<int, QString>>& gesucht) const
{
    // The caller's columns count from 1, so a copy is shifted: column 3 is looked up as 2.
    QVector<QPair<int, QString>> nullbasiert = gesucht;
    for (auto& [spalte, text] : nullbasiert)
        --spalte;
    return m_modell->zellenZaehlen(nullbasiert);
}

int roListBox::aktuelleZeile() const
{
    const QModelIndex aktuell = currentIndex();
    return aktuell.isValid() ? aktuell.row() + 1 : 0;
}

// In a list that marks several rows, making a row current leaves the marks
// as they are; a single-choice list marks the current row alone.
void roListBox::setAktuelleZeile(int zeile)
{
    // Pending marks must be in the selection first. In a single-choice list ClearAndSelect reports
    // as deselected only what the view had selected, so a mark it did not know of would stay in
    // the model.
    auswahlAbgleichen();
    if (zeile < 1 || zeile > zeilenanzahl()) {
        // Any number outside the list, 0 included, takes the current row away and leaves the marks
        // alone.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = m_modell->index(zeile - 1, 0);
    const auto befehl = selectionMode() == QAbstractItemView::ExtendedSelection
        ? QItemSelectionModel::NoUpdate
        : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, befehl);
    scrollTo(index);
}

bool roListBox::markiert(int zeile) const
{
    return m_modell->markiert(zeile - 1);
}

void roListBox::setMarkiert(int zeile, bool an)
{
    if (zeile < 1 || zeile > zeilenanzahl() || markiert(zeile) == an)
        return;
    // The model is written at once, so markiert() and markierteZeilen() answer correctly before
    // the view has caught up.
    m_modell->setMarkiert(zeile - 1, an);
    markierungenAbgleichenLassen();
}

QList<int> roListBox::markierteZeilen() const
{
    QList<int> zeilen;
    for (int zeile = 1; zeile <= zeilenanzahl(); ++zeile)
        if (markiert(zeile))
            zeilen.append(zeile);
    return zeilen;
}

// Marks set by the window reach the view's selection in one step, after
// the window's loop is done (or before the user's next click or key).
void roListBox::markierungenAbgleichenLassen()
{
    // Marking 500 rows in a loop thus queues a single timer, which fires when control is back in
    // the event loop.
    if (m_auswahlVeraltet)
        return;
    m_auswahlVeraltet = true;
    QTimer::singleShot(0, this, &roListBox::auswahlAbgleichen);
}

void roListBox::auswahlAbgleichen()
{
    if (!m_auswahlVeraltet)
        return;
    // Cleared before the selection is changed, so that an event arriving during select() finds
    // nothing left to do.
    m_auswahlVeraltet = false;
    QItemSelection auswahl;
    const int letzteSpalte = spaltenanzahl() - 1;
    for (int zeile = 0; letzteSpalte >= 0 && zeile < zeilenanzahl(); ++zeile) {
        if (!m_modell->markiert(zeile))
            continue;
        const int anfang = zeile;
        // Neighbouring marked rows become one range: marks at positions 2, 3, 4 and 7 give the
        // ranges 2 to 4 and 7 to 7, which keeps the selection small.
        while (zeile + 1 < zeilenanzahl() && m_modell->markiert(zeile + 1))
            ++zeile;
        auswahl.select(m_modell->index(anfang, 0), m_modell->index(zeile, letzteSpalte));
    }
    const QScopedValueRollback<bool> sperre(m_gleichtAuswahlAb, true);
    // Replaces the whole selection, so rows no longer marked lose their highlight; with no mark or
    // no column it ends up empty.
    selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

// What the user marks or unmarks with mouse or keyboard.
void roListBox::auswahlUebernehmen(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt)
{
    // The selection is only following the model here, which already has these marks.
    if (m_gleichtAuswahlAb)
        return;
    const auto setzen = [this](const QItemSelection& bereiche, bool an) {
        for (const QItemSelectionRange& bereich : bereiche)
            for (int zeile = bereich.top(); zeile <= bereich.bottom(); ++zeile)
                m_modell->setMarkiert(zeile, an);
    };
    // Unmarking goes first, so a row that appears in both lists ends up marked.
    setzen(abgewaehlt, false);
    setzen(gewaehlt, true);
}

int roListBox::sortierspalte() const
{
    return m_modell->sortierspalte() + 1;
}

void roListBox::setSortierspalte(int spalte)
{
    if (spalte < 1)
        return;
    m_modell->setSortierung(spalte - 1, m_modell->sortierfolge());
    sortiersymbolZeigen();
}

void roListBox::setSchlussspalte(int spalte)
{
    // Any number below 1 is passed on as -1.
    m_modell->setSchlussspalte(spalte >= 1 ? spalte - 1 : -1);
}

void roListBox::setSortierspalten(int spalte, int nebenspalte)
{
    if (spalte < 1)
        return;
    m_modell->setSortierung(spalte - 1, m_modell->sortierfolge(), nebenspalte >= 1 ? nebenspalte - 1 : -1);
    sortiersymbolZeigen();
}

int roListBox::sortierfolge() const
{
    return m_modell->sortierfolge() == Qt::DescendingOrder ? 1 : 0;
}

void roListBox::setSortierfolge(int folge)
{
    // Column and secondary column are passed along unchanged, so only the direction changes; 1
    // means descending, every other value ascending.
    m_modell->setSortierung(m_modell->sortierspalte(), folge == 1 ? Qt::DescendingOrder : Qt::AscendingOrder,
                            m_modell->nebenspalte());
    sortiersymbolZeigen();
}

void roListBox::sortieren()
{
    // Works whether or not sortiert() is on; that switch only governs automatic sorting and clicks
    // on the header.
    m_modell->sort(m_modell->sortierspalte(), m_modell->sortierfolge());
}

bool roListBox::sortiert() const
{
    return m_modell->automatischSortieren();
}

void roListBox::setSortiert(bool an)
{
    m_modell->setAutomatischSortieren(an);
    horizontalHeader()->setSortIndicatorShown(an);
    sortiersymbolZeigen();
}

void roListBox::setMehrfachauswahl(bool an)
{
    // setAktuelleZeile() reads this mode to decide whether making a row current keeps the other
    // marks.
    setSelectionMode(an ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void roListBox::kopfGeklickt(int spalte)
{
    if (!sortiert())
        return;
    // A click on the column already sorted ascending turns it to descending; a further click, or
    // one on another column, sorts ascending.
    const bool umkehren = spalte == m_modell->sortierspalte()
                       && m_modell->sortierfolge() == Qt::AscendingOrder;
    m_modell->sort(spalte, umkehren ? Qt::DescendingOrder : Qt::AscendingOrder);
    sortiersymbolZeigen();
}

void roListBox::sortiersymbolZeigen()
{
    // Only the arrow is to follow the model; with signals blocked nobody takes its change for a
    // request to sort.
    const QSignalBlocker still(horizontalHeader());
    horizontalHeader()->setSortIndicator(m_modell->sortierspalte(), m_modell->sortierfolge());
}

void roListBox::aktualisierungAnhalten()
{
    // Calls do not nest: one aktualisierungFortsetzen() ends any number of them.
    setUpdatesEnabled(false);
}

void roListBox::aktualisierungFortsetzen()
{
    setUpdatesEnabled(true);
    viewport()->update();
}

bool roListBox::event(QEvent* ereignis)
{
    auswahlAbgleichen();
    return QTableView::event(ereignis);
}

bool roListBox::viewportEvent(QEvent* ereignis)
{
    // Mouse events arrive here and keys in event(), so both bring the selection up to date first.
    // Otherwise a Ctrl+click would act on a selection that still lacks the marks the window set.
    auswahlAbgleichen();
    return QTableView::viewportEvent(ereignis);
}

// A list that gets the focus without a current row keeps none: Qt's view
// would make its first row current and highlight it, while the window's
// "Ändern" and "Löschen" stay off because nobody chose a row. The first
// arrow key the user presses chooses the first row, as a click would.
void roListBox::focusInEvent(QFocusEvent* ereignis)
{
    if (currentIndex().isValid()) {
        QTableView::focusInEvent(ereignis);
        return;
    }
    // Goes past the table view to its base class, since the view's own handler is what picks the
    // first row. That handler also sets the input method and repaints, so both follow here.
    QAbstractScrollArea::focusInEvent(ereignis);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->update();
}

void roListBox::keyPressEvent(QKeyEvent* ereignis)
{
    if (tipptZeichen(*ereignis)) {
        // The window gets the Unicode code point, 65 for "A". The view never sees the key, so
        // neither its search by typing nor the space bar's selecting takes place.
        emit zeichenGetippt(int(ereignis->text().toUcs4().value(0)));
        ereignis->accept();
        return;
    }
    // Comparing before and after makes a key that moves the current row count as a click on the
    // new one; an arrow pressed at the end of the list reports nothing.
    const int vorher = aktuelleZeile();
    QTableView::keyPressEvent(ereignis);
    const int nachher = aktuelleZeile();
    if (nachher != vorher && nachher > 0)
        emit zeileGeklickt(nachher);
}

void roListBox::mouseReleaseEvent(QMouseEvent* ereignis)
{
    // The view handles the release first, so its selection is settled, and any zeileGeklickt sent,
    // before mausGeklickt. The position is relative to the viewport.
    QTableView::mouseReleaseEvent(ereignis);
    emit mausGeklickt(knopfnummer(ereignis->button()), umschaltzustand(ereignis->modifiers()),
                      ereignis->position().toPoint());
}
