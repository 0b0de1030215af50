/*
 * Shows the size or grid parameters of a model type and lets the user add or remove them through a
 * context menu. Each request for the menu rebuilds the submenu of candidates from the item model,
 * and the chosen action carries the name back to it. The item model changes the core and its own
 * rows and returns a code, which leads either to changed() or to refused(). The derived views
 * supply the item model, the delegate and the menu texts, and the size parameter view also
 * explains refusals.
 */
#include "SizeGridParametersListView.h"

#include "EditorHelpers.h"
#include "SizeGridParametersItemModel.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;
using QOrvaneNamespace::toUtf8StdString;

// ---------------------------------------------------------------------------------------------
// CLParametersListView

CLParametersListView::CLParametersListView(QWidget* parent, CLParametersItemModel* model, QItemDelegate* delegate,
                                           const QString& candidatesTitle, const QString& removeText)
    : QListView(parent), CandidatesTitle(candidatesTitle), RemoveText(removeText)
{
    // The model and the delegate arrive without a parent; making the view their parent ties their
    // lifetime to it.
    model->setParent(this);
    setModel(model);
    delegate->setParent(this);
    setItemDelegate(delegate);
    setAlternatingRowColors(true);
    // The actions must exist before the first context menu request, whose handler uses them
    // without a null test.
    createActions();
    createConnections();
    setAutoScroll(false);
}

CLParametersListView::~CLParametersListView()
{
    // The candidate actions are created without a parent, so nothing else deletes them.
    for (QAction* act : CandidateActs)
        delete act;
    Repository = nullptr;
    ProtoModel = nullptr;
}

CLParametersItemModel* CLParametersListView::parametersModel() const
{
    // Gives null if the view has been set to another kind of model, which is why the callers test
    // the result.
    return qobject_cast<CLParametersItemModel*>(model());
}

void CLParametersListView::createActions()
{
    // Created once and refilled for each request; one connection on the menu therefore serves all
    // candidate actions, however often they are replaced.
    CandidateMenu = new QMenu(CandidatesTitle, this);
    connect(CandidateMenu, &QMenu::triggered, this, &CLParametersListView::addCandidate, Qt::UniqueConnection);
    RemoveAct = new QAction(QIcon(), RemoveText, this);
    connect(RemoveAct, &QAction::triggered, this, &CLParametersListView::removeUnderCursor, Qt::UniqueConnection);
}

void CLParametersListView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLParametersListView::showCustomContextMenuRequested,
            Qt::UniqueConnection);
}

void CLParametersListView::addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod)
{
    Repository = Rep;
    ProtoModel = mod;
    if (CLParametersItemModel* m = parametersModel())
        m->addRepositoryModelType(Rep, mod);
    setTextElideMode(Qt::ElideNone);
    viewport()->update();
}

void CLParametersListView::setReadOnly(bool on)
{
    // The flag goes to the delegate and the edit triggers are set to match, so both must be
    // changed together.
    if (auto* delegate = qobject_cast<CLParametersItemDelegate*>(itemDelegate()))
        delegate->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
}

void CLParametersListView::clearListMenuAux(QMenu* menu, std::list<QAction*>& list)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    // Each action leaves the menu and the list before it is deleted, so neither is left holding a
    // dangling pointer. The menu stays disabled until fillListMenuAux enables it again.
    while (!list.empty()) {
        QAction* act = list.front();
        menu->removeAction(act);
        act->setEnabled(false);
        list.pop_front();
        delete act;
    }
}

void CLParametersListView::fillListMenuAux(QMenu* menu, std::list<QAction*>& list)
{
    CLParametersItemModel* m = parametersModel();
    if (!menu || !m)
        return;
    menu->setEnabled(false);
    std::list<std::string> names;
    if (m->possibleParameters(names))
        for (const std::string& name : names) {
            if (name.empty())
                continue;
            // Created without a parent: the list is the owner, and clearListMenuAux or the
            // destructor deletes it.
            auto* act = new QAction(fromStdString(name), nullptr);
            list.push_back(act);
            act->setEnabled(true);
            act->setVisible(true);
            menu->addAction(act);
        }
    menu->setEnabled(true);
}

void CLParametersListView::showCustomContextMenuRequested(const QPoint& pos)
{
    QMenu menu(this);
    // Clearing must come first, since filling only appends and would otherwise list the old
    // candidates again. Rebuilding each time lets the submenu reflect earlier additions and
    // removals.
    clearListMenuAux(CandidateMenu, CandidateActs);
    fillListMenuAux(CandidateMenu, CandidateActs);
    // Without candidates the submenu is left out instead of being shown empty.
    if (!CandidateActs.empty())
        menu.addMenu(CandidateMenu);
    const QModelIndex row = indexAt(pos);
    if (row.isValid()) {
        // Stores what removal needs, the name and the row number as text. A click on row 2 showing
        // "n" stores "n" and "2", which removeUnderCursor reads back in that order.
        RemoveAct->setData(QStringList{row.data().toString(), QStringLiteral("%1").arg(row.row())});
        menu.addAction(RemoveAct);
    }
    menu.exec(QCursor::pos());
}

void CLParametersListView::addCandidate(QAction* act)
{
    CLParametersItemModel* m = parametersModel();
    if (!act || !m)
        return;
    // The action's text is the parameter name itself, so no further lookup is needed.
    const std::string name = toUtf8StdString(act->text());
    const EnErrorWarning code = m->addParameter(name);
    if (code == ewOk)
        changed();
    else
        refused(code, name, true);
}

void CLParametersListView::removeUnderCursor()
{
    CLParametersItemModel* m = parametersModel();
    // Does its work only when triggered by RemoveAct; in a direct call sender() is something else
    // and nothing happens.
    if (sender() != RemoveAct || !m)
        return;
    const QStringList data = RemoveAct->data().toStringList();
    // Both parts are needed, the name for the core and the number for the row.
    if (data.size() != 2)
        return;
    const std::string name = toUtf8StdString(data.at(0));
    const EnErrorWarning code = m->removeParameter(name, data.at(1).toInt());
    if (code == ewOk)
        changed();
    else
        refused(code, name, false);
}

// By default a refusal is passed over without a message; a derived view overrides this to explain
// it.
void CLParametersListView::refused(EnErrorWarning, const std::string&, bool) {}

// ---------------------------------------------------------------------------------------------
// CLSizeParametersListView

CLSizeParametersListView::CLSizeParametersListView(QWidget* parent)
    : CLParametersListView(parent, new CLSizeParametersItemModel(0, 0, nullptr),
                           new CLSizeParametersItemDelegate(nullptr), QStringLiteral("Add as size parameter the property"),
                           tr("Remove size parameter"))
{
}

CLSizeParametersListView::~CLSizeParametersListView() = default;

// The adding flag belongs to the choice of text, as each code is explained only for the operation
// it is listed under. Other combinations leave the text empty and show nothing.
void CLSizeParametersListView::refused(EnErrorWarning code, const std::string& name, bool adding)
{
    QString text;
    if (adding && code == ewItIsASwitchProperty)
        text = tr("<html>A switch cannot be an array size parameter.</html>");
    else if (adding && code == ewItIsRealNumberBasedProperty)
        text = tr("<html>A real number based property cannot be an array size parameter.</html>");
    else if (adding && code == ewItIsNotAScalarProperty)
        text = tr("<html>A nonscalar property cannot be an array size parameter.</html>");
    else if (adding && code == ewThereIsNoSuchTypeOfProp)
        text = tr("<html>Property typew was not found.</html>");
    else if (!adding && code == ewThereIsAtLeastOneArrayUsingThisAsSizeParameter)
        text = tr("<html>There is at least one model array which uses <b>%1</b> as a size parameter, therefore it "
                  "cannot be removed.</html>");
    else if (!adding && code == ewSizeParameterHasARole)
        text = tr("<html>The size parameter <b>%1</b> has a role, therefore it cannot be removed.</html>");
    // Only some texts have a place for the name. Calling arg() on one without it would make Qt
    // print a warning about a missing argument.
    if (!text.isEmpty())
        showCriticalMessage(text.contains(QLatin1String("%1")) ? text.arg(fromStdString(name)) : text);
}

// ---------------------------------------------------------------------------------------------
// CLGridParametersListView

CLGridParametersListView::CLGridParametersListView(QWidget* parent)
    : CLParametersListView(parent, new CLGridParametersItemModel(0, 0, nullptr),
                           new CLGridParametersItemDelegate(nullptr), QStringLiteral("Add as grid parameter the property"),
                           tr("Remove grid parameter"))
{
}

CLGridParametersListView::~CLGridParametersListView() = default;
