#ifndef ORVANE_PROTOMODELREPOSITORY_H
#define ORVANE_PROTOMODELREPOSITORY_H

#include "ErrorWarning.h"
#include "NameRules.h"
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
    // A text that is not UTF-8 is not stored (the old one stays).
    void setLibraryPath(const std::string& s) { OrvaneNamespace::assignIfUtf8(LibraryPath, s); }
    void setLibraryName(const std::string& s) { OrvaneNamespace::assignIfUtf8(LibraryName, s); }
    void setDocPath(const std::string& s) { OrvaneNamespace::assignIfUtf8(DocPath, s); }
    void setPdfDocName(const std::string& s) { OrvaneNamespace::assignIfUtf8(PdfDocName, s); }
    std::string libraryPath() const { return LibraryPath; }
    std::string libraryName() const { return LibraryName; }
    std::string docPath() const { return DocPath; }
    std::string pdfDocName() const { return PdfDocName; }
    CLProtoUnitPUGroupRepository* unitsRepository() const { return UnitsRepository; }

    // ---- model types
    // Stores a copy: ewOk, or ewThereIsAlreadySuchAProtoModel on a name clash.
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
    // Group names are UTF-8 and not empty; any other changes nothing (nor does a taken new name).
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
    // ewIllegalName for an unusable name, ewThereIsAlreadySuchAMessage for a taken one, ewNotOk for a text
    // that is not UTF-8.
    OrvaneNamespace::EnErrorWarning addModelMessage(const std::string& name, const std::string& text);
    OrvaneNamespace::EnErrorWarning removeModelMessage(const std::string& name);
    OrvaneNamespace::EnErrorWarning renameModelMessage(const std::string& oldName, const std::string& newName);
    // A text that is not UTF-8 is not stored.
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
    // Every edit names the model type first (ewThereIsNoSuchModelType when there is none) and refuses
    // an unknown object type (ewNotOk), an unknown property type (ewThereIsNoPropertyWithSuchAName) or
    // an unknown anchor ("before" that is no sibling: ewNotOk), changing nothing then. "" as anchor
    // appends.
    //
    // "ObjectType<n>" free in the model type, n counting from *counter, which becomes n; "" (and
    // the counter untouched) without the model type.
    std::string giveAutomaticObjectTypeName(const std::string& model, long* counter) const;
    // "<stem><n>" free in the object type, n counting from *counter, which becomes n; "" without
    // the object type or with a stem that makes no usable name.
    std::string giveAutomaticPropertyTypeName(const std::string& model, const std::string& objectType,
                                              long* counter, const std::string& stem) const;
    // A new object type, child of `parent` placed before `before`. ewIllegalName for an unusable name,
    // ewThereIsAlreadyAComponentWithSuchAName for one taken in the model type.
    OrvaneNamespace::EnErrorWarning addProtoObjectToWithName(const std::string& model, const std::string& parent,
                                                             const std::string& newName, const std::string& before);
    // An existing object type becomes also a child of `parent`. ewForbidden when it is a child
    // there already, or is the parent itself or one of its ancestors (the tree would close a loop).
    OrvaneNamespace::EnErrorWarning addAvailableProtoObjectTo(const std::string& model, const std::string& parent,
                                                              const std::string& existing,
                                                              const std::string& before);
    // A new real scalar property type placed before `before`. ewIllegalName for an unusable name,
    // ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix for one ending in "_Range",
    // ewThereIsAlreadyPropertyWithSuchAName for one the object type has.
    OrvaneNamespace::EnErrorWarning addPropertyTo(const std::string& model, const std::string& objectType,
                                                  const std::string& newName, const std::string& before);
    // The child leaves the parent, with its limits and the parent's count-together entries for it.
    // A child left without parents is retired with every descendant that no longer reaches the
    // root; links to retired object types are retired too, and so are the disabled-if-has-child
    // entries and count-together entries naming them.
    OrvaneNamespace::EnErrorWarning removeProtoObjectWithNameFrom(const std::string& model, const std::string& parent,
                                                                  const std::string& child);
    OrvaneNamespace::EnErrorWarning moveChildToFront(const std::string& model, const std::string& parent,
                                                     const std::string& child);
    OrvaneNamespace::EnErrorWarning moveChildToEnd(const std::string& model, const std::string& parent,
                                                   const std::string& child);
    // Before `before` ("" = behind the last child); `before` equal to the child changes nothing.
    OrvaneNamespace::EnErrorWarning moveChildBefore(const std::string& model, const std::string& parent,
                                                    const std::string& child, const std::string& before);
    // Refused while the model type still relies on the property type:
    // ewThereAreAlreadyDependentVariablePlotOptions (dependent variable switch with plot options),
    // ewThereAreAlreadySimulationPointGenerators (independent variable switch with generators),
    // ewThereIsAtLeastOneArrayUsingThisAsSizeParameter (size parameter of an array),
    // ewPropertyIsUsedByAtLeastOneSimulationPointGenerator (used by a generator),
    // ewSizeParameterHasARole (size parameter with a role),
    // ewItIsUsedAsCalculateAtExperimentalPointsSwitch (the calculate-at-experimental-points switch).
    // Otherwise the property type is retired; the model type forgets it as switch and size parameter,
    // and the disabled-if conditions on it as a switch go with it.
    OrvaneNamespace::EnErrorWarning removePropertyFrom(const std::string& model, const std::string& objectType,
                                                       const std::string& property);
    OrvaneNamespace::EnErrorWarning movePropertyToFront(const std::string& model, const std::string& objectType,
                                                        const std::string& property);
    OrvaneNamespace::EnErrorWarning movePropertyToEnd(const std::string& model, const std::string& objectType,
                                                      const std::string& property);
    // Before `before` ("" = the end); `before` equal to the property type changes nothing.
    OrvaneNamespace::EnErrorWarning movePropertyBefore(const std::string& model, const std::string& objectType,
                                                       const std::string& property, const std::string& before);
    // Renamed in place: ewIllegalName for an unusable name, ewThereIsAlreadyAComponentWithSuchAName
    // for one taken in the model type. The parents' child limits, count-together entries and
    // disabled-if-has-child entries and the partitions' object paths follow.
    OrvaneNamespace::EnErrorWarning changeNameOfProtoObject(const std::string& model, const std::string& oldName,
                                                            const std::string& newName);
    // (end of section)

    // ---- property edits (names, types, ranges, components, units, flags, switch states, disabled-if)
    // Every edit addresses the property by (model type, object type, property) names:
    // ewThereIsNoSuchModelType for an unknown model type, ewNotOk for an unknown object type,
    // ewThereIsNoPropertyWithSuchAName for an unknown property. Renamed in place. ewIllegalName for a
    // name the reader refuses, ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix for one
    // ending with "_Range", ewThereIsAlreadyPropertyWithSuchAName when the object type has a property
    // of that name. References follow: in the object type its properties' size-property names and
    // own-switch disabled-if keys; when the name is the root's property, or no other object type holds
    // it, also the model type's switches, size parameters and their roles, the arrays' size names, the
    // root-switch disabled-if keys, the generators and the partitions' subcategories.
    OrvaneNamespace::EnErrorWarning renameProperty(const std::string& model, const std::string& object,
                                                   const std::string& property, const std::string& newName);
    // Layout changes act in place (see CLProtoProperty::setLayout); a name not in the core's table
    // or an impossible layout is ewNotOk, the current one ewOk with nothing changed. Refused while
    // the change would end a role the model type still relies on:
    // ewThereAreAlreadyDependentVariablePlotOptions (dependent variable switch with plot options),
    // ewThereAreAlreadySimulationPointGenerators (independent variable switch with generators),
    // ewThereIsAtLeastOneArrayUsingThisAsSizeParameter (size parameter an array uses),
    // ewSizeParameterHasARole (size parameter with a role),
    // ewPropertyIsUsedByAtLeastOneSimulationPointGenerator (a generator range names a component whose
    // name or kind changes; for the number type also a related parameter),
    // ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter (a related parameter, for
    // the structure and the index ranges), ewItIsUsedAsCalculateAtExperimentalPointsSwitch
    // (calculate-at-experimental-points switch). A property that stops being a switch leaves its
    // switch roles, and the disabled-if conditions on it go; one that stops being an integer scalar
    // leaves the size parameters.
    OrvaneNamespace::EnErrorWarning changePropertyNumberType(const std::string& model, const std::string& object,
                                                             const std::string& property,
                                                             const std::string& numberTypeName);
    OrvaneNamespace::EnErrorWarning changePropertyStructure(const std::string& model, const std::string& object,
                                                            const std::string& property,
                                                            const std::string& structureName);
    // Entry i of the index ranges becomes x (at least 1).
    OrvaneNamespace::EnErrorWarning changePropertyIndexRange(const std::string& model, const std::string& object,
                                                             const std::string& property, long i, long x);
    // The component at position `component` is called newName: ewIllegalName for a name the reader's
    // rules refuse, ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix for one ending
    // with "_Range", ewThereIsAlreadyAComponentWithSuchAName when another component has it,
    // ewNoSuchComponent for no such position. The generators' references to the component follow.
    OrvaneNamespace::EnErrorWarning renamePropertyComponent(const std::string& model, const std::string& object,
                                                            const std::string& property, const std::string& newName,
                                                            long component);
    // `number` points to a double for a real-based property, to a long for an integer-based one.
    // Nothing is clamped: a number that is not finite, a value outside its component's minimum and
    // maximum, a minimum above the value or the maximum, a maximum below the value or the minimum
    // are ewNotOk; ewNoSuchComponent for no such component.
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
    // name becomes the group's default unit. A prefix outside the SI prefixes is ewNotOk,
    // ewNoSuchComponent for no such component.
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
    // Set only on a real, not complex, scalar, not internal property of the root: ewItIsNotTheMain,
    // ewItIsNotAScalarProperty, ewItIsComplexNumberBasedProperty, ewItIsIntegerNumberBasedProperty,
    // ewItIsInternalProperty. Clearing always succeeds.
    OrvaneNamespace::EnErrorWarning reversePropertyIsUnitBit(const std::string& model, const std::string& object,
                                                             const std::string& property);
    // Set only on the root's properties (ewItIsNotTheMain); cleared not while a generator names it
    // (ewPropertyIsUsedByAtLeastOneSimulationPointGenerator).
    OrvaneNamespace::EnErrorWarning reversePropertyIsGridParameterBit(const std::string& model,
                                                                      const std::string& object,
                                                                      const std::string& property);
    // Setting makes the property the model type's switch of that kind (the former one leaves the
    // role); clearing leaves the role empty. ewItIsNotTheMain for a property outside the root,
    // ewIsNotSwitchProperty for one without states, ewDifferentSwitchValues when plot options
    // (generators) exist and the former switch has other values,
    // ewThereAreAlreadyDependentVariablePlotOptions (ewThereAreAlreadySimulationPointGenerators) for
    // clearing while plot options (generators) exist. The generators follow a new independent variable
    // switch.
    OrvaneNamespace::EnErrorWarning reversePropertyIsDependentVariableSwitchBit(const std::string& model,
                                                                                const std::string& object,
                                                                                const std::string& property);
    OrvaneNamespace::EnErrorWarning reversePropertyIsIndependentVariableSwitchBit(const std::string& model,
                                                                                  const std::string& object,
                                                                                  const std::string& property);
    // Switch-state names: UTF-8, not empty, no control characters, no white space at either end
    // (inner blanks allowed). ewThereIsNoSuchSwitchState for no such state, ewNameCollision for a
    // taken name, ewIllegalName for an unusable one. State values are ints
    // (CLProtoProperty::isSwitchValue): any other is ewNotOk.
    OrvaneNamespace::EnErrorWarning renamePropertySwitchState(const std::string& model, const std::string& object,
                                                              const std::string& property,
                                                              const std::string& oldName, const std::string& newName);
    // ewSwitchValueIsUsedByDependentVariablePlotOption (ewSwitchValueIsUsedBySimulationPointGenerator)
    // when plot options (generators) use the state's present value, ewImpossibleSwitchValue when
    // another state has the value, ewNotOk for one outside the switch values. The disabled-if
    // conditions on the state follow its value.
    OrvaneNamespace::EnErrorWarning setPropertySwitchStateValue(const std::string& model, const std::string& object,
                                                                const std::string& property, const std::string& state,
                                                                long value);
    // Null: one new state, "State" and the first free value counting from 0. A map replaces the
    // states; refused with ewSwitchValueIsUsedByDependentVariablePlotOption
    // (ewSwitchValueIsUsedBySimulationPointGenerator) when plot options (generators) use a value the
    // map lacks, with ewNotOk for an unusable name or value; the disabled-if conditions on values it
    // lacks go. Only an integer-based single component can be a switch (ewNotOk);
    // ewThereIsAtLeastOneArrayUsingThisAsSizeParameter (ewSizeParameterHasARole) for a size parameter
    // an array uses (with a role). A size parameter that becomes a switch leaves the size parameters.
    OrvaneNamespace::EnErrorWarning addNewPropertySwitch(const std::string& model, const std::string& object,
                                                         const std::string& property,
                                                         std::map<std::string, long>* states);
    // ewThereIsNoSuchSwitchState for no such state, ewSwitchValueIsUsedByDependentVariablePlotOption
    // (ewSwitchValueIsUsedBySimulationPointGenerator) while plot options (generators) use its value.
    // The disabled-if conditions on its value go with it; without states the property leaves its
    // switch roles.
    OrvaneNamespace::EnErrorWarning removePropertySwitchState(const std::string& model, const std::string& object,
                                                              const std::string& property, const std::string& state);
    // The switch is the root's (root) or the object type's own property with a state of that value
    // (else ewThereIsNoPropertyWithSuchAName or ewImpossibleSwitchValue); adding an entry present
    // already changes nothing, removing an absent one is ewNotOk.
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
    // Edits of one object type, addressed by model type and object type name: ewThereIsNoSuchModelType
    // for a missing model type, ewNotOk for a missing object type, child, parent or model type name
    // and for a value outside the editors' ranges (depth 0 to 2^30-1, numbering starts -10000 to
    // 10000, numerosities 0 to 100000), ewOkNothingChanged for what is held already.
    static const long MaximumGroupDepth = (1L << 30) - 1;
    static const long MaximumInitialNumber = 10000;
    static const long MaximumNumerosity = 100000;
    OrvaneNamespace::EnErrorWarning setGroupDepthOfProtoObject(const std::string& model, const std::string& object,
                                                               long depth);
    OrvaneNamespace::EnErrorWarning setInitialNumberOfProtoObject(const std::string& model, const std::string& object,
                                                                  long number);
    OrvaneNamespace::EnErrorWarning setInitialGroupNumberOfProtoObject(const std::string& model,
                                                                       const std::string& object, long number);
    // A minimum above the maximum raises the maximum (and a maximum below the minimum lowers the
    // minimum): ewOkButThereWereAdditionalChanges then.
    OrvaneNamespace::EnErrorWarning setMinimumNumerosityOfProtoObject(const std::string& model,
                                                                      const std::string& object,
                                                                      const std::string& child, long minimum);
    OrvaneNamespace::EnErrorWarning setMaximumNumerosityOfProtoObject(const std::string& model,
                                                                      const std::string& object,
                                                                      const std::string& child, long maximum);
    OrvaneNamespace::EnErrorWarning setChildMayNotBePresentOfProtoObject(const std::string& model,
                                                                         const std::string& object,
                                                                         const std::string& child, bool mayNotBe);
    OrvaneNamespace::EnErrorWarning moveParentToFront(const std::string& model, const std::string& object,
                                                      const std::string& parent);
    OrvaneNamespace::EnErrorWarning moveParentToEnd(const std::string& model, const std::string& object,
                                                    const std::string& parent);
    // "" moves behind the last; an anchor equal to the moved name leaves the order as it is.
    OrvaneNamespace::EnErrorWarning moveParentBefore(const std::string& model, const std::string& object,
                                                     const std::string& parent, const std::string& before);
    OrvaneNamespace::EnErrorWarning moveInModelPossibilitiesListOfProtoObject(const std::string& model,
                                                                              const std::string& object,
                                                                              const std::string& modelType,
                                                                              const std::string& before);
    // The model types that may still be allowed as submodels: not this one, not listed yet, and
    // none that reaches this model type through its own allowed submodels (a cycle).
    void fillListWithPossibleSubmodelTypesForProtoObject(const std::string& model, const std::string& object,
                                                         std::list<std::string>& out) const;
    OrvaneNamespace::EnErrorWarning addToModelPossibilitiesOfProtoObject(const std::string& model,
                                                                         const std::string& object,
                                                                         const std::string& modelType);
    OrvaneNamespace::EnErrorWarning removeFromModelPossibilitiesOfProtoObject(const std::string& model,
                                                                              const std::string& object,
                                                                              const std::string& modelType);
    // Counting together is symmetric: both child types list each other.
    OrvaneNamespace::EnErrorWarning countTheseChildrenTogether(const std::string& model, const std::string& object,
                                                               const std::string& first, const std::string& second);
    bool doNotCountTheseChildrenTogether(const std::string& model, const std::string& object,
                                         const std::string& first, const std::string& second);
    // (end of section)

    // ---- partition and category matrix edits
    // `real` picks the model type's Partition (true) or intPartition (false); the partition rule
    // is told in Partition.h. Each answers ewThereIsNoSuchModelType (43) for an unknown model type,
    // ewPartitionIsUnavailable (193) when that partition does not exist, ewNoSuchCategory (194)
    // for an unknown category, and ewNotOk for anything else it refuses.
    // Rebuilds both partitions (made when missing); the partition objects and the surviving user
    // categories stay, categories that go are retired.
    OrvaneNamespace::EnErrorWarning regeneratePartitions(const std::string& modelType);
    OrvaneNamespace::EnErrorWarning simplifyPartition(const std::string& modelType, bool real);
    // ewForbidden (4) when either name is "UnCategorized", ewIllegalName for a name that is not a
    // name, ewNameCollision (15) for a name taken in that partition.
    OrvaneNamespace::EnErrorWarning changeNameOfCategory(const std::string& modelType, bool real,
                                                         const std::string& oldName, const std::string& newName);
    // The members go to "UnCategorized"; the category is retired. ewForbidden for the rest category.
    OrvaneNamespace::EnErrorWarning removeCategory(const std::string& modelType, bool real,
                                                   const std::string& category);
    // An element of a row and column the category's default matrix has (real partition; a NaN is
    // refused). The integer one refuses values that a file cannot carry exactly (beyond 2^53).
    OrvaneNamespace::EnErrorWarning setRealCategoryMatrixElement(const std::string& modelType,
                                                                 const std::string& category, const std::string& row,
                                                                 const std::string& column, double value);
    OrvaneNamespace::EnErrorWarning setIntegerCategoryMatrixElement(const std::string& modelType,
                                                                    const std::string& category,
                                                                    const std::string& row, const std::string& column,
                                                                    long value);
    // That column alone; the rows stay.
    OrvaneNamespace::EnErrorWarning removeCategoryMatrixColumn(const std::string& modelType, const std::string& category,
                                                               bool real, const std::string& column);
    // The identity over the members (Partition.h); ewForbidden for the rest category.
    OrvaneNamespace::EnErrorWarning generateDefaultMatrix(const std::string& modelType, bool real,
                                                          const std::string& category);
    // (end of section)

    // ---- model array, size parameter and grid parameter edits
    // Array names are names (NameRules.h), unique among all arrays of the model type; an array's
    // size parameter is "" or one of the model type's size parameters; a size parameter is a
    // property of the root object type that sizeParameterRefusal (ModelArrays.h) accepts. The
    // reader refuses the same. Each answers ewThereIsNoSuchModelType (43) for an unknown model
    // type and ewNotOk for an unknown array or anything else it refuses.
    // An array of the prefix's kind ("in", "ou", "ca", "ci", "va") at the end of its list, named
    // the prefix and the first free number, without a size parameter; the name goes to `newName`.
    OrvaneNamespace::EnErrorWarning addNewModelArray(const std::string& modelType, const std::string& prefix,
                                                     std::string& newName);
    // ewIllegalName for a new name that is not a name, ewNameCollision (15) for one another array
    // has. The array roles that named the array follow.
    OrvaneNamespace::EnErrorWarning renameModelArray(const std::string& modelType, const std::string& oldName,
                                                     const std::string& newName);
    // The array moves to the end of the list of its new kind (0..4).
    OrvaneNamespace::EnErrorWarning changeModelArrayType(const std::string& modelType, const std::string& array,
                                                         int kind);
    OrvaneNamespace::EnErrorWarning changeModelArraySizeParameter(const std::string& modelType,
                                                                  const std::string& array,
                                                                  const std::string& sizeParameter);
    // Array roles that named it keep the name (the model type form shows them as problems).
    OrvaneNamespace::EnErrorWarning removeModelArray(const std::string& modelType, const std::string& array);
    // Appended at the end of ArraySizeParameters; the refusals of sizeParameterRefusal, and ewNotOk
    // for a property that is a size parameter already.
    OrvaneNamespace::EnErrorWarning addPropertyAsSizeParameterToModel(const std::string& modelType,
                                                                      const std::string& property);
    // ewThereIsAtLeastOneArrayUsingThisAsSizeParameter (67) while an array uses it,
    // ewSizeParameterHasARole (68) while a size parameter role names it.
    OrvaneNamespace::EnErrorWarning removeSizeParameterFromModel(const std::string& modelType,
                                                                 const std::string& property);
    // The grid parameter flag of a property of the root object type: ewThereIsNoPropertyWithSuchAName
    // (37) for none, ewNotOk when the flag is so already; clearing it is refused with
    // ewPropertyIsUsedByAtLeastOneSimulationPointGenerator (174) while a generator uses the property.
    OrvaneNamespace::EnErrorWarning letPropertyBeAGridParameter(const std::string& modelType,
                                                                const std::string& property);
    OrvaneNamespace::EnErrorWarning letPropertyNotBeAGridParameter(const std::string& modelType,
                                                                   const std::string& property);
    // (end of section)

    // ---- model type form edits (switch selectors, array roles, model functions)
    // The three switch roles name switch properties of the root object type ("" clears a role).
    // ewThereIsNoSuchModelType (no such model type), ewNotOk (no root object type),
    // ewThereIsNoPropertyWithSuchAName (no such property), ewIsNotSwitchProperty (not a switch);
    // ewDifferentSwitchValues when the new switch's states differ from the previous one's while
    // options (dependent), generators (independent) or a previous switch (calculate-at) rely on them;
    // ewThereAreAlreadyDependentVariablePlotOptions and ewThereAreAlreadySimulationPointGenerators
    // refuse clearing a role that options or generators rely on. ewOkNothingChanged for the held
    // choice.
    OrvaneNamespace::EnErrorWarning setDependentVariableSwitch(const std::string& model, const std::string& switchName);
    OrvaneNamespace::EnErrorWarning setIndependentVariableSwitch(const std::string& model, const std::string& switchName);
    OrvaneNamespace::EnErrorWarning setCalculateAtExperimentalPointsSwitch(const std::string& model,
                                                                          const std::string& switchName);
    // Array roles take an array of the model type's five lists, size-parameter roles one of its
    // size parameters ("" clears). The record is made on the first role set. ewNotOk for a name the
    // model type does not have, ewThereIsNoSuchModelType for a missing model type, ewOkNothingChanged
    // for the held name.
    OrvaneNamespace::EnErrorWarning setXexpArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setXexp2ArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setYexpArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setXtheoArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setXtheo2ArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setYtheoArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setYtheoAtExpArrayInModel(const std::string& model, const std::string& array);
    OrvaneNamespace::EnErrorWarning setNexpSizeParameterInModel(const std::string& model, const std::string& size);
    OrvaneNamespace::EnErrorWarning setNtheoSizeParameterInModel(const std::string& model, const std::string& size);
    OrvaneNamespace::EnErrorWarning setNtheo1SizeParameterInModel(const std::string& model, const std::string& size);
    OrvaneNamespace::EnErrorWarning setNtheo2SizeParameterInModel(const std::string& model, const std::string& size);
    // Describes, one sentence a problem, roles that name missing arrays or size parameters and
    // arrays of one role group sized by different parameters: Xexp, Xexp2, Yexp and YtheoAtExp
    // share the experimental size (Nexp when set); without Xtheo2, Xtheo and Ytheo share the
    // theoretical size (Ntheo when set); with it, Xtheo is sized by Ntheo1 and Xtheo2 by Ntheo2 when
    // those are set. "" and false when there is none; true when there is one.
    bool isThereAnyArrayProblem(const std::string& model, std::string& message) const;
    // A function name is "" or a legal name; one name serves one kind of function (simulation, size
    // initialization, array initialization) in the whole repository, else
    // ewFunctionWithSameNameDifferentTypeExists. Languages are the codes of
    // EnFunctionDefinedInPrLanguage (else ewNotOk). ewThereIsNoSuchModelType for a missing model type.
    OrvaneNamespace::EnErrorWarning setSimulationFunctionNameInModelType(const std::string& model, const std::string& name);
    OrvaneNamespace::EnErrorWarning setSizeInitializationFunctionNameInModelType(const std::string& model,
                                                                                const std::string& name);
    OrvaneNamespace::EnErrorWarning setArrayInitializationFunctionNameInModelType(const std::string& model,
                                                                                 const std::string& name);
    OrvaneNamespace::EnErrorWarning setSimulationFnIsDefinedInModelType(const std::string& model, int language,
                                                                       const std::string& name);
    OrvaneNamespace::EnErrorWarning setSizeInitializationFnIsDefinedInModelType(const std::string& model, int language,
                                                                               const std::string& name);
    OrvaneNamespace::EnErrorWarning setArrayInitializationFnIsDefinedInModelType(const std::string& model, int language,
                                                                                const std::string& name);
    // (end of section)

    // ---- plot type edits (repository and model type plot types)
    // `m` names the model type and is ignored with `inRepository`; `p` names the plot type. A missing
    // model type answers ewThereIsNoSuchModelType, a missing plot type ewThereIsNoSuchPlotType; a
    // value the reader would refuse ewNotOk (names ewIllegalName), and nothing changes then. Renames
    // reach the friend lists of the same level and the generators' plot type names (in repository mode
    // those of model types without a plot type of their own of that name, which is the only one a
    // generator there can mean).
    OrvaneNamespace::EnErrorWarning renamePlotType(const std::string& oldName, const std::string& newName);
    OrvaneNamespace::EnErrorWarning setPlotTypeNameInModel(const std::string& m, const std::string& oldName,
                                                           const std::string& newName);
    OrvaneNamespace::EnErrorWarning setPlotTypeShortExportName(const std::string& m, const std::string& p,
                                                               const std::string& text, bool inRepository);
    OrvaneNamespace::EnErrorWarning setPlotTypeTitle(const std::string& m, const std::string& p,
                                                     const std::string& text, bool inRepository);
    // 0 to 4 (CLPlotOptions::EnLineStyle).
    OrvaneNamespace::EnErrorWarning setPlotTypeLineStyle(const std::string& m, const std::string& p, int style,
                                                         bool inRepository);
    // Leaving channel data sets the first channel back to 0.
    OrvaneNamespace::EnErrorWarning setPlotTypeIsChannelData(const std::string& m, const std::string& p, bool on,
                                                             bool inRepository);
    // 0 or more.
    OrvaneNamespace::EnErrorWarning setPlotTypeFirstChannel(const std::string& m, const std::string& p, int first,
                                                            bool inRepository);
    // 1 to 16; the dependent-variable axes are then brought below the new number, and the units of
    // dropped axes are retired.
    OrvaneNamespace::EnErrorWarning setPlotTypeNumberOfAxes(const std::string& m, const std::string& p, int n,
                                                            bool inRepository);
    // 1 to axes - 1 (just 1 while there is one axis).
    OrvaneNamespace::EnErrorWarning setPlotTypeNumberOfDependentVariableAxes(const std::string& m,
                                                                             const std::string& p, int n,
                                                                             bool inRepository);
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisTitle(const std::string& m, const std::string& p,
                                                         const std::string& title, int axis, bool inRepository);
    // 0 or 1 (CLPlotOptions::EnScaleAxis).
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisScale(const std::string& m, const std::string& p, int scale,
                                                         int axis, bool inRepository);
    // The axis gets its own copy; the old unit is retired. No group: no unit. A group of the unit
    // repository with no unit name: its default unit and prefix. Refused: a group of another unit
    // repository, a unit the group lacks, a prefix the unit cannot take.
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisUnit(const std::string& m, const std::string& p, CLUnit& unit,
                                                        int axis, bool inRepository);
    // A friend is another plot type of the same level, listed once.
    OrvaneNamespace::EnErrorWarning addAsFriendToPlotType(const std::string& m, const std::string& p,
                                                          const std::string& friendName, bool inRepository);
    OrvaneNamespace::EnErrorWarning removeFriendFromPlotType(const std::string& m, const std::string& p,
                                                             const std::string& friendName, bool inRepository);
    // The new plot type's name ("PlotType1", ...; a copy "<p>_Clone0", ...), or "" when none was made.
    // A model type's new plot types go to the end of its list. A copy is refused, rather than named
    // otherwise, when its name would be longer than a name may have; `refusal`, when given, tells
    // why none was made: ewThereIsNoSuchModelType, ewThereIsNoSuchPlotType or ewIllegalName (ewOk
    // when one was).
    std::string addNewPlotTypeToRepository();
    std::string addNewPlotTypeToModel(const std::string& m);
    std::string clonePlotTypeToRepository(const std::string& p, OrvaneNamespace::EnErrorWarning* refusal = nullptr);
    std::string clonePlotTypeFromModel(const std::string& m, const std::string& p,
                                       OrvaneNamespace::EnErrorWarning* refusal = nullptr);
    // ewPlotTypeIsUsedByAtLeastOneSimulationPointGenerator while a generator names it; otherwise the
    // plot type is retired and left the friend lists.
    OrvaneNamespace::EnErrorWarning removePlotType(const std::string& p);
    OrvaneNamespace::EnErrorWarning removePlotTypeFromModel(const std::string& m, const std::string& p);
    void movePlotTypeInModelToFrontOrEnd(const std::string& m, const std::string& p, bool toFront);
    // (end of section)

    // ---- what the option and generator edits address by a state's name
    // The model type (ewThereIsNoSuchModelType without it) and the value of `state` of its dependent
    // (options) or independent (generators) variable switch:
    // ewThereWasNoDependentVariableSwitchSpecified (ewThereWasNoIndependentVariableSwitchSpecified)
    // without such a switch, ewThereIsNoPropertyWithSuchAName when the root object type has no
    // property of that name, ewImpossibleSwitchValue when the switch lacks the state. An addition
    // also needs the state free of options (ewThereAreAlreadyDependentVariablePlotOptions) or of a
    // generator (ewThereAreAlreadySimulationPointGenerators), and a copy the state `clonedState`
    // (ewThereIsNoSuchSwitchState when the switch lacks it) with options or a generator
    // (ewThereIsNoSuchDependentVariablePlotOption when it has none).
    struct STSwitchStateTarget {
        CLProtoModel* Model = nullptr;
        long Value = 0;
        long ClonedValue = 0;
        OrvaneNamespace::EnErrorWarning Code = OrvaneNamespace::ewOk;
    };
    STSwitchStateTarget switchStateTarget(const std::string& m, bool dependent, const std::string& state,
                                          bool addition, const std::string* clonedState = nullptr) const;

    // ---- dependent-variable plot option edits
    // `value` is a state value of the model type's dependent variable switch. A missing model type
    // answers ewThereIsNoSuchModelType, a value without options
    // ewThereIsNoSuchDependentVariablePlotOption; a line style outside 0 to 4 or a scale outside 0 to
    // 1 ewNotOk, and nothing changes then.
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptTitle(const std::string& m, int value, const std::string& title);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptLineStyle(const std::string& m, int value, int style);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisTitle(const std::string& m, int value,
                                                              const std::string& title);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisScale(const std::string& m, int value, int scale);
    // Keeps its own copy (the rules of setPlotTypeAxisUnit); the old unit is retired.
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisUnit(const std::string& m, int value, CLUnit& unit);
    // States are named. ewThereWasNoDependentVariableSwitchSpecified without a dependent variable
    // switch, ewThereIsNoPropertyWithSuchAName when the root object type has no such switch,
    // ewImpossibleSwitchValue for a state it lacks, ewThereAreAlreadyDependentVariablePlotOptions when
    // the state has options already; cloning also ewThereIsNoSuchSwitchState for a missing cloned
    // state and ewThereIsNoSuchDependentVariablePlotOption when that state has no options.
    OrvaneNamespace::EnErrorWarning addNewDepVarPlotOptToModel(const std::string& m, const std::string& state);
    OrvaneNamespace::EnErrorWarning addNewDepVarPlotOptToModelByClonning(const std::string& m,
                                                                         const std::string& newState,
                                                                         const std::string& clonedState);
    // The codes of the addition, and ewThereIsNoSuchDependentVariablePlotOption when the state has no
    // options; removed options are retired.
    OrvaneNamespace::EnErrorWarning removeDepVarPlotOptFromModel(const std::string& m, const std::string& state);
    // (end of section)

    // ---- simulation point generator edits
    // `value` is a state value of the model type's independent variable switch; a model type has
    // at most one generator per value. A missing model type answers ewThereIsNoSuchModelType, a value
    // without generator ewThereIsNoSuchSimulationPointGenerator; a refused edit changes nothing.
    // Ranges and related parameters name a property of the root object type and one of its components
    // ("" = the property as a whole).
    //
    // ewThereIsNoSuchPlotType for a name that is not one of the model type's own plot types.
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorPlotTypeName(const std::string& m, int value,
                                                                     const std::string& plotType);
    // 0 or 1 (EnHowToDistribute), else ewNotOk.
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorDistribution(const std::string& m, int value,
                                                                     int distribution);
    // 1 to MaximumDimension, else ewNotOk; kept dimensions keep their ranges, new ones start empty.
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorDimension(const std::string& m, int value, int dimension);
    // One (property, component) pair of dimension d (ewNotOk outside the dimensions). An empty
    // property clears the pair. ewThereIsNoPropertyWithSuchAName for a property the root object type
    // lacks, ewNoSuchComponent for a component it lacks; the number of points takes an integer
    // property (ewItIsRealNumberBasedProperty for a real one), the limits and the shift a real one
    // (ewItIsIntegerNumberBasedProperty for an integer one).
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorResolutionPropertyComponent(const std::string& m, int value,
                                                                                    const std::string& property,
                                                                                    const std::string& component,
                                                                                    int d);
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorStartPropertyComponent(const std::string& m, int value,
                                                                               const std::string& property,
                                                                               const std::string& component, int d);
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorEndPropertyComponent(const std::string& m, int value,
                                                                             const std::string& property,
                                                                             const std::string& component, int d);
    OrvaneNamespace::EnErrorWarning setSimPointGeneratorShiftPropertyComponent(const std::string& m, int value,
                                                                               const std::string& property,
                                                                               const std::string& component, int d);
    // Appended (ewThereIsNoPropertyWithSuchAName, ewNoSuchComponent as for ranges; ewNotOk when it is
    // related already); removed (ewNotOk when it is not related).
    OrvaneNamespace::EnErrorWarning addAsRelatedParameterToSimulationPointGenerator(const std::string& m, int value,
                                                                                    const std::string& property,
                                                                                    const std::string& component);
    OrvaneNamespace::EnErrorWarning removeRelatedParameterFromSimulationPointGenerator(const std::string& m,
                                                                                       int value,
                                                                                       const std::string& property,
                                                                                       const std::string& component);
    // States are named. ewThereWasNoIndependentVariableSwitchSpecified without an independent variable
    // switch, ewThereIsNoPropertyWithSuchAName when the root object type has no such switch,
    // ewImpossibleSwitchValue for a state it lacks, ewThereAreAlreadySimulationPointGenerators when
    // the state has a generator already; cloning also ewThereIsNoSuchSwitchState for a missing cloned
    // state and ewThereIsNoSuchDependentVariablePlotOption when that state has no generator. A new
    // generator has one empty dimension, the model type's first plot type and no description; a copy
    // takes everything of the cloned one, its description included. Either is named after its state
    // (with "_<n>" added when another generator or a kept description has that name). Editors address
    // a generator by its state, never by this name, so where "<state>_<n>" would be longer than a
    // name may have, the state's name is cut (on a character boundary) to make room for "_<n>".
    OrvaneNamespace::EnErrorWarning addNewSimulationPointsGeneratorToModel(const std::string& m,
                                                                          const std::string& state);
    OrvaneNamespace::EnErrorWarning addNewSimulationPointsGeneratorToModelByClonning(const std::string& m,
                                                                                    const std::string& state,
                                                                                    const std::string& clonedState);
    // The codes of the addition, and ewThereIsNoSuchSimulationPointGenerator when the state has no
    // generator; the generator is retired together with its description.
    OrvaneNamespace::EnErrorWarning removeSimulationPointsGeneratorFromModel(const std::string& m,
                                                                            const std::string& state);
    // Whether a range or a related parameter of a generator of model type `m` names the property
    // (false for a missing model type). With asRelated given, it tells whether related parameters
    // are the only use, so that a removal can answer
    // ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter rather than
    // ewPropertyIsUsedByAtLeastOneSimulationPointGenerator.
    bool isPropertyUsedBySimulationPointGenerators(const std::string& m, const std::string& property,
                                                   bool* asRelated = nullptr) const;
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
    bool reachesModelType(const std::string& from, const std::string& target) const;
    OrvaneNamespace::EnErrorWarning setSwitchRole(const std::string& model, const std::string& switchName, int role);
    OrvaneNamespace::EnErrorWarning setArrayRole(const std::string& model, const std::string& name, int role);
    OrvaneNamespace::EnErrorWarning setFunction(const std::string& model, int kind, const int* language,
                                                const std::string& name);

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
