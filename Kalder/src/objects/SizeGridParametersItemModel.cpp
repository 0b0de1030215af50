/*
 * Keeps a one-column list of parameter names in step with a model type, once for array size
 * parameters and once for grid parameters. The base class does the row handling and the null
 * checks, and leaves to four virtual methods what is listed, what could be added, and how the core
 * is changed. Adding and removing go to the repository first, and the rows follow only on ewOk.
 * addRepositoryModelType has to supply both pointers before anything can be listed or edited. The
 * delegate keeps the names from being edited in place.
 */
#include "SizeGridParametersItemModel.h"

#include "ProtoModelRepository.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;
using QOrvaneNamespace::toUtf8StdString;

// ---------------------------------------------------------------------------------------------
// CLParametersItemModel

CLParametersItemModel::CLParametersItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

// The repository and the model type are only referred to, so they are let go and not deleted.
CLParametersItemModel::~CLParametersItemModel()
{
    Repository = nullptr;
    ProtoModel = nullptr;
}

void CLParametersItemModel::addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod)
{
    Repository = Rep;
    ProtoModel = mod;
    // Clearing comes before the null test, so passing a null pointer leaves an empty list instead
    // of the previous model type's names. It also drops the column, which is why one is inserted
    // again below.
    clear();
    if (!Repository || !ProtoModel)
        return;
    std::list<std::string> names;
    collectNames(*ProtoModel, names);
    insertRows(0, int(names.size()));
    insertColumns(0, 1);
    int row = 0;
    for (const std::string& name : names)
        setData(index(row++, 0), fromStdString(name), Qt::DisplayRole);
}

// The list is emptied first, so the caller gets no leftovers even when false is returned. False
// means either that nothing is attached or that there are no candidates.
bool CLParametersItemModel::possibleParameters(std::list<std::string>& names) const
{
    names.clear();
    if (!Repository || !ProtoModel)
        return false;
    collectCandidates(*ProtoModel, names);
    return !names.empty();
}

// Returns the repository's code unchanged so the view can explain a refusal.
EnErrorWarning CLParametersItemModel::addParameter(const std::string& prp)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    const EnErrorWarning code = coreAdd(prp);
    if (code == ewOk) {
        // Without a column the new row would have no cell to take the name.
        if (columnCount() == 0)
            insertColumns(0, 1);
        insertRows(rowCount(), 1);
        // The row count has grown by one here: with three rows before, the new one is inserted at
        // 3 and written at index 3.
        setData(index(rowCount() - 1, 0), fromStdString(prp), Qt::DisplayRole);
    }
    return code;
}

// The core is addressed by name and the list by row number, so rrow must be the row showing prp. A
// number outside the list removes no row.
EnErrorWarning CLParametersItemModel::removeParameter(const std::string& prp, int rrow)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    const EnErrorWarning code = coreRemove(prp);
    if (code == ewOk && rrow >= 0 && rrow < rowCount())
        removeRows(rrow, 1);
    return code;
}

// ---------------------------------------------------------------------------------------------
// CLSizeParametersItemModel

CLSizeParametersItemModel::CLSizeParametersItemModel(QObject* parent) : CLParametersItemModel(0, 0, parent) {}

CLSizeParametersItemModel::CLSizeParametersItemModel(int rows, int columns, QObject* parent)
    : CLParametersItemModel(rows, columns, parent)
{
}

CLSizeParametersItemModel::~CLSizeParametersItemModel() = default;

void CLSizeParametersItemModel::collectNames(const CLProtoModel& model, std::list<std::string>& names) const
{
    // Copies the list, so filling the rows does not work on the model type's own container.
    names = model.ArraySizeParameters;
}

void CLSizeParametersItemModel::collectCandidates(const CLProtoModel& model, std::list<std::string>& names) const
{
    model.collectPossibleUnusedSizeParameterNames(names);
}

// Repository and ProtoModel are not tested here or in the other core calls; addParameter and
// removeParameter do that before calling them.
EnErrorWarning CLSizeParametersItemModel::coreAdd(const std::string& prp)
{
    return Repository->addPropertyAsSizeParameterToModel(ProtoModel->name(), prp);
}

EnErrorWarning CLSizeParametersItemModel::coreRemove(const std::string& prp)
{
    return Repository->removeSizeParameterFromModel(ProtoModel->name(), prp);
}

// ---------------------------------------------------------------------------------------------
// CLGridParametersItemModel

CLGridParametersItemModel::CLGridParametersItemModel(QObject* parent) : CLParametersItemModel(0, 0, parent) {}

CLGridParametersItemModel::CLGridParametersItemModel(int rows, int columns, QObject* parent)
    : CLParametersItemModel(rows, columns, parent)
{
}

CLGridParametersItemModel::~CLGridParametersItemModel() = default;

void CLGridParametersItemModel::collectNames(const CLProtoModel& model, std::list<std::string>& names) const
{
    model.collectGridParameters(names);
}

// Offers the names the model type reports as possible and not yet used as grid parameters.
void CLGridParametersItemModel::collectCandidates(const CLProtoModel& model, std::list<std::string>& names) const
{
    model.collectPossibleUnusedGridParameterNames(names);
}

EnErrorWarning CLGridParametersItemModel::coreAdd(const std::string& prp)
{
    return Repository->letPropertyBeAGridParameter(ProtoModel->name(), prp);
}

EnErrorWarning CLGridParametersItemModel::coreRemove(const std::string& prp)
{
    return Repository->letPropertyNotBeAGridParameter(ProtoModel->name(), prp);
}

// ---------------------------------------------------------------------------------------------
// CLParametersItemDelegate

QSize CLParametersItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// No editor is created, so a name cannot be changed in place even while the view's edit triggers
// are on.
QWidget* CLParametersItemDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

// With no editor from createEditor there is nothing to fill, nor anything to write back below.
void CLParametersItemDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void CLParametersItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
