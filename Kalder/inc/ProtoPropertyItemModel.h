#ifndef KALDER_PROTOPROPERTYITEMMODEL_H
#define KALDER_PROTOPROPERTYITEMMODEL_H

#include "ErrorWarning.h"
#include "ProtoProperty.h"
#include "Units.h"

#include <QModelIndex>
#include <QStandardItemModel>
#include <QString>
#include <list>
#include <map>
#include <string>
#include <vector>

class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLProtoUnitUnicoded;
class CLUnit;

// The names of the number type and structure codes, by code: the core's own table, so the
// editor and the core cannot disagree.
extern const std::string NumberTypesX[CLProtoProperty::NumberTypeCount];
extern const std::string StrucTypesX[CLProtoProperty::StructureCount];

// One property type of an object type as a two-column tree ("Property", "Value"), rebuilt for
// each property shown. The rows an edit must find again are remembered; every edit goes to the
// repository by names and touches the rows only after the core took it.
class CLProtoPropertyItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    // Which component data an update re-reads.
    enum EnChangeType {
        enchUndefined = 0,
        enchName = 2,
        enchValue = 4,
        enchMinimum = 8,
        enchMaximum = 16,
        enchMagnitude = 32,
        enchResolution = 64,
        enchAll = 126
    };
    // The rows under a component (under the value of a property without components), in order;
    // the delegate finds its editor by them.
    enum EnValueRow { vrValue = 0, vrMinimum, vrMaximum, vrMagnitude, vrResolution, vrUnit, ValueRowCount };

    explicit CLProtoPropertyItemModel(QObject* parent = nullptr);
    CLProtoPropertyItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLProtoPropertyItemModel() override;

    void setProtoProperty(CLProtoProperty* p) { ProtoProperty = p; }
    CLProtoProperty* protoProperty() const { return ProtoProperty; }
    void setProtoObject(CLProtoPhysObjNot* o) { ProtoObject = o; }
    CLProtoPhysObjNot* protoObject() const { return ProtoObject; }
    void setProtoModel(CLProtoModel* m) { ProtoModel = m; }
    CLProtoModel* protoModel() const { return ProtoModel; }
    void setRepository(CLProtoModelRepository* r) { Repository = r; }
    CLProtoModelRepository* repository() const { return Repository; }
    CLProtoUnitPUGroupRepositoryUnicoded* unitsRepository() const;
    bool unitsRepositoryAvailable() const { return unitsRepository() != nullptr; }

    void setProtoPropertyObjectModelRepository(CLProtoProperty* prop, CLProtoPhysObjNot* phobj, CLProtoModel* mod,
                                               CLProtoModelRepository* rep);

    void refreshIndexRanges(int* nextRow);
    void refreshSwitchPart();
    void refreshInDepSwitchPart();
    void fillDisabledIfSwitch(std::multimap<std::string, long>& DisabledIfSwi, QModelIndex& DisIfSwiIndex);
    void fillDisabledIfHasChild(std::list<std::string>& DisabledIfHasChi, QModelIndex& DisIfSwiIndex);

    void refreshComponentValuePart(EnChangeType chty, int* nextRow);
    template <typename T> void refreshComponentValuePartTemp(EnChangeType chty, int* nextRow);
    template <typename T>
    void fillValuesUnitOfAComponent(EnChangeType chty, T* xval, T* xmin, T* xmax, T* xmag, T* xres, long i,
                                    std::string* ComponentNameArray, bool HasNoComponents);
    void refreshUnits(QModelIndex& UnitRoot, long i, bool ChangePrefixOnly);
    CLUnit* componentUnit(long i) const;
    CLProtoUnitUnicoded* unitComponent(CLUnit*& unit, long i) const;

    // ---- edits of the name, types, index ranges and components
    void renameProperty(std::string newname);
    void changeNumberType(std::string toThis);
    void changeStructureType(std::string toThis);
    void setIndexRange(const QModelIndex& ind, long x);
    void renameComponent(const QModelIndex& ind, std::string newname);
    void setComponentValue(long i, void* x);
    void setComponentMinimum(long i, void* x);
    void setComponentMaximum(long i, void* x);
    void setComponentMagnitude(long i, void* x);
    void setComponentResolution(long i, void* x);
    void setNotes(QString& x);
    void setUrlFragment(QString& x);
    // The whole text of a cell: the notes and the URL fragment, which their cells and tool tips
    // show only in part, from the property; any other cell's display text.
    QString fullText(const QModelIndex& index) const;
    QModelIndex buddy(const QModelIndex& ind) const override;
    bool isInteger() const;

    // ---- edits of units and flags
    void revertUnitLogical(const QModelIndex& ind);
    void setUnitSIPrefix(OrvaneNamespace::EnSIPrefixes toThis, long compIInd, const QModelIndex& ind);
    void setUnit(std::string toThis, long compIInd, const QModelIndex& ind);
    void setUnitGroup(std::string toThis, long compIInd, const QModelIndex& unitRoot);
    void revertIsConstant(const QModelIndex& ind);
    void revertIsCalibrationConstant(const QModelIndex& ind);
    void revertIsInternal(const QModelIndex& ind);
    void revertIsUnit(const QModelIndex& ind);
    void revertIsGridParameter(const QModelIndex& ind);
    void revertIsSizeProperty(const QModelIndex& ind);
    void revertIsDependentVariableSwitch(const QModelIndex& ind);
    void revertIsIndependentVariableSwitch(const QModelIndex& ind);
    void revertIsSizeInfluencedByFreeFixState(const QModelIndex& ind);
    void revertFutureVersions(const QModelIndex& ind);

    // ---- edits of switch states
    void renameSwitchState(const QModelIndex& ind, QString newname);
    void setSwitchStateValue(const QModelIndex& ind, long x);

    // ---- disabled-if conditions
    void setDisabledIfSwitchIsInState(std::string SwitchName, std::list<long>& SwitchStatValues, bool DisRoot);
    void setDisabledIfHasChild(std::string ChildName);

public Q_SLOTS:
    void addSwitchState();
    void removeSwitchState();
    void setToANoYesSwitch();
    void removeDisabledIfSwitchState(const QModelIndex& index);
    void removeDisabledIfHasChild(const QModelIndex& index);

public:

    QModelIndex PropertyNameIndex;
    QModelIndex NumberTypeIndex;
    QModelIndex StructureTypeIndex;
    QModelIndex IndexRangesSizeIndex;
    QModelIndex IndexRangesIndex;
    QModelIndex ComponentsIndex;
    QModelIndex ValueIndex;
    QModelIndex UnitsRootIndex;
    QModelIndex NotesIndex;
    QModelIndex UrlFragmentIndex;
    QModelIndex ConstantIndex;
    QModelIndex CalibrationConstantIndex;
    QModelIndex InternalIndex;
    QModelIndex IsUnitIndex;
    QModelIndex IsGridParameterIndex;
    QModelIndex IsSizePropertyIndex;
    QModelIndex SizePropertyNameIndex;
    QModelIndex SwitchesIndex;
    QModelIndex IsDependentVariableSwitchIndex;
    QModelIndex IsIndependentVariableSwitchIndex;
    QModelIndex IsSizeInfluencedByFreeFixStateIndex;
    QModelIndex ForFutureVersionsIndex;
    QModelIndex DisabledIfSwitchIndex;
    QModelIndex DisabledRootIfSwitchIndex;
    QModelIndex DisabledIfObjectHasSpecificChildIndex;

Q_SIGNALS:
    void propertyNameChanged(std::string objectName, std::string oldName, std::string newName);
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseExpand(const QModelIndex& index);
    void rootSwitchListChanged();
    void gridParameterListChanged();
    void dependentVariableSwitchStateNameChanged();
    void independentVariableSwitchStateNameChanged();

private:
    struct STPendingHide {
        QStandardItem* Parent;
        int Row;
        bool Hide;
    };
    void invalidateIndexes();
    // The state rows under "Switch states", without asking the view to expand them.
    void fillSwitchStates();
    // The view is asked to hide a row; rows of items not yet in the model wait for flushHides.
    void requestRowHidden(QStandardItem* parent, int row, bool hide);
    void flushHides();
    QStandardItem* sectionItem() const;
    template <typename T> void refreshOneComponent(EnChangeType chty, long i);
    // Writes the rows of component i into its label and value cells, which need not be in the
    // model yet; answers the label cell of its "Unit" row.
    template <typename T>
    QStandardItem* fillComponent(QStandardItem* label, QStandardItem* value, EnChangeType chty, T* const* arrays,
                                 long i, const std::string* name);
    // With a list, the unit text goes into it instead of the owner's value cell.
    void refreshUnitsOf(QStandardItem* unitRoot, QStandardItem* ownerValue, long i, bool ChangePrefixOnly,
                        QStringList* list = nullptr);
    struct STUnitTexts {
        bool Valid = false;
        bool HasUnit = false;
        bool Shown = false;
        CLUnit Unit;
        const CLProtoUnitUnicoded* Proto = nullptr;
        QString Short, Long, GroupName, UnitName, PrefixSymbol, PrefixHelp;
    };
    // The texts of component i's unit; the last one is kept while one refresh runs.
    const STUnitTexts& unitTexts(long i);
    struct STNumberText {
        bool Valid = false;
        bool Integer = false;
        qint64 Key = 0;
        QString Text;
    };
    // The text of a number of one of the five kinds (value, limits, magnitude, resolution): limits
    // and steps mostly repeat from component to component, so the last text of each kind is kept.
    template <typename T> const QString& numberTextOf(int kind, T x);
    // The three names every core edit starts with.
    std::string modelName() const;
    std::string objectName() const;
    bool isBound() const { return Repository && ProtoModel && ProtoObject && ProtoProperty; }
    bool isRootArraySizeParameter() const;
    void changeLayout(const std::string& toThis, bool structure);
    // The rows of a disabled-if switch condition (root or own) filled again from the core.
    void refillDisabledIfSwitch(bool root);
    // An edit that takes switch states away takes the conditions on them too: the condition rows
    // follow when the property held one of them (`before`: its number of switch conditions then).
    std::size_t switchConditionCount() const;
    void followDroppedSwitchConditions(std::size_t before);
    // Hands a unit built from the component's own to the core; refreshes nothing.
    bool sendUnit(const CLUnit& unit, long i);
    typedef OrvaneNamespace::EnErrorWarning (CLProtoModelRepository::*FlagEdit)(const std::string&,
                                                                               const std::string&,
                                                                               const std::string&);
    // The check mark of a flag row: whether it has one, and whether it is ticked.
    bool flagState(const QModelIndex& cell, bool* ticked) const;
    void revertPlainFlag(const QModelIndex& cell, FlagEdit edit);
    void revertConstantFlag(const QModelIndex& cell, bool calibration);
    void revertSwitchRole(const QModelIndex& cell, bool dependent);
    void emitStateNameSignal();
    void reportSwitchStateRefusal(OrvaneNamespace::EnErrorWarning code, const QString& state, const QString& value);
    typedef OrvaneNamespace::EnErrorWarning (CLProtoModelRepository::*NumberEdit)(const std::string&,
                                                                                 const std::string&,
                                                                                 const std::string&, void*, long);
    void setComponentNumber(long i, void* x, NumberEdit edit, EnChangeType chty);

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
    CLProtoPhysObjNot* ProtoObject = nullptr;
    CLProtoProperty* ProtoProperty = nullptr;
    std::vector<STPendingHide> PendingHides;
    STUnitTexts LastUnitTexts;
    STNumberText LastNumberTexts[vrUnit];
};

#endif
