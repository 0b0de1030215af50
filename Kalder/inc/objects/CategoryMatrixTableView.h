#ifndef KALDER_CATEGORYMATRIXTABLEVIEW_H
#define KALDER_CATEGORYMATRIXTABLEVIEW_H

#include "MapMatrix.h"
#include "MatrixTableView.h"

#include <string>

class CLCategoryMatrixItemModel;
class CLProtoModel;
class CLProtoModelRepository;

// What the real and the integer category matrix views share: the binding, the column removal
// and the regeneration of the default matrix, and their menu entries.
class CLCategoryMatrixTableViewBase : public CLMatrixTableView {
    Q_OBJECT

public:
    explicit CLCategoryMatrixTableViewBase(QWidget* parent = nullptr);
    ~CLCategoryMatrixTableViewBase() override;

    void addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model);
    void addActionsToMenu(QMenu& menu, const QPoint& position) override;

public Q_SLOTS:
    virtual void showMatrixForCategory(std::string category) = 0;
    void removeColumn();
    void generateDefaultMatrix();
    void onHorizontalHeaderSectionClicked(int section) override;

protected:
    CLCategoryMatrixItemModel* categoryModel() const;
    // The model, the delegate's settings and the two category actions of a new view.
    void finishItemModelDelegate();
    void createCategoryActions();
    // The first steps of loading a category's matrix.
    void storeLoaded(CLProtoModelRepository* rep, const std::string& modelTypeName,
                     const std::string& categoryName);

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
    QAction* RemoveColumnAct = nullptr;
    QAction* GenerateDefaultMatrixAct = nullptr;
};

// The default matrix of a category of the real partition.
class CLCategoryMatrixTableView : public CLCategoryMatrixTableViewBase {
    Q_OBJECT

public:
    explicit CLCategoryMatrixTableView(QWidget* parent = nullptr);
    ~CLCategoryMatrixTableView() override;

    void addMatrix(CLProtoModelRepository* rep, std::string modelTypeName, std::string categoryName);
    void createItemModelDelegateInConstructor() override;

public Q_SLOTS:
    void showMatrixForCategory(std::string category) override;
};

// The default matrix of a category of the integer partition.
class CLIntegerCategoryMatrixTableView : public CLCategoryMatrixTableViewBase {
    Q_OBJECT

public:
    explicit CLIntegerCategoryMatrixTableView(QWidget* parent = nullptr);
    ~CLIntegerCategoryMatrixTableView() override;

    void addMatrix(CLProtoModelRepository* rep, std::string modelTypeName, std::string categoryName,
                   CLMapMatrix<long>::EnMatrixType type);
    void createItemModelDelegateInConstructor() override;
    CLMapMatrix<long>::EnMatrixType matrixType() const { return MatrixOfType; }

public Q_SLOTS:
    void showMatrixForCategory(std::string category) override;

private:
    CLMapMatrix<long>::EnMatrixType MatrixOfType = CLMapMatrix<long>::UNSPECIFIED;
};

#endif
