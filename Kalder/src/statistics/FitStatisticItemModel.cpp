/*
 * Shows one statistic of a repository as a two-column property tree and writes the user's edits
 * back to it. Binding a repository and a statistic clears the tree, rebuilds its rows and stores
 * an index for each property, and the edit methods later use these indexes to tell which cell they
 * deal with. An edit goes to the repository or the statistic first; the cell and the change signal
 * follow only if no error code came back. Adding or removing a parameter changes the shape of the
 * tree, so it runs the whole binding again, and indexes taken before that must not be used
 * afterwards. Adding or cloning a statistic only extends the repository and returns the new name,
 * leaving the shown statistic as it was.
 */
#include "FitStatisticItemModel.h"

#include "EditorHelpers.h"
#include "EditorSettings.h"
#include "FitStatisticRepository.h"
#include "NumericAuxiliary.h"
#include "stringConstants.h"

#include <cfloat>
#include <climits>
#include <list>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Counts up from 0 until stem plus number is not in the set, so gaps are filled first. With
// "noname0" and "noname2" taken, n = 0 is rejected and n = 1 gives "noname1". The set is finite,
// so the loop ends.
std::string firstFreeName(const std::string& stem, const std::unordered_set<std::string>& taken)
{
    for (long n = 0;; ++n) {
        std::string name = stem + ConvLongToString(n);
        if (!taken.count(name))
            return name;
    }
}

// The name is escaped before it goes into the message because the text is HTML: a name such as
// "a<b" would otherwise be read as markup.
void showFunctionOfOtherKindMessage(const std::string& function)
{
    showCriticalMessage(CLFitStatisticItemModel::tr("<html>There is already a function with name <b>%1</b> in the "
                                                    "current repository, but with a different type. Please choose "
                                                    "another name.</html>")
                            .arg(fromStdString(function).toHtmlEscaped()));
}

namespace {

// Collects the keys of a map into a set that firstFreeName can search. Works for both the real and
// the integer parameter maps, whose value types differ.
template <typename Map> std::unordered_set<std::string> keysOf(const Map& map)
{
    std::unordered_set<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

// Null entries in the repository list are skipped, here as in the other loops over it, so a gap in
// the list adds no name.
std::unordered_set<std::string> statisticNames(const CLFitStatisticRepository& rep)
{
    std::unordered_set<std::string> names;
    names.reserve(rep.FitStatisticList.size());
    for (const CLFitStatistic* s : rep.FitStatisticList)
        if (s)
            names.insert(s->name());
    return names;
}

// Shifts the effect from -1..1 to the table positions 0..2, so -1 reads entry 0 and 1 reads entry
// 2. Other values give a null string instead of reading outside the table.
QString effectText(int effect)
{
    return effect >= -1 && effect <= 1 ? QString::fromLatin1(csEffectOfNormalization[effect + 1]) : QString();
}

// The repository setters for function names share this signature: the statistic's name, then the
// function's name. That lets setFunctionName pick one from a table.
typedef EnErrorWarning (CLFitStatisticRepository::*FunctionNameSetter)(const std::string&, const std::string&);

} // namespace

CLFitStatisticItemModel::CLFitStatisticItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLFitStatisticItemModel::CLFitStatisticItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLFitStatisticItemModel::~CLFitStatisticItemModel() = default;

// Reads the digits and the colour into members only. Cells already filled keep their old rounding
// and colour until setValuesOnDisplay writes them again.
void CLFitStatisticItemModel::refreshEditorOptions()
{
    // Missing or unusable shared settings fall back to built-in digits, so no number shows as 0 digits.
    const CLEditorSettings settings({KeyParameterPrecision, KeyParameterDisplayPrecision}, {});
    EditorSignificandDigits = settings.digits(KeyParameterPrecision, CLEditorSettings::BuiltInEditorDigits);
    DisplaySignificandDigits = settings.digits(KeyParameterDisplayPrecision, CLEditorSettings::BuiltInDisplayDigits);
    DisplayTextColor = settings.color(KeyDisplayParameterColor, QColor(Qt::blue));
}

void CLFitStatisticItemModel::forgetIndexes()
{
    // These are plain indexes, not persistent ones, so they do not follow changes in the model. A
    // new index member has to be added here too, or it would outlive the rows it pointed to.
    for (QModelIndex* i : {&NameStIndex, &NormalizationEffectIndex, &AtLeastAsympChiSqDistIndex,
                           &MayBeParameterErrorStatisticIndex, &FitStatiFuncNameIndex, &DFitStatiFuncNameIndex,
                           &ApproxDDFitStatiFuncNameIndex, &FitStatiDApproxDDFuncNameIndex, &SqRootVecFuncNameIndex,
                           &DSqRootVecFuncNameIndex, &GoodnessOfFitStatisticNameIndex,
                           &ParameterErrorStatisticNameIndex, &HelpPrefixIndex, &RealParIndex, &IntParIndex})
        *i = QModelIndex();
}

// Binds the model and rebuilds it from nothing. A null repository leaves an empty model; a null
// statistic stands for the first one in the repository, and if there is none the model stays empty
// as well.
void CLFitStatisticItemModel::addRepositoryStatistic(CLFitStatisticRepository* rep, CLFitStatistic* xsta)
{
    // The old rows go before the new pointers are stored, and the indexes are reset before the
    // early returns below, so none of them can still point to a removed row.
    clear();
    StRepository = rep;
    Statisztika = xsta;
    forgetIndexes();
    if (!rep)
        return;
    // Takes the first non-null entry of the list when the caller named no statistic.
    if (!Statisztika)
        for (CLFitStatistic* s : rep->FitStatisticList)
            if (s) {
                Statisztika = s;
                break;
            }
    if (!Statisztika)
        return;
    const CLFitStatistic& st = *Statisztika;

    // Columns have to exist before their headers are set, since the model refuses header data for
    // a section it does not have.
    insertColumns(0, 2);
    setHeaderData(0, Qt::Horizontal, tr("Property"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Value"), Qt::EditRole);
    insertRows(0, 15);

    struct Row {
        QString Label;
        QString ToolTip;
        QModelIndex* Member;
    };
    // The position in this array is the row number in the tree, and Member says which index is to
    // remember that row. The array size, the number of inserted rows and the loop bound must
    // agree, and the two parameter groups must stay at positions 13 and 14, because the loop below
    // treats rows from 13 on differently.
    const Row rows[15] = {
        {"Name", tr("<html>It is the name of the statistic according to which it will be identified, and appear "
                    "for the user.</html>"),
         &NameStIndex},
        {"Effect of normalization",
         tr("<html>It determines, shows, how the normalization of the data effects the statistic.</html>"),
         &NormalizationEffectIndex},
        {"At least asymptotically\nconverges to " + Chi_Square + " distribution", QString(),
         &AtLeastAsympChiSqDistIndex},
        {"May be used as parameter\n error statistic", QString(), &MayBeParameterErrorStatisticIndex},
        {"Function name", tr("<html>It is the name of the function calculating the contribution of a single data "
                             "point to the statistic.</html>"),
         &FitStatiFuncNameIndex},
        {"DFunction name", tr("<html>It is the name of the function calculating the contribution of a single data "
                              "point to the derivatives (according to the fitting parameters) of the "
                              "statistic.</html>"),
         &DFitStatiFuncNameIndex},
        {"ApproxDDFunction name",
         tr("<html>It is the name of the function calculating the contribution of a single data point to the "
            "approximate second order derivatives (according to the fitting parameters) of the statistic.</html>"),
         &ApproxDDFitStatiFuncNameIndex},
        {"Statistic and derivatives\n function and name",
         tr("<html>It is the name of the function calculating the contribution of a single data point to the "
            "statistic, its derivatives and its approximate second order derivatives.</html>"),
         &FitStatiDApproxDDFuncNameIndex},
        {"Square root vector function", tr("<html>It is the name of the function calculating the square root "
                                           "vector corresponding to the statistic.</html>"),
         &SqRootVecFuncNameIndex},
        {"Derivative square root vector function",
         tr("<html>It is the name of the function calculating the derivatives of the square root vector "
            "corresponding to the statistic.</html>"),
         &DSqRootVecFuncNameIndex},
        {"Goodness of fit statistic", QString(), &GoodnessOfFitStatisticNameIndex},
        {"Parameter error statistic", QString(), &ParameterErrorStatisticNameIndex},
        {"Help prefix", tr("<html>It is the destination according to which the statistic can be found in the help "
                           "of the repository.</html>"),
         &HelpPrefixIndex},
        {"Real parameters",
         tr("<html>It contains the real number based parameters of the statistic, if there are such.</html>"),
         &RealParIndex},
        {"Integer parameters",
         tr("<html>It contains the integer number based parameters of the statistic, if there are such.</html>"),
         &IntParIndex},
    };
    // Ordinary properties remember their value cell in column 1. The two groups remember column 0,
    // because child rows hang under the first column: row 4 stores index(4, 1), while row 13
    // stores index(13, 0).
    for (int r = 0; r < 15; ++r) {
        const QModelIndex label = index(r, 0);
        setData(label, rows[r].Label, Qt::DisplayRole);
        if (!rows[r].ToolTip.isEmpty())
            setData(label, rows[r].ToolTip, Qt::ToolTipRole);
        *rows[r].Member = r >= 13 ? label : index(r, 1);
    }
    setData(NameStIndex, fromStdString(st.name()));
    // The cell holds the effect twice: as readable text for display and as the plain number under
    // the user role, so the number need not be recovered from the text. setNormalizationEffect
    // keeps the two in step.
    setData(NormalizationEffectIndex, effectText(st.normalizationEffect()));
    setData(NormalizationEffectIndex, int(st.normalizationEffect()), Qt::UserRole);
    // The two flags are stored as check states without text. toggleFlag reads the state back from
    // this same role.
    setData(AtLeastAsympChiSqDistIndex, st.hasChiSquareDistributionAtLeastAsymptotically() ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    setData(MayBeParameterErrorStatisticIndex, st.mayBeParameterErrorStatistic() ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    setData(FitStatiFuncNameIndex, fromStdString(st.fitStatisticFunctionName()));
    setData(DFitStatiFuncNameIndex, fromStdString(st.dFitStatisticFunctionName()));
    setData(ApproxDDFitStatiFuncNameIndex, fromStdString(st.approximateDDFitStatisticFunctionName()));
    setData(FitStatiDApproxDDFuncNameIndex, fromStdString(st.fitStatisticAndDerivativesFunctionName()));
    setData(SqRootVecFuncNameIndex, fromStdString(st.squareRootVectorFunctionName()));
    setData(DSqRootVecFuncNameIndex, fromStdString(st.dSquareRootVectorFunctionName()));
    setData(GoodnessOfFitStatisticNameIndex, fromStdString(st.goodnessOfFitStatisticName()));
    setData(ParameterErrorStatisticNameIndex, fromStdString(st.parameterErrorStatisticName()));
    setData(HelpPrefixIndex, fromStdString(st.helpPrefix()));

    // Inserts the parameter rows under `group` and gives each parameter its three number rows.
    auto addParameters = [this](const QModelIndex& group, const std::list<std::string>& names, auto&& limitsOf,
                                auto&& showNumbers) {
        // A statistic without parameters of this kind leaves its group row childless, and no
        // request to expand it is sent.
        if (names.empty())
            return;
        // Columns first: rows inserted under an item without columns have no valid index yet.
        insertColumns(0, 2, group);
        insertRows(0, int(names.size()), group);
        int i = 0;
        for (const std::string& name : names) {
            const QModelIndex parameter = index(i++, 0, group);
            setData(parameter, fromStdString(name));
            // A name without an entry in the limits map still gets its row, but no number rows and
            // no summary. The pointer leads into the statistic's own map and is used only within
            // this pass.
            const auto* limits = limitsOf(name);
            if (!limits)
                continue;
            // The order of the three rows is a contract: the value setters decide by row number 0,
            // 1 or 2 whether the default, the minimum or the maximum is meant.
            insertColumns(0, 2, parameter);
            insertRows(0, 3, parameter);
            setData(index(0, 0, parameter), "Value");
            setData(index(1, 0, parameter), "Minimum");
            setData(index(2, 0, parameter), "Maximum");
            showNumbers(parameter, *limits);
        }
        // Sent only after the children are in place, so that a view has something to expand.
        Q_EMIT pleaseExpand(group);
    };

    std::list<std::string> names;
    st.obtainRealParametersNameList(names);
    addParameters(
        RealParIndex, names,
        [&st](const std::string& n) -> const STRealParameterDefaultLimits* {
            const auto it = st.StatRealParametersLimitsDefaults.find(n);
            return it == st.StatRealParametersLimitsDefaults.end() ? nullptr : &it->second;
        },
        [this](const QModelIndex& parameter, const STRealParameterDefaultLimits& l) {
            // Only the last of the three calls asks for the summary, since the summary is read
            // from the displayed cells and all of them must be filled by then.
            setValuesOnDisplay(index(0, 1, parameter), l.defValue, false);
            setValuesOnDisplay(index(1, 1, parameter), l.minValue, false);
            setValuesOnDisplay(index(2, 1, parameter), l.maxValue, true);
        });
    st.obtainIntegerParametersNameList(names);
    addParameters(
        IntParIndex, names,
        [&st](const std::string& n) -> const STIntegerParameterDefaultLimits* {
            const auto it = st.StatIntegerParametersLimitsDefaults.find(n);
            return it == st.StatIntegerParametersLimitsDefaults.end() ? nullptr : &it->second;
        },
        [this](const QModelIndex& parameter, const STIntegerParameterDefaultLimits& l) {
            // Integers are stored as text, and integerValueAt parses that text again. The summary
            // is built once the three cells are filled.
            setData(index(0, 1, parameter), QString("%1").arg(qlonglong(l.defValue)));
            setData(index(1, 1, parameter), QString("%1").arg(qlonglong(l.minValue)));
            setData(index(2, 1, parameter), QString("%1").arg(qlonglong(l.maxValue)));
            setIntegerSummary(parameter);
        });
}

// Writes the collapsed view of a parameter beside its name, in the order default, minimum,
// maximum. Cells holding 0, -5 and 5 give "[0, -5, 5]". It reads the cells, not the statistic, so
// they must be up to date before the call.
void CLFitStatisticItemModel::setIntegerSummary(const QModelIndex& parameterRow)
{
    setData(parameterRow.sibling(parameterRow.row(), 1), QString("[%1, %2, %3]")
                                                             .arg(index(0, 1, parameterRow).data().toString(),
                                                                  index(1, 1, parameterRow).data().toString(),
                                                                  index(2, 1, parameterRow).data().toString()));
}

// Text that is not a number gives 0 with ok set to false, so a caller that has to tell this from a
// real 0 must look at ok.
long CLFitStatisticItemModel::integerValueAt(const QModelIndex& index, bool* ok)
{
    return long(index.data(Qt::DisplayRole).toString().toLongLong(ok));
}

// Puts one real number into a cell in two precisions: the coarser display value is what the user
// sees, while the tooltip keeps the value with the editor's digits. If the roundings give 1.23 and
// 1.2346, the cell shows 1.23, the tooltip 1.2346, and the text takes the display colour to tell
// that digits are hidden.
void CLFitStatisticItemModel::setValuesOnDisplay(const QModelIndex& ind, double toThisValue, bool SetSummaryToo)
{
    if (!ind.isValid())
        return;
    const double xval = roundDouble(toThisValue, DisplaySignificandDigits);
    const double xeval = roundDouble(toThisValue, EditorSignificandDigits);
    // Magnitudes below DBL_MIN, the smallest normal double (about 2.2e-308), are shown as plain 0.
    // The tooltip still gets the rounded value itself.
    setData(ind, OrvaneNamespace_Methods::Absz(xval) >= DBL_MIN ? xval : 0.0, Qt::DisplayRole);
    setData(ind, xeval, Qt::ToolTipRole);
    // Written as a negated equality, so NaN, which is not equal even to itself, also gets the
    // marking colour.
    setData(ind, !(xeval == xval) ? DisplayTextColor : DefaultTextColor, Qt::ForegroundRole);
    if (SetSummaryToo) {
        // The number cells are children of the parameter's column 0 item, so the summary cell is
        // the sibling of the parent in column 1. The other two number cells must already be
        // filled.
        const QModelIndex parameter = ind.parent();
        setData(parameter.sibling(parameter.row(), 1), QString("[%1, %2, %3]")
                                                           .arg(index(0, 1, parameter).data().toString(),
                                                                index(1, 1, parameter).data().toString(),
                                                                index(2, 1, parameter).data().toString()));
    }
}

// Tells the view which cell is edited when the user acts on another one in the same row, so that
// clicking a label opens the editor of its value.
QModelIndex CLFitStatisticItemModel::buddy(const QModelIndex& ind) const
{
    if (!ind.isValid())
        return ind;
    // Matching needs both the row and the parent: row 0 also occurs under each group and each
    // parameter, and by row alone those cells would be sent to the statistic's name.
    for (const QModelIndex* m : {&NameStIndex, &NormalizationEffectIndex, &AtLeastAsympChiSqDistIndex,
                                 &MayBeParameterErrorStatisticIndex, &FitStatiFuncNameIndex, &DFitStatiFuncNameIndex,
                                 &ApproxDDFitStatiFuncNameIndex, &FitStatiDApproxDDFuncNameIndex,
                                 &SqRootVecFuncNameIndex, &DSqRootVecFuncNameIndex, &GoodnessOfFitStatisticNameIndex,
                                 &ParameterErrorStatisticNameIndex, &HelpPrefixIndex})
        if (m->isValid() && ind.row() == m->row() && ind.parent() == m->parent())
            return *m;
    for (const QModelIndex* group : {&RealParIndex, &IntParIndex}) {
        // The parent of a top-level cell is an invalid index, and two invalid indexes compare
        // equal. Without this test an unset group would claim all top-level rows.
        if (!group->isValid())
            continue;
        // In a parameter row the name in column 0 is the editable part, because column 1 is only
        // the computed summary.
        const QModelIndex parent = ind.parent();
        if (parent == *group)
            return ind.sibling(ind.row(), 0);
        // One level deeper are the number rows, where column 0 is a fixed caption and column 1
        // holds the number.
        if (parent.isValid() && parent.parent() == *group)
            return ind.sibling(ind.row(), 1);
    }
    // The group rows and anything not matched above stand for themselves.
    return ind;
}

// ---------------------------------------------------------------------------------------------
// Cell edits

void CLFitStatisticItemModel::setName(std::string toThis)
{
    if (!bound() || toThis == Statisztika->name())
        return;
    // Copied before the rename, because the signal below has to report the old name after the
    // statistic already carries the new one.
    const std::string PrevNa = Statisztika->name();
    // The rename goes through the repository and not straight to the statistic, as only the
    // repository can tell whether another statistic has the name. In the refused cases the cell
    // keeps the old text.
    switch (StRepository->renameFitStatistic(PrevNa, toThis)) {
    case ewOk:
        setData(NameStIndex, fromStdString(toThis));
        // Listeners hear of the pair of names first and of the general change second, so those
        // that look statistics up by name can adapt before they react to the change.
        Q_EMIT statisticNameChanged(PrevNa, toThis);
        Q_EMIT repositoryChanged();
        break;
    case ewIllegalName: showCriticalMessage(tr("<html>Illegal name.</html>")); break;
    case ewThereIsAlreadySuchAStatistic:
        showCriticalMessage(tr("<html>There is already a statistic named <b>%1</b>. Please choose another "
                               "name.</html>")
                                .arg(fromStdString(toThis).toHtmlEscaped()));
        break;
    case ewThereIsNoSuchStatistic: showCriticalMessage(tr("<html>The specified statistic was not found.</html>")); break;
    default: break;
    }
}

void CLFitStatisticItemModel::setNormalizationEffect(int toThis)
{
    // The range test comes before the cast to the enumeration and matches the range effectText has
    // texts for. An unchanged value returns early and does not mark the repository as changed.
    if (!bound() || toThis == int(Statisztika->normalizationEffect()) || toThis < -1 || toThis > 1)
        return;
    Statisztika->setNormalizationEffect(CLFitStatistic::EnEffectOfNormalization(toThis));
    setData(NormalizationEffectIndex, effectText(toThis));
    setData(NormalizationEffectIndex, toThis, Qt::UserRole);
    Q_EMIT repositoryChanged();
}

void CLFitStatisticItemModel::setFunctionName(std::string ToThis, const QModelIndex& indThOne)
{
    // The present name is taken from the cell, which works for whichever of the six function cells
    // was passed in.
    if (!bound() || ToThis == toUtf8StdString(indThOne.data().toString()))
        return;
    // Ties each function name cell to its repository setter. A further function name row needs an
    // entry here, otherwise its edits are dropped without a message.
    const struct {
        const QModelIndex* Member;
        FunctionNameSetter Setter;
    } setters[] = {
        {&FitStatiFuncNameIndex, &CLFitStatisticRepository::setFitStatisticFunctionName},
        {&DFitStatiFuncNameIndex, &CLFitStatisticRepository::setDFitStatisticFunctionName},
        {&ApproxDDFitStatiFuncNameIndex, &CLFitStatisticRepository::setApproximateDDFitStatisticFunctionName},
        {&FitStatiDApproxDDFuncNameIndex, &CLFitStatisticRepository::setFitStatisticDApproximateDDName},
        {&SqRootVecFuncNameIndex, &CLFitStatisticRepository::setSquareRootVectorFunctionName},
        {&DSqRootVecFuncNameIndex, &CLFitStatisticRepository::setDSquareRootVectorFunctionName},
    };
    // Stays at this value when the index matches none of the cells, and then the switch below
    // falls to its default and nothing changes.
    EnErrorWarning code = ewNotOk;
    for (const auto& s : setters)
        if (indThOne.isValid() && indThOne == *s.Member) {
            code = (StRepository->*s.Setter)(Statisztika->name(), ToThis);
            break;
        }
    switch (code) {
    case ewOk:
        setData(indThOne, fromStdString(ToThis));
        Q_EMIT repositoryChanged();
        break;
    case ewThereIsNoSuchStatistic:
        showCriticalMessage(tr("<html>The specified statistic was not found.</html>"));
        break;
    case ewFunctionWithSameNameDifferentTypeExists: showFunctionOfOtherKindMessage(ToThis); break;
    default: break;
    }
}

// Common path for texts the statistic accepts without an error code, so the cell is written
// unconditionally after the setter. The getter serves only to detect an edit that changes nothing.
void CLFitStatisticItemModel::setText(const std::string& toThis, const QModelIndex& cell, TextGetter get,
                                      TextSetter set)
{
    if (!bound() || toThis == (Statisztika->*get)())
        return;
    (Statisztika->*set)(toThis);
    setData(cell, fromStdString(toThis));
    Q_EMIT repositoryChanged();
}

void CLFitStatisticItemModel::setHelpPrefix(std::string toThis)
{
    setText(toThis, HelpPrefixIndex, &CLFitStatistic::helpPrefix, &CLFitStatistic::setHelpPrefix);
}

void CLFitStatisticItemModel::setGoodnessOfFitStatistic(std::string toThis)
{
    setText(toThis, GoodnessOfFitStatisticNameIndex, &CLFitStatistic::goodnessOfFitStatisticName,
            &CLFitStatistic::setGoodnessOfFitStatisticName);
}

void CLFitStatisticItemModel::setParameterErrorStatistic(std::string toThis)
{
    setText(toThis, ParameterErrorStatisticNameIndex, &CLFitStatistic::parameterErrorStatisticName,
            &CLFitStatistic::setParameterErrorStatisticName);
}

// Flips a flag from its displayed state and then refreshes the related name cell, which the same
// setter may have altered. The second cell must be read after the setter has run, or it would show
// the former name.
void CLFitStatisticItemModel::toggleFlag(const QModelIndex& flag, FlagSetter set, const QModelIndex& related,
                                         TextGetter relatedName)
{
    // An unset index yields an invalid variant, which would otherwise convert to 0 and pass for an
    // unchecked box.
    const QVariant state = flag.data(Qt::CheckStateRole);
    if (!bound() || !state.isValid())
        return;
    const bool on = state.toInt() != Qt::Checked;
    (Statisztika->*set)(on, true);
    setData(flag, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // The core may make the statistic its own related statistic, or stop doing so.
    setData(related, fromStdString((Statisztika->*relatedName)()));
    Q_EMIT repositoryChanged();
}

// The argument is ignored: the stored index identifies the flag, so it does not matter which cell
// of the row was activated.
void CLFitStatisticItemModel::revertAtLeastAsymptoticallyChiSquare(const QModelIndex&)
{
    toggleFlag(AtLeastAsympChiSqDistIndex, &CLFitStatistic::setHasChiSquareDistributionAtLeastAsymptotically,
               GoodnessOfFitStatisticNameIndex, &CLFitStatistic::goodnessOfFitStatisticName);
}

void CLFitStatisticItemModel::revertMayBeParameterErrorStatistic(const QModelIndex&)
{
    toggleFlag(MayBeParameterErrorStatisticIndex, &CLFitStatistic::setMayBeParameterErrorStatistic,
               ParameterErrorStatisticNameIndex, &CLFitStatistic::parameterErrorStatisticName);
}

// Shared by real and integer parameters; the flag selects the statistic's method and the wording
// of the message.
void CLFitStatisticItemModel::renameParameterAtIndex(const std::string& ToThis, const QModelIndex& indThOne, bool real)
{
    // The text in the cell is the key under which the statistic looks the parameter up, so the
    // cell may be rewritten only after a successful rename.
    const std::string CurrName = toUtf8StdString(indThOne.data().toString());
    if (!bound() || ToThis == CurrName)
        return;
    const EnErrorWarning code = real ? Statisztika->renameRealParameter(CurrName, ToThis)
                                     : Statisztika->renameIntegerParameter(CurrName, ToThis);
    switch (code) {
    case ewOk:
        setData(indThOne, fromStdString(ToThis));
        Q_EMIT repositoryChanged();
        break;
    case ewIllegalName: showCriticalMessage(tr("<html>Illegal name.</html>")); break;
    case ewThereIsAlreadySuchParameter:
        showCriticalMessage((real ? tr("<html>There is already a real parameter named <b>%1</b>. Please choose "
                                       "another name.</html>")
                                  : tr("<html>There is already an integer parameter named <b>%1</b>. Please choose "
                                       "another name.</html>"))
                                .arg(fromStdString(ToThis).toHtmlEscaped()));
        break;
    case ewNoSuchParameter: showCriticalMessage(tr("<html>The specified parameter was not found.</html>")); break;
    default: break;
    }
}

void CLFitStatisticItemModel::renameRealParameterAtIndex(std::string ToThis, const QModelIndex& indThOne)
{
    renameParameterAtIndex(ToThis, indThOne, true);
}

void CLFitStatisticItemModel::renameIntegerParameterAtIndex(std::string ToThis, const QModelIndex& indThOne)
{
    renameParameterAtIndex(ToThis, indThOne, false);
}

void CLFitStatisticItemModel::setRealParameterValueAtIndex(double ToThis, const QModelIndex& indThOne)
{
    // Compared with the tooltip, which has the editor's digits, and not with the coarser displayed
    // text. If 1.2346 is displayed as 1.23, entering 1.23 is therefore a real change and is
    // stored.
    if (!bound() || !indThOne.isValid() || ToThis == indThOne.data(Qt::ToolTipRole).toDouble())
        return;
    // The parent of a number cell is the parameter's column 0 item, whose text is the parameter
    // name.
    const std::string name = toUtf8StdString(indThOne.parent().data().toString());
    EnErrorWarning code = ewNotOk;
    switch (indThOne.row()) {
    case 0: code = Statisztika->setRealParameterDefaultValue(name, ToThis); break;
    case 1: code = Statisztika->setRealParameterMinValue(name, ToThis); break;
    case 2: code = Statisztika->setRealParameterMaxValue(name, ToThis); break;
    default: break;
    }
    // A refused value gives no message; the cell, its tooltip and the summary simply stay as they
    // were.
    if (code != ewOk)
        return;
    setValuesOnDisplay(indThOne, ToThis, true);
    Q_EMIT repositoryChanged();
}

void CLFitStatisticItemModel::setIntegerParameterValueAtIndex(long ToThis, const QModelIndex& indThOne)
{
    // Tells a cell that really shows 0 from one whose text cannot be parsed, as both read as 0.
    // Without it, entering 0 into an unparsable cell would count as no change and be lost.
    bool shown = false;
    const long current = integerValueAt(indThOne, &shown);
    if (!bound() || !indThOne.isValid() || (shown && ToThis == current))
        return;
    const std::string name = toUtf8StdString(indThOne.parent().data().toString());
    EnErrorWarning code = ewNotOk;
    switch (indThOne.row()) {
    case 0: code = Statisztika->setIntegerParameterDefaultValue(name, ToThis); break;
    case 1: code = Statisztika->setIntegerParameterMinValue(name, ToThis); break;
    case 2: code = Statisztika->setIntegerParameterMaxValue(name, ToThis); break;
    default: break;
    }
    if (code != ewOk)
        return;
    // The cell has to be written before the summary is rebuilt, since the summary is read from the
    // cells.
    setData(indThOne, QString("%1").arg(qlonglong(ToThis)));
    setIntegerSummary(indThOne.parent());
    Q_EMIT repositoryChanged();
}

// ---------------------------------------------------------------------------------------------
// Structural edits

void CLFitStatisticItemModel::addNewRealParameter()
{
    if (!bound())
        return;
    // Only the real parameters are searched for a free name, so an integer parameter may carry the
    // same "noname0".
    const std::string name = firstFreeName("noname", keysOf(Statisztika->StatRealParametersLimitsDefaults));
    // A new parameter starts at 0 with the widest finite range, so its limits exclude no finite
    // number until the user narrows them.
    if (Statisztika->addRealParameter(name, 0, -DBL_MAX, DBL_MAX) != ewOk)
        return;
    // The tree is rebuilt before the signal goes out, so listeners find the new row. Indexes
    // obtained earlier are void from here on.
    addRepositoryStatistic(StRepository, Statisztika);
    Q_EMIT repositoryChanged();
}

void CLFitStatisticItemModel::addNewIntegerParameter()
{
    if (!bound())
        return;
    const std::string name = firstFreeName("noname", keysOf(Statisztika->StatIntegerParametersLimitsDefaults));
    // The negated maximum, not LONG_MIN, keeps the range symmetric.
    if (Statisztika->addIntegerParameter(name, 0, -LONG_MAX, LONG_MAX) != ewOk)
        return;
    addRepositoryStatistic(StRepository, Statisztika);
    Q_EMIT repositoryChanged();
}

// The rebuild and the signal follow whether or not a parameter of that name existed. The name is
// taken by value, so clearing the model cannot pull it away from under the call.
void CLFitStatisticItemModel::removeRealParameter(std::string ThisOne)
{
    if (!bound())
        return;
    Statisztika->removeRealParameter(ThisOne);
    addRepositoryStatistic(StRepository, Statisztika);
    Q_EMIT repositoryChanged();
}

void CLFitStatisticItemModel::removeIntegerParameter(std::string ThisOne)
{
    if (!bound())
        return;
    Statisztika->removeIntegerParameter(ThisOne);
    addRepositoryStatistic(StRepository, Statisztika);
    Q_EMIT repositoryChanged();
}

// Returns the name of the new statistic, or an empty string on failure. The new one is not shown
// and no change signal is sent; both are left to the caller.
std::string CLFitStatisticItemModel::addNewFitStatistic()
{
    if (!StRepository)
        return std::string();
    const std::string name = firstFreeName("noname", statisticNames(*StRepository));
    auto* s = new CLFitStatistic;
    s->setName(name);
    // On success the repository keeps the pointer. On refusal it is still owned here and has to be
    // deleted.
    if (StRepository->addFitStatistic(s) != ewOk) {
        delete s;
        return std::string();
    }
    return name;
}

// Copies a statistic under a free name derived from its own: "Abc" gives "Abc_Clone0", or
// "Abc_Clone1" if the first is taken. An unknown source or no repository gives an empty string.
std::string CLFitStatisticItemModel::cloneFitStatistic(std::string ThisOne)
{
    const CLFitStatistic* source = StRepository ? StRepository->fitStatistic(ThisOne) : nullptr;
    if (!source)
        return std::string();
    const std::string name = firstFreeName(ThisOne + "_Clone", statisticNames(*StRepository));
    // The setter would keep the source's name rather than take one longer than a name may be.
    if (!isWithinNameLength(name)) {
        showCopyNameTooLongMessage(ThisOne);
        return std::string();
    }
    auto* s = new CLFitStatistic;
    *s = *source;
    // Must come after the assignment, which would otherwise overwrite the new name with that of
    // the source.
    s->setName(name);
    if (StRepository->addFitStatistic(s) != ewOk) {
        delete s;
        return std::string();
    }
    return name;
}

EnErrorWarning CLFitStatisticItemModel::removeFitStatistic(std::string thisone)
{
    if (!bound())
        return ewNotOk;
    // Dropped before the removal, so the model never holds a pointer to a statistic that has been
    // removed. This happens even when another statistic is removed or the removal fails, so
    // addRepositoryStatistic has to be called again before further edits.
    Statisztika = nullptr;
    return StRepository->removeFitStatistic(thisone);
}
