/*
 * Shows unit groups as a tree, edits them through a context menu and in-place editors, and reports
 * the unit the user has moved to. The view passes the repository and change notices to its model,
 * which answers with signals asking for rows to be hidden, expanded or scrolled to. The delegate
 * chooses an editor by the depth and row of a cell and hands the result to the model's pleaseTryTo
 * methods instead of writing items itself. Depth 0 is a group, 1 its property rows, 2 a unit in
 * the group and 3 a conversion setting of that unit.
 */
#include "ProtoUnitGroupView.h"

#include "ProtoUnitGroupItemModel.h"
#include "UnicodeUnits.h"
#include "UnitEditorHelpers.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QRegExpValidator>
#include <QSettings>
#include <cfloat>
#include <map>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {
typedef CLProtoUnitGroupItemModel GM;
}

// Builds the model and delegate first, because the connections below need both pointers. The
// actions and the submenu are created once here with the view as parent, and contextMenuAt()
// reuses them for each menu it puts together.
CLProtoUnitGroupView::CLProtoUnitGroupView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // The model is created without a parent and setModel() does not take ownership, so the
    // destructor has to delete it.
    GM* model = new GM(0, 0, nullptr);
    setModel(model);
    CLProtoUnitGroupViewDelegate* delegate = new CLProtoUnitGroupViewDelegate(this);
    setItemDelegate(delegate);
    connect(model, &GM::pleaseSetRowHidden, this, &CLProtoUnitGroupView::onSetRowHidden);
    AddNewGroupAct = new QAction(tr("&Add New Group"), this);
    RemoveGroupAct = new QAction(tr("&Remove Group"), this);
    LetBeDefaultUnitAct = new QAction(tr("Let It Be The &Default"), this);
    AddUnitMenu = new QMenu(QStringLiteral("Add &Unit"), this);
    connect(AddUnitMenu, &QMenu::triggered, this, &CLProtoUnitGroupView::addUnit);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLProtoUnitGroupView::showCustomContextMenuRequested);
    // The two actions go straight to the model. The triggered signal says nothing about the
    // clicked row, so contextMenuAt() must store it in the action's data before the menu opens.
    connect(RemoveGroupAct, &QAction::triggered, model, &GM::removeGroup);
    connect(LetBeDefaultUnitAct, &QAction::triggered, model, &GM::changeDefaultUnit);
    connect(model, &GM::pleaseExpand, this, &QTreeView::expand);
    connect(model, &GM::pleaseScrollTo, this, &CLProtoUnitGroupView::scrollToHere);
    connect(model, &GM::repositoryChanged, this, &CLProtoUnitGroupView::repositoryChanged);
    connect(delegate, &CLProtoUnitGroupViewDelegate::spinboxFormatUpdated, this,
            &CLProtoUnitGroupView::spinboxFormatUpdated);
    connect(delegate, &CLProtoUnitGroupViewDelegate::invalidMemo, this, &CLProtoUnitGroupView::invalidMemo);
    widenFirstColumnOnExpanding(this);
}

// The view owns its model and the actions of the submenu.
CLProtoUnitGroupView::~CLProtoUnitGroupView()
{
    // The submenu actions have no QObject parent, so nothing else would delete them. The submenu
    // itself is a child of the view and still exists at this point.
    clearListMenuAux(AddUnitMenu, AddUnitActList);
    deleteOwnModel(this);
}

// Gives null when no model is set or the model is of another class, which is why the callers test
// the result before using it.
CLProtoUnitGroupItemModel* CLProtoUnitGroupView::groupModel() const { return qobject_cast<GM*>(model()); }

// Column widths are set last because resizeColumnToContents() measures the rows present at the
// time of the call, and those come from the repository.
void CLProtoUnitGroupView::setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    if (GM* m = groupModel())
        m->setRepository(rep);
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

CLProtoUnitPUGroupRepositoryUnicoded* CLProtoUnitGroupView::repository() const
{
    const GM* m = groupModel();
    return m ? m->repository() : nullptr;
}

// This notice and the two below are passed on to the model, which has to follow changes made to
// groups and units elsewhere. Without a group model they do nothing.
void CLProtoUnitGroupView::onNewUnitGroupCreated(CLUnitGroupUnicoded* group)
{
    if (GM* m = groupModel())
        m->onNewGroupAdded(group);
}

void CLProtoUnitGroupView::onProtoUnitChanged(std::string oldName, std::string newName)
{
    if (GM* m = groupModel())
        m->onProtoUnitChanged(oldName, newName);
}

void CLProtoUnitGroupView::onProtoUnitRemoved(std::string name)
{
    if (GM* m = groupModel())
        m->onProtoUnitRemoved(name);
}

// Hidden rows are a state of QTreeView and not of the model, so the model has to ask for them
// through a signal that ends here.
void CLProtoUnitGroupView::onSetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    setRowHidden(row, parent, hide);
}

void CLProtoUnitGroupView::scrollToHere(const QModelIndex& index, QAbstractItemView::ScrollHint hint)
{
    scrollTo(index, hint);
}

// Empties the menu and deletes the actions in the list, which is their owner. With a null menu it
// returns at once and leaves the list as it is. The menu stays disabled afterwards, until
// fillAvailableUnitListMenuAux() enables it again.
void CLProtoUnitGroupView::clearListMenuAux(QMenu* menu, std::list<QAction*>& actionList)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    while (!actionList.empty()) {
        QAction* action = actionList.front();
        menu->removeAction(action);
        action->setEnabled(false);
        actionList.pop_front();
        delete action;
    }
}

// Offers the units that the group in top row toThis does not yet contain. With repository units m,
// s and kg and a group holding m, the menu gets s and kg. It adds to the list without clearing it,
// so clearListMenuAux() must run first or the entries would double.
void CLProtoUnitGroupView::fillAvailableUnitListMenuAux(int toThis, QMenu* menu, std::list<QAction*>& actionList)
{
    if (toThis < 0 || !menu)
        return;
    menu->setEnabled(false);
    const GM* m = groupModel();
    if (m && m->repository()) {
        std::list<std::string>* names = nullptr;
        m->repository()->fillWithProtoUnitNames(names);
        // The pointer is wrapped after the call because the call is what sets it. From here on the
        // list is freed on leaving the block, and a null pointer does no harm.
        std::unique_ptr<std::list<std::string>> owned(names);
        // When there are no names the group is left null as well, so the loop below cannot
        // dereference a null list.
        const CLUnitGroup* group =
            names ? m->repository()->unitGroup(toUtf8StdString(m->index(toThis, 0).data().toString())) : nullptr;
        if (group)
            for (const std::string& name : *names)
                if (!group->isThereSuchProtoUnit(name)) {
                    // Created without a parent: the action belongs to actionList and lives until
                    // clearListMenuAux() deletes it.
                    QAction* action = new QAction(fromStdString(name), nullptr);
                    actionList.push_back(action);
                    menu->addAction(action);
                }
    }
    // Enabled even if nothing was added. The caller looks at the list to decide whether the
    // submenu is shown.
    menu->setEnabled(true);
}

// Builds the menu for the cell under pos, and the caller must delete it. A click on empty space
// gives a menu without entries. Deleting the menu does not delete the actions and submenu placed
// in it, since those belong to the view.
QMenu* CLProtoUnitGroupView::contextMenuAt(const QPoint& pos)
{
    QMenu* menu = new QMenu(this);
    clearListMenuAux(AddUnitMenu, AddUnitActList);
    // Forgets the group of the previous menu, so that addUnit() ignores a trigger when the last
    // click hit no row.
    AddUnitGroupRow = -1;
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && groupModel()) {
        // Climbs from the clicked cell to its group. A click on a conversion factor at depth 3
        // passes the unit at 2 and a property row at 1 before it stops at the group at 0.
        QModelIndex top = index;
        while (top.parent().isValid())
            top = top.parent();
        RemoveGroupAct->setData(top.row());
        menu->addAction(RemoveGroupAct);
        AddUnitGroupRow = top.row();
        fillAvailableUnitListMenuAux(top.row(), AddUnitMenu, AddUnitActList);
        if (!AddUnitActList.empty())
            menu->addMenu(AddUnitMenu);
        if (GM::levelOf(index) == 2) {
            // The model receives group name, unit name and group row in this order. Names are read
            // from column 0, because the click may have landed in another column.
            LetBeDefaultUnitAct->setData(QVariantList{top.sibling(top.row(), 0).data().toString(),
                                                      index.sibling(index.row(), 0).data().toString(), top.row()});
            menu->addAction(LetBeDefaultUnitAct);
        }
    }
    return menu;
}

// exec() returns after the menu has closed, so the menu can be deleted directly afterwards.
void CLProtoUnitGroupView::showCustomContextMenuRequested(const QPoint& pos)
{
    QMenu* menu = contextMenuAt(pos);
    menu->exec(QCursor::pos());
    delete menu;
}

// Runs for an action of the submenu, whose text is the unit name. The group row was noted when the
// menu was built, so it is checked against the present row count before use.
void CLProtoUnitGroupView::addUnit(QAction* action)
{
    GM* m = groupModel();
    if (!action || !m || AddUnitGroupRow < 0 || AddUnitGroupRow >= m->rowCount())
        return;
    m->addUnitToGroupIndex(m->index(AddUnitGroupRow, 0), toUtf8StdString(action->text()));
}

// Announces the unit that belongs to the new current cell. Moving from column 0 to column 1 of the
// same row sends no signal, as row and parent stay equal. The base class is called in either case,
// since the tree needs it to update its own display.
void CLProtoUnitGroupView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid() && (current.row() != previous.row() || current.parent() != previous.parent())) {
        QString name;
        const QAbstractItemModel* m = current.model();
        // A group stands for its default unit, and of the property rows just the default unit row
        // names one. A unit row gives its own name and a conversion row that of the unit above it.
        // Other rows leave the name empty and send nothing.
        switch (GM::levelOf(current)) {
        case 0: name = m->index(GM::DefaultUnitRow, 1, current).data().toString(); break;
        case 1:
            if (current.row() == GM::DefaultUnitRow)
                name = current.sibling(GM::DefaultUnitRow, 1).data().toString();
            break;
        case 2: name = current.sibling(current.row(), 0).data().toString(); break;
        case 3: name = current.parent().sibling(current.parent().row(), 0).data().toString(); break;
        default: break;
        }
        if (!name.isEmpty())
            Q_EMIT UnitIsChosen(toUtf8StdString(name));
    }
    QTreeView::currentChanged(current, previous);
}

// ---------------------------------------------------------------------------------------------

CLProtoUnitGroupViewDelegate::CLProtoUnitGroupViewDelegate(QObject* parent)
    : CLToolTipPlacedItemDelegate(parent), EditorMinimum(-DBL_MAX), EditorMaximum(DBL_MAX)
{
}

CLProtoUnitGroupViewDelegate::~CLProtoUnitGroupViewDelegate() = default;

// Goes directly to QItemDelegate, so a size hint of the class in between would not take part.
QSize CLProtoUnitGroupViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Returning null means that the cell cannot be edited. That holds for read-only mode, group rows
// and columns other than 1. The order of the branches matters: the last one takes the rows at
// depth 3 that the conversion type branch has not claimed.
QWidget* CLProtoUnitGroupViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    const GM* m = qobject_cast<const GM*>(index.model());
    if (readOnly() || !index.isValid() || !m || !index.parent().isValid() || index.column() != 1)
        return nullptr;
    QWidget* editor = nullptr;
    const int level = GM::levelOf(index);
    if (level == 1 && index.row() == GM::NameRow) {
        editor = QItemDelegate::createEditor(parent, option, index);
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
            // The text is put in here because setEditorData() is empty. The validator below is a
            // child of the line edit and goes away with it.
            line->setText(index.data(Qt::DisplayRole).toString());
            line->setValidator(
                new QRegExpValidator(QRegExp(RegExpForUnitNames, Qt::CaseSensitive, QRegExp::RegExp), line));
        }
    } else if (level == 1 && index.row() == GM::DefaultUnitRow) {
        std::list<std::string>* names = nullptr;
        if (m->repository())
            m->repository()->fillWithProtoUnitNames(names);
        std::unique_ptr<std::list<std::string>> owned(names);
        if (!names)
            return nullptr;
        QComboBox* box = new QComboBox(parent);
        const QString current = index.data().toString();
        // Stays 0 if the current unit is not among the names, so the box then opens on its first
        // entry. With names m, s, kg and current unit s it becomes 1, and later names are no
        // longer compared.
        int at = 0;
        for (const std::string& name : *names) {
            box->addItem(fromStdString(name));
            if (at == 0 && box->itemText(box->count() - 1) == current)
                at = box->count() - 1;
        }
        box->setCurrentIndex(at);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setEditable(false);
        // Pairs with choiceWasMade() in setModelData(), which decides there whether the selection
        // is written at all.
        rememberOpeningChoice(box);
        editor = box;
    } else if (level == 1 && index.row() == GM::DefaultPrefixRow) {
        editor = createSIPrefixComboBox(parent, PrefixRole, index.data(Qt::UserRole));
    } else if (level == 3 && index.row() == GM::ConversionTypeRow) {
        editor = createConversionTypeEditor(parent, index);
    } else if (level == 3) {
        editor = createFactorEditor(parent, option, index);
    }
    if (editor)
        editor->setFocus();
    return editor;
}

// Lists the conversion formulas with the symbols of this unit and of the group's default unit
// filled in. The index must be a depth 3 cell of a group model, which createEditor() has checked;
// the model pointer is not tested again here.
QWidget* CLProtoUnitGroupViewDelegate::createConversionTypeEditor(QWidget* parent, const QModelIndex& index) const
{
    const GM* m = qobject_cast<const GM*>(index.model());
    const QModelIndex unitRow = index.parent();
    // Two steps up from the unit: first the property row that holds the units, then the group.
    const QModelIndex groupRow = unitRow.parent().parent();
    QString sp1, sp2;
    const QString symbol = m->unitSymbol(toUtf8StdString(unitRow.sibling(unitRow.row(), 0).data().toString()), sp1);
    QString defaultSymbol =
        m->unitSymbol(toUtf8StdString(m->index(GM::DefaultUnitRow, 1, groupRow).data().toString()), sp2);
    // A default unit whose symbol is a plain 1 would read as a number inside a formula, so a
    // double-struck digit takes its place.
    if (defaultSymbol.trimmed() == QLatin1String("1"))
        defaultSymbol = mat_doubleStruckDigitOne;
    std::map<long, QString> formulas;
    fillConversionTypeMap(gre_alpha, gre_ksi, gre_dzeta, formulas, sp1, sp2);
    QComboBox* box = new QComboBox(parent);
    for (const auto& f : formulas) {
        // The two-argument arg() fills both places in one pass, so a percent sign with a digit
        // inside the first symbol is not replaced by the second.
        const QString text = f.second.arg(symbol, defaultSymbol);
        box->addItem(text);
        box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
        // The map key is what setModelData() hands to the model; the visible text serves the user
        // alone.
        box->setItemData(box->count() - 1, int(f.first), Qt::UserRole);
    }
    box->setCurrentIndex(itemWithData(box, Qt::UserRole, index.data(Qt::UserRole), 0));
    rememberOpeningChoice(box);
    return box;
}

// Creates a spin box with the options last read by refreshEditorOptions(). An editor that is
// already open keeps the options it was created with.
QWidget* CLProtoUnitGroupViewDelegate::createFactorEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const
{
    CLDoubleSpinBox* spin = new CLDoubleSpinBox(true, parent);
    spin->setIsThisWidgetAlone(true);
    spin->setPrecision(EditorSignificandDigits);
    spin->setNumberRepresentationFormat(EditorFormat);
    spin->setAutoReformat(ReformatNumbersInDoubleSpinBox);
    spin->enableValidateRange(RangeCheck);
    spin->enableValidatePrecision(PrecisionCheck);
    spin->enableThousandSeparator(ThousandSeparators);
    spin->setMinimum(EditorMinimum, true);
    spin->setMaximum(EditorMaximum, true);
    // The start value is taken from the tooltip role and not from the displayed text. A value that
    // cannot be converted gives 0.
    spin->setValue(index.data(Qt::ToolTipRole).toDouble());
    // createEditor() is const, while an event filter has to be a non-const object, hence the cast.
    spin->installEventFilter(const_cast<CLProtoUnitGroupViewDelegate*>(this));
    spin->selectAll();
    updateEditorGeometry(spin, option, index);
    connect(spin, &CLDoubleSpinBox::invalidMemo, this, &CLProtoUnitGroupViewDelegate::invalidMemo);
    connect(spin, &CLDoubleSpinBox::spinboxFormatUpdated, this, &CLProtoUnitGroupViewDelegate::spinboxFormatUpdated);
    // Sent once by hand, so that listeners learn of the new spin box before its format is changed
    // for the first time.
    Q_EMIT const_cast<CLProtoUnitGroupViewDelegate*>(this)->spinboxFormatUpdated(spin);
    return spin;
}

// Left empty because the editors are filled when they are created. When the view calls this again
// after a data change, the user's unfinished input is kept.
void CLProtoUnitGroupViewDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

// Mirrors the branches of createEditor(), so a new editor kind needs a branch in both. Changes go
// through the model's own methods and not through setData().
void CLProtoUnitGroupViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const
{
    GM* m = qobject_cast<GM*>(model);
    if (!editor || !index.isValid() || !index.parent().isValid() || !m || index.column() != 1)
        return;
    const int level = GM::levelOf(index);
    QComboBox* box = qobject_cast<QComboBox*>(editor);
    if (level == 1 && index.row() == GM::NameRow) {
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
            // Trims the ends and reduces inner runs of white space to one blank. A name that is
            // empty after this is dropped and the old one stays.
            const QString text = line->text().simplified();
            if (!text.isEmpty())
                m->pleaseTryToChangeUnitGroupText(index, text);
        }
    } else if (level == 1 && index.row() == GM::DefaultUnitRow) {
        if (box && choiceWasMade(box))
            m->pleaseTryToChangeDefaultUnit(index, box->currentText());
    } else if (level == 1 && index.row() == GM::DefaultPrefixRow) {
        if (box && choiceWasMade(box))
            m->pleaseTryToSetDefaultSIPrefix(index, EnSIPrefixes(box->currentData(PrefixRole).toInt()));
    } else if (level == 3 && index.row() == GM::ConversionTypeRow) {
        if (box && choiceWasMade(box))
            m->pleaseTryToSetConversionType(index, box->currentData(Qt::UserRole).toInt());
    } else if (level == 3) {
        if (CLDoubleSpinBox* spin = qobject_cast<CLDoubleSpinBox*>(editor))
            m->pleaseTryToSetConversionFactor(index, spin->value());
    }
}

void CLProtoUnitGroupViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

// Reads the number options from the user's settings, or from the default group if those are
// incomplete. The new values apply to spin boxes created afterwards.
void CLProtoUnitGroupViewDelegate::refreshEditorOptions()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsApplicationName);
    settings.beginGroup("ORVANEEditorSettings");
    // The arguments after the subgroup are fallbacks for missing keys. Each call overwrites all
    // six members, and the group must be closed again so that the next call starts at the same
    // level.
    auto read = [&](const char* subgroup, int precision, bool reformat, bool range, bool check, bool separators) {
        settings.beginGroup(subgroup);
        EditorSignificandDigits = settings.value("ParameterPrecision", precision).toInt();
        EditorFormat = CLDoubleSpinBox::EnNumberRepresentationFormat(settings.value("ParameterFormat", -1).toInt());
        ReformatNumbersInDoubleSpinBox = settings.value("AutoParameterValueFormatOnSpot", reformat).toBool();
        RangeCheck = settings.value("CheckParameterRangeOnSpot", range).toBool();
        PrecisionCheck = settings.value("CheckParameterPrecisionOnSpot", check).toBool();
        ThousandSeparators = settings.value("UseThousandSeparatorsInParameters", separators).toBool();
        settings.endGroup();
    };
    read("user", -1, false, false, false, false);
    // The value -1 marks a missing precision or format. If either is missing, the whole set is
    // read again: a user precision of 6 without a stored format is replaced too, along with the
    // user's four switches.
    if (EditorSignificandDigits == -1 || int(EditorFormat) == -1)
        read("default", 0, false, false, true, true);
    settings.endGroup();
}
