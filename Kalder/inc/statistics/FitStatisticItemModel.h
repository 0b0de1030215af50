#ifndef KALDER_FITSTATISTICITEMMODEL_H
#define KALDER_FITSTATISTICITEMMODEL_H

#include "ErrorWarning.h"

#include <QColor>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QString>
#include <string>
#include <unordered_set>

// The critical box for a function name the repository already uses for another kind of function.
void showFunctionOfOtherKindMessage(const std::string& function);

// `stem` followed by the smallest number from 0 up that gives a name not in `taken`.
std::string firstFreeName(const std::string& stem, const std::unordered_set<std::string>& taken);

class CLFitStatistic;
class CLFitStatisticRepository;

// One fit statistic as a two-column property tree: its fields, then its real and integer
// parameters with value, minimum and maximum. Every edit goes to the core; the model only
// mirrors what the core accepted.
class CLFitStatisticItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLFitStatisticItemModel(QObject* parent = nullptr);
    CLFitStatisticItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLFitStatisticItemModel() override;

    void refreshEditorOptions();
    CLFitStatistic* statistic() const { return Statisztika; }
    CLFitStatisticRepository* repository() const { return StRepository; }
    // Rebuilds every row; a null statistic shows the repository's first.
    void addRepositoryStatistic(CLFitStatisticRepository* rep, CLFitStatistic* xsta);
    void setValuesOnDisplay(const QModelIndex& ind, double toThisValue, bool SetSummaryToo);

    // Cell edits, called when an editor commits.
    void setName(std::string toThis);
    void setNormalizationEffect(int toThis);
    void setFunctionName(std::string ToThis, const QModelIndex& indThOne);
    void setHelpPrefix(std::string toThis);
    void setGoodnessOfFitStatistic(std::string toThis);
    void setParameterErrorStatistic(std::string toThis);
    void renameRealParameterAtIndex(std::string ToThis, const QModelIndex& indThOne);
    void renameIntegerParameterAtIndex(std::string ToThis, const QModelIndex& indThOne);
    void setRealParameterValueAtIndex(double ToThis, const QModelIndex& indThOne);
    // A long: integer parameters reach the whole range of the core's numbers.
    void setIntegerParameterValueAtIndex(long ToThis, const QModelIndex& indThOne);
    void revertAtLeastAsymptoticallyChiSquare(const QModelIndex&);
    void revertMayBeParameterErrorStatistic(const QModelIndex&);

    // Structural edits, called by the view.
    void addNewRealParameter();
    void removeRealParameter(std::string ThisOne);
    void addNewIntegerParameter();
    void removeIntegerParameter(std::string ThisOne);
    // The new statistic's name, or "" when none was added.
    std::string addNewFitStatistic();
    std::string cloneFitStatistic(std::string ThisOne);
    OrvaneNamespace::EnErrorWarning removeFitStatistic(std::string thisone);

    // The value of an integer parameter's number cell.
    static long integerValueAt(const QModelIndex& index, bool* ok = nullptr);

    QModelIndex NameStIndex;
    QModelIndex NormalizationEffectIndex;
    QModelIndex AtLeastAsympChiSqDistIndex;
    QModelIndex MayBeParameterErrorStatisticIndex;
    QModelIndex FitStatiFuncNameIndex;
    QModelIndex DFitStatiFuncNameIndex;
    QModelIndex ApproxDDFitStatiFuncNameIndex;
    QModelIndex FitStatiDApproxDDFuncNameIndex;
    QModelIndex SqRootVecFuncNameIndex;
    QModelIndex DSqRootVecFuncNameIndex;
    QModelIndex GoodnessOfFitStatisticNameIndex;
    QModelIndex ParameterErrorStatisticNameIndex;
    QModelIndex HelpPrefixIndex;
    QModelIndex RealParIndex;
    QModelIndex IntParIndex;

Q_SIGNALS:
    void pleaseSetRowHidden(int, const QModelIndex&, bool);
    void pleaseExpand(const QModelIndex&);
    void statisticNameChanged(std::string, std::string);
    void repositoryChanged();

protected:
    QModelIndex buddy(const QModelIndex& index) const override;

private:
    typedef std::string (CLFitStatistic::*TextGetter)() const;
    typedef void (CLFitStatistic::*TextSetter)(std::string);
    typedef void (CLFitStatistic::*FlagSetter)(bool, bool);

    void forgetIndexes();
    void setText(const std::string& toThis, const QModelIndex& cell, TextGetter get, TextSetter set);
    void toggleFlag(const QModelIndex& flag, FlagSetter set, const QModelIndex& related, TextGetter relatedName);
    bool bound() const { return StRepository && Statisztika; }
    void setIntegerSummary(const QModelIndex& parameterRow);
    void renameParameterAtIndex(const std::string& ToThis, const QModelIndex& indThOne, bool real);

    CLFitStatisticRepository* StRepository = nullptr;
    CLFitStatistic* Statisztika = nullptr;
    QColor DefaultTextColor = Qt::black;
    QColor DisplayTextColor = Qt::blue;
    int DisplaySignificandDigits = 6;
    int EditorSignificandDigits = 15;
};

#endif
