// The simulation point generator editor: the host's list of switch states and descriptions, the
// tree of the chosen generator and the commands that add, copy and remove generators.

#include "SimulationPointGeneratorTreeView.h"

#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "SimulationPointGeneratorItemDelegate.h"
#include "SimulationPointGeneratorItemModel.h"
#include "SwitchStateTexts.h"
#include "ConstStrings.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

#include <map>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Builds the view together with its own model and delegate. Hidden rows, expanded branches and
// spanned first columns are state of a QTreeView, not of an item model, so the model asks for them
// through its signals and this view carries them out. setModel and setItemDelegate take no
// ownership; the destructor deletes both objects.
CLSimulationPointGeneratorTreeView::CLSimulationPointGeneratorTreeView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    Model = new CLSimulationPointGeneratorItemModel(0, 0, nullptr);
    setModel(Model);
    Delegate = new CLSimulationPointGeneratorItemDelegate(nullptr);
    setItemDelegate(Delegate);
    connect(Model, &CLSimulationPointGeneratorItemModel::pleaseSetRowHidden, this,
            &CLSimulationPointGeneratorTreeView::onSetRowHidden, Qt::UniqueConnection);
    connect(Model, &CLSimulationPointGeneratorItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    connect(Model, &CLSimulationPointGeneratorItemModel::pleaseSetFirstColumnSpanned, this,
            &CLSimulationPointGeneratorTreeView::spanFirstColumnAtIndex, Qt::UniqueConnection);
    connect(Model, &CLSimulationPointGeneratorItemModel::pleaseUpdateColumnSizes, this,
            &CLSimulationPointGeneratorTreeView::updateColumnSizesAccordingToContents, Qt::UniqueConnection);
    connect(Delegate, &CLSimulationPointGeneratorItemDelegate::invalidMemo, this,
            &CLSimulationPointGeneratorTreeView::invalidMemo, Qt::UniqueConnection);
    connect(Delegate, &CLSimulationPointGeneratorItemDelegate::spinboxFormatUpdated, this,
            &CLSimulationPointGeneratorTreeView::spinboxFormatUpdated, Qt::UniqueConnection);
    // The actions have to exist before createConnections, which uses the two remove actions as
    // senders.
    createActions();
    createConnections();
}

// The view is detached first, so that it holds no pointer to a deleted model while the rest is
// torn down. The entries of the three submenus were made without a parent, which leaves their
// lists as the owners; the menus and the two remove actions are children of this view and go with
// it.
CLSimulationPointGeneratorTreeView::~CLSimulationPointGeneratorTreeView()
{
    setModel(nullptr);
    delete Model;
    delete Delegate;
    for (std::list<QAction*>* list : {&AddSimPointsGenActList, &CloneSimPointsGenActList, &AddRelatedParametersActList})
        for (QAction* a : *list)
            delete a;
}

void CLSimulationPointGeneratorTreeView::createActions()
{
    RemoveSimPointsGenAct = new QAction(tr("&Remove generator"), this);
    RemoveRelatedParameterAct = new QAction(tr("&Remove related parameter"), this);
}

// Runs from the constructor and again whenever a list widget is set. Qt::UniqueConnection makes Qt
// refuse a connection that already exists, so a repeated run does not make a slot fire twice.
void CLSimulationPointGeneratorTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &CLSimulationPointGeneratorTreeView::showCustomContextMenuRequested, Qt::UniqueConnection);
    if (ListSimulationPointsGeneratorWidget)
        connect(ListSimulationPointsGeneratorWidget, &QWidget::customContextMenuRequested, this,
                &CLSimulationPointGeneratorTreeView::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    // One set of submenus serves every run; their candidates are rebuilt on each request.
    if (!AddSimPointsGenMenu) {
        // The connection is made inside the guard and therefore once per menu. QMenu::triggered
        // reports the chosen entry, so one slot serves entries that come and go.
        AddSimPointsGenMenu = new QMenu(QStringLiteral("Add generator for state"), this);
        connect(AddSimPointsGenMenu, &QMenu::triggered, this,
                &CLSimulationPointGeneratorTreeView::addSimulationPointsGeneratorToState);
    }
    if (!CloneSimPointsGenMenu) {
        CloneSimPointsGenMenu = new QMenu(QStringLiteral("Clone generator for state"), this);
        connect(CloneSimPointsGenMenu, &QMenu::triggered, this,
                &CLSimulationPointGeneratorTreeView::cloneSimulationPointsGeneratorToState);
    }
    if (!AddRelatedParametersMenu) {
        AddRelatedParametersMenu = new QMenu(QStringLiteral("Add as related parameter"), this);
        connect(AddRelatedParametersMenu, &QMenu::triggered, this,
                &CLSimulationPointGeneratorTreeView::addAsRelatedParameter);
    }
    connect(RemoveSimPointsGenAct, &QAction::triggered, this,
            &CLSimulationPointGeneratorTreeView::removeSimulationPointsGenerator, Qt::UniqueConnection);
    connect(RemoveRelatedParameterAct, &QAction::triggered, this,
            &CLSimulationPointGeneratorTreeView::removeRelatedParameter, Qt::UniqueConnection);
}

// The custom policy is what makes the list emit customContextMenuRequested; createConnections then
// ties that signal to this view. The list is not deleted by the destructor.
void CLSimulationPointGeneratorTreeView::setListSimulationPointsGeneratorWidget(QListWidget* list)
{
    ListSimulationPointsGeneratorWidget = list;
    if (list)
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    createConnections();
}

void CLSimulationPointGeneratorTreeView::setUnusedIndepVarSwitchStateLabel(QLabel* label)
{
    UnusedIndepVarSwitchStateLabel = label;
    updateUnusedIndepVarSwitchStateLabel();
}

void CLSimulationPointGeneratorTreeView::setDescriptionTextEditView(QTextEdit* edit, QTextEdit* htmlView)
{
    DescriptionTextEdit = edit;
    DescriptionHTMLView = htmlView;
    DescriptionLink.setEditors(edit, htmlView);
    updateDescriptionTextEdit();
}

// Refills the list, makes one state current and brings the tree, the label of unused states and
// the description in line with it. The wanted state in value counts only with useThisOne; if it is
// not asked for or has no generator, the first listed state is shown instead. Without a repository
// or a model the list is emptied and nothing else is touched.
void CLSimulationPointGeneratorTreeView::addRepositoryModelSimPointGenerator(CLProtoModelRepository* rep,
                                                                             CLProtoModel* model, int value,
                                                                             bool useThisOne)
{
    if (ListSimulationPointsGeneratorWidget)
        ListSimulationPointsGeneratorWidget->clear();
    if (!rep || !model)
        return;
    long shown = value;
    bool listed = false;
    if (ListSimulationPointsGeneratorWidget) {
        std::map<long, std::string> states;
        // The map sorts by state number and ignores a second generator of the same state, so the
        // list gets one row per state.
        for (const CLSimulationPointsGeneratorD* g : model->SimulationPointGenerators)
            if (g)
                states.emplace(g->typeIdentifier(), model->independentVariableSwitchValueName(g->typeIdentifier()));
        int current = 0;
        for (const auto& s : states) {
            auto* item = new QListWidgetItem(fromStdString(s.second), ListSimulationPointsGeneratorWidget);
            // The number is kept as text behind the visible name; onCurrentChanged parses it back
            // to find the generator.
            item->setData(Qt::UserRole, QStringLiteral("%1").arg(s.first));
            if (useThisOne && s.first == value)
                current = ListSimulationPointsGeneratorWidget->row(item);
        }
        if (!states.empty()) {
            // The tree and the description follow the current item, so that all three show one generator.
            ListSimulationPointsGeneratorWidget->setCurrentRow(current);
            // Rows were added in map order to an emptied list, so the row is also the position in
            // the map, as long as the widget does not sort itself. With states 1, 3 and 7, a
            // wanted 3 gives row 1 and shown = 3; a wanted 5 leaves row 0 and shown = 1.
            auto at = states.begin();
            std::advance(at, current);
            shown = at->first;
            listed = true;
        }
    }
    if (UnusedIndepVarSwitchStateLabel) {
        UnusedIndepVarSwitchStateLabel->setText(QString());
        UnusedIndepVarSwitchStateLabel->setToolTip(QString());
    }
    // A listed state is passed on as an explicit choice even if the caller made none, because the
    // tree has to show the generator of the current row. With nothing listed, value and useThisOne
    // go through unchanged.
    Model->addRepositoryModelSimPointGenerator(rep, model, shown, useThisOne || listed);
    updateUnusedIndepVarSwitchStateLabel();
    updateDescriptionTextEdit();
    updateColumnSizesAccordingToContents();
}

// Switches the tree and the description to the state of the given list row, with the repository
// and model already in use. The list is not refilled, so its current row stays, and the label of
// unused states is left alone because a selection adds or removes no generator.
void CLSimulationPointGeneratorTreeView::onCurrentChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    bool ok = false;
    const long value = item->data(Qt::UserRole).toString().toLong(&ok, 10);
    // A failed conversion yields 0, so without this check a row with unreadable data would ask for
    // state 0.
    if (!ok)
        return;
    Model->addRepositoryModelSimPointGenerator(Model->repository(), Model->protoModel(), value, true);
    updateDescriptionTextEdit();
    updateColumnSizesAccordingToContents();
}

// The 0 is no request for state 0, as useThisOne is false: with a filled list the lowest state
// becomes current, whichever was shown before.
void CLSimulationPointGeneratorTreeView::reloadGeneratorAfterChange()
{
    addRepositoryModelSimPointGenerator(Model->repository(), Model->protoModel(), 0, false);
}

// An empty map gives an empty text, and the tooltip is then cleared too instead of keeping a bare
// pair of html tags. The tags make Qt treat the tooltip as rich text, which it can wrap over
// several lines.
void CLSimulationPointGeneratorTreeView::updateUnusedIndepVarSwitchStateLabel()
{
    if (!Model || !UnusedIndepVarSwitchStateLabel)
        return;
    std::map<std::string, long> states;
    Model->unusedSwitchStates(states);
    const QString text = switchStatesText(QStringLiteral("Unused independent variable switch states: "), states);
    UnusedIndepVarSwitchStateLabel->setText(text);
    UnusedIndepVarSwitchStateLabel->setToolTip(text.isEmpty() ? QString()
                                                              : QStringLiteral("<html>") + text + QStringLiteral("</html>"));
}

void CLSimulationPointGeneratorTreeView::updateDescriptionTextEdit()
{
    if (!Model || !DescriptionTextEdit)
        return;
    showFreeText(DescriptionLink, Model->descriptionText(), this,
                 &CLSimulationPointGeneratorTreeView::onDescriptionTextChanged);
}

// Carries an edit of the description into the model and then has the HTML view updated. The text
// is read through DescriptionLink, which setDescriptionTextEditView has to give the current pair
// of editors.
void CLSimulationPointGeneratorTreeView::onDescriptionTextChanged()
{
    if (!Model)
        return;
    if (!DescriptionTextEdit)
        return;
    Model->setDescriptionText(DescriptionLink.text());
    DescriptionLink.updateHtmlView();
}

void CLSimulationPointGeneratorTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    QTreeView::setRowHidden(row, parent, hide);
}

// Qt addresses a spanned row by its number and parent, so the index is taken apart here. An
// invalid index has row -1 and is skipped.
void CLSimulationPointGeneratorTreeView::spanFirstColumnAtIndex(const QModelIndex& index, bool on)
{
    if (index.isValid())
        QTreeView::setFirstColumnSpanned(index.row(), index.parent(), on);
}

void CLSimulationPointGeneratorTreeView::updateColumnSizesAccordingToContents()
{
    for (int c = 0; c < Model->columnCount(); ++c)
        resizeColumnToContents(c);
}

// Empties a submenu before it is filled anew. The list owns the actions, so they are deleted here,
// and the list is cleared so that neither the next request nor the destructor deletes them again.
// The menu stays disabled until a fill method enables it.
void CLSimulationPointGeneratorTreeView::clearListMenuAux(QMenu* menu, std::list<QAction*>& actions)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    for (QAction* a : actions) {
        menu->removeAction(a);
        a->setEnabled(false);
        delete a;
    }
    actions.clear();
}

// Adds an entry for each named unused state. Its text is the state name, which the slots hand to
// the model; its data is a string list starting with the state number, which afterAddition uses to
// show the new generator. A non-empty currentState is the source of a copy and becomes the second
// element: copying state A to an unused state B with number 2 gives the text B and the data 2, A.
// Entries of an earlier request have to be cleared first, or they stay in the menu.
void CLSimulationPointGeneratorTreeView::fillSimulationPointGeneratorListMenuAux(QMenu* menu,
                                                                                 std::list<QAction*>& actions,
                                                                                 QString currentState)
{
    if (!Model || !menu)
        return;
    menu->setEnabled(false);
    std::map<std::string, long> states;
    if (Model->unusedSwitchStates(states))
        for (const auto& s : states) {
            if (s.first.empty())
                continue;
            auto* a = new QAction(nullptr);
            actions.push_back(a);
            a->setText(fromStdString(s.first));
            QStringList data(QStringLiteral("%1").arg(s.second));
            if (!currentState.isEmpty())
                data << currentState;
            a->setData(data);
            a->setEnabled(true);
            a->setVisible(true);
            menu->addAction(a);
        }
    menu->setEnabled(true);
}

// A candidate is a pair whose second part may be empty; the data then has one element and the text
// is the first part alone. Otherwise the text joins both parts with csDoubleColon while the data
// keeps them apart, so that addAsRelatedParameter need not split the text.
void CLSimulationPointGeneratorTreeView::fillAddRelatedParametersListMenuAux(QMenu* menu,
                                                                             std::list<QAction*>& actions)
{
    if (!Model || !menu)
        return;
    menu->setEnabled(false);
    std::list<std::pair<std::string, std::string>> candidates;
    if (Model->unusedPossibleRelatedParameters(candidates))
        for (const auto& c : candidates) {
            if (c.first.empty())
                continue;
            auto* a = new QAction(nullptr);
            actions.push_back(a);
            QStringList data(fromStdString(c.first));
            QString text = fromStdString(c.first);
            if (!c.second.empty()) {
                data << fromStdString(c.second);
                text += fromStdString(csDoubleColon) + fromStdString(c.second);
            }
            a->setText(text);
            a->setData(data);
            a->setEnabled(true);
            a->setVisible(true);
            menu->addAction(a);
        }
    menu->setEnabled(true);
}

// Adding is offered anywhere in the list, copying and removing only over an item, whose text names
// the state they act on. A submenu without entries is left out. QMenu::addMenu takes no ownership
// of a menu passed to it, so the submenus outlive the local menu and can be used again.
void CLSimulationPointGeneratorTreeView::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    if (!ListSimulationPointsGeneratorWidget)
        return;
    QListWidgetItem* item = ListSimulationPointsGeneratorWidget->itemAt(pos);
    QMenu menu(this);
    clearListMenuAux(AddSimPointsGenMenu, AddSimPointsGenActList);
    fillSimulationPointGeneratorListMenuAux(AddSimPointsGenMenu, AddSimPointsGenActList, QString());
    if (!AddSimPointsGenMenu->actions().isEmpty())
        menu.addMenu(AddSimPointsGenMenu);
    if (item) {
        const QString state = item->text();
        clearListMenuAux(CloneSimPointsGenMenu, CloneSimPointsGenActList);
        fillSimulationPointGeneratorListMenuAux(CloneSimPointsGenMenu, CloneSimPointsGenActList, state);
        if (!CloneSimPointsGenMenu->actions().isEmpty())
            menu.addMenu(CloneSimPointsGenMenu);
        // The triggered signal does not say which item was clicked, so the state travels in the
        // action's data to removeSimulationPointsGenerator.
        RemoveSimPointsGenAct->setData(state);
        menu.addAction(RemoveSimPointsGenAct);
    }
    menu.exec(QCursor::pos());
}

// Offers commands for related parameters only: adding on their heading row or on a row below it,
// removing just on a row below it.
void CLSimulationPointGeneratorTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    QMenu menu(this);
    const QModelIndex related = Model->RelatedParametersIndex;
    const bool onRelatedRow = related.isValid() && index.parent() == related;
    // The heading counts in its first column only. A row below it is recognised by its parent, so
    // there the column does not matter.
    if (related.isValid() && ((index.row() == related.row() && !index.parent().isValid() && index.column() == 0) ||
                              onRelatedRow)) {
        clearListMenuAux(AddRelatedParametersMenu, AddRelatedParametersActList);
        fillAddRelatedParametersListMenuAux(AddRelatedParametersMenu, AddRelatedParametersActList);
        if (!AddRelatedParametersMenu->actions().isEmpty())
            menu.addMenu(AddRelatedParametersMenu);
        if (onRelatedRow) {
            // The row number tells removeRelatedParameter what to remove. It holds only while the
            // rows keep their order, so it is set anew for each menu.
            RemoveRelatedParameterAct->setData(index.row());
            menu.addAction(RemoveRelatedParameterAct);
        }
    }
    menu.exec(QCursor::pos());
}

namespace {

// The refusals of an addition; a copy can also miss what it copies.
const STCodeMessage AdditionMessages[] = {
    {ewThereWasNoIndependentVariableSwitchSpecified,
     QT_TRANSLATE_NOOP("CLSimulationPointGeneratorTreeView",
                       "<html>You have to specify a independent variable switch first.</html>")},
    {ewImpossibleSwitchValue,
     QT_TRANSLATE_NOOP("CLSimulationPointGeneratorTreeView", "<html>The specified switch state was not found.</html>")},
    {ewThereIsNoPropertyWithSuchAName,
     QT_TRANSLATE_NOOP("CLSimulationPointGeneratorTreeView",
                       "<html>The specified independent variable switch was not found.</html>")},
};

// Consulted only for a copy, and only when AdditionMessages has no text for the code. The context
// inside QT_TRANSLATE_NOOP is the class name that afterAddition passes to showCodeMessage; the two
// have to change together.
const STCodeMessage CloningMessages[] = {
    {ewThereIsNoSuchSwitchState,
     QT_TRANSLATE_NOOP("CLSimulationPointGeneratorTreeView", "<html>The state to be clonned was not found.</html>")},
    {ewThereIsNoSuchDependentVariablePlotOption,
     QT_TRANSLATE_NOOP("CLSimulationPointGeneratorTreeView",
                       "<html>The independent variable plot option to be clonned was not found.</html>")},
};

} // namespace

// Common end of adding and copying. On success all is reloaded with the state number from the
// first element of data, so that the new generator becomes current: the data 2, A asks for state
// 2. On a refusal nothing is reloaded and the code is looked up in the message tables.
void CLSimulationPointGeneratorTreeView::afterAddition(int code, const QStringList& data, bool cloning)
{
    if (code == ewOk) {
        addRepositoryModelSimPointGenerator(Model->repository(), Model->protoModel(),
                                            data.isEmpty() ? 0 : data.first().toInt(nullptr, 10), true);
        return;
    }
    if (!showCodeMessage("CLSimulationPointGeneratorTreeView", AdditionMessages, code) && cloning)
        showCodeMessage("CLSimulationPointGeneratorTreeView", CloningMessages, code);
}

void CLSimulationPointGeneratorTreeView::addSimulationPointsGeneratorToState(QAction* action)
{
    if (!action || !Model)
        return;
    afterAddition(Model->addNewSimulationPointsGenerator(toUtf8StdString(action->text())),
                  action->data().toStringList(), false);
}

// The entry's text names the target state and the second data element the source. The whole list
// then goes to afterAddition, which takes the target's number from the first element.
void CLSimulationPointGeneratorTreeView::cloneSimulationPointsGeneratorToState(QAction* action)
{
    if (!action || !Model)
        return;
    const QStringList data = action->data().toStringList();
    const std::string cloned = data.size() < 2 ? std::string() : toUtf8StdString(data.at(1));
    afterAddition(Model->cloneNewSimulationPointsGenerator(toUtf8StdString(action->text()), cloned), data, true);
}

// Reads the list built by fillAddRelatedParametersListMenuAux: a single element means that the
// candidate had no second part, and the model then gets an empty string for it.
void CLSimulationPointGeneratorTreeView::addAsRelatedParameter(QAction* action)
{
    if (!action || !Model)
        return;
    const QStringList data = action->data().toStringList();
    if (data.isEmpty())
        return;
    Model->addAsRelatedParameter(toUtf8StdString(data.at(0)),
                                 data.size() < 2 ? std::string() : toUtf8StdString(data.at(1)));
}

// In a direct call sender() is null, so the slot acts only when triggered by its action, whose
// data holds the row stored by the context menu.
void CLSimulationPointGeneratorTreeView::removeRelatedParameter()
{
    if (sender() != RemoveRelatedParameterAct)
        return;
    Model->removeRelatedParameterOfRow(RemoveRelatedParameterAct->data().toInt());
}

// The state comes from the data that the list's context menu stored in the action. After a
// successful removal that state may be gone, so the reload asks for none and shows the first one
// left; it also brings the label of unused states up to date.
void CLSimulationPointGeneratorTreeView::removeSimulationPointsGenerator()
{
    if (sender() != RemoveSimPointsGenAct)
        return;
    const std::string state = toUtf8StdString(RemoveSimPointsGenAct->data().toString());
    if (state.empty() || !Model)
        return;
    if (Model->removeSimulationPointsGenerator(state) == ewOk)
        addRepositoryModelSimPointGenerator(Model->repository(), Model->protoModel(), 0, false);
}
