#ifndef KALDER_CATEGORYMATRIXITEMMODEL_H
#define KALDER_CATEGORYMATRIXITEMMODEL_H

#include "MatrixItemModel.h"

#include <string>

class CLProtoModel;
class CLProtoModelRepository;

// The default matrix of one category of a model type's real or integer partition; every edit
// goes to the core, addressed by the category's name.
class CLCategoryMatrixItemModel : public CLMatrixItemModel {
    Q_OBJECT

public:
    explicit CLCategoryMatrixItemModel(QObject* parent = nullptr);
    CLCategoryMatrixItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLCategoryMatrixItemModel() override;

    void addRealMatrix(CLProtoModelRepository* rep, std::string modelTypeName, std::string categoryName);
    void addIntegerMatrix(CLProtoModelRepository* rep, std::string modelTypeName, std::string categoryName,
                          CLMapMatrix<long>::EnMatrixType type);
    void setRealMatrixElement(double value, const QModelIndex& index) override;
    void setIntegerMatrixElement(long value, const QModelIndex& index) override;
    void removeMatrixColumn(int column, bool isReal);
    void generateDefaultMatrix(bool isReal);

    std::string currentMatrixName() const { return CurrentMatrixName; }

private:
    // The first steps of loading: the matrix of the kind of the named category, or null.
    template <typename T>
    const CLMapMatrix<T>* loadedMatrix(CLProtoModelRepository* rep, const std::string& modelTypeName,
                                       const std::string& categoryName, bool real);
    template <typename T> void showMatrix(const CLMapMatrix<T>* matrix);
    void showElement(double value, const QModelIndex& cell);
    void showElement(long value, const QModelIndex& cell);
    std::string headerName(int section, Qt::Orientation orientation) const;

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
};

#endif
