// Sequences of name-addressed edits on the shipped sample model type repository.

#include "EditFuzz.h"
#include "ProtoModelRepository.h"

#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
using EditFuzz::answer;
using EditFuzz::namesOf;

namespace {

// ORVANE_SOURCE_DIR must expand to a string literal, because the path is built by joining adjacent
// literals when the file is compiled. The sample is opened at that place when the fuzzer runs, so
// the source tree has to be there too.
const char* const csSample = ORVANE_SOURCE_DIR "/Repositories/vendor/StandardModelTypes/StandardModelTypes.mrp";

// Gives each run its own copy of the sample's text. A file that cannot be opened yields an empty
// string here without any report; the check of readError() after the first construction is where a
// bad sample can show.
std::string sampleBytes()
{
    // Filled on the first call and kept for the whole process, so the disk is read once however
    // many inputs follow. A sample edited while the fuzzer runs is not noticed.
    static const std::string bytes = EditFuzz::fileBytes(csSample);
    return bytes;
}

// An empty string stands for a failed save. checkEdit relies on that: it faults on an empty result
// before it compares anything.
std::string saved(const CLProtoModelRepository& repo)
{
    std::ostringstream out;
    return repo.save(out) ? out.str() : std::string();
}

// The names an edit can address at this moment.
struct Names {
    // Refers to the live repository and copies nothing, so each list below is built from the state
    // left by the edits so far. The repository must outlive this object.
    const CLProtoModelRepository& Repo;

    std::vector<std::string> models() const
    {
        std::vector<std::string> out;
        for (const auto& e : Repo.ModelTypeMap)
            out.push_back(e.first);
        return out;
    }
    // The methods below test this result for null, because m may be a name that was picked to be
    // unknown.
    const CLProtoModel* model(const std::string& m) const { return Repo.modelType(m); }
    // An unknown model type gives an empty list and no error. Picker::name then has no candidates,
    // so a draw of, say, 4 falls through to its default branch and gives a long name.
    std::vector<std::string> objects(const std::string& m) const
    {
        const CLProtoModel* pm = model(m);
        return pm ? namesOf(pm->objectTypes()) : std::vector<std::string>();
    }
    const CLProtoPhysObjNot* object(const std::string& m, const std::string& o) const
    {
        const CLProtoModel* pm = model(m);
        return pm ? pm->objectType(o) : nullptr;
    }
    std::vector<std::string> properties(const std::string& m, const std::string& o) const
    {
        const CLProtoPhysObjNot* ob = object(m, o);
        return ob ? namesOf(ob->Properties) : std::vector<std::string>();
    }
    // Walks model type, object and property in turn; the first one not found ends the walk with an
    // empty list, so callers may pass names that do not fit together.
    std::vector<std::string> components(const std::string& m, const std::string& o, const std::string& p) const
    {
        const CLProtoPhysObjNot* ob = object(m, o);
        const CLProtoProperty* pp = ob ? ob->protoProperty(p) : nullptr;
        return pp ? pp->componentNamesInOrder() : std::vector<std::string>();
    }
    std::vector<std::string> children(const std::string& m, const std::string& o) const
    {
        const CLProtoPhysObjNot* ob = object(m, o);
        return ob ? namesOf(ob->ChildTypes) : std::vector<std::string>();
    }
    std::vector<std::string> parents(const std::string& m, const std::string& o) const
    {
        const CLProtoPhysObjNot* ob = object(m, o);
        return ob ? namesOf(ob->ParentTypes) : std::vector<std::string>();
    }
    std::vector<std::string> rootSwitches(const std::string& m) const
    {
        // collectSwitchPropertyNames fills a list while Picker::name takes a vector, hence the
        // copy at the end. An unknown model type leaves the list empty.
        std::list<std::string> l;
        if (const CLProtoModel* pm = model(m))
            pm->collectSwitchPropertyNames(l);
        return std::vector<std::string>(l.begin(), l.end());
    }
    // The states of every switch of the root: the options' and generators' switches among them.
    std::vector<std::string> switchStates(const std::string& m) const
    {
        // A state name that occurs in two switches is listed twice. That does no harm: it only
        // makes the name more likely to be picked.
        std::vector<std::string> out;
        const CLProtoModel* pm = model(m);
        if (pm && pm->treeRoot())
            for (const CLProtoProperty* p : pm->treeRoot()->Properties)
                if (p)
                    for (const auto& st : p->SwitchStates)
                        out.push_back(st.first);
        return out;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& e : Repo.ModelMessages)
            out.push_back(e.first);
        return out;
    }
    std::vector<std::string> groups() const
    {
        std::vector<std::string> out;
        for (const auto& e : Repo.ModelTypeGroups)
            out.push_back(e.first);
        return out;
    }
    std::vector<std::string> repositoryPlotTypes() const
    {
        std::vector<std::string> out;
        for (const auto& e : Repo.PlotTypes)
            out.push_back(e.first);
        return out;
    }
    std::vector<std::string> plotTypes(const std::string& m) const
    {
        const CLProtoModel* pm = model(m);
        return pm ? namesOf(pm->PlotTypes) : std::vector<std::string>();
    }
    // `real` chooses between Partition and intPartition, either of which may be null. Edits must
    // get the same flag as this call, or the names belong to the other partition.
    std::vector<std::string> categories(const std::string& m, bool real) const
    {
        const CLProtoModel* pm = model(m);
        const CLPartition* p = pm ? (real ? pm->Partition : pm->intPartition) : nullptr;
        std::vector<std::string> out;
        if (p) {
            // TheRest is a member of its own, so it is appended separately; otherwise edits would
            // be offered only the names found in Categories.
            out = namesOf(p->Categories);
            if (p->TheRest)
                out.push_back(p->TheRest->name());
        }
        return out;
    }
    // Collects column names only, from both matrices of each category called c. The caller uses
    // the result for rows as well as columns. TheRest is not searched, so its name gives an empty
    // list unless Categories has a category with the same name.
    std::vector<std::string> matrixNames(const std::string& m, const std::string& c, bool real) const
    {
        const CLProtoModel* pm = model(m);
        const CLPartition* p = pm ? (real ? pm->Partition : pm->intPartition) : nullptr;
        std::vector<std::string> out;
        if (p)
            for (const CLCategory* cat : p->Categories)
                if (cat && cat->name() == c) {
                    if (cat->RealMatrix)
                        for (const std::string& s : cat->RealMatrix->columnNames())
                            out.push_back(s);
                    if (cat->IntegerMatrix)
                        for (const std::string& s : cat->IntegerMatrix->columnNames())
                            out.push_back(s);
                }
        return out;
    }
    // Joins the names from the lists ModArrays[0] to ModArrays[4] with the size parameters. The
    // array role edit and removeSizeParameterFromModel draw from it too, so an array's name can be
    // offered as a size parameter and the other way round.
    std::vector<std::string> arrays(const std::string& m) const
    {
        std::vector<std::string> out;
        const CLProtoModel* pm = model(m);
        if (pm && pm->ModArrays)
            for (int k = 0; k < 5; ++k)
                for (const auto* p : pm->ModArrays[k])
                    if (p)
                        out.push_back(p->first);
        if (pm)
            out.insert(out.end(), pm->ArraySizeParameters.begin(), pm->ArraySizeParameters.end());
        return out;
    }
    // Takes the functions of every model type, not just the one being edited, so that an edit can
    // try a function name that another model type already uses, possibly for a different kind of
    // function.
    std::vector<std::string> functions() const
    {
        std::vector<std::string> out;
        for (const auto& e : Repo.ModelTypeMap) {
            // The map's value is dereferenced once to reach the pointer to the model type.
            const CLProtoModel* pm = *e.second;
            out.push_back(pm->SimulationFunctionName);
            out.push_back(pm->SizeInitializationFunctionName);
            out.push_back(pm->ArrayInitializationFunctionName);
        }
        return out;
    }
};

// Every object an open editor could point at; read again after each edit.
void heldObjects(const CLProtoModelRepository& repo, EditFuzz::Reads& reads)
{
    // runEdits passes the same vector at each step. The old closures hold raw pointers to objects
    // that the last edit may have removed, so they must go before new ones are collected.
    reads.clear();
    // Each closure copies a raw pointer and owns nothing. runEdits calls it after the edit and
    // after checkEdit's save, so an object that the edit removes must stay readable until then; if
    // it were freed at once, the closure would touch freed memory, which a memory checker reports.
    for (const auto& e : repo.PlotTypes)
        if (const CLPlotType* p = e.second)
            reads.push_back([p] { return p->name().size(); });
    for (const auto& e : repo.ModelTypeMap) {
        const CLProtoModel* m = *e.second;
        reads.push_back([m] { return m->name().size(); });
        for (const CLProtoPhysObjNot* ob : m->objectTypes()) {
            // Two members are read so that both the name and the child list are touched. The sum
            // has no meaning of its own: runEdits adds it to a volatile so that the read is not
            // optimised away.
            reads.push_back([ob] { return ob->name().size() + ob->ChildTypes.size(); });
            for (const CLProtoProperty* p : ob->Properties)
                if (p)
                    reads.push_back([p] { return p->name().size() + std::size_t(p->componentCount()); });
        }
        for (const CLPlotType* p : m->PlotTypes)
            if (p)
                reads.push_back([p] { return p->name().size(); });
        // Only the categories are held, not the partition itself. An edit may therefore replace a
        // partition object, but the categories it had must still be readable after that edit.
        for (const CLPartition* part : {m->Partition, m->intPartition})
            if (part)
                for (const CLCategory* c : part->Categories)
                    if (c)
                        reads.push_back([c] { return c->name().size(); });
        for (const auto& o : m->DependentVariablePlotOptions)
            if (const CLDependentVariablePlotOptions* d = o.second)
                reads.push_back([d] { return d->Title.size(); });
        for (const CLSimulationPointsGeneratorD* g : m->SimulationPointGenerators)
            if (g)
                reads.push_back([g] { return g->name().size(); });
    }
}

// The edits are numbered by the order in which they stand in the switch below.
const int csFirstEdit = __COUNTER__ + 1;
// Each use expands __COUNTER__ once, which gives consecutive case labels. If csFirstEdit consumed
// 0 it equals 1, and the first two uses give 1 - 1 = 0 and 2 - 1 = 1. Any other use of __COUNTER__
// in between would leave a gap, and that number would land in the default case. An edit inserted
// in the middle renumbers those after it, so stored inputs then mean other edits.
#define NEXT_EDIT case __COUNTER__ - csFirstEdit

} // namespace

// libFuzzer calls this once for each input. Every call builds a new repository from the sample, so
// no edit carries over to the next input and a failing input can be replayed alone; the cached
// sample text is the only thing shared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The picker keeps a reference to this provider, so the provider is declared first and lives
    // longer.
    FuzzedDataProvider fdp(data, size);
    EditFuzz::Picker pick(fdp);
    std::istringstream in(sampleBytes());
    // The second and third arguments are the same as those of the copy in `reread`. They should
    // stay equal, so that a difference between the two saved files comes from the bytes and not
    // from how the repository was set up.
    auto repo = std::make_unique<CLProtoModelRepository>(in, "/repositories", nullptr);
    // An unreadable sample stops the run here, before any edit, so a broken sample is not blamed
    // on the first edit.
    if (!repo->readError().empty())
        EditFuzz::fault("the sample does not read: " + repo->readError(), "none");
    CLProtoModelRepository& r = *repo;
    const Names n{r};
    EditFuzz::Checks checks;
    // The lambdas capture locals by reference. That holds because runEdits calls them only before
    // it returns.
    checks.save = [&] { return saved(r); };
    // Reads the bytes into a separate repository, so the edited one is not touched. The empty
    // string returned with a read error is not compared, because checkEdit tests readError first.
    // If the copy reads but does not save, the empty string differs from the original bytes and is
    // reported as such.
    checks.reread = [&](const std::string& bytes, std::string& readError) {
        std::istringstream again(bytes);
        CLProtoModelRepository copy(again, "/repositories", nullptr);
        readError = copy.readError();
        return readError.empty() ? saved(copy) : std::string();
    };
    // The first lambda collects the reads before an edit, the second makes the edit; runEdits then
    // runs checkEdit and finally the reads.
    EditFuzz::runEdits(pick, checks, [&](EditFuzz::Reads& reads) { heldObjects(r, reads); }, [&](std::string& edit) {
        // Each name narrows the candidates for the next. Picker::name takes an existing candidate
        // in 11 of 16 draws, so with even draws about a third of the steps, (11/16)^3 = 0.32,
        // address a property that exists. The others test how edits treat unknown names. All three
        // are drawn even for edits that use only m.
        const std::string m = pick.name(n.models());
        const std::string o = pick.name(n.objects(m));
        const std::string p = pick.name(n.properties(m, o));
        const bool real = pick.flag();
        // Edits without a result leave this value. checkEdit then skips the tests of the code, but
        // still demands that the repository saves and that a changed file reads back to the same
        // bytes.
        int code = EditFuzz::csNoAnswer;
        // The cases below are numbered 0 to 65, so the draws 66 to 79 reach the default. A new
        // edit takes one of those; once there are more than 80 cases this count must grow, or the
        // last ones are never chosen.
        switch (pick.choose(80)) {
// Wraps a whole case, break included, around one call. int() lets the repository's enum and the
// result of answer() share one variable. Edits that need local variables or an inner switch use
// NEXT_EDIT directly and write their own break.
#define EDIT(label, call) \
    NEXT_EDIT: edit = label; code = int(call); break;
        // A new name picked from names in use mostly asks for a collision. pick.name({}) has no
        // candidates: draws 0 to 10 and 15 give a long name, 11 an empty one, 12 a "fresh" one
        // with a digit, 13 one seen earlier and 14 an odd one.
        EDIT("renameModelType", r.renameModelType(m, pick.name(n.models())))
        EDIT("removeModelType", r.removeModelType(m))
        EDIT("addProtoObjectToWithName", r.addProtoObjectToWithName(m, o, pick.name({}), pick.name(n.children(m, o))))
        EDIT("addAvailableProtoObjectTo", r.addAvailableProtoObjectTo(m, o, pick.name(n.objects(m)), pick.name(n.children(m, o))))
        EDIT("addPropertyTo", r.addPropertyTo(m, o, pick.name({}), pick.name(n.properties(m, o))))
        EDIT("removeProtoObjectWithNameFrom", r.removeProtoObjectWithNameFrom(m, o, pick.name(n.children(m, o))))
        EDIT("moveChildToFront", r.moveChildToFront(m, o, pick.name(n.children(m, o))))
        EDIT("moveChildToEnd", r.moveChildToEnd(m, o, pick.name(n.children(m, o))))
        EDIT("moveChildBefore", r.moveChildBefore(m, o, pick.name(n.children(m, o)), pick.name(n.children(m, o))))
        EDIT("removePropertyFrom", r.removePropertyFrom(m, o, p))
        EDIT("movePropertyToFront", r.movePropertyToFront(m, o, p))
        EDIT("movePropertyToEnd", r.movePropertyToEnd(m, o, p))
        EDIT("movePropertyBefore", r.movePropertyBefore(m, o, p, pick.name(n.properties(m, o))))
        EDIT("changeNameOfProtoObject", r.changeNameOfProtoObject(m, o, pick.name(n.objects(m))))
        EDIT("renameProperty", r.renameProperty(m, o, p, pick.name(n.properties(m, o))))
        EDIT("changePropertyNumberType",
             r.changePropertyNumberType(m, o, p, CLProtoProperty::NumberTypeNames[pick.choose(CLProtoProperty::NumberTypeCount)]))
        EDIT("changePropertyStructure",
             r.changePropertyStructure(m, o, p, CLProtoProperty::StructureNames[pick.choose(CLProtoProperty::StructureCount)]))
        EDIT("changePropertyIndexRange", r.changePropertyIndexRange(m, o, p, pick.choose(4) - 1, pick.integer() % 40))
        EDIT("renamePropertyComponent", r.renamePropertyComponent(m, o, p, pick.name(n.components(m, o, p)), pick.choose(6) - 1))
        NEXT_EDIT: {
            // Numbers go by address, as a double or a long after the property's type.
            double d = pick.real();
            // Both numbers are drawn before the flag decides which address is passed, so this edit
            // uses its input in a fixed order.
            long l = pick.integer();
            // The flag ignores the property's type, so the setter may be given the address of the
            // other kind of number. With a 64-bit long, which the picker's 1L << 32 needs as well,
            // both variables have the same size, so a read of either type stays within the
            // variable.
            void* number = pick.flag() ? static_cast<void*>(&d) : static_cast<void*>(&l);
            // Runs from -1 to 4, so a negative index is tried along with ordinary ones.
            const long component = pick.choose(6) - 1;
            // Each branch sets its own label, so that a fault message names the setter that was
            // really called.
            switch (pick.choose(5)) {
            case 0: edit = "setPropertyComponentValue"; code = r.setPropertyComponentValue(m, o, p, number, component); break;
            case 1: edit = "setPropertyComponentMinimum"; code = r.setPropertyComponentMinimum(m, o, p, number, component); break;
            case 2: edit = "setPropertyComponentMaximum"; code = r.setPropertyComponentMaximum(m, o, p, number, component); break;
            case 3: edit = "setPropertyComponentMagnitude"; code = r.setPropertyComponentMagnitude(m, o, p, number, component); break;
            default: edit = "setPropertyComponentResolution"; code = r.setPropertyComponentResolution(m, o, p, number, component); break;
            }
            // Leaves the outer switch; the breaks above end only the inner one.
            break;
        }
        EDIT("setPropertyNotes", r.setPropertyNotes(m, o, p, pick.text()))
        EDIT("setPropertyUrlFragment", r.setPropertyUrlFragment(m, o, p, pick.text()))
        EDIT("setGroupDepthOfProtoObject", r.setGroupDepthOfProtoObject(m, o, pick.integer()))
        EDIT("setInitialNumberOfProtoObject", r.setInitialNumberOfProtoObject(m, o, pick.integer()))
        EDIT("setInitialGroupNumberOfProtoObject", r.setInitialGroupNumberOfProtoObject(m, o, pick.integer()))
        EDIT("setMinimumNumerosityOfProtoObject", r.setMinimumNumerosityOfProtoObject(m, o, pick.name(n.children(m, o)), pick.integer()))
        EDIT("setMaximumNumerosityOfProtoObject", r.setMaximumNumerosityOfProtoObject(m, o, pick.name(n.children(m, o)), pick.integer()))
        EDIT("setChildMayNotBePresentOfProtoObject", r.setChildMayNotBePresentOfProtoObject(m, o, pick.name(n.children(m, o)), pick.flag()))
        EDIT("moveParentToFront", r.moveParentToFront(m, o, pick.name(n.parents(m, o))))
        EDIT("moveParentToEnd", r.moveParentToEnd(m, o, pick.name(n.parents(m, o))))
        EDIT("moveParentBefore", r.moveParentBefore(m, o, pick.name(n.parents(m, o)), pick.name(n.parents(m, o))))
        EDIT("addToModelPossibilitiesOfProtoObject", r.addToModelPossibilitiesOfProtoObject(m, o, pick.name(n.models())))
        EDIT("removeFromModelPossibilitiesOfProtoObject", r.removeFromModelPossibilitiesOfProtoObject(m, o, pick.name(n.models())))
        EDIT("moveInModelPossibilitiesListOfProtoObject",
             r.moveInModelPossibilitiesListOfProtoObject(m, o, pick.name(n.models()), pick.name(n.models())))
        EDIT("countTheseChildrenTogether", r.countTheseChildrenTogether(m, o, pick.name(n.children(m, o)), pick.name(n.children(m, o))))
        EDIT("doNotCountTheseChildrenTogether",
             answer(r.doNotCountTheseChildrenTogether(m, o, pick.name(n.children(m, o)), pick.name(n.children(m, o)))))
        EDIT("regeneratePartitions", r.regeneratePartitions(m))
        EDIT("simplifyPartition", r.simplifyPartition(m, real))
        EDIT("changeNameOfCategory", r.changeNameOfCategory(m, real, pick.name(n.categories(m, real)), pick.name(n.categories(m, real))))
        EDIT("removeCategory", r.removeCategory(m, real, pick.name(n.categories(m, real))))
        NEXT_EDIT: {
            // The names are drawn into locals one after another because the row and column
            // candidates depend on c, and because separate statements fix the order in which the
            // input is used. An unknown c gives no candidates and mostly leads to long names.
            const std::string c = pick.name(n.categories(m, real));
            const std::string row = pick.name(n.matrixNames(m, c, real));
            const std::string column = pick.name(n.matrixNames(m, c, real));
            edit = real ? "setRealCategoryMatrixElement" : "setIntegerCategoryMatrixElement";
            // Only the chosen branch is evaluated, so a single number is drawn, of the type that
            // the matrix takes.
            code = real ? r.setRealCategoryMatrixElement(m, c, row, column, pick.real())
                        : r.setIntegerCategoryMatrixElement(m, c, row, column, pick.integer());
            break;
        }
        EDIT("removeCategoryMatrixColumn",
             r.removeCategoryMatrixColumn(m, pick.name(n.categories(m, real)), real, pick.name(n.properties(m, o))))
        EDIT("generateDefaultMatrix", r.generateDefaultMatrix(m, real, pick.name(n.categories(m, real))))
        EDIT("setDependentVariableSwitch", r.setDependentVariableSwitch(m, pick.name(n.rootSwitches(m))))
        EDIT("setIndependentVariableSwitch", r.setIndependentVariableSwitch(m, pick.name(n.rootSwitches(m))))
        EDIT("setCalculateAtExperimentalPointsSwitch", r.setCalculateAtExperimentalPointsSwitch(m, pick.name(n.rootSwitches(m))))
        NEXT_EDIT: {
            // The eleven setters share this signature, so one table and one draw replace eleven
            // cases. A setter with other parameters needs a case of its own.
            typedef EnErrorWarning (CLProtoModelRepository::*Role)(const std::string&, const std::string&);
            static const Role roles[] = {
                &CLProtoModelRepository::setXexpArrayInModel, &CLProtoModelRepository::setXexp2ArrayInModel,
                &CLProtoModelRepository::setYexpArrayInModel, &CLProtoModelRepository::setXtheoArrayInModel,
                &CLProtoModelRepository::setXtheo2ArrayInModel, &CLProtoModelRepository::setYtheoArrayInModel,
                &CLProtoModelRepository::setYtheoAtExpArrayInModel, &CLProtoModelRepository::setNexpSizeParameterInModel,
                &CLProtoModelRepository::setNtheoSizeParameterInModel, &CLProtoModelRepository::setNtheo1SizeParameterInModel,
                &CLProtoModelRepository::setNtheo2SizeParameterInModel};
            edit = "array role";
            // The count must match the table: choose(11) gives 0 to 10 for its eleven entries. A
            // larger count would index past the end, a smaller one would leave out the last
            // setters.
            code = (r.*roles[pick.choose(11)])(m, pick.name(n.arrays(m)));
            std::string message;
            // Called to run the query on whatever the setter left behind; its result is dropped.
            // Since checkEdit saves after this, a change made by the query would show as a change
            // made by this edit.
            r.isThereAnyArrayProblem(m, message);
            break;
        }
        NEXT_EDIT: {
            // 0 is the simulation function, 1 the size initialization and 2 the array
            // initialization, in both branches below.
            const int kind = pick.choose(3);
            const std::string f = pick.name(n.functions());
            edit = "function name";
            if (pick.flag()) {
                code = kind == 0 ? r.setSimulationFunctionNameInModelType(m, f)
                     : kind == 1 ? r.setSizeInitializationFunctionNameInModelType(m, f)
                                 : r.setArrayInitializationFunctionNameInModelType(m, f);
            } else {
                // Gives 0 to 5. The name goes along with the language, although it is picked from
                // the functions of all model types and need not belong to m.
                const int language = pick.choose(6);
                code = kind == 0 ? r.setSimulationFnIsDefinedInModelType(m, language, f)
                     : kind == 1 ? r.setSizeInitializationFnIsDefinedInModelType(m, language, f)
                                 : r.setArrayInitializationFnIsDefinedInModelType(m, language, f);
            }
            break;
        }
        NEXT_EDIT: {
            // Plot types, of the repository or of the model type.
            const bool inRepository = pick.flag();
            // The candidates follow the flag, but some edits below ignore it. renamePlotType works
            // on the repository even when pt came from the model type, so such an edit may well
            // address a plot type that is not there.
            const std::string pt = pick.name(inRepository ? n.repositoryPlotTypes() : n.plotTypes(m));
            switch (pick.choose(16)) {
            case 0: edit = "renamePlotType"; code = r.renamePlotType(pt, pick.name(n.repositoryPlotTypes())); break;
            case 1: edit = "setPlotTypeNameInModel"; code = r.setPlotTypeNameInModel(m, pt, pick.name(n.plotTypes(m))); break;
            case 2: edit = "setPlotTypeShortExportName"; code = r.setPlotTypeShortExportName(m, pt, pick.text(), inRepository); break;
            case 3: edit = "setPlotTypeTitle"; code = r.setPlotTypeTitle(m, pt, pick.text(), inRepository); break;
            // smallInteger keeps the sign, because % takes it from the dividend: 10001 becomes 1
            // and the smallest 64-bit long becomes -808. Styles, channels, counts and axis indexes
            // thus range from -999 to 999. A value that is refused must leave the saved file as it
            // was, or checkEdit faults.
            case 4: edit = "setPlotTypeLineStyle"; code = r.setPlotTypeLineStyle(m, pt, pick.smallInteger(), inRepository); break;
            case 5: edit = "setPlotTypeIsChannelData"; code = r.setPlotTypeIsChannelData(m, pt, pick.flag(), inRepository); break;
            case 6: edit = "setPlotTypeFirstChannel"; code = r.setPlotTypeFirstChannel(m, pt, pick.smallInteger(), inRepository); break;
            case 7: edit = "setPlotTypeNumberOfAxes"; code = r.setPlotTypeNumberOfAxes(m, pt, pick.smallInteger(), inRepository); break;
            case 8: edit = "setPlotTypeNumberOfDependentVariableAxes";
                code = r.setPlotTypeNumberOfDependentVariableAxes(m, pt, pick.smallInteger(), inRepository); break;
            case 9: edit = "setPlotTypeAxisTitle"; code = r.setPlotTypeAxisTitle(m, pt, pick.text(), pick.smallInteger(), inRepository); break;
            case 10: edit = "setPlotTypeAxisScale";
                code = r.setPlotTypeAxisScale(m, pt, pick.smallInteger(), pick.smallInteger(), inRepository); break;
            case 11: {
                edit = "setPlotTypeAxisUnit";
                // The unit is a local of this case, and the save that checks the edit runs after
                // it is gone. The name and the group are drawn apart, so "metre" may come with
                // "Time".
                CLUnit unit(nullptr, pick.name({"metre", "second", "electronvolt"}), OrvaneNamespace::noPrefix, pick.flag(), false);
                unit.setUnitGroup(nullptr, pick.name({"Length", "Time", "Energy"}));
                code = r.setPlotTypeAxisUnit(m, pt, unit, pick.smallInteger(), inRepository);
                break;
            }
            case 12: edit = "addAsFriendToPlotType";
                // The friend comes from the same list as pt, so a plot type can be offered as its
                // own friend.
                code = r.addAsFriendToPlotType(m, pt, pick.name(inRepository ? n.repositoryPlotTypes() : n.plotTypes(m)), inRepository); break;
            case 13: edit = "removeFriendFromPlotType";
                code = r.removeFriendFromPlotType(m, pt, pick.name(inRepository ? n.repositoryPlotTypes() : n.plotTypes(m)), inRepository); break;
            case 14:
                edit = "add or clone a plot type";
                switch (pick.choose(3)) {
                // answer() turns the result into ewOk or ewNotOk. ewNotOk is a promise that
                // nothing changed, so a half-made plot type left in the file would be a fault.
                case 0: code = answer(r.addNewPlotTypeToRepository()); break;
                case 1: code = answer(r.addNewPlotTypeToModel(m)); break;
                default: {
                    // Starts as ewOk, so a call that leaves it alone reports no refusal. A name
                    // with ewOk gives ewOk, and no name with a refusal gives that refusal. The two
                    // mixed pairs give -2, which is not csNoAnswer and so has to pass the test for
                    // defined codes.
                    EnErrorWarning refusal = ewOk;
                    const std::string copy = pick.flag() ? r.clonePlotTypeToRepository(pt, &refusal)
                                                         : r.clonePlotTypeFromModel(m, pt, &refusal);
                    // A name with a refusal, or no name without one, is no answer at all.
                    code = copy.empty() != (refusal != ewOk) ? -2 : copy.empty() ? int(refusal) : int(ewOk);
                    break;
                }
                }
                break;
            default:
                edit = "remove or move a plot type";
                switch (pick.choose(3)) {
                case 0: code = r.removePlotType(pt); break;
                case 1: code = r.removePlotTypeFromModel(m, pt); break;
                // Gives no code to judge, so `code` stays csNoAnswer and the move may change the
                // file as long as it still reads back.
                default: r.movePlotTypeInModelToFrontOrEnd(m, pt, pick.flag()); break;
                }
                break;
            }
            break;
        }
        NEXT_EDIT: {
            std::string created;
            edit = "addNewModelArray";
            code = r.addNewModelArray(m, pick.name({"in", "ou", "ca", "ci", "va"}), created);
            // The repository makes this name itself, so the picker has not seen it. Remembering it
            // lets a later draw ask for the array after it was renamed or removed.
            pick.remember(created);
            break;
        }
        EDIT("renameModelArray", r.renameModelArray(m, pick.name(n.arrays(m)), pick.name(n.arrays(m))))
        EDIT("changeModelArrayType", r.changeModelArrayType(m, pick.name(n.arrays(m)), pick.choose(7) - 1))
        EDIT("changeModelArraySizeParameter",
             r.changeModelArraySizeParameter(m, pick.name(n.arrays(m)), pick.name(n.properties(m, o))))
        EDIT("removeModelArray", r.removeModelArray(m, pick.name(n.arrays(m))))
        EDIT("addPropertyAsSizeParameterToModel", r.addPropertyAsSizeParameterToModel(m, p))
        EDIT("removeSizeParameterFromModel", r.removeSizeParameterFromModel(m, pick.name(n.arrays(m))))
        EDIT("letPropertyBeAGridParameter", r.letPropertyBeAGridParameter(m, p))
        EDIT("letPropertyNotBeAGridParameter", r.letPropertyNotBeAGridParameter(m, p))
        NEXT_EDIT: {
            // Dependent-variable plot options, by switch value or by state name.
            const int value = pick.choose(4) - 1;
            // The states come from all switches of the root, so the state may belong to a switch
            // that has nothing to do with plot options. Cases 0 to 4 use the value, the others the
            // state.
            const std::string state = pick.name(n.switchStates(m));
            switch (pick.choose(8)) {
            case 0: edit = "setDepVarPlotOptTitle"; code = r.setDepVarPlotOptTitle(m, value, pick.text()); break;
            case 1: edit = "setDepVarPlotOptLineStyle"; code = r.setDepVarPlotOptLineStyle(m, value, pick.smallInteger()); break;
            case 2: edit = "setDepVarPlotOptAxisTitle"; code = r.setDepVarPlotOptAxisTitle(m, value, pick.text()); break;
            case 3: edit = "setDepVarPlotOptAxisScale"; code = r.setDepVarPlotOptAxisScale(m, value, pick.smallInteger()); break;
            case 4: {
                edit = "setDepVarPlotOptAxisUnit";
                // As with the axis units of plot types, the unit's name and its group are drawn
                // separately and may not match.
                CLUnit unit(nullptr, pick.name({"one", "second"}), OrvaneNamespace::noPrefix, pick.flag(), false);
                unit.setUnitGroup(nullptr, pick.name({"Dimensionless", "Time"}));
                code = r.setDepVarPlotOptAxisUnit(m, value, unit);
                break;
            }
            case 5: edit = "addNewDepVarPlotOptToModel"; code = r.addNewDepVarPlotOptToModel(m, state); break;
            case 6: edit = "addNewDepVarPlotOptToModelByClonning";
                // The source is drawn from the same states as the target, so a clone of an option
                // onto itself is possible.
                code = r.addNewDepVarPlotOptToModelByClonning(m, state, pick.name(n.switchStates(m))); break;
            default: edit = "removeDepVarPlotOptFromModel"; code = r.removeDepVarPlotOptFromModel(m, state); break;
            }
            break;
        }
        NEXT_EDIT: {
            // Simulation point generators, by switch value or by state name.
            const int value = pick.choose(4) - 1;
            // These are drawn before the edit is chosen, also for edits that do not use them, so
            // each generator edit starts from the same use of the input.
            const std::string state = pick.name(n.switchStates(m));
            const std::string component = pick.name(n.components(m, o, p));
            // Gives -1 to 2, so an index below zero is tried too.
            const int d = pick.choose(4) - 1;
            switch (pick.choose(12)) {
            case 0: edit = "setSimPointGeneratorPlotTypeName";
                code = r.setSimPointGeneratorPlotTypeName(m, value, pick.name(n.plotTypes(m))); break;
            case 1: edit = "setSimPointGeneratorDistribution";
                code = r.setSimPointGeneratorDistribution(m, value, pick.smallInteger()); break;
            case 2: edit = "setSimPointGeneratorDimension";
                code = r.setSimPointGeneratorDimension(m, value, pick.smallInteger()); break;
            case 3: edit = "setSimPointGeneratorResolutionPropertyComponent";
                code = r.setSimPointGeneratorResolutionPropertyComponent(m, value, p, component, d); break;
            case 4: edit = "setSimPointGeneratorStartPropertyComponent";
                code = r.setSimPointGeneratorStartPropertyComponent(m, value, p, component, d); break;
            case 5: edit = "setSimPointGeneratorEndPropertyComponent";
                code = r.setSimPointGeneratorEndPropertyComponent(m, value, p, component, d); break;
            case 6: edit = "setSimPointGeneratorShiftPropertyComponent";
                code = r.setSimPointGeneratorShiftPropertyComponent(m, value, p, component, d); break;
            case 7: edit = "addAsRelatedParameterToSimulationPointGenerator";
                code = r.addAsRelatedParameterToSimulationPointGenerator(m, value, p, component); break;
            case 8: edit = "removeRelatedParameterFromSimulationPointGenerator";
                code = r.removeRelatedParameterFromSimulationPointGenerator(m, value, p, component); break;
            case 9: edit = "addNewSimulationPointsGeneratorToModel";
                code = r.addNewSimulationPointsGeneratorToModel(m, state); break;
            case 10: edit = "addNewSimulationPointsGeneratorToModelByClonning";
                code = r.addNewSimulationPointsGeneratorToModelByClonning(m, state, pick.name(n.switchStates(m))); break;
            default: edit = "removeSimulationPointsGeneratorFromModel";
                code = r.removeSimulationPointsGeneratorFromModel(m, state); break;
            }
            bool asRelated = false;
            // Runs the query on the generators as the edit left them and drops both answers. It
            // comes before the save, so any change it made would count as part of this edit.
            r.isPropertyUsedBySimulationPointGenerators(m, p, &asRelated);
            break;
        }
        NEXT_EDIT: {
            edit = "setPropertyComponentUnit";
            CLUnit unit(nullptr, pick.name({"metre", "second", "electronvolt", "kelvin"}), OrvaneNamespace::noPrefix,
                        pick.flag(), pick.flag());
            unit.setUnitGroup(nullptr, pick.name({"Length", "Time", "Energy", "Temperature"}));
            // A null pointer is passed in about half of the draws. `unit` dies at the end of this
            // case, before checkEdit saves, so a repository that kept the pointer would read a
            // dead object.
            code = r.setPropertyComponentUnit(m, o, p, pick.flag() ? &unit : nullptr, pick.choose(6) - 1);
            break;
        }
        NEXT_EDIT: {
            typedef EnErrorWarning (CLProtoModelRepository::*Flag)(const std::string&, const std::string&,
                                                                   const std::string&);
            // Eight setters with one signature. The draw below covers ten edits: 0 to 7 index this
            // table, while 8 and 9 are the two setters that take an explicit flag. A ninth entry
            // means raising the count and moving both tests.
            static const Flag flags[] = {&CLProtoModelRepository::reversePropertyIsInternalBit,
                                         &CLProtoModelRepository::reversePropertyIsSizePropertyBit,
                                         &CLProtoModelRepository::reversePropertyIsSizeInfluencedByFreeFixStateBit,
                                         &CLProtoModelRepository::reversePropertyIsForFutureVersionsBit,
                                         &CLProtoModelRepository::reversePropertyIsUnitBit,
                                         &CLProtoModelRepository::reversePropertyIsGridParameterBit,
                                         &CLProtoModelRepository::reversePropertyIsDependentVariableSwitchBit,
                                         &CLProtoModelRepository::reversePropertyIsIndependentVariableSwitchBit};
            const int which = pick.choose(10);
            edit = "property flag";
            if (which < 8)
                code = (r.*flags[which])(m, o, p);
            else if (which == 8)
                code = r.setPropertyIsConstant(m, o, p, pick.flag());
            else
                code = r.setPropertyIsCalibrationConstant(m, o, p, pick.flag());
            break;
        }
        NEXT_EDIT: {
            // Looks up the states of this very property, unlike switchStates, which gathers those
            // of the root. An unknown object or property leaves the list empty.
            const CLProtoPhysObjNot* ob = n.object(m, o);
            const CLProtoProperty* pp = ob ? ob->protoProperty(p) : nullptr;
            std::vector<std::string> states;
            if (pp)
                for (const auto& st : pp->SwitchStates)
                    states.push_back(st.first);
            switch (pick.choose(7)) {
            case 0: edit = "renamePropertySwitchState";
                code = r.renamePropertySwitchState(m, o, p, pick.name(states), pick.name(states)); break;
            case 1: edit = "setPropertySwitchStateValue";
                code = r.setPropertySwitchStateValue(m, o, p, pick.name(states), pick.integer()); break;
            case 2: {
                edit = "addNewPropertySwitch";
                // No map, the editor's No/Yes map, or one of picked names and values.
                std::map<std::string, long> states{{"No", 0}, {"Yes", 1}};
                // 0 passes a null pointer, 1 the No/Yes map as it stands, and 2 replaces its
                // contents. This `states` hides the vector of the same name outside the case.
                const int kind = pick.choose(3);
                if (kind == 2) {
                    states.clear();
                    // choose(4) gives 0 to 3 and the loop counts down to 0, so it picks one to
                    // four entries. The first name comes from the root's states, later ones have
                    // no candidates. A name drawn twice overwrites the earlier value, so the map
                    // may end up smaller.
                    for (int k = pick.choose(4); k >= 0; --k)
                        states[pick.name(states.empty() ? n.switchStates(m) : std::vector<std::string>{})] =
                            pick.flag() ? pick.choose(4) - 1 : pick.integer();
                }
                code = r.addNewPropertySwitch(m, o, p, kind == 0 ? nullptr : &states);
                break;
            }
            case 3: edit = "removePropertySwitchState"; code = r.removePropertySwitchState(m, o, p, pick.name(states)); break;
            case 4: edit = "setPropertyDisabledIfSwitchIsInStateSpecMMap";
                code = r.setPropertyDisabledIfSwitchIsInStateSpecMMap(m, o, p, pick.name(n.properties(m, o)), pick.choose(4) - 1,
                                                                      pick.flag(), pick.flag());
                break;
            case 5: edit = "addPropertyDisabledIfObjectHasChildOfType";
                code = r.addPropertyDisabledIfObjectHasChildOfType(m, o, p, pick.name(n.children(m, o))); break;
            default: edit = "removePropertyDisabledIfObjectHasChildOfType";
                code = r.removePropertyDisabledIfObjectHasChildOfType(m, o, p, pick.name(n.children(m, o))); break;
            }
            break;
        }
        NEXT_EDIT: {
            // The repository's own texts: messages, model type groups, library and documentation.
            std::list<std::string> members;
            // Adds none, one or two names. The draws are independent, so the list can hold the
            // same model type twice or one that does not exist.
            for (int k = pick.choose(3); k > 0; --k)
                members.push_back(pick.name(n.models()));
            const std::string message = pick.name(n.messages());
            const std::string group = pick.name(n.groups());
            switch (pick.choose(12)) {
            // The text is up to 64 arbitrary bytes, so the saved form must carry quotes, line ends
            // and invalid UTF-8 through a reread, unless the edit refuses or alters them.
            case 0: edit = "addModelMessage"; code = r.addModelMessage(pick.name({}), pick.text()); break;
            case 1: edit = "removeModelMessage"; code = r.removeModelMessage(message); break;
            case 2: edit = "renameModelMessage"; code = r.renameModelMessage(message, pick.name(n.messages())); break;
            // From here to the end of this switch `code` is not set. These calls may change the
            // file freely, but what they leave must save and read back to the same bytes.
            case 3: edit = "setModelMessageText"; r.setModelMessageText(message, pick.text()); break;
            // Takes an existing group or a new name, to try both adding to a group and creating
            // one.
            case 4: edit = "addModelTypeGroup"; r.addModelTypeGroup(pick.flag() ? group : pick.name({}), members); break;
            case 5: edit = "removeFromModelTypeGroup"; r.removeFromModelTypeGroup(group, members); break;
            case 6: edit = "removeModelTypeGroup"; r.removeModelTypeGroup(group); break;
            case 7: edit = "changeModelTypeGroupName"; r.changeModelTypeGroupName(group, pick.name(n.groups())); break;
            case 8: edit = "setLibraryPath"; r.setLibraryPath(pick.text()); break;
            case 9: edit = "setLibraryName"; r.setLibraryName(pick.text()); break;
            case 10: edit = "setDocPath"; r.setDocPath(pick.text()); break;
            default: edit = "setPdfDocName"; r.setPdfDocName(pick.text()); break;
            }
            break;
        }
        NEXT_EDIT: {
            edit = "giveAutomatic names";
            // Between -999 and 999, so the numbering may start below zero. Both calls get the same
            // counter, and the second starts from whatever the first left in it.
            long counter = pick.integer() % 1000;
            pick.remember(r.giveAutomaticObjectTypeName(m, &counter));
            pick.remember(r.giveAutomaticPropertyTypeName(m, o, &counter, "Property"));
            std::list<std::string> candidates;
            r.fillListWithPossibleSubmodelTypesForProtoObject(m, o, candidates);
            // Claims that nothing changed, which makes checkEdit compare the saved bytes:
            // suggesting names and listing candidates must not alter the repository.
            code = ewOkNothingChanged;
            break;
        }
        NEXT_EDIT: {
            // Names made from a name near the limit, which the steps above reach too seldom: a plot
            // type's copy, and a generator named after its state while another has that name. They
            // answer nothing: what they leave must still save and reopen.
            const std::string longer = pick.longName();
            const CLProtoModel* pm = n.model(m);
            if (pick.flag()) {
                edit = "copy of a plot type renamed near the limit";
                const bool inRepository = pick.flag();
                const std::string pt = pick.name(inRepository ? n.repositoryPlotTypes() : n.plotTypes(m));
                // Only a plain ewOk goes on to the copy; any other answer ends the step. Since
                // `code` stays csNoAnswer, a successful rename followed by a refused copy is not
                // taken for a refusal that changed the file.
                if ((inRepository ? r.renamePlotType(pt, longer) : r.setPlotTypeNameInModel(m, pt, longer)) != ewOk)
                    break;
                EnErrorWarning refusal = ewOk;
                const std::string copy = inRepository ? r.clonePlotTypeToRepository(longer, &refusal)
                                                      : r.clonePlotTypeFromModel(m, longer, &refusal);
                // A name must come exactly when there is no refusal. The rule is checked directly
                // here because `code` is not used to report this step.
                if (copy.empty() != (refusal != ewOk))
                    EditFuzz::fault("a copy's name and its refusal disagree", edit);
            } else if (pm && pm->treeRoot()) {
                edit = "generator for a state renamed near the limit";
                // Both names are copied into strings, so the edits that follow do not depend on
                // what the repository does to the objects behind pm.
                const std::string root = pm->treeRoot()->name(), sw = pm->independentVariableSwitch();
                std::vector<std::string> states;
                if (const CLProtoProperty* switchProperty = pm->treeRoot()->protoProperty(sw))
                    for (const auto& st : switchProperty->SwitchStates)
                        states.push_back(st.first);
                // With no states to pick from, both names are mostly long ones that fit no state,
                // and the calls below act on unknown names.
                const std::string first = pick.name(states), second = pick.name(states);
                // With states A and B: A takes the long name, gets a generator under it and is
                // named A again. B's generator is then removed, B takes the long name, and a
                // generator is asked for once more. Renaming A back first matters, since otherwise
                // B could not take that name. The answers are ignored, as any step may be refused.
                r.renamePropertySwitchState(m, root, sw, first, longer);
                r.addNewSimulationPointsGeneratorToModel(m, longer);
                r.renamePropertySwitchState(m, root, sw, longer, first);
                r.removeSimulationPointsGeneratorFromModel(m, second);
                r.renamePropertySwitchState(m, root, sw, second, longer);
                // Both ways to create a generator must cope with the name being taken, so the flag
                // chooses between a new one and a clone.
                if (pick.flag())
                    r.addNewSimulationPointsGeneratorToModel(m, longer);
                else
                    r.addNewSimulationPointsGeneratorToModelByClonning(m, longer, pick.name(states));
            }
            break;
        }
#undef EDIT
#undef NEXT_EDIT
        default:
            // Makes no edit but claims that nothing changed, so checkEdit tests that saving twice
            // in a row gives the same bytes.
            edit = "none";
            code = ewOkNothingChanged;
            break;
        }
        return code;
    });
    // Zero is the normal result for libFuzzer. Failures do not come back this way: fault() prints
    // the edit's label and aborts.
    return 0;
}
