#ifndef ORVANE_PROTOMODEL_H
#define ORVANE_PROTOMODEL_H

#include "ErrorWarning.h"
#include "ModelArrays.h"
#include "Partition.h"
#include "PlotType.h"
#include "ProtoPhysObjNot.h"
#include "SimulPointGen.h"

#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class CLProtoModelRepository;
class CLProtoModel;

namespace OrvaneNamespace {
// The languages of the model functions.
enum EnFunctionDefinedInPrLanguage { enC_ProgLang = 1, enFORTRAN_ProgLang = 2, enCPP_ProgLang = 4 };
} // namespace OrvaneNamespace

typedef CLSimulationPointsGenerator<double> CLSimulationPointsGeneratorD;

// A model type: a tree of object types with its arrays, switches, partitions, plot types,
// dependent-variable plot options and simulation point generators.
class CLProtoModel {
public:
    static const int FileVersion = 1;

    CLProtoModel();
    // Reads a ".mdt"; units are resolved in the repository's unit repository (both may be null).
    CLProtoModel(std::istream& in, CLProtoModelRepository* repository);
    // A new model type whose object tree is a copy of the tree below `root` (not kept), with both
    // partitions generated from it: everything in each rest category.
    CLProtoModel(const CLProtoPhysObjNot* root, const std::string& name);
    CLProtoModel(const CLProtoModel&) = delete;
    CLProtoModel& operator=(const CLProtoModel&) = delete;
    virtual ~CLProtoModel();

    // This model type becomes a deep copy of the source (nothing shared).
    void copyProtoModel(const CLProtoModel& source);
    bool operator==(const CLProtoModel& o) const;
    bool operator!=(const CLProtoModel& o) const { return !(*this == o); }

    bool save(std::ostream& out) const;
    const std::string& readError() const { return ReadError; }

    std::string name() const { return Name; }
    void setName(const std::string& n) { Name = n; }

    // ---- object tree
    CLProtoPhysObjNot* treeRoot() const { return ModeledPhyObjNotType; }
    // A new object type owned by this model type, made a child of `parent` (null: the new root
    // when there is none). Null when the name is taken or empty.
    CLProtoPhysObjNot* addObjectType(const std::string& name, CLProtoPhysObjNot* parent);
    CLProtoPhysObjNot* objectType(const std::string& name) const;
    // Takes the given object types out of this model type without freeing them (the caller
    // retires them); the root is never taken.
    void takeObjectTypes(const std::set<const CLProtoPhysObjNot*>& taken);
    void collectSwitchPropertyNames(std::list<std::string>& out) const;
    std::string dependentVariableSwitch() const { return DependentVariableSwitch; }
    std::string independentVariableSwitch() const { return IndependentVariableSwitch; }
    std::string calculateAtExperimentalPointsSwitch() const { return CalculateAtExperimentalPointsSwitch; }
    std::string dependentVariableSwitchValueName(long value) const;
    std::string independentVariableSwitchValueName(long value) const;
    // The value of `state` of the root switch `switchName`: ewOk; `noSwitch` for an empty name,
    // 37 when the root has no such property, `missing` when the switch has no such state.
    OrvaneNamespace::EnErrorWarning switchStateValue(const std::string& switchName, const std::string& state,
                                                     OrvaneNamespace::EnErrorWarning noSwitch,
                                                     OrvaneNamespace::EnErrorWarning missing, long& value) const;

    // ---- arrays, size and grid parameters
    bool isArraySizeParameter(const std::string& property) const;
    long numberOfModelArrays() const;
    void collectPossibleUnusedSizeParameterNames(std::list<std::string>& out) const;
    void collectGridParameters(std::list<std::string>& out) const;
    void collectPossibleUnusedGridParameterNames(std::list<std::string>& out) const;
    void collectIntegerGridParameters(std::list<std::string>& out) const;
    void collectRealGridParameters(std::list<std::string>& out) const;
    // Makes the five lists when there are none; answers the list of that kind (0..4), or null.
    CLStringPairList* modelArrays(int kind);

    // ---- partitions (the rule is told in Partition.h)
    // The properties of the kind's partition as the model type holds them now.
    std::vector<CLPartitionEntry> partitionEntries(bool real) const;
    // Makes the partitions that are missing and rebuilds both from the model type; the categories
    // that go are appended to `dropped`, which the caller then owns.
    void regeneratePartitions(std::list<CLCategory*>& dropped);

    // ---- settings
    bool isOutDated() const { return IsOutDated; }
    void setIsOutDated(bool on) { IsOutDated = on; }
    bool isMain() const { return IsMain; }
    void setIsMain(bool on) { IsMain = on; }
    std::string helpPrefix() const { return HelpPrefix; }
    void setHelpPrefix(const std::string& p) { HelpPrefix = p; }
    std::string virtualModelName() const { return VirtualModelName; }
    std::string usualDistribution() const { return UsualDistribution; }
    void setUsualDistribution(const std::string& d) { UsualDistribution = d; }
    std::string modelTypeDescription() const { return ModelTypeDescription; }
    void setModelTypeDescription(const std::string& d) { ModelTypeDescription = d; }

    // ---- plot types, options, generators
    CLPlotType* plotType(const std::string& name) const;
    CLPlotType* firstPlotType() const;
    bool unusedDependentVariableSwitchStates(std::map<std::string, long>& out) const;
    bool unusedIndependentVariableSwitchStates(std::map<std::string, long>& out) const;
    CLSimulationPointsGeneratorD* simulationPointGenerator(int value) const { return generatorOfSwitchValue(value); }
    // The same at the full width of a switch value: a wider one is never taken for another.
    CLSimulationPointsGeneratorD* generatorOfSwitchValue(long value) const;
    // The generator of the lowest switch value, or null.
    CLSimulationPointsGeneratorD* defaultSimulationPointGenerator() const;
    // A generator keeps its own description; the map below holds only texts of old files that
    // name no generator, so that they are not lost.
    std::string simulationPointGeneratorDescription(const std::string& generatorName) const;
    void addSimulationPointGeneratorDescription(const std::string& generatorName, const std::string& text);

    // Every object type of the model type, the root first (owned here).
    const std::list<CLProtoPhysObjNot*>& objectTypes() const { return ObjectTypes; }

    CLProtoPhysObjNot* ModeledPhyObjNotType = nullptr; // the root, owned through ObjectTypes
    std::string DependentVariableSwitch;
    std::string IndependentVariableSwitch;
    std::string CalculateAtExperimentalPointsSwitch;
    CLArrayAndTheirSizeNames* ArraySizeNames = nullptr; // owned, may be null
    std::list<std::string> ArraySizeParameters;
    CLStringPairList* ModArrays = nullptr; // owned array of five lists (ModelArrayNames order), may be null
    std::string SimulationFunctionName;
    std::string SizeInitializationFunctionName;
    std::string ArrayInitializationFunctionName;
    int SimulationFnIsDefinedIn = OrvaneNamespace::enCPP_ProgLang;
    int SizeInitializationFnIsDefinedIn = OrvaneNamespace::enCPP_ProgLang;
    int ArrayInitializationFnIsDefinedIn = OrvaneNamespace::enCPP_ProgLang;
    long xdim = 1;
    CLPartition* Partition = nullptr;    // owned, real partition, may be null
    CLPartition* intPartition = nullptr; // owned, integer partition, may be null
    std::list<CLPlotType*> PlotTypes;    // owned
    std::map<long, CLDependentVariablePlotOptions*> DependentVariablePlotOptions; // owned
    std::list<CLSimulationPointsGeneratorD*> SimulationPointGenerators;          // owned
    std::map<std::string, std::string> SimulationPointGeneratorDescriptions; // names without a generator

    std::string Name;
    std::string HelpPrefix;
    std::string VirtualModelName;
    std::string UsualDistribution;
    std::string ModelTypeDescription;
    bool IsOutDated = false;
    bool IsMain = false;

private:
    friend class CLProtoModelRepository;
    friend struct CLModelFiles;
    void release();
    void copyTreeFrom(const CLProtoPhysObjNot* root);
    void copyObjectTypes(const std::vector<const CLProtoPhysObjNot*>& order, const CLProtoPhysObjNot* root);
    std::string switchValueName(const std::string& switchName, long value) const;
    bool unusedStates(const std::string& switchName, std::map<std::string, long>& out, bool dependent) const;

    std::list<CLProtoPhysObjNot*> ObjectTypes; // owned
    std::string ReadError;
};

// A named group of model types (shown together in the model type list).
class CLProtoModelGroup {
public:
    explicit CLProtoModelGroup(const std::string& name = std::string()) : Name(name) {}
    virtual ~CLProtoModelGroup() = default;
    virtual std::string name() const { return Name; }
    virtual bool containsModelType(CLProtoModel* model) const;
    bool operator==(const CLProtoModelGroup& o) const { return Name == o.Name && Members == o.Members; }

    std::string Name;
    std::list<std::string> Members; // model type names, in stored order
};

// A virtual model type: a node of the tree of virtual base types, holding the model types
// attached to it and the user's code parts.
class CLVirtModel {
public:
    explicit CLVirtModel(const std::string& name = std::string()) : Name(name) {}
    std::string name() const { return Name; }
    const std::list<CLVirtModel*>& virtualDescendantList() const { return VirtualDescendants; }
    const std::list<CLProtoModel*>& descendantList() const { return Descendants; }
    CLVirtModel* parent() const { return Parent; }
    std::string userDeclarationCodePart() const { return UserDeclarationCodePart; }
    std::string userConstructorCodePart() const { return UserConstructorCodePart; }
    std::string userDestructorCodePart() const { return UserDestructorCodePart; }
    void setUserDeclarationCodePart(const std::string& s) { UserDeclarationCodePart = s; }
    void setUserConstructorCodePart(const std::string& s) { UserConstructorCodePart = s; }
    void setUserDestructorCodePart(const std::string& s) { UserDestructorCodePart = s; }
    // Whether `other` is this one or lies below it.
    bool isOrContains(const CLVirtModel* other) const;

    std::string Name;
    std::list<CLVirtModel*> VirtualDescendants; // not owned (the repository's map owns)
    std::list<CLProtoModel*> Descendants;        // not owned
    CLVirtModel* Parent = nullptr;
    std::string UserDeclarationCodePart;
    std::string UserConstructorCodePart;
    std::string UserDestructorCodePart;
};

#endif
