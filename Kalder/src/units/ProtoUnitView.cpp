/*
 * Shows a unit repository as a two-level tree of three columns: units on top, their properties as
 * child rows. The model holds the data and asks the view by signals to hide, expand or scroll to
 * rows; its change signals are passed on as signals of the view. The delegate picks an editor by
 * the number of the child row and gives the result to a setter of the model, while two yes/no rows
 * are toggled without an editor. Both classes depend on the order of the row numbers in
 * CLProtoUnitItemModel, so a row added or moved there has to be checked against the ranges used
 * here.
 */
#include "ProtoUnitView.h"

#include "ProtoUnitItemModel.h"
#include "UnicodeLineEdit.h"
#include "UnicodeUnits.h"
#include "UnitEditorHelpers.h"
#include "stringConstants.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegExpValidator>
#include <QSpinBox>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {
typedef CLProtoUnitItemModel M;

// createEditor and setModelData both ask this, so they agree on which rows hold text. The rows
// strictly between the two bounds are the ones with a chooser, a spin box or a toggle.
bool isTextRow(int row) { return row <= M::PrefixlessSymbolRow || row >= M::NamePartPrecedingRow; }
} // namespace

CLProtoUnitView::CLProtoUnitView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    CLProtoUnitItemModel* model = new CLProtoUnitItemModel(0, 0, nullptr);
    setModel(model);
    setItemDelegate(new CLProtoUnitViewDelegate(this));

    AddNewUnitAct = new QAction(tr("&Add New Unit"), this);
    RemoveUnitAct = new QAction(tr("&Remove Unit"), this);
    CreateUnitGroupAct = new QAction(tr("&Create Unit Group"), this);

    // Row hiding is state of the view, not of the model, so the model has to request it by signal.
    connect(model, &M::pleaseSetRowHidden, this, &CLProtoUnitView::onSetRowHidden);
    connect(model, &M::pleaseSetPrefixRowsHidden, this, &CLProtoUnitView::setPrefixRowsHidden);
    connect(model, &M::pleaseSetPrefixIsAffixRowsHidden, this, &CLProtoUnitView::setPrefixIsAffixRowsHidden);
    connect(this, &QWidget::customContextMenuRequested, this, &CLProtoUnitView::showCustomContextMenuRequested);
    // triggered() carries no row. contextMenuAt therefore puts the row of the unit into the data
    // of the remove and group actions before the menu opens.
    connect(AddNewUnitAct, &QAction::triggered, model, &M::addNewUnit);
    connect(RemoveUnitAct, &QAction::triggered, model, &M::removeUnit);
    connect(CreateUnitGroupAct, &QAction::triggered, model, &M::createUnitGroup);
    connect(model, &M::pleaseExpand, this, &QTreeView::expand);
    connect(model, &M::pleaseScrollTo, this, &CLProtoUnitView::scrollToHere);
    connect(model, &M::newUnitGroupCreated, this, &CLProtoUnitView::newUnitGroupCreated);
    connect(model, &M::repositoryChanged, this, &CLProtoUnitView::repositoryChanged);
    connect(model, &M::protoUnitChanged, this, &CLProtoUnitView::protoUnitChanged);
    connect(model, &M::protoUnitRemoved, this, &CLProtoUnitView::protoUnitRemoved);
    // Qt emits customContextMenuRequested under this policy only; without it the connection above
    // would stay silent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    widenFirstColumnOnExpanding(this);
}

// The view owns its model: it was created without a parent.
CLProtoUnitView::~CLProtoUnitView()
{
    deleteOwnModel(this);
}

// Null when no model is set or when it is of another class, so callers test the result.
CLProtoUnitItemModel* CLProtoUnitView::unitModel() const { return qobject_cast<CLProtoUnitItemModel*>(model()); }

void CLProtoUnitView::setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    if (CLProtoUnitItemModel* m = unitModel())
        m->setRepository(rep);
    // The widths are measured after the model has its repository, since resizeColumnToContents
    // goes by the contents present at the call. Later expanding can widen column 0 again.
    for (int c = 0; c < 3; ++c)
        resizeColumnToContents(c);
}

CLProtoUnitPUGroupRepositoryUnicoded* CLProtoUnitView::repository() const
{
    const CLProtoUnitItemModel* m = unitModel();
    return m ? m->repository() : nullptr;
}

// Builds a new menu for a position in the viewport; the caller deletes it. The actions belong to
// the view and outlive the menu, so they can be added to the next one.
QMenu* CLProtoUnitView::contextMenuAt(const QPoint& pos)
{
    QMenu* menu = new QMenu(this);
    menu->addAction(AddNewUnitAct);
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && unitModel()) {
        // A click on a property counts for its unit: on child row 3 of the unit in row 5, both
        // actions get 5. On empty space the index is invalid and adding a unit is the one entry
        // offered.
        const QModelIndex top = index.parent().isValid() ? index.parent() : index;
        RemoveUnitAct->setData(top.row());
        CreateUnitGroupAct->setData(top.row());
        menu->addAction(RemoveUnitAct);
        menu->addAction(CreateUnitGroupAct);
    }
    return menu;
}

void CLProtoUnitView::showCustomContextMenuRequested(const QPoint& pos)
{
    QMenu* menu = contextMenuAt(pos);
    // exec() blocks until the menu closes, so a chosen action has run before the menu is deleted.
    // Without the delete, the menus would pile up as children of the view.
    menu->exec(QCursor::pos());
    delete menu;
}

void CLProtoUnitView::onSetRowHidden(int row, const QModelIndex& parent, bool hide) { setRowHidden(row, parent, hide); }

// Three cases come out of the two flags. With hide set, the whole range from the exponent to the
// last affix row disappears; with hide off and interfix on, the whole range appears; with both
// off, the prefix rows appear and the affix rows, from NamePartPrecedingRow on, are hidden.
void CLProtoUnitView::setPrefixRowsHidden(const QModelIndex& unit, bool hide, bool interfix)
{
    if (hide || interfix) {
        for (int r = M::PrefixExponentRow; r <= M::SymbolPartSucceedingRow; ++r)
            setRowHidden(r, unit, hide);
        return;
    }
    for (int r = M::PrefixExponentRow; r <= M::PrefixAsInterfixRow; ++r)
        setRowHidden(r, unit, false);
    setPrefixIsAffixRowsHidden(unit, true);
}

void CLProtoUnitView::setPrefixIsAffixRowsHidden(const QModelIndex& unit, bool hide)
{
    for (int r = M::NamePartPrecedingRow; r <= M::SymbolPartSucceedingRow; ++r)
        setRowHidden(r, unit, hide);
}

void CLProtoUnitView::scrollToHere(const QModelIndex& index, QAbstractItemView::ScrollHint hint)
{
    scrollTo(index, hint);
}

// Moves within the row and wraps at the end: from column 2, (2 + 1) % 3 gives 0. Unit rows have no
// parent and are left alone.
void CLProtoUnitView::stepRight(const QModelIndex& index)
{
    if (index.isValid() && index.parent().isValid())
        setCurrentIndex(index.sibling(index.row(), (index.column() + 1) % 3));
}

void CLProtoUnitView::stepLeft(const QModelIndex& index)
{
    // Adding 2 modulo 3 is one step back without a negative operand: column 0 goes to 2, column 1
    // to 0.
    if (index.isValid() && index.parent().isValid())
        setCurrentIndex(index.sibling(index.row(), (index.column() + 2) % 3));
}

void CLProtoUnitView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // A tree normally uses Left and Right to collapse, expand or move between levels. On property
    // rows they walk through the cells instead, except on the four rows named here, which keep the
    // tree's own handling, as unit rows do.
    if (current.isValid() && current.parent().isValid() && current.row() != M::PrefixAllowedRow &&
        current.row() != M::PrefixExponentRow && current.row() != M::PreferredPrefixRow &&
        current.row() != M::PrefixAsInterfixRow && event->type() == QEvent::KeyPress &&
        (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        if (event->key() == Qt::Key_Right)
            stepRight(current);
        else
            stepLeft(current);
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Compares the UTF-8 form of the text in column 0 with the name and scrolls to the first match.
// The current item stays as it is, and an unknown name does nothing.
void CLProtoUnitView::pleaseShowUnit(std::string name)
{
    const QAbstractItemModel* m = model();
    if (!m)
        return;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex top = m->index(r, 0);
        if (toUtf8StdString(top.data().toString()) == name) {
            scrollTo(top, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------

CLProtoUnitViewDelegate::CLProtoUnitViewDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

CLProtoUnitViewDelegate::~CLProtoUnitViewDelegate() = default;

QSize CLProtoUnitViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The qualified call goes directly to QItemDelegate, past the immediate base class.
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLProtoUnitViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    // A null editor tells the view not to start editing. Unit rows end here because they have no
    // parent.
    if (readOnly() || !index.isValid() || !qobject_cast<const CLProtoUnitItemModel*>(index.model()) ||
        !index.parent().isValid())
        return nullptr;
    const int row = index.row();
    QWidget* editor = nullptr;
    if (isTextRow(row)) {
        if (index.column() == 1) {
            editor = QItemDelegate::createEditor(parent, option, index);
            if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
                // The text is filled in here because setEditorData does nothing. Column 1 and
                // column 2 differ in the pattern they accept, and each validator is a child of its
                // line edit, so it is deleted with it.
                line->setText(index.data(Qt::DisplayRole).toString());
                line->setValidator(
                    new QRegExpValidator(QRegExp(RegExpForUnitNames, Qt::CaseSensitive, QRegExp::RegExp), line));
            }
        } else if (index.column() == 2) {
            CLUnicodeLineEdit* line = new CLUnicodeLineEdit(parent);
            line->setText(index.data(Qt::DisplayRole).toString());
            line->setValidator(
                new QRegExpValidator(QRegExp(RegExpForUnicodeUnitNames, Qt::CaseSensitive, QRegExp::RegExp), line));
            editor = line;
        }
    } else if (row == M::UsageInSIRow) {
        QComboBox* box = new QComboBox(parent);
        for (EnUnitUseInSI usage : {NotSIUnit, SIUnit, NotSIButAcceptedUnit, NotSIButUnsanctionedUnit}) {
            const QString text = fromStdString(CLProtoUnit::usageInSITexts(usage));
            box->addItem(text);
            box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
            // The number of the usage travels with the item, so the order of the list above need
            // not follow the enum values. PrefixRole is just the slot for it, and setModelData
            // reads the same role.
            box->setItemData(box->count() - 1, int(usage), PrefixRole);
        }
        box->setCurrentIndex(itemWithData(box, PrefixRole, index.data(Qt::UserRole), 0));
        // Has to follow setCurrentIndex: remembered earlier, the preselection itself would look
        // like a choice of the user.
        rememberOpeningChoice(box);
        editor = box;
    } else if (row == M::PrefixExponentRow) {
        QSpinBox* spin = new QSpinBox(parent);
        spin->setMinimum(-1000);
        spin->setMaximum(1000);
        bool ok = false;
        const int value = index.data(Qt::DisplayRole).toString().toInt(&ok, 10);
        // Text that is no whole decimal number, an empty one included, opens the editor at 0.
        spin->setValue(ok ? value : 0);
        editor = spin;
    } else if (row == M::PreferredPrefixRow) {
        editor = createSIPrefixComboBox(parent, PrefixRole, index.data(Qt::UserRole));
    }
    // Still null for the toggle rows and for column 0 of a text row.
    if (editor)
        editor->setFocus();
    return editor;
}

// Empty on purpose of the design above: createEditor has already filled the editor. The view also
// calls this when the data changes under an open editor, and the base version would then overwrite
// what the user has typed.
void CLProtoUnitViewDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

// Mirrors the row tests of createEditor; a new kind of row needs a branch in both.
void CLProtoUnitViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    CLProtoUnitItemModel* m = qobject_cast<CLProtoUnitItemModel*>(model);
    if (!editor || !index.isValid() || !m)
        return;
    const int row = index.row();
    if (isTextRow(row)) {
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
            // simplified() trims the ends and reduces inner white space to single blanks, so "
            // light   year " becomes "light year". If nothing is left, the stored text stays.
            const QString text = line->text().simplified();
            if (!text.isEmpty())
                m->pleaseTryToChangeUnitText(index, text);
        }
    } else if (row == M::UsageInSIRow) {
        if (QComboBox* box = qobject_cast<QComboBox*>(editor))
            if (choiceWasMade(box))
                m->setUsageInSI(index, EnUnitUseInSI(box->currentData(PrefixRole).toInt()));
    } else if (row == M::PrefixExponentRow) {
        if (QSpinBox* spin = qobject_cast<QSpinBox*>(editor)) {
            // Turns text still being typed into the value before value() is read.
            spin->interpretText();
            m->setPrefixExponent(index, spin->value());
        }
    } else if (row == M::PreferredPrefixRow) {
        if (QComboBox* box = qobject_cast<QComboBox*>(editor))
            if (choiceWasMade(box))
                m->setSIPrefix(index, EnSIPrefixes(box->currentData(PrefixRole).toInt()));
    }
}

void CLProtoUnitViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

bool CLProtoUnitViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    CLProtoUnitItemModel* m = qobject_cast<CLProtoUnitItemModel*>(model);
    if (m && event && index.isValid() && index.parent().isValid() &&
        (index.row() == M::PrefixAllowedRow || index.row() == M::PrefixAsInterfixRow)) {
        // The type is tested first because the casts are valid only for mouse and key events
        // respectively.
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick &&
                                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool space =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (doubleClick || space) {
            // The model gets the cell in column 1, whichever column was hit.
            const QModelIndex cell = index.sibling(index.row(), 1);
            if (index.row() == M::PrefixAllowedRow)
                m->revertPrefixAllowed(cell);
            else
                m->revertPrefixAsInterfix(cell);
            // True marks the event as handled, so the view does not go on to open an editor for
            // it.
            return true;
        }
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}
