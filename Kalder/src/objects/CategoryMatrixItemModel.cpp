// The default matrix of one category of a model type's partition and its element edits through the core.

#include "CategoryMatrixItemModel.h"

#include "NumericAuxiliary.h"
#include "ProtoModelRepository.h"

using namespace OrvaneNamespace;

CLCategoryMatrixItemModel::CLCategoryMatrixItemModel(QObject* parent) : CLMatrixItemModel(parent) {}

CLCategoryMatrixItemModel::CLCategoryMatrixItemModel(int rows, int columns, QObject* parent)
    : CLMatrixItemModel(rows, columns, parent)
{
}

CLCategoryMatrixItemModel::~CLCategoryMatrixItemModel() = default;

// Shared first half of both loads: empties the table, stores the repository and looks up model
// type, partition and category in turn. A null at any step ends the search and returns null, with
// the table already cleared. T and real must agree, since real picks the partition and T picks
// which default matrix of the category is returned.
template <typename T>
const CLMapMatrix<T>* CLCategoryMatrixItemModel::loadedMatrix(CLProtoModelRepository* rep,
                                                              const std::string& modelTypeName,
                                                              const std::string& categoryName, bool real)
{
    clearContent();
    Repository = rep;
    if (!Repository)
        return nullptr;
    ProtoModel = Repository->modelType(modelTypeName);
    const CLPartition* partition = ProtoModel ? (real ? ProtoModel->Partition : ProtoModel->intPartition) : nullptr;
    const CLCategory* category = partition ? partition->category(categoryName) : nullptr;
    if (!category)
        return nullptr;
    // Later edits name the matrix to the core by this, so it is set once the category has been
    // found.
    CurrentMatrixName = categoryName;
    // The two getters return different pointer types, so the branch that does not fit T must be
    // discarded at compile time.
    if constexpr (std::is_same<T, double>::value)
        return category->defaultRealMatrix();
    else
        return category->defaultIntegerMatrix();
}

// Keeps two roundings of one number, a display value and an editor value. The final false marks a
// load, where the edit methods pass true.
void CLCategoryMatrixItemModel::showElement(double value, const QModelIndex& cell)
{
    setRealMatrixTableElement(roundDouble(value, DisplaySignificandDigits), roundDouble(value, EditorSignificandDigits),
                              cell, false);
}

void CLCategoryMatrixItemModel::showElement(long value, const QModelIndex& cell)
{
    setIntegerMatrixTableElement(value, cell, false);
}

// Fills the table cell by cell, the overload of showElement being chosen by T. A null matrix
// leaves the table as loadedMatrix cleared it.
template <typename T> void CLCategoryMatrixItemModel::showMatrix(const CLMapMatrix<T>* matrix)
{
    if (!matrix)
        return;
    // Rows, columns and headers must exist first, because index(i, j) is invalid outside the
    // table's size.
    createColumnsRowsFillHeadersForMatrix(matrix);
    int i = 0;
    // Elements are read by name but placed by counter: the third column name of the second row
    // name goes to index(1, 2).
    for (const std::string& row : matrix->rowNames()) {
        int j = 0;
        for (const std::string& column : matrix->columnNames()) {
            T value = 0;
            // An element that cannot be read is shown as 0, so the positions after it do not
            // shift.
            if (matrix->getMatrixElement(row, column, &value) != ewOk)
                value = 0;
            showElement(value, index(i, j++));
        }
        ++i;
    }
}

void CLCategoryMatrixItemModel::addRealMatrix(CLProtoModelRepository* rep, std::string modelTypeName,
                                              std::string categoryName)
{
    showMatrix(loadedMatrix<double>(rep, modelTypeName, categoryName, true));
}

void CLCategoryMatrixItemModel::addIntegerMatrix(CLProtoModelRepository* rep, std::string modelTypeName,
                                                 std::string categoryName, CLMapMatrix<long>::EnMatrixType)
{
    showMatrix(loadedMatrix<long>(rep, modelTypeName, categoryName, false));
}

// The header text serves as the key for the core. Headers must therefore hold the exact row and
// column names, or edits would address the wrong element or none.
std::string CLCategoryMatrixItemModel::headerName(int section, Qt::Orientation orientation) const
{
    return QOrvaneNamespace::toUtf8StdString(headerData(section, orientation, Qt::DisplayRole).toString());
}

void CLCategoryMatrixItemModel::setRealMatrixElement(double value, const QModelIndex& index)
{
    if (!Repository || !ProtoModel || !index.isValid())
        return;
    const double display = roundDouble(value, DisplaySignificandDigits);
    const double editor = roundDouble(value, EditorSignificandDigits);
    // The core receives the value at editor precision, not the raw input, so it holds the same
    // number as the editor. The cell is updated only after the core accepts, so a refusal leaves
    // the old value visible.
    if (Repository->setRealCategoryMatrixElement(ProtoModel->name(), CurrentMatrixName,
                                                 headerName(index.row(), Qt::Vertical),
                                                 headerName(index.column(), Qt::Horizontal), editor) == ewOk)
        setRealMatrixTableElement(display, editor, index, true);
}

void CLCategoryMatrixItemModel::setIntegerMatrixElement(long value, const QModelIndex& index)
{
    if (!Repository || !ProtoModel || !index.isValid())
        return;
    // Integers need no rounding, so one value serves the core and the cell alike.
    if (Repository->setIntegerCategoryMatrixElement(ProtoModel->name(), CurrentMatrixName,
                                                    headerName(index.row(), Qt::Vertical),
                                                    headerName(index.column(), Qt::Horizontal), value) == ewOk)
        setIntegerMatrixTableElement(value, index, true);
}

void CLCategoryMatrixItemModel::removeMatrixColumn(int column, bool isReal)
{
    // The last remaining column cannot be removed, so a matrix with one column is left alone.
    if (!Repository || !ProtoModel || column < 0 || column >= columnCount() || columnCount() <= 1)
        return;
    if (Repository->removeCategoryMatrixColumn(ProtoModel->name(), CurrentMatrixName, isReal,
                                               headerName(column, Qt::Horizontal)) == ewOk)
        removeColumns(column, 1);
}

void CLCategoryMatrixItemModel::generateDefaultMatrix(bool isReal)
{
    if (!Repository || !ProtoModel)
        return;
    // The name is copied because the reload looks the model type up again and reassigns
    // ProtoModel.
    const std::string modelTypeName = ProtoModel->name();
    if (Repository->generateDefaultMatrix(modelTypeName, isReal, CurrentMatrixName) != ewOk)
        return;
    // The core has replaced the contents, so the matrix is loaded again in full under its current
    // name.
    if (isReal)
        addRealMatrix(Repository, modelTypeName, CurrentMatrixName);
    else
        addIntegerMatrix(Repository, modelTypeName, CurrentMatrixName, CurrentIntegerMatrixType);
}
