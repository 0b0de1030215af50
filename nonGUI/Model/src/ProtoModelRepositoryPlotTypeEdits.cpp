// Edits of the plot types of a model type ("model mode") and of the repository itself.
#include "ProtoModelRepository.h"

#include "ConstStrings.h"
#include "NameRules.h"
#include "NumericAuxiliary.h"

#include <algorithm>

using namespace OrvaneNamespace;

namespace {

// New plot types are named with this stem and a number counted from 1, such as PlotType1.
const std::string csAutomaticPlotTypeStem = "PlotType";

// The plot type an edit addresses, with the model type it belongs to (null for the repository's).
struct CLPlotTypeTarget {
    // Null exactly when the lookup failed; Refusal then says why. Model can be set even so, when
    // the model type exists but the plot type does not.
    CLPlotType* Plot = nullptr;
    CLProtoModel* Model = nullptr;
    EnErrorWarning Refusal = ewOk;
};

// With `inRepository` the model name is ignored and Model stays null. That null is how the helpers
// below recognise the repository level.
CLPlotTypeTarget findTarget(const CLProtoModelRepository& rep, const std::string& m, const std::string& p,
                            bool inRepository)
{
    CLPlotTypeTarget t;
    if (!inRepository) {
        t.Model = rep.modelType(m);
        if (!t.Model) {
            t.Refusal = ewThereIsNoSuchModelType;
            return t;
        }
    }
    t.Plot = t.Model ? t.Model->plotType(p) : rep.plotType(p);
    if (!t.Plot)
        t.Refusal = ewThereIsNoSuchPlotType;
    return t;
}

// A null `model` selects the repository's own plot types. Edits pass the same `model` to each
// helper, so that names, friends and generators are judged at one level.
CLPlotType* plotTypeOfLevel(const CLProtoModelRepository& rep, const CLProtoModel* model, const std::string& name)
{
    return model ? model->plotType(name) : rep.plotType(name);
}

// Null entries are skipped at both levels. `f` runs inside the loop over the container, so it may
// change a plot type but must not add or remove one.
template <typename F> void forEachPlotTypeOfLevel(const CLProtoModelRepository& rep, CLProtoModel* model, F f)
{
    if (model) {
        for (CLPlotType* q : model->PlotTypes)
            if (q)
                f(*q);
        return;
    }
    for (const auto& e : rep.PlotTypes)
        if (e.second)
            f(*e.second);
}

// The generators that can mean the plot type `name` of that level: a model type's own, or, for a
// repository plot type, those of every model type without a plot type of that name.
template <typename F>
void forEachGeneratorNaming(const CLProtoModelRepository& rep, CLProtoModel* model, const std::string& name, F f)
{
    auto visit = [&](CLProtoModel* owner) {
        for (CLSimulationPointsGeneratorD* g : owner->SimulationPointGenerators)
            if (g && g->plotTypeName() == name)
                f(*g);
    };
    // A model type's plot type concerns only its own generators, so the other model types are not
    // visited.
    if (model) {
        visit(model);
        return;
    }
    for (const auto& e : rep.ModelTypeMap) {
        CLProtoModel* owner = *e.second;
        // A model type's own plot type hides the repository's one of the same name. If the
        // repository and model type A both have P and model type B has none, only B's generators
        // that name P are visited.
        if (owner && !owner->plotType(name))
            visit(owner);
    }
}

bool isUsedByGenerator(const CLProtoModelRepository& rep, CLProtoModel* model, const std::string& name)
{
    bool used = false;
    // The generator itself does not matter here, one visit is enough to set the flag. Hidden names
    // are left out by the same rule as in a rename.
    forEachGeneratorNaming(rep, model, name, [&](CLSimulationPointsGeneratorD&) { used = true; });
    return used;
}

// The first "<stem><n>" that no plot type of the level has.
std::string freePlotTypeName(const CLProtoModelRepository& rep, const CLProtoModel* model, const std::string& stem,
                             long from)
{
    // Counts up from `from` and takes the first gap: with PlotType1 and PlotType3 present and a
    // start at 1, the answer is PlotType2. The loop ends because a level holds only finitely many
    // plot types.
    for (long n = from;; ++n) {
        const std::string name = stem + ConvLongToString(n);
        if (!plotTypeOfLevel(rep, model, name))
            return name;
    }
}

// Adds a plot type to the level (a model type's at its end); answers its name.
std::string adopt(CLProtoModelRepository& rep, CLProtoModel* model, CLPlotType* plot)
{
    // The level takes over the pointer. The repository's map is keyed by the name, and emplace
    // does not replace an existing key, so the plot type must already carry its final, free name
    // when it arrives here.
    if (model)
        model->PlotTypes.push_back(plot);
    else
        rep.PlotTypes.emplace(plot->name(), plot);
    return plot->name();
}

EnErrorWarning axisIn(const CLPlotType& plot, int axis)
{
    // Axes count from 0: with three axes, 0, 1 and 2 pass and 3 is refused.
    return axis >= 0 && axis < plot.options().numberOfAxes() ? ewOk : ewNotOk;
}

} // namespace

// ---------------------------------------------------------------- names

namespace {

EnErrorWarning renameAtLevel(CLProtoModelRepository& rep, CLProtoModel* model, const std::string& oldName,
                             const std::string& newName)
{
    CLPlotType* plot = plotTypeOfLevel(rep, model, oldName);
    if (!plot)
        return ewThereIsNoSuchPlotType;
    // Legality is tested before equality, so an illegal name is refused even when it is the
    // present one.
    if (!isLegalName(newName))
        return ewIllegalName;
    // Has to come before the collision test, which would otherwise find the plot type itself.
    if (oldName == newName)
        return ewOk;
    if (plotTypeOfLevel(rep, model, newName))
        return ewNameCollision;
    // Judged before the repository's map changes: which model types can mean the old name.
    forEachGeneratorNaming(rep, model, oldName,
                           [&](CLSimulationPointsGeneratorD& g) { g.setPlotTypeName(newName); });
    // Friends are held by name, so each list of the level that mentions the old name has to follow
    // the rename, or the link would point to nothing.
    forEachPlotTypeOfLevel(rep, model, [&](CLPlotType& q) {
        std::replace(q.Friends.begin(), q.Friends.end(), oldName, newName);
    });
    if (!model) {
        // A map key cannot be changed in place. Extracting the node allows it and keeps the same
        // plot type pointer, and inserting puts the node where the new name sorts. A model type
        // keeps a plain list, so it needs no such step.
        auto node = rep.PlotTypes.extract(oldName);
        node.key() = newName;
        rep.PlotTypes.insert(std::move(node));
    }
    // The plot type's own name and its key in the repository's map have to stay equal, as adopt()
    // set them up.
    plot->setName(newName);
    return ewOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::renamePlotType(const std::string& oldName, const std::string& newName)
{
    // The null model selects the repository level.
    return renameAtLevel(*this, nullptr, oldName, newName);
}

EnErrorWarning CLProtoModelRepository::setPlotTypeNameInModel(const std::string& m, const std::string& oldName,
                                                              const std::string& newName)
{
    CLProtoModel* model = modelType(m);
    return model ? renameAtLevel(*this, model, oldName, newName) : ewThereIsNoSuchModelType;
}

// ---------------------------------------------------------------- fields

namespace {

template <typename Edit>
EnErrorWarning editPlotType(const CLProtoModelRepository& rep, const std::string& m, const std::string& p,
                            bool inRepository, Edit edit)
{
    const CLPlotTypeTarget t = findTarget(rep, m, p, inRepository);
    // The edit receives the model type as well, null for the repository, so that it can look up
    // other plot types at the same level.
    return t.Plot ? edit(*t.Plot, t.Model) : t.Refusal;
}

} // namespace

EnErrorWarning CLProtoModelRepository::setPlotTypeShortExportName(const std::string& m, const std::string& p,
                                                                  const std::string& text, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // The text is checked before it is stored, so a refused one leaves the present export name
        // in place.
        if (!isValidUtf8(text))
            return ewNotOk;
        plot.setShortExportName(text);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeTitle(const std::string& m, const std::string& p,
                                                        const std::string& text, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        if (!isValidUtf8(text))
            return ewNotOk;
        plot.options().setTitle(text);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeLineStyle(const std::string& m, const std::string& p, int style,
                                                            bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // The range test has to precede the cast, because an int from outside could otherwise
        // become a style the enumeration does not have. It relies on UnDefined being the first
        // style and FSteps the last.
        if (style < CLPlotOptions::UnDefined || style > CLPlotOptions::FSteps)
            return ewNotOk;
        plot.options().setLineStyle(static_cast<CLPlotOptions::EnLineStyle>(style));
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeIsChannelData(const std::string& m, const std::string& p, bool on,
                                                                bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        plot.options().setIsChannelData(on);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeFirstChannel(const std::string& m, const std::string& p,
                                                               int first, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // Channel 0 is allowed; only negative numbers are refused.
        if (first < 0)
            return ewNotOk;
        plot.options().setFirstChannel(first);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeNumberOfAxes(const std::string& m, const std::string& p, int n,
                                                               bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        if (n < 1 || n > CLPlotOptions::MaximumNumberOfAxes)
            return ewNotOk;
        CLPlotOptions& options = plot.options();
        // An editor may still show the unit of an axis that goes.
        for (std::size_t i = static_cast<std::size_t>(n); i < options.Axes.size(); ++i) {
            // This has to happen before setNumberOfAxes changes the axes, while the units can
            // still be reached. Going from four axes to two handles the indexes 2 and 3; when axes
            // are added, the loop does not run.
            Retired.retire(options.Axes[i].Unit);
            // Clearing the pointer leaves Retired as the only holder of the unit, so the options
            // cannot reach it a second time.
            options.Axes[i].Unit = nullptr;
        }
        options.setNumberOfAxes(n);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeNumberOfDependentVariableAxes(const std::string& m,
                                                                                const std::string& p, int n,
                                                                                bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        CLPlotOptions& options = plot.options();
        // At least one axis has to remain for the independent variable, except that a plot with a
        // single axis may count it as dependent. Three axes allow 1 or 2, two axes allow 1, and
        // one axis allows 1.
        const long most = options.numberOfAxes() > 1 ? options.numberOfAxes() - 1 : 1;
        if (n < 1 || n > most)
            return ewNotOk;
        options.setNumberOfDependentVariableAxes(n);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeAxisTitle(const std::string& m, const std::string& p,
                                                            const std::string& title, int axis, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // && skips setAxisName when the text is not valid UTF-8, so the axis keeps its title. The
        // axis index is left for setAxisName to judge, and its refusal becomes ewNotOk.
        return isValidUtf8(title) && plot.options().setAxisName(axis, title) ? ewOk : ewNotOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeAxisScale(const std::string& m, const std::string& p, int scale,
                                                            int axis, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // Guards the cast below and relies on the linear scale coming first and the logarithmic
        // one last in the enumeration.
        if (scale < CLPlotOptions::LinearScale || scale > CLPlotOptions::LogarithmicScale)
            return ewNotOk;
        return plot.options().setAxisScale(axis, static_cast<CLPlotOptions::EnScaleAxis>(scale)) ? ewOk : ewNotOk;
    });
}

EnErrorWarning CLProtoModelRepository::setPlotTypeAxisUnit(const std::string& m, const std::string& p,
                                                           CLUnit& unit, int axis, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // The index has to be checked here because Axes is indexed directly further down, without
        // a setter that could refuse it.
        if (axisIn(plot, axis) != ewOk)
            return ewNotOk;
        CLUnit* copy = nullptr;
        // The unit is obtained in a local pointer first. If this fails, its code goes back to the
        // caller and the axis still has its present unit.
        const EnErrorWarning code = axisUnitFor(UnitsRepository, unit, copy);
        if (code != ewOk)
            return code;
        // A reference to the pointer inside the options, so that the assignment below replaces the
        // axis's unit and not a local copy of it.
        CLUnit*& slot = plot.options().Axes[static_cast<std::size_t>(axis)].Unit;
        // The old unit is retired before the slot is overwritten, since afterwards nothing here
        // would point to it.
        Retired.retire(slot);
        slot = copy;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::addAsFriendToPlotType(const std::string& m, const std::string& p,
                                                             const std::string& friendName, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel* model) {
        // The friend has to exist at the same level as the plot type: one of a model type cannot
        // name a plot type that only the repository has.
        if (!plotTypeOfLevel(*this, model, friendName))
            return ewThereIsNoSuchPlotType;
        // Refuses the plot type itself and a friend it already lists, so names stay unique in the
        // list. Friendship is one-sided here: adding B to A does not change B's list.
        if (friendName == plot.name() ||
            std::find(plot.Friends.begin(), plot.Friends.end(), friendName) != plot.Friends.end())
            return ewNotOk;
        plot.Friends.push_back(friendName);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::removeFriendFromPlotType(const std::string& m, const std::string& p,
                                                                const std::string& friendName, bool inRepository)
{
    return editPlotType(*this, m, p, inRepository, [&](CLPlotType& plot, CLProtoModel*) {
        // The name is looked for in the list alone, so it can be taken out whether or not a plot
        // type of that name exists.
        auto f = std::find(plot.Friends.begin(), plot.Friends.end(), friendName);
        if (f == plot.Friends.end())
            return ewNotOk;
        plot.Friends.erase(f);
        return ewOk;
    });
}

// ---------------------------------------------------------------- the lists

std::string CLProtoModelRepository::addNewPlotTypeToRepository()
{
    return adopt(*this, nullptr, new CLPlotType(freePlotTypeName(*this, nullptr, csAutomaticPlotTypeStem, 1)));
}

std::string CLProtoModelRepository::addNewPlotTypeToModel(const std::string& m)
{
    CLProtoModel* model = modelType(m);
    // The empty string is the refusal, since this method has no code to return.
    if (!model)
        return std::string();
    return adopt(*this, model, new CLPlotType(freePlotTypeName(*this, model, csAutomaticPlotTypeStem, 1)));
}

namespace {

std::string cloneAtLevel(CLProtoModelRepository& rep, CLProtoModel* model, const std::string& p,
                         EnErrorWarning& refusal)
{
    const CLPlotType* source = plotTypeOfLevel(rep, model, p);
    if (!source) {
        refusal = ewThereIsNoSuchPlotType;
        return std::string();
    }
    // The user knows the copy by this name: one cut short would no longer tell whose copy it is.
    const std::string name = freePlotTypeName(rep, model, p + csCloneSuffix, 0);
    // Tested before the copy is allocated, so a refusal leaves nothing to release.
    if (!isLegalName(name)) {
        refusal = ewIllegalName;
        return std::string();
    }
    auto* copy = new CLPlotType(*source);
    // The copy must get its own name before adopt(), which uses the name as the key in the
    // repository's map.
    copy->setName(name);
    refusal = ewOk;
    return adopt(rep, model, copy);
}

EnErrorWarning removeAtLevel(CLProtoModelRepository& rep, CLProtoModel* model, const std::string& p)
{
    CLPlotType* plot = plotTypeOfLevel(rep, model, p);
    if (!plot)
        return ewThereIsNoSuchPlotType;
    // A plot type that a generator still names stays, or that generator would refer to nothing.
    // For a repository plot type, generators of a model type with its own plot type of that name
    // do not count.
    if (isUsedByGenerator(rep, model, p))
        return ewPlotTypeIsUsedByAtLeastOneSimulationPointGenerator;
    // This only takes the pointer out of its container; the object lives on until it is retired
    // below.
    if (model)
        model->PlotTypes.remove(plot);
    else
        rep.PlotTypes.erase(p);
    // By now the plot type has left its level, so just the remaining ones are visited and lose it
    // as a friend.
    forEachPlotTypeOfLevel(rep, model, [&](CLPlotType& q) { q.Friends.remove(p); });
    rep.retiredObjects().retire(plot);
    return ewOk;
}

} // namespace

std::string CLProtoModelRepository::clonePlotTypeToRepository(const std::string& p, EnErrorWarning* refusal)
{
    EnErrorWarning code = ewOk;
    const std::string name = cloneAtLevel(*this, nullptr, p, code);
    // The caller may pass null when the code is of no interest. Otherwise it is written on success
    // too, as ewOk.
    if (refusal)
        *refusal = code;
    return name;
}

std::string CLProtoModelRepository::clonePlotTypeFromModel(const std::string& m, const std::string& p,
                                                           EnErrorWarning* refusal)
{
    CLProtoModel* model = modelType(m);
    // Starts as the answer for an unknown model type; cloneAtLevel overwrites it on each of its
    // paths when the model type exists.
    EnErrorWarning code = ewThereIsNoSuchModelType;
    const std::string name = model ? cloneAtLevel(*this, model, p, code) : std::string();
    if (refusal)
        *refusal = code;
    return name;
}

EnErrorWarning CLProtoModelRepository::removePlotType(const std::string& p) { return removeAtLevel(*this, nullptr, p); }

EnErrorWarning CLProtoModelRepository::removePlotTypeFromModel(const std::string& m, const std::string& p)
{
    CLProtoModel* model = modelType(m);
    return model ? removeAtLevel(*this, model, p) : ewThereIsNoSuchModelType;
}

void CLProtoModelRepository::movePlotTypeInModelToFrontOrEnd(const std::string& m, const std::string& p,
                                                             bool toFront)
{
    CLProtoModel* model = modelType(m);
    if (!model)
        return;
    std::list<CLPlotType*>& list = model->PlotTypes;
    // Null entries have to be skipped before the name is read. An unknown plot type or model type
    // simply leaves the order unchanged, as there is no code to return.
    auto f = std::find_if(list.begin(), list.end(), [&](const CLPlotType* q) { return q && q->name() == p; });
    if (f != list.end())
        list.splice(toFront ? list.begin() : list.end(), list, f);
}
