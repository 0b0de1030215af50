#ifndef KALDER_PROTOUNITITEMMODEL_H
#define KALDER_PROTOUNITITEMMODEL_H

#include "PhysicalQuantity.h"

#include <QAbstractItemView>
#include <QStandardItemModel>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;
class CLProtoUnitUnicoded;
class CLUnitGroupUnicoded;

// The proto units of a unit repository: a top row per unit with eleven property rows beneath it,
// in three columns (label, ASCII value, Unicode value). Every edit goes to the core; a refused one
// leaves the cells as they were.
class CLProtoUnitItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    enum EnPropertyRow {
        PrefixlessNameRow = 0,
        PrefixlessSymbolRow = 1,
        UsageInSIRow = 2,
        PrefixAllowedRow = 3,
        PrefixExponentRow = 4,
        PreferredPrefixRow = 5,
        PrefixAsInterfixRow = 6,
        NamePartPrecedingRow = 7,
        SymbolPartPrecedingRow = 8,
        NamePartSucceedingRow = 9,
        SymbolPartSucceedingRow = 10,
        PropertyRowCount = 11
    };

    explicit CLProtoUnitItemModel(QObject* parent = nullptr);
    CLProtoUnitItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLProtoUnitItemModel() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep);
    CLProtoUnitPUGroupRepositoryUnicoded* repository() const { return Repository; }
    void addUnit(long atRow, std::string name);
    void revertPrefixAllowed(const QModelIndex& index);
    void revertPrefixAsInterfix(const QModelIndex& index);
    void setPrefixExponent(const QModelIndex& index, int exponent);
    void setSIPrefix(const QModelIndex& index, OrvaneNamespace::EnSIPrefixes prefix);
    void setUsageInSI(const QModelIndex& index, OrvaneNamespace::EnUnitUseInSI usage);
    QModelIndex buddy(const QModelIndex& index) const override;

public Q_SLOTS:
    void addNewUnit();
    void removeUnit();
    void createUnitGroup();
    void pleaseTryToChangeUnitText(const QModelIndex& index, QString text);

Q_SIGNALS:
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseSetPrefixRowsHidden(const QModelIndex& unit, bool hide, bool interfix);
    void pleaseSetPrefixIsAffixRowsHidden(const QModelIndex& unit, bool hide);
    void pleaseExpand(const QModelIndex& index);
    void pleaseScrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint);
    void newUnitGroupCreated(CLUnitGroupUnicoded* group);
    // The core took a change of the repository.
    void repositoryChanged();
    // A unit was renamed or one of its fields changed (then both names are the same); the unit
    // groups hold copies of it.
    void protoUnitChanged(std::string oldName, std::string newName);
    void protoUnitRemoved(std::string name);

private:
    // The unit of a property row's index, with the index of its top row; null for anything else.
    CLProtoUnitUnicoded* unitOfPropertyRow(const QModelIndex& index, QModelIndex& top) const;
    int topRowOfSendingAction() const;
    void unitChanged(const QModelIndex& top);
    void revertCheck(const QModelIndex& index, bool prefixAllowed);

    CLProtoUnitPUGroupRepositoryUnicoded* Repository = nullptr;
};

#endif
