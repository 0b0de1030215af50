#ifndef KALDER_AXISUNITROWS_H
#define KALDER_AXISUNITROWS_H

// The five rows under an axis unit ("Unit Group", "Unit", "SI Prefix", "SI Prefix is fixed",
// "centi, hecto is allowed") shared by the plot type and the dependent-variable plot option
// editors: how they are filled, the choosers offered on them and the unit values their edits send.

#include "Units.h"

#include <QModelIndex>
#include <QString>
#include <functional>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;
class QComboBox;
class QStandardItemModel;
class QWidget;

class CLAxisUnitRows {
public:
    enum EnRow { UnitGroupRow = 0, UnitRow = 1, SIPrefixRow = 2, PrefixFixedRow = 3, CentiHectoRow = 4 };
    static const int RowCount = 5;
    // The item data role of the prefix in the prefix chooser's entries.
    static const int PrefixRole = Qt::UserRole + 2;
    // The entry put before the unit groups; it names no group unless the unit repository has one.
    static QString dimensionless() { return QStringLiteral("Dimensionless"); }

    typedef std::function<void(int row, const QModelIndex& parent, bool hide)> RowHider;

    // The unit text of the unit root's value cell, then the five rows (made when missing, removed
    // again for a unit without Unicode proto unit); `changePrefixOnly` rewrites just the prefix.
    static void refresh(QStandardItemModel* model, const QModelIndex& unitRoot, const CLUnit* unit,
                        bool changePrefixOnly, const RowHider& hideRow);

    // The choosers. Each starts on the value shown and remembers it, so that closing it unchanged
    // sends nothing (see choiceChanged). Null when there is nothing to choose.
    static QComboBox* unitGroupChooser(QWidget* parent, const CLProtoUnitPUGroupRepositoryUnicoded* units,
                                       const QString& currentGroup);
    static QComboBox* unitChooser(QWidget* parent, const CLUnit* unit, const QString& currentUnit);
    static QComboBox* prefixChooser(QWidget* parent, const CLUnit* unit);
    // A chooser of fixed texts with their numbers in Qt::UserRole, starting on the entry that reads
    // `current` (else the first).
    static QComboBox* numberedChooser(QWidget* parent, const char* const* texts, int count, const QString& current);
    static bool choiceChanged(const QComboBox* chooser);
    // The chooser of a unit row (group, unit or prefix, by the index's row); null for the others.
    static QWidget* unitRowChooser(QWidget* parent, const CLProtoUnitPUGroupRepositoryUnicoded* units,
                                   const CLUnit* unit, const QModelIndex& index);
    // The unit edit a unit row's chooser asks for.
    struct STChosenUnit {
        enum EnKind { Nothing, Group, Unit, SIPrefix } Kind = Nothing;
        std::string Text;
        OrvaneNamespace::EnSIPrefixes ChosenPrefix = OrvaneNamespace::noPrefix;
    };
    static STChosenUnit chosenUnit(const QComboBox* chooser, int row);
    // The check state a flag cell turns to; false when the cell holds none.
    static bool turnedCheckState(const QModelIndex& cell, int& newState);
    // The display texts of a line style and an axis scale; empty outside their ranges.
    static QString lineStyleText(long style);
    static QString scaleText(long scale);

    // The unit values the edits send: a group alone, another unit of the group, another prefix, and
    // one of the two flags turned (forbidding centi and hecto drops such a prefix; prefixChanged tells).
    static CLUnit withGroup(CLUnitGroup* group);
    static CLUnit withUnit(const CLUnit& unit, const std::string& unitName);
    static CLUnit withPrefix(const CLUnit& unit, OrvaneNamespace::EnSIPrefixes prefix);
    static CLUnit withFlagTurned(const CLUnit& unit, int row, bool& prefixChanged);
    static bool isFlagRow(int row) { return row == PrefixFixedRow || row == CentiHectoRow; }
};

#endif
