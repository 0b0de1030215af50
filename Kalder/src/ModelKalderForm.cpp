/*
 * Runs the window in which one model type is edited, tying a model and its repository to a set of
 * trees, tables, lists and selector boxes. addRepositoryModel binds everything, and the object
 * tree then answers which model and repository are current, so the form keeps no copy of either.
 * The selector boxes share one cycle: a fill detaches the handler, rebuilds the entries from the
 * model and attaches the handler again, and the handler passes the choice to a setter. Where the
 * repository refuses with a code, the box is filled again from the model, and for some codes a
 * message table supplies the text. Static tables of member pointers say which box, getter, setter
 * and handler belong together, so one routine serves several boxes.
 */
#include "ModelKalderForm.h"

#include "EditorHelpers.h"
#include "FitStatisticRepository.h"
#include "ModelArrays.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QRegExpValidator>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace QOrvaneNamespace;
using OrvaneNamespace::EnErrorWarning;

namespace {

// Common shape of the repository setters that take a model name and a chosen name, which lets one
// table column hold any of them and one handler call them all.
typedef EnErrorWarning (CLProtoModelRepository::*RoleStore)(const std::string&, const std::string&);
// As RoleStore, with the language code between the model name and the function name, because a
// change of language can change the name and both are stored in one call.
typedef EnErrorWarning (CLProtoModelRepository::*LanguageStore)(const std::string&, int, const std::string&);

// What a refusal message is filled with: the Args of its row.
enum EnMessageArgs { maModel, maNone, maChosen, maChosenPrevious, maPrevious };

// Ties a selector box to the role it shows and the setter that stores it. Box is a pointer to
// member, so the tables can be constant and exist without a form; this->*Box picks the box of the
// form at hand.
struct RoleSelector {
    QComboBox* Ui_ModelKalderFormBase::*Box;
    int Role; // CLArrayAndTheirSizeNames::EnRole
    RoleStore Store;
};

// Selector order is the order the groups are disconnected, filled and connected in.
const RoleSelector SizeParameterRoles[] = {
    {&Ui_ModelKalderFormBase::ArRoleNExpComboBox, CLArrayAndTheirSizeNames::rNexp,
     &CLProtoModelRepository::setNexpSizeParameterInModel},
    {&Ui_ModelKalderFormBase::ArRoleNTheoComboBox, CLArrayAndTheirSizeNames::rNtheo,
     &CLProtoModelRepository::setNtheoSizeParameterInModel},
    {&Ui_ModelKalderFormBase::ArRoleNTheo1ComboBox, CLArrayAndTheirSizeNames::rNtheo1,
     &CLProtoModelRepository::setNtheo1SizeParameterInModel},
    {&Ui_ModelKalderFormBase::ArRoleNTheo2ComboBox, CLArrayAndTheirSizeNames::rNtheo2,
     &CLProtoModelRepository::setNtheo2SizeParameterInModel},
};

// Kept apart from the size parameter table because the two groups offer different names: these
// boxes list the model's arrays, the others its size parameters. connectRoleGroup picks one table
// or the other by its flag.
const RoleSelector ArrayRoles[] = {
    {&Ui_ModelKalderFormBase::ArRoleXExpComboBox, CLArrayAndTheirSizeNames::rXexp,
     &CLProtoModelRepository::setXexpArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleXExp2ComboBox, CLArrayAndTheirSizeNames::rXexp2,
     &CLProtoModelRepository::setXexp2ArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleYExpComboBox, CLArrayAndTheirSizeNames::rYexp,
     &CLProtoModelRepository::setYexpArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleXTheoComboBox, CLArrayAndTheirSizeNames::rXtheo,
     &CLProtoModelRepository::setXtheoArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleXTheo2ComboBox, CLArrayAndTheirSizeNames::rXtheo2,
     &CLProtoModelRepository::setXtheo2ArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleYTheoComboBox, CLArrayAndTheirSizeNames::rYtheo,
     &CLProtoModelRepository::setYtheoArrayInModel},
    {&Ui_ModelKalderFormBase::ArRoleYTheoAtExpComboBox, CLArrayAndTheirSizeNames::rYtheoAtExp,
     &CLProtoModelRepository::setYtheoAtExpArrayInModel},
};

// A model may have no role record yet. The empty name returned then makes the fill functions
// select entry 0, the blank one, so "no record" and "role not set" look the same in the box.
std::string roleName(const CLProtoModel* model, int role)
{
    return model->ArraySizeNames ? model->ArraySizeNames->role(role) : std::string();
}

// Used for both the name and the language handlers. There maChosen is the function name after its
// underscores were adjusted, which can differ from what the user typed.
const STCodeMessage FunctionMessages[] = {
    {OrvaneNamespace::ewFunctionWithSameNameDifferentTypeExists,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>There is already a function <b>%1</b>, but with different "
                                            "argumentation. C++ allows that, we do not.</html>"),
     maChosen},
    {OrvaneNamespace::ewThereIsNoSuchModelType,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>Model type <b>%1</b> could not be found, therefore function "
                                            "name could not be set. </html>"),
     maModel},
};

// The last member of each row must fit the placeholders of its text: a row with %1 and %2 needs
// maChosenPrevious, one without placeholders maNone. The last row names the previous switch
// because the refused choice is the blank entry, which has no name to show.
const STCodeMessage DependentMessages[] = {
    {OrvaneNamespace::ewThereIsNoSuchModelType,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>Model type <b>%1</b> could not be found, therefore dependent "
                                            "variable switch was not changed. </html>"),
     maModel},
    {OrvaneNamespace::ewNotOk,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>There are no objects (properties) defined, therefore dependent "
                                            "variable switch was not changed. </html>"),
     maNone},
    {OrvaneNamespace::ewIsNotSwitchProperty,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The property type <b>%1</b> is not a switch, therefore "
                                            "dependent variable switch was not changed. </html>"),
     maChosen},
    {OrvaneNamespace::ewThereIsNoPropertyWithSuchAName,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html><b>%1</b> is not a property, therefore dependent variable "
                                            "switch was not changed. </html>"),
     maChosen},
    {OrvaneNamespace::ewDifferentSwitchValues,
     QT_TRANSLATE_NOOP("CLModelKalderForm",
                       "<html>The switches <b>%1</b> and <b>%2</b> have different switch values and there are "
                       "already defined dependent variable plot options, therefore dependent variable switch can "
                       "not changed. </html>"),
     maChosenPrevious},
    {OrvaneNamespace::ewThereAreAlreadyDependentVariablePlotOptions,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The dependent variable switch cannot <b>%1</b> be cleared "
                                            "until we have defined dependent variable plot options.</html>"),
     maPrevious},
};

// Matches the dependent variable table code for code except in the last row, where simulation
// point generators, not plot options, hold the switch in place. A code added to one table usually
// needs its counterpart in the other.
const STCodeMessage IndependentMessages[] = {
    {OrvaneNamespace::ewThereIsNoSuchModelType,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>Model type <b>%1</b> could not be found, therefore independent "
                                            "variable switch was not changed. </html>"),
     maModel},
    {OrvaneNamespace::ewNotOk,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>There are no objects (properties) defined, therefore independent "
                                            "variable switch was not changed. </html>"),
     maNone},
    {OrvaneNamespace::ewIsNotSwitchProperty,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The property type <b>%1</b> is not a switch, therefore "
                                            "independent variable switch was not changed. </html>"),
     maChosen},
    {OrvaneNamespace::ewThereIsNoPropertyWithSuchAName,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html><b>%1</b> is not a property, therefore independent variable "
                                            "switch was not changed. </html>"),
     maChosen},
    {OrvaneNamespace::ewDifferentSwitchValues,
     QT_TRANSLATE_NOOP("CLModelKalderForm",
                       "<html>The switches <b>%1</b> and <b>%2</b> have different switch values and there are "
                       "already defined simulation point generators, therefore independent variable switch can "
                       "not changed. </html>"),
     maChosenPrevious},
    {OrvaneNamespace::ewThereAreAlreadySimulationPointGenerators,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The independent variable switch cannot <b>%1</b> be cleared "
                                            "until we have defined simulation point generators.</html>"),
     maPrevious},
};

// Has no row for a refused clearing. A code without a row gives an empty text, and showCritical
// then opens no box, though the selector is still set back to the model's value.
const STCodeMessage CalculateAtMessages[] = {
    {OrvaneNamespace::ewThereIsNoSuchModelType,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>Model type <b>%1</b> could not be found, therefore "
                                            "<c>calculate at experimental points switch</c> was not changed. "
                                            "</html>"),
     maModel},
    {OrvaneNamespace::ewNotOk,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>There are no objects (properties) defined, therefore "
                                            "<c>calculate at experimental points switch</c> was not changed. "
                                            "</html>"),
     maNone},
    {OrvaneNamespace::ewIsNotSwitchProperty,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The property type <b>%1</b> is not a switch, therefore "
                                            "<c>calculate at experimental points switch</c> was not changed. "
                                            "</html>"),
     maChosen},
    {OrvaneNamespace::ewThereIsNoPropertyWithSuchAName,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html><b>%1</b> is not a property, therefore <c>calculate at "
                                            "experimental points switch</c> was not changed. </html>"),
     maChosen},
    {OrvaneNamespace::ewDifferentSwitchValues,
     QT_TRANSLATE_NOOP("CLModelKalderForm", "<html>The switches <b>%1</b> and <b>%2</b> have different switch "
                                            "values, therefore <c>calculate at experimental points switch</c> can "
                                            "not changed. </html>"),
     maChosenPrevious},
};

// The message of `code` filled with the names it needs; empty when the code has none.
QString messageFor(const STCodeMessage* table, size_t count, int code, const std::string& model,
                   const std::string& chosen, const std::string& previous)
{
    // The table arrives as a bare pointer, so its length has to come along as count.
    const STCodeMessage* row = findCodeMessage(table, count, code);
    // The context string is the one the tables give to QT_TRANSLATE_NOOP. Translations are looked
    // up by context and text together, so a change in one place has to be made in the other.
    const QString text = codeMessage("CLModelKalderForm", row);
    if (text.isEmpty())
        return text;
    // Comes after the test for an empty text because it reads the row. The cast back to the enum
    // lets the cases be written by name.
    switch (EnMessageArgs(row->Args)) {
    case maModel: return text.arg(fromStdString(model));
    case maNone: return text;
    case maChosen: return text.arg(fromStdString(chosen));
    // The two-argument form of arg fills both places in one pass. With two chained calls, a chosen
    // name that itself contained "%2" would be filled with the previous name.
    case maChosenPrevious: return text.arg(fromStdString(chosen), fromStdString(previous));
    case maPrevious: return text.arg(fromStdString(previous));
    }
    // Reached only when Args holds a value outside the enum; the text is then returned with its
    // placeholders unfilled.
    return text;
}

// Leaves at most one underscore at the end of the name and turns a name of underscores alone into
// an empty one. Underscores at the start or in the middle of a longer name are kept.
void shrinkUnderscores(std::string& name)
{
    // Each turn removes one character while the name still ends in two underscores: "calc___"
    // becomes "calc__" and then "calc_". The size test comes first because size() - 2 would wrap
    // around for a shorter name.
    while (name.size() >= 2 && name.compare(name.size() - 2, 2, "__") == 0)
        name.pop_back();
    // "__" has been cut to "_" by the loop; without this step it would pass as a function name
    // with nothing in front of the sign.
    if (name == "_")
        name.clear();
}

// The test for empty must stand before back(), which is undefined on an empty string.
void dropTrailingUnderscores(std::string& name)
{
    while (!name.empty() && name.back() == '_')
        name.pop_back();
}

// Gives the position of a language in the boxes that fillFunctionsPartAux fills: Fortran 0, C 1,
// C++ 2. The two orders must be changed together. An unknown code falls to 0 and is shown as
// Fortran.
int languageIndex(int code)
{
    switch (code) {
    case OrvaneNamespace::enC_ProgLang: return 1;
    case OrvaneNamespace::enCPP_ProgLang: return 2;
    default: return 0;
    }
}

} // namespace

// Brings a newly typed name into the form its language needs: no underscore at the end for
// Fortran, exactly one for the others. With C, "calc" and "calc__" both become "calc_"; with
// Fortran, "calc_" becomes "calc". An empty name stays empty, which is how a function name is
// taken away.
void checkNewFuncName(int language, std::string& name)
{
    shrinkUnderscores(name);
    // Fortran names are kept bare, so even the single underscore that shrinkUnderscores leaves has
    // to go.
    if (language == OrvaneNamespace::enFORTRAN_ProgLang) {
        dropTrailingUnderscores(name);
    } else if (!name.empty() && name.back() != '_') {
        name += '_';
    }
}

// Adapts an existing name when its language changes. Unlike checkNewFuncName, it adds the
// underscore only on the way out of Fortran: "calc" going from Fortran to C becomes "calc_", while
// "calc" going from C to C++ stays "calc". Going to Fortran removes the sign in any case.
void checkFuncNameSign(int previousLanguage, int newLanguage, std::string& name)
{
    shrinkUnderscores(name);
    if (newLanguage == OrvaneNamespace::enFORTRAN_ProgLang) {
        dropTrailingUnderscores(name);
    } else if (previousLanguage == OrvaneNamespace::enFORTRAN_ProgLang && !name.empty() && name.back() != '_') {
        name += '_';
    }
}

// Describes one switch selector completely, so that filling, storing and reporting need no branch
// per role. Handler is part of the row because a fill has to detach and attach exactly the slot
// that belongs to its box.
struct CLModelKalderForm::SwitchSelector {
    QComboBox* Ui_ModelKalderFormBase::*Box;
    // Returns a copy, so a value read before a store call still holds the old switch name
    // afterwards.
    std::string (CLProtoModel::*Read)() const;
    RoleStore Store;
    void (CLModelKalderForm::*Handler)(int);
    const STCodeMessage* Messages;
    size_t MessageCount;
};

// Joins the name field and language box of one model function with the two model members behind
// them. Name and Code are read straight from the model, while changes go through the two
// repository setters, which can refuse them.
struct CLModelKalderForm::FunctionPair {
    QLineEdit* Ui_ModelKalderFormBase::*Field;
    QComboBox* Ui_ModelKalderFormBase::*Language;
    std::string CLProtoModel::*Name;
    int CLProtoModel::*Code;
    RoleStore StoreName;
    LanguageStore StoreLanguage;
};

namespace {
const CLModelKalderForm::FunctionPair* functionPairs();
}

// The table is built on the first call and shared by all forms. It holds only member pointers and
// addresses of static tables, so nothing in it belongs to a particular window.
const CLModelKalderForm::SwitchSelector& CLModelKalderForm::switchSelector(EnSwitchRole role) const
{
    static const SwitchSelector selectors[] = {
        {&Ui_ModelKalderFormBase::DependentVariableSwitchComboBox, &CLProtoModel::dependentVariableSwitch,
         &CLProtoModelRepository::setDependentVariableSwitch, &CLModelKalderForm::onDependentVariableSwitchComboChanged,
         DependentMessages, sizeof(DependentMessages) / sizeof(DependentMessages[0])},
        {&Ui_ModelKalderFormBase::IndependentVariableSwitchComboBox, &CLProtoModel::independentVariableSwitch,
         &CLProtoModelRepository::setIndependentVariableSwitch,
         &CLModelKalderForm::onIndependentVariableSwitchComboChanged, IndependentMessages,
         sizeof(IndependentMessages) / sizeof(IndependentMessages[0])},
        {&Ui_ModelKalderFormBase::CalculateAtExperimentalPointsSwitchComboBox,
         &CLProtoModel::calculateAtExperimentalPointsSwitch, &CLProtoModelRepository::setCalculateAtExperimentalPointsSwitch,
         &CLModelKalderForm::onCalculateAtExperimentalPointsSwitchComboChanged, CalculateAtMessages,
         sizeof(CalculateAtMessages) / sizeof(CalculateAtMessages[0])},
    };
    // The role is used directly as the index, so the rows must stand in the order of the
    // EnSwitchRole values. A new role needs its row at the matching place.
    return selectors[role];
}

// Builds the widgets and the connections that do not depend on a model. The window shows no model
// data until addRepositoryModel is called, which also makes the connections that should follow the
// first fill.
CLModelKalderForm::CLModelKalderForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    FitStatisticRepository = nullptr;
    QWidget* content = new QWidget(this);
    // Creates the widgets that the connections below refer to, so it has to run before any of
    // them. They are placed on a content widget because a QMdiSubWindow shows one inner widget,
    // handed over by setWidget.
    setupUi(content);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr, true);
    setWidget(content);
    setWindowIcon(QIcon(":/images/Ruvor.svg"));
    // Has to follow setupUi, which sets the two editor pointers passed here.
    DescriptionLink.setEditors(ModelDescriptionTextEdit, ModelDescriptionHTMLView);

    typedef CLProtoPhysObjNotTreeView Tree;
    typedef CLProtoPropertyView Props;
    typedef CLSimulationPointGeneratorTreeView Generators;
    // A unique connection is refused if the same one already exists, so a signal cannot reach its
    // receiver twice through a repeated connect.
    const Qt::ConnectionType unique = Qt::UniqueConnection;
    typedef CLProtoPhysObjNotView Objects;
    // Choosing something in the tree drives the two detail views. The connections after it carry
    // renames both ways between the tree and those views, and changes of child order or child list
    // from the tree to the object view, so that the editors agree on the same objects.
    connect(ProtoPhysObjTreeView, &Tree::ProtoPropertyIsChosen, ProtoPropertyView, &Props::propertyIsChanged);
    connect(ProtoPhysObjTreeView, &Tree::ProtoObjectIsChosen, ProtoPhysObjNotView, &Objects::objectIsChanged);
    connect(ProtoPropertyView, &Props::propertyNameChanged, ProtoPhysObjTreeView, &Tree::onPropertyNameChanged);
    connect(ProtoPhysObjNotView, &Objects::objectNameChanged, ProtoPhysObjTreeView, &Tree::onObjectNameChanged);
    connect(ProtoPhysObjTreeView, &Tree::objectNameChanged, ProtoPhysObjNotView, &Objects::onObjectNameChanged);
    connect(ProtoPhysObjTreeView, &Tree::childOrderChangedIn, ProtoPhysObjNotView, &Objects::refreshChildOrderIn);
    connect(ProtoPhysObjTreeView, &Tree::childListChangedIn, ProtoPhysObjNotView, &Objects::refreshChildList);

    // One root switch change, from either editor, runs its receivers in this order. The refills
    // connect by signature, so their defaulted argument need not be given.
    for (const char* slot : {SLOT(fillCalculateAtExperimentalPointsSwitchComboBox()),
                             SLOT(fillDependentVariableSwitchComboBox()), SLOT(fillIndependentVariableSwitchComboBox())}) {
        // Qt calls the receivers of a signal in the order they were connected, so moving these
        // lines changes the order of the updates. The selectors are refilled first, and the
        // refills of the two variable switches already update the views that hang on them.
        connect(ProtoPropertyView, SIGNAL(rootSwitchListChanged()), this, slot, unique);
        connect(ProtoPhysObjTreeView, SIGNAL(rootSwitchListChanged()), this, slot, unique);
    }
    // Comes after the three refills, so the generators are reloaded when the selectors already
    // show the new list of switches.
    connect(ProtoPropertyView, &Props::rootSwitchListChanged, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    connect(ProtoPhysObjTreeView, &Tree::rootSwitchListChanged, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    // One pass for each slot connects both editors, which gives them the same order of calls: role
    // boxes first, then the size parameter, array and grid parameter views.
    for (void (CLModelKalderForm::*slot)() :
         {&CLModelKalderForm::onSizeParametersListChanged, &CLModelKalderForm::updateSizeParametersListView,
          &CLModelKalderForm::updateArrayTableView, &CLModelKalderForm::updateGridParametersListView}) {
        connect(ProtoPropertyView, &Props::rootSwitchListChanged, this, slot, unique);
        connect(ProtoPhysObjTreeView, &Tree::rootSwitchListChanged, this, slot, unique);
    }
    // A change of the grid parameters concerns the list of them and the generators, so both
    // editors notify both, the list first.
    connect(ProtoPropertyView, &Props::gridParameterListChanged, this, &CLModelKalderForm::updateGridParametersListView,
            unique);
    connect(ProtoPropertyView, &Props::gridParameterListChanged, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    connect(ProtoPhysObjTreeView, &Tree::gridParameterListChanged, this,
            &CLModelKalderForm::updateGridParametersListView, unique);
    connect(ProtoPhysObjTreeView, &Tree::gridParameterListChanged, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    // The plot option view follows the names of the switch states as well as the list of switches,
    // hence the same slot for a renamed state and for changes reported by either editor.
    connect(ProtoPropertyView, &Props::dependentVariableSwitchStateNameChanged, DependentVarPlotOptTreeView,
            &CLDepVarPlotOptTreeView::onDependentVariableSwitchStateNameChanged, unique);
    connect(ProtoPropertyView, &Props::rootSwitchListChanged, DependentVarPlotOptTreeView,
            &CLDepVarPlotOptTreeView::onDependentVariableSwitchStateNameChanged, unique);
    connect(ProtoPhysObjTreeView, &Tree::rootSwitchListChanged, DependentVarPlotOptTreeView,
            &CLDepVarPlotOptTreeView::onDependentVariableSwitchStateNameChanged, unique);
    connect(ProtoPropertyView, &Props::independentVariableSwitchStateNameChanged, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    // The generators are also reloaded when plot type names change, although those are edited in
    // another view of the form.
    connect(PlotTypeTreeView, &CLPlotTypeTreeView::pleaseUpdatePlotTypeNames, SimulationPointGeneratorTreeView,
            &Generators::reloadGeneratorAfterChange, unique);
    connect(ProtoPhysObjNotView, &Objects::pleaseShowObjectType, ProtoPhysObjTreeView, &Tree::showObjectType);
    // Hands the request on to the form's own member, since showing another model type goes beyond
    // this window's single model.
    connect(ProtoPhysObjNotView, &Objects::pleaseShowModelType, this, &CLModelKalderForm::pleaseShowModelType);
    ProtoPhysObjNotView->addToolBarFrame(PhysObjViewFrame);

    // The partition trees choose the category and the matrix tables follow. The ordinary and the
    // integer pair are wired separately, so a choice in one does not move the other.
    connect(PartitionTreeView, &CLPartitionTreeView::currentCategoryChanged, CategoryMatrixTableView,
            &CLCategoryMatrixTableView::showMatrixForCategory);
    connect(IntegerPartitionTreeView, &CLPartitionTreeView::currentCategoryChanged, IntegerCategoryMatrixTableView,
            &CLIntegerCategoryMatrixTableView::showMatrixForCategory);
    // An edit in the array table can change which names the role boxes may offer, so it leads to a
    // refill and a new check of the roles.
    connect(ArrayTableView, &CLArrayTableView::arrayChangedPleaseCheck, this, &CLModelKalderForm::onArrayChanged);
    // The property, matrix and generator views each report these two events. They are gathered in
    // the form's members of the same names, so users of the form need not know its inner views.
    connect(ProtoPropertyView, &Props::invalidMemo, this, &CLModelKalderForm::invalidMemo, unique);
    connect(ProtoPropertyView, &Props::spinboxFormatUpdated, this, &CLModelKalderForm::spinboxFormatUpdated, unique);
    connect(CategoryMatrixTableView, &CLCategoryMatrixTableView::invalidMemo, this, &CLModelKalderForm::invalidMemo,
            unique);
    connect(CategoryMatrixTableView, &CLCategoryMatrixTableView::spinboxFormatUpdated, this,
            &CLModelKalderForm::spinboxFormatUpdated, unique);
    connect(SimulationPointGeneratorTreeView, &Generators::invalidMemo, this, &CLModelKalderForm::invalidMemo, unique);
    connect(SimulationPointGeneratorTreeView, &Generators::spinboxFormatUpdated, this,
            &CLModelKalderForm::spinboxFormatUpdated, unique);

    // With a validator set, QLineEdit emits editingFinished only for acceptable text, so the name
    // handler is not started by an incomplete name. The field is the parent of its validator and
    // deletes it along with itself.
    for (QLineEdit* field : {SimFuncNameLineEdit, SizeIniFuncNameLineEdit, ArrayIniFuncNameLineEdit})
        field->setValidator(new QRegExpValidator(QRegExp(RegExpForNames, Qt::CaseSensitive), field));
}

// Only drops the pointer. The statistics repository was passed in by the caller and is not deleted
// here.
CLModelKalderForm::~CLModelKalderForm()
{
    FitStatisticRepository = nullptr;
}

// The tree is the one place that knows the current model. Callers must expect null and test for
// it, as the handlers here do.
CLProtoModel* CLModelKalderForm::definedProtoModel() const
{
    return ProtoPhysObjTreeView->definedProtoModel();
}

CLProtoModelRepository* CLModelKalderForm::repository() const
{
    return ProtoPhysObjTreeView->repository();
}

// Binds the form to a model, and may be called again for another one because its connections are
// unique. The order matters: the tree comes before the steps that ask it for the current model,
// and each view gets its helper widgets and its model before the selector that updates it is
// filled.
void CLModelKalderForm::addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model,
                                           CLFitStatisticRepository* stat)
{
    // Set first because fillMiscellaneous needs it: without it the box of usual distributions
    // stays empty.
    FitStatisticRepository = stat;
    ProtoPhysObjTreeView->addRepositoryModel(rep, model);
    CategoryMatrixTableView->addRepositoryModel(rep, model);
    PartitionTreeView->addRepositoryModel(rep, model, true);
    IntegerCategoryMatrixTableView->addRepositoryModel(rep, model);
    IntegerPartitionTreeView->addRepositoryModel(rep, model, false);
    ArrayTableView->addRepositoryModelType(rep, model);
    SizeParametersListView->addRepositoryModelType(rep, model);
    fillArrayRolesPart(rep, model);
    fillFunctionsPart(rep, model);
    // Needs the tree to be bound already, because it takes the model and repository from there and
    // not from the arguments.
    checkArrayRoles();
    fillMiscellaneous();
    // Made after the list was first bound, so that first binding does not set off another refill
    // of the role boxes.
    connect(SizeParametersListView, &CLSizeParametersListView::pleaseUpdateSizeParameters, this,
            &CLModelKalderForm::onSizeParametersListChanged, Qt::UniqueConnection);
    // The tree is given its list widget before it is bound to the model, and the list's selection
    // is connected only after that, so on the first call the filling itself does not count as a
    // choice by the user.
    PlotTypeTreeView->setListOfPlotTypesWidget(PlotTypeListWidget);
    PlotTypeTreeView->addRepositoryModelPlotType(rep, model, std::string(), false);
    connect(PlotTypeListWidget, &QListWidget::currentItemChanged, PlotTypeTreeView,
            &CLPlotTypeTreeView::onCurrentChanged, Qt::UniqueConnection);
    DependentVarPlotOptTreeView->setUnusedDepVarSwitchStateLabel(UnusedDepVarSwitchStateLabel);
    DependentVarPlotOptTreeView->setListOfDepVarPlotOptionsWidget(DepVarPlotOptionsListWidget);
    DependentVarPlotOptTreeView->addRepositoryModelDepVarPlotOptions(rep, model, 0, false);
    connect(DepVarPlotOptionsListWidget, &QListWidget::currentItemChanged, DependentVarPlotOptTreeView,
            &CLDepVarPlotOptTreeView::onCurrentChanged, Qt::UniqueConnection);
    // Has to wait until the plot option view is bound, because the end of this fill calls that
    // view to update its states and its label of unused ones.
    fillDependentVariableSwitchComboBox(model);
    SimulationPointGeneratorTreeView->setUnusedIndepVarSwitchStateLabel(UnusedIndepVarSwitchStateLabel);
    SimulationPointGeneratorTreeView->setListSimulationPointsGeneratorWidget(SimulationPointsGeneratorListWidget);
    SimulationPointGeneratorTreeView->setDescriptionTextEditView(SimulationPointsGeneratorDescriptionTextEdit,
                                                                 SimulationPointsGeneratorDescriptionHTMLView);
    SimulationPointGeneratorTreeView->addRepositoryModelSimPointGenerator(rep, model, 0, false);
    connect(SimulationPointsGeneratorListWidget, &QListWidget::currentItemChanged, SimulationPointGeneratorTreeView,
            &CLSimulationPointGeneratorTreeView::onCurrentChanged, Qt::UniqueConnection);
    // For the same reason this follows the binding of the generator view, whose generators, label
    // and description are updated at the end of the fill.
    fillIndependentVariableSwitchComboBox(model);
    GridParametersListView->addRepositoryModelType(rep, model);
    updateModelDescriptionTextEdit();
    if (model)
        refreshName();
}

// Takes the name from the model again, so it can be called after a rename. With no model the title
// stays as it is.
void CLModelKalderForm::refreshName()
{
    if (CLProtoModel* model = definedProtoModel())
        setWindowTitle(fromStdString(model->name()) + " - Model Type Editor");
}

void CLModelKalderForm::refreshModelNames(bool afterModelRemoval)
{
    ProtoPhysObjNotView->refreshModelNames(afterModelRemoval);
}

// An empty text means there is nothing to report. Handlers can therefore pass on the result of
// messageFor unchecked, even after success, since no table has a row for ewOk.
void CLModelKalderForm::showCritical(const QString& text)
{
    if (!text.isEmpty())
        QMessageBox::critical(this, tr("%1").arg(QApplication::applicationName()), text, QMessageBox::Ok);
}

// ---- switch selectors

void CLModelKalderForm::fillDependentVariableSwitchComboBox(CLProtoModel* model)
{
    fillSwitchComboBox(srDependent, model);
}

void CLModelKalderForm::onDependentVariableSwitchComboChanged(int index)
{
    onSwitchComboChanged(srDependent, index);
}

void CLModelKalderForm::fillIndependentVariableSwitchComboBox(CLProtoModel* model)
{
    fillSwitchComboBox(srIndependent, model);
}

void CLModelKalderForm::onIndependentVariableSwitchComboChanged(int index)
{
    onSwitchComboChanged(srIndependent, index);
}

void CLModelKalderForm::fillCalculateAtExperimentalPointsSwitchComboBox(CLProtoModel* model)
{
    fillSwitchComboBox(srCalculateAt, model);
}

void CLModelKalderForm::onCalculateAtExperimentalPointsSwitchComboChanged(int index)
{
    onSwitchComboChanged(srCalculateAt, index);
}

// Rebuilds one selector from the model. A null model stands for the current one, which is what the
// slots connected without an argument rely on. If there is none, the box stays empty and its
// handler detached until a later fill finds a model.
void CLModelKalderForm::fillSwitchComboBox(EnSwitchRole role, CLProtoModel* model)
{
    const SwitchSelector& sel = switchSelector(role);
    QComboBox* box = this->*sel.Box;
    // Must come before clear(). Clearing reports index -1, on which the handler would start
    // another fill, and adding the first, blank entry reports index 0, which the handler would
    // store as a cleared switch.
    disconnect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, sel.Handler);
    box->clear();
    if (!model)
        model = definedProtoModel();
    if (!model)
        return;
    std::list<std::string> names;
    model->collectSwitchPropertyNames(names);
    const std::string current = (model->*sel.Read)();
    // The blank entry at index 0 stands for "no switch". It is also what the box shows when the
    // model's switch is not among the collected names.
    box->addItem(QString());
    int index = 0;
    for (const std::string& name : names) {
        box->addItem(fromStdString(name));
        // The entry was just added, so its index is one less than the count. With the names "a"
        // and "b" and "b" as current, the box then holds three entries and index becomes 2.
        if (!current.empty() && name == current)
            index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, sel.Handler, Qt::UniqueConnection);
    // Runs after every completed fill, so the dependent views are brought up to date whether the
    // fill came from a signal, a binding or the user's choice.
    afterSwitchRefill(role);
}

// Updates the view that takes its states from the refilled switch. The calculate-at role has no
// such view, so nothing is done for it.
void CLModelKalderForm::afterSwitchRefill(EnSwitchRole role)
{
    if (role == srDependent) {
        DependentVarPlotOptTreeView->onDependentVariableSwitchStateNameChanged();
        DependentVarPlotOptTreeView->updateUnusedDepVarSwitchStateLabel();
    } else if (role == srIndependent) {
        SimulationPointGeneratorTreeView->reloadGeneratorAfterChange();
        SimulationPointGeneratorTreeView->updateUnusedIndepVarSwitchStateLabel();
        SimulationPointGeneratorTreeView->updateDescriptionTextEdit();
    }
}

// Stores the user's choice and then refills the box from the model whatever the outcome. After a
// refusal, that refill is what puts the former entry back. The blank entry is passed on as an
// empty name and so asks for the switch to be cleared.
void CLModelKalderForm::onSwitchComboChanged(EnSwitchRole role, int index)
{
    const SwitchSelector& sel = switchSelector(role);
    QComboBox* box = this->*sel.Box;
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    // Without a valid entry, a repository and a model there is nothing to store, so the box is
    // only brought back in line with the model.
    if (index < 0 || index >= box->count() || !rep || !model) {
        fillSwitchComboBox(role, nullptr);
        return;
    }
    // Both names are taken before the store and the refill: the store may change what the model
    // returns, and the refill changes the text of the box. The message and the property editor
    // need the old values.
    const std::string previous = (model->*sel.Read)();
    const std::string chosen = toUtf8StdString(box->currentText());
    const EnErrorWarning code = (rep->*sel.Store)(model->name(), chosen);
    fillSwitchComboBox(role, nullptr);
    if (code == OrvaneNamespace::ewOk && role != srCalculateAt) {
        // A property editor showing either switch shows its changed role.
        ProtoPropertyView->updateIfTheCurrentPropertyIs(chosen);
        ProtoPropertyView->updateIfTheCurrentPropertyIs(previous);
    }
    // Shown last, so the box behind the message already holds the model's real value.
    showCritical(messageFor(sel.Messages, sel.MessageCount, code, model->name(), chosen, previous));
}

// ---- array roles

void CLModelKalderForm::fillArrayRolesPart(CLProtoModelRepository* rep, CLProtoModel* model)
{
    fillArrayRolesNPart(rep, model);
    fillArrayRolesArrPart(rep, model);
}

// Attaches or detaches a whole group at once, since a fill rewrites all boxes of its group. The
// flag chooses the slot and the table together, so a box cannot be connected to the other group's
// handler.
void CLModelKalderForm::connectRoleGroup(bool sizeParameters, bool on)
{
    // By signature: the text overload of currentIndexChanged has no warning-free pointer form.
    const char* slot = sizeParameters ? SLOT(onArraySizeParameterRoleChanged(const QString&))
                                      : SLOT(onArrayRoleChanged(const QString&));
    const RoleSelector* first = sizeParameters ? SizeParameterRoles : ArrayRoles;
    const size_t count = sizeParameters ? std::size(SizeParameterRoles) : std::size(ArrayRoles);
    for (size_t i = 0; i < count; ++i) {
        // The index and the member access bind more tightly than ->*, so this takes the Box member
        // of row i and applies it to this form.
        QComboBox* box = this->*first[i].Box;
        if (on)
            connect(box, SIGNAL(currentIndexChanged(const QString&)), this, slot, Qt::UniqueConnection);
        else
            disconnect(box, SIGNAL(currentIndexChanged(const QString&)), this, slot);
    }
}

// Without a repository or model the boxes keep their entries and connections. Otherwise the group
// is detached during the fill, because the blank entry added first to each box would be reported
// as a choice and would clear that role in the model.
void CLModelKalderForm::fillArrayRolesNPart(CLProtoModelRepository* rep, CLProtoModel* model)
{
    if (!rep || !model)
        return;
    connectRoleGroup(true, false);
    for (const RoleSelector& sel : SizeParameterRoles)
        fillArrayRolesPartSizeParamAux(this->*sel.Box, model->ArraySizeParameters, roleName(model, sel.Role));
    connectRoleGroup(true, true);
}

void CLModelKalderForm::fillArrayRolesArrPart(CLProtoModelRepository* rep, CLProtoModel* model)
{
    if (!rep || !model)
        return;
    connectRoleGroup(false, false);
    for (const RoleSelector& sel : ArrayRoles)
        fillArrayRolesPartArraysAux(this->*sel.Box, model->ModArrays, roleName(model, sel.Role));
    connectRoleGroup(false, true);
}

namespace {
// Setting the index would be reported to the role handlers, so this belongs inside the span in
// which the group is detached.
void finishRoleSelector(QComboBox* box, int current)
{
    box->setCurrentIndex(current);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditable(false);
}
} // namespace

void CLModelKalderForm::fillArrayRolesPartSizeParamAux(QComboBox* box, const std::list<std::string>& names,
                                                       std::string current)
{
    if (!box)
        return;
    box->clear();
    box->addItem(QString());
    int index = 0;
    for (const std::string& name : names) {
        box->addItem(fromStdString(name));
        if (name == current)
            index = box->count() - 1;
    }
    // An empty role always gives the blank entry, even if the list itself contained an empty name
    // that matched it further down.
    finishRoleSelector(box, current.empty() ? 0 : index);
}

// Puts the names of all five array lists into one box, list after list. The kind of an array is
// not kept in the entry; only its name goes to the repository when it is chosen.
void CLModelKalderForm::fillArrayRolesPartArraysAux(QComboBox* box, const CLStringPairList* arrays,
                                                    std::string current)
{
    if (!box)
        return;
    box->clear();
    box->addItem(QString());
    int index = 0;
    if (arrays) {
        // The lists come as a pointer to the first of them, which carries no length, so the
        // caller's array must hold at least five. A null pointer leaves only the blank entry.
        for (int kind = 0; kind < 5; ++kind) {
            for (const auto* pair : arrays[kind]) {
                // The lists hold pointers, and null ones are passed over without an entry. That is
                // why index is taken from the count of the box and not from the position in the
                // lists.
                if (!pair)
                    continue;
                box->addItem(fromStdString(pair->first));
                if (pair->first == current)
                    index = box->count() - 1;
            }
        }
    }
    finishRoleSelector(box, current.empty() ? 0 : index);
}

// One slot serves all boxes of the group and finds out which one changed from sender(). It
// therefore works only when started by a signal; on a direct call sender() gives null and nothing
// is stored.
void CLModelKalderForm::onArraySizeParameterRoleChanged(const QString& text)
{
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    QComboBox* box = qobject_cast<QComboBox*>(sender());
    if (!rep || !model || !box)
        return;
    // The repository makes the role record on the first role set, so a model type without one
    // takes the choice as well.
    EnErrorWarning code = OrvaneNamespace::ewNotOk;
    // Compares the sending box with the box of each row and calls that row's setter. If no row
    // fits, code keeps its starting value ewNotOk and the group is refilled as after a refusal.
    for (const RoleSelector& sel : SizeParameterRoles)
        if (this->*sel.Box == box)
            code = (rep->*sel.Store)(model->name(), toUtf8StdString(text));
    // A refusal opens no message; the refill puts the model's roles back into the boxes. After
    // success the boxes are right already, and only the problem text has to be worked out again.
    if (code != OrvaneNamespace::ewOk)
        fillArrayRolesNPart(rep, model);
    else
        checkArrayRoles();
}

// Works as the size parameter handler does, but with the array table, and a refusal refills the
// array boxes only.
void CLModelKalderForm::onArrayRoleChanged(const QString& text)
{
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    QComboBox* box = qobject_cast<QComboBox*>(sender());
    if (!rep || !model || !box)
        return;
    EnErrorWarning code = OrvaneNamespace::ewNotOk;
    for (const RoleSelector& sel : ArrayRoles)
        if (this->*sel.Box == box)
            code = (rep->*sel.Store)(model->name(), toUtf8StdString(text));
    if (code != OrvaneNamespace::ewOk)
        fillArrayRolesArrPart(rep, model);
    else
        checkArrayRoles();
}

// Shows the repository's complaint about the arrays and roles in red. The filled text decides, not
// the return value. With no model or no complaint the message stays empty, and an earlier warning
// is wiped out.
void CLModelKalderForm::checkArrayRoles()
{
    std::string message;
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    if (rep && model)
        rep->isThereAnyArrayProblem(model->name(), message);
    CurrentProblemsLabel->setText(message.empty() ? QString()
                                                  : "<font color=\"red\">" + fromStdString(message) + "</font>");
}

// Refills both groups, because a changed array table can affect the names on offer, and then
// checks the roles again. The refill alone would leave the old problem text standing.
void CLModelKalderForm::onArrayChanged()
{
    fillArrayRolesPart(repository(), definedProtoModel());
    checkArrayRoles();
}

// Only the size parameter boxes list these names, so the array boxes are left alone.
void CLModelKalderForm::onSizeParametersListChanged()
{
    fillArrayRolesNPart(repository(), definedProtoModel());
}

// The view is reloaded by binding it again to the current repository and model. The two functions
// after this one do the same for their views.
void CLModelKalderForm::updateSizeParametersListView()
{
    SizeParametersListView->addRepositoryModelType(repository(), definedProtoModel());
}

void CLModelKalderForm::updateArrayTableView()
{
    ArrayTableView->addRepositoryModelType(repository(), definedProtoModel());
}

void CLModelKalderForm::updateGridParametersListView()
{
    GridParametersListView->addRepositoryModelType(repository(), definedProtoModel());
}

void CLModelKalderForm::showProtoProperty(CLProtoProperty*) {}

// ---- model functions

namespace {
// Built on the first call and kept for the life of the program, so pointers into it stay valid.
// Only the first row's address is returned, which is why the loops over it carry the count 3; a
// fourth row needs both loops changed.
const CLModelKalderForm::FunctionPair* functionPairs()
{
    static const CLModelKalderForm::FunctionPair pairs[] = {
        {&Ui_ModelKalderFormBase::SimFuncNameLineEdit, &Ui_ModelKalderFormBase::SimulationFnDefinedInPrLangComboBox,
         &CLProtoModel::SimulationFunctionName, &CLProtoModel::SimulationFnIsDefinedIn,
         &CLProtoModelRepository::setSimulationFunctionNameInModelType,
         &CLProtoModelRepository::setSimulationFnIsDefinedInModelType},
        {&Ui_ModelKalderFormBase::SizeIniFuncNameLineEdit, &Ui_ModelKalderFormBase::SizeIniFnDefinedInPrLangComboBox,
         &CLProtoModel::SizeInitializationFunctionName, &CLProtoModel::SizeInitializationFnIsDefinedIn,
         &CLProtoModelRepository::setSizeInitializationFunctionNameInModelType,
         &CLProtoModelRepository::setSizeInitializationFnIsDefinedInModelType},
        {&Ui_ModelKalderFormBase::ArrayIniFuncNameLineEdit, &Ui_ModelKalderFormBase::ArrayIniFnDefinedInPrLangComboBox,
         &CLProtoModel::ArrayInitializationFunctionName, &CLProtoModel::ArrayInitializationFnIsDefinedIn,
         &CLProtoModelRepository::setArrayInitializationFunctionNameInModelType,
         &CLProtoModelRepository::setArrayInitializationFnIsDefinedInModelType},
    };
    return pairs;
}
} // namespace

// Finds the function to which a signal's sender belongs, whether that was the name field or the
// language box. Null means that the sender is in no pair, and the handlers then change nothing.
const CLModelKalderForm::FunctionPair* CLModelKalderForm::functionPair(const QObject* sender) const
{
    for (int i = 0; i < 3; ++i) {
        const FunctionPair& pair = functionPairs()[i];
        if (this->*pair.Field == sender || this->*pair.Language == sender)
            return &pair;
    }
    return nullptr;
}

void CLModelKalderForm::fillFunctionsPart(CLProtoModelRepository* rep, CLProtoModel* model)
{
    if (!rep || !model)
        return;
    for (int i = 0; i < 3; ++i) {
        const FunctionPair& pair = functionPairs()[i];
        fillFunctionsPartAux(this->*pair.Field, model->*pair.Name, this->*pair.Language, model->*pair.Code);
    }
}

// Shows one function name and its language. The arguments are what is shown, not a fresh reading
// of the model, so a handler can pass the adjusted name and new language it has just stored.
void CLModelKalderForm::fillFunctionsPartAux(QLineEdit* field, std::string name, QComboBox* language, int code)
{
    disconnect(field, &QLineEdit::editingFinished, this, &CLModelKalderForm::onModelFunctionNameChanged);
    // Needed because adding the first entry makes Fortran current. The handler would take that for
    // a choice, so a function held as C would be stored as Fortran and lose the underscore at its
    // end.
    disconnect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CLModelKalderForm::onModelFnIsDefinedInChanged);
    field->setText(fromStdString(name));
    language->clear();
    // Each entry carries its language code as item data, and the change handler reads that instead
    // of the position or the text.
    language->addItem(QStringLiteral("Fortran"), int(OrvaneNamespace::enFORTRAN_ProgLang));
    language->addItem(QStringLiteral("C"), int(OrvaneNamespace::enC_ProgLang));
    language->addItem(QStringLiteral("C++"), int(OrvaneNamespace::enCPP_ProgLang));
    // Without a function name the language has no meaning yet, so the box stays on its first
    // entry, Fortran, whatever code was passed.
    if (!name.empty())
        language->setCurrentIndex(languageIndex(code));
    language->setInsertPolicy(QComboBox::NoInsert);
    language->setEditable(false);
    connect(field, &QLineEdit::editingFinished, this, &CLModelKalderForm::onModelFunctionNameChanged,
            Qt::UniqueConnection);
    connect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLModelKalderForm::onModelFnIsDefinedInChanged, Qt::UniqueConnection);
}

// Adjusts the typed name to the language the model holds, stores it, and shows the adjusted form
// if it differs. With C held, typing "calc" stores "calc_" and the field then shows "calc_". A
// refusal is reported, and all three functions are read back from the model.
void CLModelKalderForm::onModelFunctionNameChanged()
{
    QLineEdit* field = qobject_cast<QLineEdit*>(sender());
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    if (!field || !rep || !model)
        return;
    const FunctionPair* pair = functionPair(field);
    const std::string typed = toUtf8StdString(field->text());
    std::string name = typed;
    EnErrorWarning code = OrvaneNamespace::ewOk;
    if (pair) {
        checkNewFuncName(model->*pair->Code, name);
        code = (rep->*pair->StoreName)(model->name(), name);
    }
    // Only after success and only when the stored name differs from the typed one; otherwise the
    // field already shows what the model holds.
    if (code == OrvaneNamespace::ewOk && pair && name != typed)
        fillFunctionsPartAux(field, name, this->*pair->Language, model->*pair->Code);
    if (code == OrvaneNamespace::ewOk)
        return;
    showCritical(messageFor(FunctionMessages, std::size(FunctionMessages), code, model->name(), name, std::string()));
    fillFunctionsPart(rep, model);
}

// Changes the language and the name in one repository call, since the sign at the end of the name
// depends on the language. From Fortran to C, "calc" becomes "calc_" and the field is refilled;
// from C to C++, "calc_" stays as it is and no refill is needed.
void CLModelKalderForm::onModelFnIsDefinedInChanged(int index)
{
    QComboBox* box = qobject_cast<QComboBox*>(sender());
    CLProtoModelRepository* rep = repository();
    CLProtoModel* model = definedProtoModel();
    if (!box || !rep || !model)
        return;
    const int language = box->itemData(index).toInt();
    const FunctionPair* pair = functionPair(box);
    EnErrorWarning code = OrvaneNamespace::ewOk;
    std::string name;
    if (pair) {
        const int held = model->*pair->Code;
        // The entry can be chosen while the model already holds that language, and the repository
        // is then not called at all.
        if (language == held)
            return;
        // A copy, because the store call is given a new name for this very member, and the
        // comparison afterwards needs the old one.
        const std::string heldName = model->*pair->Name;
        name = heldName;
        checkFuncNameSign(held, language, name);
        code = (rep->*pair->StoreLanguage)(model->name(), language, name);
        if (code == OrvaneNamespace::ewOk && name != heldName)
            fillFunctionsPartAux(this->*pair->Field, name, box, language);
    }
    if (code == OrvaneNamespace::ewOk)
        return;
    showCritical(messageFor(FunctionMessages, std::size(FunctionMessages), code, model->name(), name, std::string()));
    fillFunctionsPart(rep, model);
}

// ---- miscellaneous settings and description

void CLModelKalderForm::fillMiscellaneous()
{
    CLProtoModel* model = definedProtoModel();
    if (!model)
        return;
    // The handlers are connected after the first fill, so binding does not write the model type.
    IsOutdatedCheckBox->setChecked(model->isOutDated());
    connect(IsOutdatedCheckBox, &QCheckBox::toggled, this, &CLModelKalderForm::outDateModelType,
            Qt::UniqueConnection);
    // Limits the value to the range of the spin box before the cast: with a maximum of 9, an xdim
    // of 12 is shown as 9. The comparison is made in long, so a large value is cut to the maximum
    // and not garbled by the narrowing to int.
    XDimSpinBox->setValue(static_cast<int>(std::max<long>(std::min<long>(model->xdim, XDimSpinBox->maximum()),
                                                          XDimSpinBox->minimum())));
    connect(XDimSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CLModelKalderForm::setXDim,
            Qt::UniqueConnection);
    HelpPrefixLineEdit->setValidator(new QRegExpValidator(QRegExp(RegExpForHelpPrefix), HelpPrefixLineEdit));
    HelpPrefixLineEdit->setText(fromStdString(model->helpPrefix()));
    // textEdited reports only edits by the user, not setText, so this field can be filled again
    // without detaching its handler.
    connect(HelpPrefixLineEdit, &QLineEdit::textEdited, this, &CLModelKalderForm::changeHelpPrefix,
            Qt::UniqueConnection);
    fillCalculateAtExperimentalPointsSwitchComboBox();
    fillVirtualModelTypeComboBox();
    fillUsualDistributionOfExpDataComboBox();
}

// Lists every virtual model of the repository after a blank entry that stands for none. The
// handler is detached first, since the blank entry would otherwise be taken as a request to remove
// the model from its virtual model. With no model or repository the box stays empty and detached.
void CLModelKalderForm::fillVirtualModelTypeComboBox()
{
    disconnect(VirtualClassComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CLModelKalderForm::onVirtualClassComboBoxComboChanged);
    VirtualClassComboBox->clear();
    CLProtoModel* model = definedProtoModel();
    CLProtoModelRepository* rep = repository();
    if (!model || !rep)
        return;
    int current = 0;
    VirtualClassComboBox->addItem(QString());
    const std::string own = model->virtualModelName();
    for (const auto& entry : rep->VirtModelMap) {
        VirtualClassComboBox->addItem(fromStdString(entry.first));
        if (!own.empty() && entry.first == own)
            current = VirtualClassComboBox->count() - 1;
    }
    VirtualClassComboBox->setCurrentIndex(current);
    connect(VirtualClassComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLModelKalderForm::onVirtualClassComboBoxComboChanged, Qt::UniqueConnection);
}

void CLModelKalderForm::onVirtualClassComboBoxComboChanged(int index)
{
    CLProtoModel* model = definedProtoModel();
    CLProtoModelRepository* rep = repository();
    if (index < 0 || index >= VirtualClassComboBox->count() || !rep || !model) {
        fillVirtualModelTypeComboBox();
        return;
    }
    const std::string previous = model->virtualModelName();
    const std::string chosen = toUtf8StdString(VirtualClassComboBox->currentText());
    // Nothing changed, so neither the repository nor the listeners are troubled. Past this point
    // an empty choice also means that previous is not empty, so there is a virtual model to remove
    // from.
    if (previous == chosen)
        return;
    // The blank entry removes the model from its former virtual model, while any other entry adds
    // it to the chosen one. Moving from "A" to "B" is a single add call with "B"; no removal from
    // "A" is asked for here.
    const EnErrorWarning code = chosen.empty() ? rep->removeModelFromVirtModel(model->name(), previous)
                                               : rep->addModelToVirtModel(model->name(), chosen);
    // Done for success and refusal alike, and before the signal and the message, so both find the
    // box in agreement with the model.
    fillVirtualModelTypeComboBox();
    if (code == OrvaneNamespace::ewOk)
        Q_EMIT pleaseUpdateVirtualModelTypeEditor();
    // Stays empty for codes other than the two below, in which case showCritical opens nothing and
    // the restored entry is the only sign of a refusal.
    QString text;
    if (code == OrvaneNamespace::ewThereIsNoSuchModelType) {
        text = chosen.empty() ? tr("<html>Model type <b>%1</b> could not be found, therefore its virtual model could "
                                   "not be reset. </html>")
                              : tr("<html>Model type <b>%1</b> could not be found, therefore its virtual model could "
                                   "not be changed. </html>");
        text = text.arg(fromStdString(model->name()));
    } else if (code == OrvaneNamespace::ewNoSuchVirtualModel) {
        text = chosen.empty() ? tr("<html>Virtual model type <b>%1</b> could not be found, therefore it could not be "
                                   "reset. </html>")
                                    .arg(fromStdString(previous))
                              : tr("<html>Virtual model type <b>%1</b> could not be found, therefore it could not be "
                                   "set as a new virtual model. </html>")
                                    .arg(fromStdString(chosen));
    }
    showCritical(text);
}

// Offers the distributions known to the statistics repository. Unlike the other selectors it has
// no blank entry, so a model whose distribution is empty or not listed shows the first name, while
// the model itself is left unchanged by the fill.
void CLModelKalderForm::fillUsualDistributionOfExpDataComboBox()
{
    disconnect(UsualDistributionOfExpDataComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CLModelKalderForm::onUsualDistributionOfExpDataComboChanged);
    UsualDistributionOfExpDataComboBox->clear();
    CLProtoModel* model = definedProtoModel();
    if (!model || !repository() || !FitStatisticRepository)
        return;
    const std::string usual = model->usualDistribution();
    // The list is handed over to the caller, and the unique_ptr deletes it when the function ends.
    // The result may be null, in which case the box stays empty.
    std::unique_ptr<std::list<std::string>> names(FitStatisticRepository->possibleDistributions());
    int current = 0;
    if (names) {
        for (const std::string& name : *names) {
            UsualDistributionOfExpDataComboBox->addItem(fromStdString(name));
            if (!usual.empty() && name == usual)
                current = UsualDistributionOfExpDataComboBox->count() - 1;
        }
    }
    UsualDistributionOfExpDataComboBox->setCurrentIndex(current);
    connect(UsualDistributionOfExpDataComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLModelKalderForm::onUsualDistributionOfExpDataComboChanged, Qt::UniqueConnection);
}

// Writes straight to the model and not through the repository, so there is no code to examine and
// no refusal to undo.
void CLModelKalderForm::onUsualDistributionOfExpDataComboChanged(int index)
{
    CLProtoModel* model = definedProtoModel();
    if (index < 0 || index >= UsualDistributionOfExpDataComboBox->count() || !repository() || !model) {
        fillUsualDistributionOfExpDataComboBox();
        return;
    }
    const std::string chosen = toUtf8StdString(UsualDistributionOfExpDataComboBox->currentText());
    if (chosen == model->usualDistribution())
        return;
    model->setUsualDistribution(chosen);
    fillUsualDistributionOfExpDataComboBox();
}

// Puts the model's description into the linked editors and names the slot that takes later edits.
// Without a model the editors keep what they show.
void CLModelKalderForm::updateModelDescriptionTextEdit()
{
    if (CLProtoModel* model = definedProtoModel())
        showFreeText(DescriptionLink, freeTextFromStdString(model->modelTypeDescription()), this,
                     &CLModelKalderForm::onModelDescriptionTextChanged);
}

// Runs on a change of the text and writes the whole description back, using the reverse of the
// conversion used for showing it. The HTML view is refreshed afterwards so that it follows the
// typing.
void CLModelKalderForm::onModelDescriptionTextChanged()
{
    CLProtoModel* model = definedProtoModel();
    if (!model)
        return;
    model->setModelTypeDescription(freeTextToStdString(DescriptionLink.text()));
    DescriptionLink.updateHtmlView();
}

// Sets the mark in the model first and then emits the signal, so a receiver that looks at the
// model finds the new state already there.
void CLModelKalderForm::outDateModelType(bool on)
{
    CLProtoModel* model = definedProtoModel();
    if (!model)
        return;
    model->setIsOutDated(on);
    Q_EMIT pleaseUpdateOutDatedInformation(model->name(), on);
}

void CLModelKalderForm::changeHelpPrefix(const QString& text)
{
    if (CLProtoModel* model = definedProtoModel())
        model->setHelpPrefix(toUtf8StdString(text));
}

// Replaces the model's value with the one from the spin box, which is always within the range of
// the box. No signal is sent on, so other views are not told of the change.
void CLModelKalderForm::setXDim(int value)
{
    if (CLProtoModel* model = definedProtoModel())
        model->xdim = value;
}

// The base class handles the event first and may mark it as ignored. Accepting it afterwards has
// the last word, so the window closes whatever the base class decided; the reverse order would let
// it keep the window open.
void CLModelKalderForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    event->accept();
}
