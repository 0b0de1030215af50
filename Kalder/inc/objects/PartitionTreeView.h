#ifndef KALDER_PARTITIONTREEVIEW_H
#define KALDER_PARTITIONTREEVIEW_H

#include <QModelIndexList>
#include <QTreeView>

#include <string>

class QAction;
class CLProtoModel;
class CLProtoModelRepository;
class CLPartitionTreeItemModel;

// The tree of the real or the integer partition of a model type, with its commands, reporting the
// category of the current row.
class CLPartitionTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLPartitionTreeView(QWidget* parent = nullptr);
    ~CLPartitionTreeView() override;

    void addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model, bool isReal);
    CLProtoModel* definedProtoModel() const { return ProtoModel; }
    CLProtoModelRepository* repository() const { return Repository; }

Q_SIGNALS:
    void currentCategoryChanged(std::string category);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void regeneratePartitions();
    void simplifyPartition();
    void addToNewCategory();
    void removeCategory();

protected Q_SLOTS:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private Q_SLOTS:
    void onCategoryRenamed(std::string oldName, std::string newName);

private:
    CLPartitionTreeItemModel* partitionModel() const;
    // Rebuilds the rows from the model type and announces the first category again.
    void refill(bool real);
    std::string categoryOf(const QModelIndex& index) const;

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
    QModelIndexList SelectedIndicesInFirstCol;
    QAction* RegeneratePartitionsAct = nullptr;
    QAction* SimplifyAct = nullptr;
    QAction* AddToNewCategoryAct = nullptr;
    QAction* RemoveCategoryAct = nullptr;
};

#endif
