/*
 * Shows the default matrix of one category in a table, with a shared base class and one view each
 * for real and integer numbers. Loading stores the repository, model type and category name in the
 * view, has the item model fetch the matrix, and then fits the column and row sizes. Menu commands
 * go the other way: the view passes the column or the request to the item model, which asks the
 * core and updates itself. Each view's constructor must install its item model before signals are
 * connected to it.
 */
#include "CategoryMatrixTableView.h"

#include "CategoryMatrixItemModel.h"
#include "MatrixTableItemDelegate.h"
#include "ProtoModelRepository.h"

#include <QAction>
#include <QMenu>

// ---------------------------------------------------------------------------------------------
// CLCategoryMatrixTableViewBase

CLCategoryMatrixTableViewBase::CLCategoryMatrixTableViewBase(QWidget* parent) : CLMatrixTableView(parent) {}

CLCategoryMatrixTableViewBase::~CLCategoryMatrixTableViewBase() = default;

// Yields null while no model of this class is installed, which callers check before loading or
// editing.
CLCategoryMatrixItemModel* CLCategoryMatrixTableViewBase::categoryModel() const
{
    return qobject_cast<CLCategoryMatrixItemModel*>(model());
}

// Must run after setModel and setItemDelegate, since it connects the installed model. The null
// pointers make showMatrixForCategory do nothing until a repository and model type are set.
void CLCategoryMatrixTableViewBase::finishItemModelDelegate()
{
    refreshEditorOptions();
    connect(categoryModel(), &CLMatrixItemModel::modelDataChanged, this, &CLMatrixTableView::onModelDataChanged);
    Repository = nullptr;
    ProtoModel = nullptr;
    setAlternatingRowColors(true);
}

void CLCategoryMatrixTableViewBase::createCategoryActions()
{
    RemoveColumnAct = new QAction(QIcon(), tr("&Remove column"), this);
    GenerateDefaultMatrixAct = new QAction(QIcon(), tr("&Generate default matrix"), this);
    connect(RemoveColumnAct, &QAction::triggered, this, &CLCategoryMatrixTableViewBase::removeColumn);
    connect(GenerateDefaultMatrixAct, &QAction::triggered, this,
            &CLCategoryMatrixTableViewBase::generateDefaultMatrix);
}

void CLCategoryMatrixTableViewBase::addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model)
{
    Repository = rep;
    ProtoModel = model;
}

// The model type is looked up by name in the given repository, so the pointer belongs to that
// repository. Without a repository it becomes null.
void CLCategoryMatrixTableViewBase::storeLoaded(CLProtoModelRepository* rep, const std::string& modelTypeName,
                                                const std::string& categoryName)
{
    Repository = rep;
    ProtoModel = rep ? rep->modelType(modelTypeName) : nullptr;
    MatrixReferenceName = categoryName;
}

// Puts the inherited entries first, then the category commands. Removal is offered only over an
// existing column and when more than one is left, matching the condition in removeMatrixColumn.
void CLCategoryMatrixTableViewBase::addActionsToMenu(QMenu& menu, const QPoint& position)
{
    CLMatrixTableView::addActionsToMenu(menu, position);
    if (!model())
        return;
    // Gives -1 when the click lies beside the columns, which the next test rejects.
    const int column = columnAt(position.x());
    if (column >= 0 && column < model()->columnCount() && model()->columnCount() > 1) {
        // The column is kept in the action for removeColumn, which has no other way to learn where
        // the click was.
        RemoveColumnAct->setData(column);
        menu.addAction(RemoveColumnAct);
    }
    menu.addAction(GenerateDefaultMatrixAct);
}

void CLCategoryMatrixTableViewBase::removeColumn()
{
    CLCategoryMatrixItemModel* m = categoryModel();
    // The stored column is valid only for a call coming from the menu action, so other senders are
    // ignored.
    if (sender() != RemoveColumnAct || !m)
        return;
    bool ok = false;
    const int column = RemoveColumnAct->data().toInt(&ok);
    if (ok && column >= 0)
        m->removeMatrixColumn(column, IsRealNumberBased);
}

void CLCategoryMatrixTableViewBase::generateDefaultMatrix()
{
    if (CLCategoryMatrixItemModel* m = categoryModel())
        m->generateDefaultMatrix(IsRealNumberBased);
}

// The empty body makes a click on a column header do nothing in these views.
void CLCategoryMatrixTableViewBase::onHorizontalHeaderSectionClicked(int) {}

// ---------------------------------------------------------------------------------------------
// CLCategoryMatrixTableView

CLCategoryMatrixTableView::CLCategoryMatrixTableView(QWidget* parent) : CLCategoryMatrixTableViewBase(parent)
{
    // These steps run here and not in the base constructor, because a call made there could not
    // reach this class's createItemModelDelegateInConstructor. The model and delegate come before
    // the actions.
    firstPartOfTheConstructor(true);
    createItemModelDelegateInConstructor();
    createActionsInConstructor();
    createCategoryActions();
}

CLCategoryMatrixTableView::~CLCategoryMatrixTableView() = default;

void CLCategoryMatrixTableView::createItemModelDelegateInConstructor()
{
    setModel(new CLCategoryMatrixItemModel(this));
    auto* delegate = new CLMatrixTableItemDelegate(this);
    setItemDelegate(delegate);
    finishItemModelDelegate();
    // Only the real view connects these delegate signals, passing them on as its own. The integer
    // view uses a different delegate without them.
    connect(delegate, &CLMatrixTableItemDelegate::invalidMemo, this, &CLMatrixTableView::invalidMemo);
    connect(delegate, &CLMatrixTableItemDelegate::spinboxFormatUpdated, this,
            &CLMatrixTableView::spinboxFormatUpdated);
}

void CLCategoryMatrixTableView::addMatrix(CLProtoModelRepository* rep, std::string modelTypeName,
                                          std::string categoryName)
{
    storeLoaded(rep, modelTypeName, categoryName);
    if (CLCategoryMatrixItemModel* m = categoryModel())
        m->addRealMatrix(rep, modelTypeName, categoryName);
    // Sizes are fitted last, as they depend on the cells just filled. This also runs when nothing
    // was found and the table is empty.
    updateColumnRowSizes();
}

// Switches to another category of the model type already stored, by a full load under its name.
void CLCategoryMatrixTableView::showMatrixForCategory(std::string category)
{
    if (Repository && ProtoModel && categoryModel())
        addMatrix(Repository, ProtoModel->name(), category);
}

// ---------------------------------------------------------------------------------------------
// CLIntegerCategoryMatrixTableView

CLIntegerCategoryMatrixTableView::CLIntegerCategoryMatrixTableView(QWidget* parent)
    : CLCategoryMatrixTableViewBase(parent)
{
    firstPartOfTheConstructor(false);
    createItemModelDelegateInConstructor();
    createActionsInConstructor();
    createCategoryActions();
}

CLIntegerCategoryMatrixTableView::~CLIntegerCategoryMatrixTableView() = default;

void CLIntegerCategoryMatrixTableView::createItemModelDelegateInConstructor()
{
    setModel(new CLCategoryMatrixItemModel(this));
    setItemDelegate(new CLIntMatrixTableItemDelegate(this));
    finishItemModelDelegate();
}

void CLIntegerCategoryMatrixTableView::addMatrix(CLProtoModelRepository* rep, std::string modelTypeName,
                                                 std::string categoryName, CLMapMatrix<long>::EnMatrixType type)
{
    storeLoaded(rep, modelTypeName, categoryName);
    // The type is remembered so that showMatrixForCategory, which receives only a category name,
    // can repeat the load with it.
    MatrixOfType = type;
    if (CLCategoryMatrixItemModel* m = categoryModel())
        m->addIntegerMatrix(rep, modelTypeName, categoryName, type);
    updateColumnRowSizes();
}

// Reuses the type of the last addMatrix call, so changing the category keeps it.
void CLIntegerCategoryMatrixTableView::showMatrixForCategory(std::string category)
{
    if (Repository && ProtoModel && categoryModel())
        addMatrix(Repository, ProtoModel->name(), category, MatrixOfType);
}
