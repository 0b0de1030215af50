#ifndef KALDER_PARTITIONTREEITEMMODEL_H
#define KALDER_PARTITIONTREEITEMMODEL_H

#include <QStandardItemModel>

#include <list>
#include <string>

class CLCategory;
class CLPartition;
class CLProtoModel;
class CLProtoModelRepository;

// One partition of a model type as a two-column tree: its categories (the rest category last),
// below each the property and component rows, below those the object paths as chains.
class CLPartitionTreeItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLPartitionTreeItemModel(QObject* parent = nullptr);
    CLPartitionTreeItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLPartitionTreeItemModel() override;

    void addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model, bool isReal);
    void setDataForCategory(CLCategory* category, const QModelIndex& row);
    void renameCategory(QModelIndex& row, std::string newName);
    void getCategoryPropertyObjListRec(const QModelIndex& index, std::string& category,
                                       std::string& propertyOrComponent, std::list<std::string>& objects) const;
    void addToNewCategory(std::string selectedCategory, std::list<std::string>& members);
    void removeCategory(int row);
    // The refusal of a rename of or to the rest category.
    static QString forbiddenRenameText();

    CLPartition* partition() const { return Partition; }
    bool isRealPartition() const;
    CLProtoModel* protoModel() const { return ProtoModel; }
    CLProtoModelRepository* repository() const { return Repository; }
    void setProtoModel(CLProtoModel* model) { ProtoModel = model; }
    void setRepository(CLProtoModelRepository* rep) { Repository = rep; }

Q_SIGNALS:
    // The core renamed a category shown in a level-1 row.
    void categoryRenamed(std::string oldName, std::string newName);
    void pleaseSetCurrentIndex(const QModelIndex& index);

private:
    void setRow(const QModelIndex& row, const QString& name, const QString& type);
    void giveChildColumns(const QModelIndex& row);
    void appendObjectPaths(const QModelIndex& row, const std::list<std::list<std::string>*>& paths);
    // Empties the last level-1 row and fills it again from the rest category.
    void refillRestRow();

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
    CLPartition* Partition = nullptr;
    long CategoryNameCounter = 0;
    // The kind last bound, for a model type that does not have that partition (yet).
    bool ShowsReal = true;
};

#endif
