#ifndef KALDER_PROTOUNITGROUPITEMMODEL_H
#define KALDER_PROTOUNITGROUPITEMMODEL_H

#include "PhysicalQuantity.h"

#include <QAbstractItemView>
#include <QColor>
#include <QStandardItemModel>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;
class CLUnitGroupUnicoded;
class CLConversion;

// The unit groups of a unit repository: per group its name, default unit, default SI prefix and,
// under "Other Units", the conversion of every other unit to the default unit. Every edit goes to
// a tryTo... operation of the repository; after a refusal the cells stay as they were.
class CLProtoUnitGroupItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    enum EnGroupRow { NameRow = 0, DefaultUnitRow = 1, DefaultPrefixRow = 2, OtherUnitsRow = 3 };
    enum EnConversionRow { ConversionTypeRow = 0, FactorARow = 1, FactorSRow = 2, FactorZRow = 3 };

    explicit CLProtoUnitGroupItemModel(QObject* parent = nullptr);
    CLProtoUnitGroupItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLProtoUnitGroupItemModel() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep);
    CLProtoUnitPUGroupRepositoryUnicoded* repository() const { return Repository; }
    QModelIndex buddy(const QModelIndex& index) const override;
    void refreshEditorOptions();
    // 0 for a group row, 1 for its rows, 2 for a unit under "Other Units", 3 for its conversion rows.
    static int levelOf(const QModelIndex& index);

    void createOtherUnitHeader(const QModelIndex& PUGroupRoot, int nRow, QModelIndex& PUnitRoot);
    void addNonDefaultUnit(const QModelIndex& PUnitRoot, long atRow, CLUnitGroupUnicoded* OfThisGroup,
                           std::string ThisUnit);
    void onNewGroupAdded(CLUnitGroupUnicoded* thisOne);
    void addUnitToGroupIndex(const QModelIndex& ind, std::string thisOne);
    // The unit's new name, symbol or fields reach the rows of the groups that hold it.
    void onProtoUnitChanged(const std::string& oldName, const std::string& newName);
    // The rows of a unit that the repository took out of its groups go.
    void onProtoUnitRemoved(const std::string& name);

    // The conversion's formula with the unit's and the default unit's symbols; `raw` receives the
    // formula before the symbols are put in.
    QString conversionText(CLUnitGroupUnicoded* group, const std::string& unit, const CLConversion* conversion,
                           QString& raw) const;
    // Symbol of the repository's unit (its name when it has no Unicode one) and the separator
    // that goes before it: none before a symbol that starts with the degree sign.
    QString unitSymbol(const std::string& unit, QString& separator) const;

public Q_SLOTS:
    void addNewGroup();
    void pleaseTryToChangeUnitGroupText(const QModelIndex& index, QString text);
    void pleaseTryToChangeDefaultUnit(const QModelIndex& index, QString text);
    void pleaseTryToSetDefaultSIPrefix(const QModelIndex& index, OrvaneNamespace::EnSIPrefixes prefix);
    void pleaseTryToSetConversionType(const QModelIndex& index, long type);
    void pleaseTryToSetConversionFactor(const QModelIndex& index, double value);
    void removeGroup();
    void changeDefaultUnit();

Q_SIGNALS:
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseExpand(const QModelIndex& index);
    void pleaseScrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint);
    // The core took a change of the repository.
    void repositoryChanged();

protected:
    void addGroup(int atRow, CLUnitGroupUnicoded* teu);
    void setConversionFactor(const QModelIndex& ind, double ToThis);

private:
    CLUnitGroupUnicoded* groupOfRow(int row) const;
    void rebuildGroup(int row);
    // Conversion type text, factors and factor-row visibility of a unit row.
    void showConversion(const QModelIndex& unitRow, CLUnitGroupUnicoded* group);
    // The group name of a conversion row's index, with the unit name; false when it is none.
    bool namesOfConversionRow(const QModelIndex& index, std::string& group, std::string& unit) const;

    CLProtoUnitPUGroupRepositoryUnicoded* Repository = nullptr;
    QColor DefaultTextColor = Qt::black;
    QColor DisplayTextColor = Qt::blue;
    int DisplaySignificandDigits = 6;
    int EditorSignificandDigits = 9;
};

#endif
