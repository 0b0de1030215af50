#ifndef KALDER_ARRAYITEMMODEL_H
#define KALDER_ARRAYITEMMODEL_H

#include <QStandardItemModel>

#include <string>

class CLProtoModel;
class CLProtoModelRepository;

// The model arrays of a model type, kind by kind: name, kind (its number in Qt::UserRole) and
// size parameter. Every change goes to the core first.
class CLArrayItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLArrayItemModel(QObject* parent = nullptr);
    CLArrayItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLArrayItemModel() override;

    void addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model, std::string ShowThisOne,
                                int ShowColumn);
    void fillArraysOfType(int kind, int& row);
    bool renameArray(QModelIndex& nameCell, std::string newName);
    bool changeArrayType(QModelIndex& typeCell, int newKind);
    bool changeArraySizeParameter(QModelIndex& sizeCell, std::string newSizeParameter);
    void addNewArray(std::string prefix);
    void removeArray(int row);
    CLProtoModel* definedProtoModel() const { return ProtoModel; }

Q_SIGNALS:
    void arrayChangedPleaseCheck();
    void pleaseUpdateColumnSizes();
    void pleaseSetCurrentIndex(const QModelIndex& index);

private:
    bool canEdit(const QModelIndex& cell) const;
    std::string nameOfRow(int row) const;

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
};

#endif
