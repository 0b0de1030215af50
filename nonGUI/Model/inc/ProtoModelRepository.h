#ifndef ORVANE_PROTOMODELREPOSITORY_H
#define ORVANE_PROTOMODELREPOSITORY_H

#include "ErrorWarning.h"
#include "ProtoModel.h"
#include "RetiredObjects.h"
#include "UnitPreferences.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

// A model type repository: its model types, model type groups, virtual model types, model
// messages, repository plot types and default unit preferences. It owns all of them; the unit
// repository is only used (it may be null).
class CLProtoModelRepository {
public:
    typedef std::list<CLProtoModel*> ModelTypeList;
    static const int FileVersion = 1;

    // Reads a ".mrp". `repositoriesFolder` is the absolute repositories folder.
    CLProtoModelRepository(std::istream& in, std::string repositoriesFolder, CLProtoUnitPUGroupRepository* units);
    // An empty repository (made by the repository wizard, then saved).
    CLProtoModelRepository(std::string name, std::string generatedSourcePathAndFileName,
                           std::string repositoryFilePath);
    CLProtoModelRepository(const CLProtoModelRepository&) = delete;
    CLProtoModelRepository& operator=(const CLProtoModelRepository&) = delete;
    virtual ~CLProtoModelRepository();

    bool save(std::ostream& out) const;
    // "" when the file was read completely; otherwise the field path and the reason.
    const std::string& readError() const { return ReadError; }
    bool operator==(const CLProtoModelRepository& o) const;
    bool operator!=(const CLProtoModelRepository& o) const { return !(*this == o); }

    std::string name() const { return Name; }
    std::string pathAndFileName() const { return PathAndFileName; }
    std::string generatedSourcePathAndFileName() const { return GeneratedSourcePathAndFileName; }
    std::string repositoriesFolder() const { return RepositoriesFolder; }
    void setLibraryPath(const std::string& s) { LibraryPath = s; }
    void setLibraryName(const std::string& s) { LibraryName = s; }
    void setDocPath(const std::string& s) { DocPath = s; }
    void setPdfDocName(const std::string& s) { PdfDocName = s; }
    std::string libraryPath() const { return LibraryPath; }
    std::string libraryName() const { return LibraryName; }
    std::string docPath() const { return DocPath; }
    std::string pdfDocName() const { return PdfDocName; }
    CLProtoUnitPUGroupRepository* unitsRepository() const { return UnitsRepository; }

    // ---- model types
    // Stores a copy: 0, or 60 on a name clash.
    OrvaneNamespace::EnErrorWarning addModelType(CLProtoModel* model);
    CLProtoModel* modelType(const std::string& name) const;
    // A name no model type has ("mo" + number, counting from *counter).
    std::string giveAutomaticModelTypeName(long* counter) const;
    bool areThereModelTypes() const { return !ModelTypes.empty(); }
    OrvaneNamespace::EnErrorWarning removeModelType(const std::string& name);
    OrvaneNamespace::EnErrorWarning renameModelType(const std::string& oldName, const std::string& newName);
    bool isMainModelType(const std::string& name) const;
    bool isOutDatedModelType(const std::string& name) const;
    void letBeMainModelType(const std::string& name);
    void letNotBeMainModelType(const std::string& name);
    void setAsOutDatedModelType(const std::string& name, bool on);
    void addModelTypeGroup(const std::string& group, const std::list<std::string>& modelTypes);
    void removeFromModelTypeGroup(const std::string& group, const std::list<std::string>& modelTypes);
    void removeModelTypeGroup(const std::string& group);
    void changeModelTypeGroupName(const std::string& oldName, const std::string& newName);

    // ---- virtual model types
    CLVirtModel* virtModel(const std::string& name) const;
    std::string generateUnusedVirtualModelName() const;
    OrvaneNamespace::EnErrorWarning addVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning removeVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning removeVirtModelKeepDescendants(const std::string& name);
    OrvaneNamespace::EnErrorWarning orphanVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning addVirtModelToVirtModel(const std::string& vm, const std::string& target);
    OrvaneNamespace::EnErrorWarning addModelToVirtModel(const std::string& model, const std::string& vm);
    OrvaneNamespace::EnErrorWarning removeModelFromVirtModel(const std::string& model, const std::string& vm);
    OrvaneNamespace::EnErrorWarning renameVirtModel(const std::string& oldName, const std::string& newName);

    // ---- model messages
    std::string generateUnusedModelMessageName() const;
    OrvaneNamespace::EnErrorWarning addModelMessage(const std::string& name, const std::string& text);
    OrvaneNamespace::EnErrorWarning removeModelMessage(const std::string& name);
    OrvaneNamespace::EnErrorWarning renameModelMessage(const std::string& oldName, const std::string& newName);
    void setModelMessageText(const std::string& name, const std::string& text);

    // ---- repository plot types
    CLPlotType* plotType(const std::string& name) const;
    CLPlotType* firstPlotType() const;
    // Takes the plot type; false (and deleted) on a missing or taken name.
    bool adoptPlotType(CLPlotType* plotType);

    // ---- unit preferences
    void generateInternalUnitPreferences(CLUnitPreferences& out) const;
    void generateInternalUnitPreferences(CLUnitPreferences* out) const
    {
        if (out)
            generateInternalUnitPreferences(*out);
    }
    CLUnitPreferences* defaultUnitPreferences() const { return DefaultUnitPreferences; }
    // Copies (null clears).
    void setDefaultUnitPreferences(const CLUnitPreferences* preferences);

    // ---- source generation
    void collectAndOrderTypeNames();
    // Writes <repositoriesFolder>/<relativeFolder><stem>.h, where relativeFolder must be one
    // plain folder name followed by "/src/generated/CppClasses/". Anything else, or names that
    // cannot be file stems, is refused with ewIllegalName and nothing is written.
    OrvaneNamespace::EnErrorWarning generateTypIdeFiles(std::string repositoriesFolder, std::string relativeFolder);
    // The generated header's text (the file's whole content).
    std::string generatedTypeIdeHeader() const;
    static std::string generatedFileStem(const std::string& repositoryName) { return repositoryName + "TypeIdes"; }
    static const char* generatedSubFolder() { return "/src/generated/CppClasses/"; }
    const std::vector<std::string>& orderedModelTypeNames() const { return OrderedModelTypeNames; }
    const std::vector<std::string>& orderedObjectTypeNames() const { return OrderedObjectTypeNames; }
    const std::vector<std::string>& orderedPropertyTypeNames() const { return OrderedPropertyTypeNames; }

    // ---- object tree edits (object types and property types added, removed, moved, renamed)
    // (end of section)

    // ---- property edits (names, types, ranges, components, units, flags, switch states, disabled-if)
    // Every edit addresses the property by (model type, object type, property) names: 43 for an
    // unknown model type, ewNotOk for an unknown object type, 37 for an unknown property.
    // Renamed in place. 32 for a name the reader refuses, 35 for one ending with "_Range", 36 when
    // the object type has a property of that name. References follow: in the object type its
    // properties' size-property names and own-switch disabled-if keys; when the name is the
    // root's property, or no other object type holds it, also the model type's switches, size
    // parameters and their roles, the arrays' size names, the root-switch disabled-if keys, the
    // generators and the partitions' subcategories.
    OrvaneNamespace::EnErrorWarning renameProperty(const std::string& model, const std::string& object,
                                                   const std::string& property, const std::string& newName);
    // Layout changes act in place (see CLProtoProperty::setLayout); a name not in the core's table
    // or an impossible layout is ewNotOk, the current one ewOk with nothing changed. Refused while
    // the change would end a role the model type still relies on: 162 (dependent variable switch
    // with plot options), 169 (independent variable switch with generators), 67 (size parameter
    // an array uses), 68 (size parameter with a role), 174 (a generator range names a component
    // whose name or kind changes; for the number type also a related parameter), 175 (a related
    // parameter, for the structure and the index ranges), 176 (calculate-at-experimental-points
    // switch). A property that stops being a switch leaves its switch roles; one that stops being an
    // integer scalar leaves the size parameters.
    OrvaneNamespace::EnErrorWarning changePropertyNumberType(const std::string& model, const std::string& object,
                                                             const std::string& property,
                                                             const std::string& numberTypeName);
    OrvaneNamespace::EnErrorWarning changePropertyStructure(const std::string& model, const std::string& object,
                                                            const std::string& property,
                                                            const std::string& structureName);
    // Entry i of the index ranges becomes x (at least 1).
    OrvaneNamespace::EnErrorWarning changePropertyIndexRange(const std::string& model, const std::string& object,
                                                             const std::string& property, long i, long x);
    // The component at position `component` is called newName: 32 for a name the reader's rules
    // refuse, 35 for one ending with "_Range", 9 when another component has it, 10 for no such
    // position. The generators' references to the component follow.
    OrvaneNamespace::EnErrorWarning renamePropertyComponent(const std::string& model, const std::string& object,
                                                            const std::string& property, const std::string& newName,
                                                            long component);
    // `number` points to a double for a real-based property, to a long for an integer-based one.
    // Nothing is clamped: a number that is not finite, a value outside its component's minimum and
    // maximum, a minimum above the value or the maximum, a maximum below the value or the minimum
    // are ewNotOk; 10 for no such component.
    OrvaneNamespace::EnErrorWarning setPropertyComponentValue(const std::string& model, const std::string& object,
                                                              const std::string& property, void* number,
                                                              long component);
    OrvaneNamespace::EnErrorWarning setPropertyComponentMinimum(const std::string& model, const std::string& object,
                                                                const std::string& property, void* number,
                                                                long component);
    OrvaneNamespace::EnErrorWarning setPropertyComponentMaximum(const std::string& model, const std::string& object,
                                                                const std::string& property, void* number,
                                                                long component);
    OrvaneNamespace::EnErrorWarning setPropertyComponentMagnitude(const std::string& model, const std::string& object,
                                                                  const std::string& property, void* number,
                                                                  long component);
    OrvaneNamespace::EnErrorWarning setPropertyComponentResolution(const std::string& model,
                                                                   const std::string& object,
                                                                   const std::string& property, void* number,
                                                                   long component);
    OrvaneNamespace::EnErrorWarning setPropertyNotes(const std::string& model, const std::string& object,
                                                     const std::string& property, const std::string& notes);
    OrvaneNamespace::EnErrorWarning setPropertyUrlFragment(const std::string& model, const std::string& object,
                                                           const std::string& property, const std::string& fragment);
    // Stores a copy of the unit (null clears) for the component; the unit it replaces is retired, so
    // an editor that read it may still use it until it refills. A unit of a group without a unit
    // name becomes the group's default unit. A prefix outside the SI prefixes is ewNotOk, 10 for no
    // such component.
    OrvaneNamespace::EnErrorWarning setPropertyComponentUnit(const std::string& model, const std::string& object,
                                                             const std::string& property, const CLUnit* unit,
                                                             long component);
    // Constant and calibration constant exclude each other: setting one clears the other.
    OrvaneNamespace::EnErrorWarning setPropertyIsConstant(const std::string& model, const std::string& object,
                                                          const std::string& property, bool on);
    OrvaneNamespace::EnErrorWarning setPropertyIsCalibrationConstant(const std::string& model,
                                                                     const std::string& object,
                                                                     const std::string& property, bool on);
    OrvaneNamespace::EnErrorWarning reversePropertyIsInternalBit(const std::string& model, const std::string& object,
                                                                 const std::string& property);
    OrvaneNamespace::EnErrorWarning reversePropertyIsSizePropertyBit(const std::string& model,
                                                                     const std::string& object,
                                                                     const std::string& property);
    OrvaneNamespace::EnErrorWarning reversePropertyIsSizeInfluencedByFreeFixStateBit(const std::string& model,
                                                                                     const std::string& object,
                                                                                     const std::string& property);
    OrvaneNamespace::EnErrorWarning reversePropertyIsForFutureVersionsBit(const std::string& model,
                                                                          const std::string& object,
                                                                          const std::string& property);
    // Set only on a real, not complex, scalar, not internal property of the root: 16, 180, 177,
    // 179, 181. Clearing always succeeds.
    OrvaneNamespace::EnErrorWarning reversePropertyIsUnitBit(const std::string& model, const std::string& object,
                                                             const std::string& property);
    // Set only on the root's properties (16); cleared not while a generator names it (174).
    OrvaneNamespace::EnErrorWarning reversePropertyIsGridParameterBit(const std::string& model,
                                                                      const std::string& object,
                                                                      const std::string& property);
    // Setting makes the property the model type's switch of that kind (the former one leaves the
    // role); clearing leaves the role empty. 16 for a property outside the root, 157 for one without
    // states, 158 when plot options (generators) exist and the former switch has other values,
    // 162 (169) for clearing while plot options (generators) exist. The generators follow a new
    // independent variable switch.
    OrvaneNamespace::EnErrorWarning reversePropertyIsDependentVariableSwitchBit(const std::string& model,
                                                                                const std::string& object,
                                                                                const std::string& property);
    OrvaneNamespace::EnErrorWarning reversePropertyIsIndependentVariableSwitchBit(const std::string& model,
                                                                                  const std::string& object,
                                                                                  const std::string& property);
    // Switch-state names: not empty, no control characters, no white space at either end (inner
    // blanks allowed). 163 for no such state, 15 for a taken name, 32 for an unusable one.
    OrvaneNamespace::EnErrorWarning renamePropertySwitchState(const std::string& model, const std::string& object,
                                                              const std::string& property,
                                                              const std::string& oldName, const std::string& newName);
    // 165 (170) when plot options (generators) use the state's present value, 160 when another state
    // has the value. The disabled-if conditions on the state follow its value.
    OrvaneNamespace::EnErrorWarning setPropertySwitchStateValue(const std::string& model, const std::string& object,
                                                                const std::string& property, const std::string& state,
                                                                long value);
    // Null: one new state, "State" and the first free value counting from 0. A map replaces the
    // states; refused with 165 (170) when plot options (generators) use a value the map lacks.
    // Only an integer-based single component can be a switch (ewNotOk); 67 (68) for a size
    // parameter an array uses (with a role). A size parameter that becomes a switch leaves the size
    // parameters.
    OrvaneNamespace::EnErrorWarning addNewPropertySwitch(const std::string& model, const std::string& object,
                                                         const std::string& property,
                                                         std::map<std::string, long>* states);
    // 163 for no such state, 165 (170) while plot options (generators) use its value. Without
    // states the property leaves its switch roles.
    OrvaneNamespace::EnErrorWarning removePropertySwitchState(const std::string& model, const std::string& object,
                                                              const std::string& property, const std::string& state);
    // The switch is the root's (root) or the object type's own property with a state of that value
    // (else 37 or 160); adding an entry present already changes nothing, removing an absent one is
    // ewNotOk.
    OrvaneNamespace::EnErrorWarning setPropertyDisabledIfSwitchIsInStateSpecMMap(const std::string& model,
                                                                                 const std::string& object,
                                                                                 const std::string& property,
                                                                                 const std::string& switchName,
                                                                                 long value, bool remove, bool root);
    // Only a child type of the object type, once (else ewNotOk).
    OrvaneNamespace::EnErrorWarning addPropertyDisabledIfObjectHasChildOfType(const std::string& model,
                                                                             const std::string& object,
                                                                             const std::string& property,
                                                                             const std::string& childType);
    OrvaneNamespace::EnErrorWarning removePropertyDisabledIfObjectHasChildOfType(const std::string& model,
                                                                                const std::string& object,
                                                                                const std::string& property,
                                                                                const std::string& childType);
    // (end of section)

    // ---- object type edits (depth, numbering, numerosities, parents, submodel types, count-together)
    // (end of section)

    // ---- partition and category matrix edits
    // (end of section)

    // ---- model array, size parameter and grid parameter edits
    // (end of section)

    // ---- model type form edits (switch selectors, array roles, model functions)
    // (end of section)

    // ---- plot type edits (repository and model type plot types)
    // (end of section)

    // ---- dependent-variable plot option edits
    // (end of section)

    // ---- simulation point generator edits
    // (end of section)

    // Objects removed by an edit; freed with the repository (editors may still point at them).
    CLRetiredObjects& retiredObjects() { return Retired; }

    std::string RepositoryPathAndFileName = "Untitled";
    std::map<std::string, ModelTypeList::iterator> ModelTypeMap;
    std::map<std::string, CLProtoModelGroup*> ModelTypeGroups; // owned
    std::list<CLVirtModel*> VirtModelList;                     // top level, not owned
    std::map<std::string, CLVirtModel*> VirtModelMap;          // owned: every virtual model type
    std::map<std::string, std::string> ModelMessages;
    std::map<std::string, CLPlotType*> PlotTypes; // owned

private:
    friend struct CLModelFiles;
    void release();
    void read(std::istream& in);
    void detachModelFromVirtModel(CLProtoModel* model);
    void eraseVirtModelTree(CLVirtModel* vm);
    void unlinkVirtModel(CLVirtModel* vm);

    std::string Name;
    std::string GeneratedSourcePathAndFileName;
    std::string PathAndFileName;
    std::string LibraryPath;
    std::string LibraryName;
    std::string DocPath;
    std::string PdfDocName;
    std::string RepositoriesFolder;
    CLProtoUnitPUGroupRepository* UnitsRepository = nullptr; // not owned
    ModelTypeList ModelTypes;                                 // owned
    CLUnitPreferences* DefaultUnitPreferences = nullptr;      // owned
    std::vector<std::string> OrderedModelTypeNames;
    std::vector<std::string> OrderedObjectTypeNames;
    std::vector<std::string> OrderedPropertyTypeNames;
    std::string ReadError;
    // Declared last: destroyed after the model types, which never point into it.
    CLRetiredObjects Retired;
};

#endif
